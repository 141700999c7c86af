/*
 * Sends a JSON body to the service as a POST and sorts the outcome into an accepted answer or a
 * single text for the user. ExecutarOperacao checks the session, PostarJson builds and sends the
 * request, LerJsonResposta parses the body and Classificar applies the response rule of the
 * operation. Failures on the way are thrown, and ExecutarOperacao turns them into the connection
 * text; code that calls PostarJson directly must catch them itself. The answer is handed over only
 * on success and is null otherwise. Process-wide atomics hold the time limits imposed by tests.
 */
#include "service/pipeline_requisicao.h"

#include "domain/json_limitado.h"
#include "service/api_cliente.h"
#include "service/transporte_http.h"

#include <algorithm>
#include <atomic>

namespace velquin {

namespace {

// Zero means no override, and the limits then come from the operation. They are atomic so that a
// test may set them from a thread other than the one making requests.
std::atomic<int> TempoLimiteTeste{0};
std::atomic<int> TetoTeste{0};
// Keeps the limit the operation asked for, even while a test override replaces it in the request.
std::atomic<int> UltimoTempoLimiteNominal{0};

// Profundidade do texto inteiro, fora de textos; só serve quando o parse já falhou.
bool ProfundidadeAceitavel(const QByteArray& corpo) {
    // Brackets inside strings do not count: {"a":"[[["} has depth 1. Openers and closers are not
    // paired, since the text is already known to be invalid and only its depth matters.
    int profundidade = 0;
    bool emTexto = false;
    bool escape = false;
    for (const char c : corpo) {
        if (emTexto) {
            // The character after a backslash is skipped whatever it is, so \" does not close the
            // string, while in \\" the quote does.
            if (escape)
                escape = false;
            else if (c == '\\')
                escape = true;
            else if (c == '"')
                emTexto = false;
            continue;
        }
        if (c == '"') {
            emTexto = true;
        } else if (c == '[' || c == '{') {
            // Counted before comparing: a depth of exactly PROFUNDIDADE_MAXIMA_JSON passes and the
            // next level fails.
            if (++profundidade > PROFUNDIDADE_MAXIMA_JSON)
                return false;
        } else if (c == ']' || c == '}') {
            --profundidade;
        }
    }
    return true;
}

ErroComunicacao ErroAninhamento() {
    return ErroComunicacao(
        QStringLiteral("JSON inválido"),
        QStringLiteral("aninhamento acima de %1 níveis").arg(PROFUNDIDADE_MAXIMA_JSON));
}

// Regra D, passo 1, também usada pela regra R: a "message" do serviço ou o texto padrão.
QString MensagemDeRecusa(const Json& resposta, const QString& padrao) {
    // A null or empty message also falls back to the default text. A message that is an array or
    // object throws, and ExecutarOperacao then shows the connection text.
    QString mensagem;
    if (resposta.is_object() && resposta.contains("message"))
        mensagem = ValorComoTexto(resposta["message"]);
    return mensagem.isEmpty() ? padrao : mensagem;
}

// A "success" of unreadable type counts as false here, so the operation is refused rather than
// failing with an exception.
bool SucessoVerdadeiro(const Json& resposta) {
    return LerSucesso(resposta).value_or(false);
}

// Assigns Resposta only at the very end, moving lido into it; on a refusal the null set by
// ExecutarOperacao stays. lido must not be used after a true return.
bool Classificar(const TOperacaoServico& operacao, int status, Json& lido, Json& Resposta,
                 QString& Mensagem) {
    switch (operacao.Regra) {
    case ERegraResposta::Dados:
    case ERegraResposta::Referencias:
        // The status is judged before the shape, so a refusal whose body is an array still gets
        // the default text. Favourites check the shape first and report an invalid answer in that
        // case.
        if (status != 200) {
            Mensagem = MensagemDeRecusa(lido, operacao.FalhaPadrao);
            return false;
        }
        if (!lido.is_object()) {
            Mensagem = MENSAGEM_RESPOSTA_INVALIDA;
            return false;
        }
        if (operacao.Regra == ERegraResposta::Referencias) {
            if (!SucessoVerdadeiro(lido)) {
                Mensagem = lido.contains("message") ? ValorComoTexto(lido["message"])
                                                    : operacao.FalhaPadrao;
                return false;
            }
            // Callers can rely on "referencias" being an array after a success, though it may be
            // empty.
            const auto it = lido.find("referencias");
            if (it == lido.end() || !it->is_array()) {
                Mensagem = MENSAGEM_SEM_REFERENCIAS;
                return false;
            }
        }
        break;
    case ERegraResposta::Favoritos:
        if (!lido.is_object()) {
            Mensagem = MENSAGEM_RESPOSTA_INVALIDA;
            return false;
        }
        if (status != 200 || !SucessoVerdadeiro(lido)) {
            Mensagem = MensagemDeRecusa(lido, operacao.FalhaPadrao);
            return false;
        }
        break;
    }
    Resposta = std::move(lido);
    return true;
}

} // namespace

// Missing and null both mean false, and so does an answer that is not an object, because find then
// returns end(). Numbers are true unless zero; of the strings only "true" in any case is true, so
// "1" is false. An empty optional marks an array or object, and each caller decides what that
// means.
std::optional<bool> LerSucesso(const Json& resposta) {
    const auto it = resposta.find("success");
    if (it == resposta.end() || it->is_null())
        return false;
    if (it->is_boolean())
        return it->get<bool>();
    if (it->is_number())
        return it->get<double>() != 0;
    if (it->is_string())
        return QString::fromStdString(it->get<std::string>())
                   .compare(QLatin1String("true"), Qt::CaseInsensitive) == 0;
    return std::nullopt;
}

// Only characters from 0x20 to 0x7E pass. PostarJson converts the token with toLatin1, which keeps
// these unchanged, and a line break would end the header early.
bool TokenPodeIrEmCabecalho(const QString& token) {
    if (token.isEmpty())
        return false;
    return std::all_of(token.begin(), token.end(),
                       [](QChar c) { return c.unicode() >= 0x20 && c.unicode() < 0x7F; });
}

// Called for each request, as it also records the nominal limit that the tests read back.
int TempoLimiteEfetivo(int nominalMs) {
    UltimoTempoLimiteNominal = nominalMs;
    const int teste = TempoLimiteTeste;
    return teste > 0 ? teste : nominalMs;
}

// Expects the limit already passed through TempoLimiteEfetivo, so a shortened test limit shortens
// the cap as well, unless the cap has an override of its own.
int TetoEfetivo(int tempoLimiteMs) {
    const int teste = TetoTeste;
    return teste > 0 ? teste : FATOR_TETO * tempoLimiteMs;
}

int UltimoTempoLimiteNominalParaTestes() {
    return UltimoTempoLimiteNominal;
}

// Zero or a negative value removes the override.
void DefinirTempoLimiteParaTestes(int milissegundos) {
    TempoLimiteTeste = std::max(0, milissegundos);
}

void DefinirTetoParaTestes(int milissegundos) {
    TetoTeste = std::max(0, milissegundos);
}

// Numbers keep their JSON spelling: 12 gives "12" and 1.5 gives "1.5". Null gives an empty text,
// which callers treat like a missing message; arrays and objects throw.
QString ValorComoTexto(const Json& valor) {
    if (valor.is_null())
        return {};
    if (valor.is_string())
        return QString::fromStdString(valor.get<std::string>());
    if (valor.is_boolean())
        return valor.get<bool>() ? QStringLiteral("true") : QStringLiteral("false");
    if (valor.is_number())
        return QString::fromStdString(valor.dump());
    throw ErroComunicacao(QStringLiteral("Valor inválido"),
                          QStringLiteral("o membro não pode ser lido como texto"));
}

Json LerJsonResposta(const QByteArray& corpo) {
    Json lido;
    std::string erro;
    // The parse comes first, and the text is scanned for depth only when it proves invalid, so a
    // good answer is read just once. The outcomes not named here are reported as excessive
    // nesting.
    switch (LerJsonLimitado(corpo, lido, nullptr, &erro)) {
    case EResultadoJson::Lido:
        return lido;
    case EResultadoJson::Invalido:
        // Ilegível e fundo demais adiante: vale o aninhamento, como quando ele era conferido
        // antes do parse.
        if (!ProfundidadeAceitavel(corpo))
            throw ErroAninhamento();
        throw ErroComunicacao(QStringLiteral("JSON inválido"), QString::fromStdString(erro));
    default:
        throw ErroAninhamento();
    }
}

TRespostaServico PostarJson(const TConfiguracaoServico& servico, const QString& caminho,
                            const Json& corpo, const QString& token, int tempoLimiteMs,
                            std::span<const int> aceitos) {
    TRequisicaoHttp requisicao;
    requisicao.Url = servico.Origem + caminho;
    requisicao.CertificadoCA = servico.CertificadoCA;
    requisicao.TempoLimiteMs = TempoLimiteEfetivo(tempoLimiteMs);
    requisicao.TetoMs = TetoEfetivo(requisicao.TempoLimiteMs);
    // A null body would be written as "null", so an empty object goes in its place. The replace
    // handler swaps invalid UTF-8 for a substitute character instead of throwing.
    requisicao.Corpo = QByteArray::fromStdString(
        corpo.is_null() ? std::string("{}")
                        : corpo.dump(-1, ' ', false, Json::error_handler_t::replace));
    requisicao.Cabecalhos = {QByteArrayLiteral("Content-Type: application/json"),
                             QByteArrayLiteral("Accept: application/json")};
    // The token decides between the two headers: a request carries either User-Agent or
    // Authorization, not both.
    if (token.isEmpty())
        requisicao.Cabecalhos.append("User-Agent: VelquinConsulta/" + VERSAO_PROGRAMA.toUtf8());
    else
        requisicao.Cabecalhos.append("Authorization: Bearer " + token.toLatin1());

    TRespostaHttp http = ExecutarHttp(requisicao);
    // An accepted status need not be 200: others in the list are returned with their body, so the
    // caller can read the message of the service. Anything else throws and its body is dropped.
    if (std::find(aceitos.begin(), aceitos.end(), http.Status) == aceitos.end())
        throw ErroComunicacao(
            QStringLiteral("Resposta HTTP não aceita"),
            QStringLiteral("o servidor respondeu com o código %1").arg(http.Status));
    return {http.Status, std::move(http.Corpo)};
}

bool ExecutarOperacao(const TOperacaoServico& operacao, const Json& corpo, Json& Resposta,
                      QString& Mensagem) {
    // Both outputs are cleared first, so each early exit leaves a null answer and no text from a
    // previous call.
    Resposta = Json();
    Mensagem.clear();
    const QString& token = TokenSessao();
    // Read once and used for both the origin check and the request, so the token goes to the same
    // origin that was compared.
    const TConfiguracaoServico servico = ConfiguracaoServico();
    // O token só vai para a origem que o emitiu: trocada a origem durante a execução, é preciso
    // entrar de novo.
    if (token.isEmpty() || servico.Origem != OrigemSessao()) {
        Mensagem = MENSAGEM_SEM_SESSAO;
        return false;
    }
    try {
        const TRespostaServico http = PostarJson(servico, operacao.Caminho, corpo, token,
                                                 operacao.TempoLimiteMs, CODIGOS_ACEITOS);
        // Classificar stays inside the try because reading a message or "referencias" answer may
        // also throw.
        Json lido = LerJsonResposta(http.Corpo);
        return Classificar(operacao, http.Status, lido, Resposta, Mensagem);
    } catch (...) {
        // Rede, TLS, tempo, status fora do conjunto, corpo que não é JSON, falta de memória:
        // para o usuário tudo isso é a mesma falha de conexão da operação.
        Resposta = Json();
        Mensagem = operacao.FalhaConexao;
        return false;
    }
}

} // namespace velquin
