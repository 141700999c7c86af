#include "service/pipeline_requisicao.h"

#include "service/api_cliente.h"
#include "service/transporte_http.h"

#include <algorithm>
#include <atomic>

namespace velquin {

namespace {

std::atomic<int> TempoLimiteTeste{0};
std::atomic<int> TetoTeste{0};
std::atomic<int> UltimoTempoLimiteNominal{0};

// O parser do nlohmann aguenta qualquer profundidade, mas cópia, dump e comparação são
// recursivos: um corpo hostil com milhares de "[" estouraria a pilha depois.
constexpr int PROFUNDIDADE_MAXIMA = 256;

// Profundidade do texto inteiro, fora de textos; só serve quando o parse já falhou.
bool ProfundidadeAceitavel(const QByteArray& corpo) {
    int profundidade = 0;
    bool emTexto = false;
    bool escape = false;
    for (const char c : corpo) {
        if (emTexto) {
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
            if (++profundidade > PROFUNDIDADE_MAXIMA)
                return false;
        } else if (c == ']' || c == '}') {
            --profundidade;
        }
    }
    return true;
}

// O montador de árvore do próprio Json::parse, com a conta dos níveis: o limite é conferido
// durante a leitura, sem uma passada à parte pelo corpo.
class TLeitorLimitado {
public:
    explicit TLeitorLimitado(Json& destino) : FArvore(destino) {}

    bool null() { return FArvore.null(); }
    bool boolean(bool v) { return FArvore.boolean(v); }
    bool number_integer(Json::number_integer_t v) { return FArvore.number_integer(v); }
    bool number_unsigned(Json::number_unsigned_t v) { return FArvore.number_unsigned(v); }
    bool number_float(Json::number_float_t v, const Json::string_t& s) {
        return FArvore.number_float(v, s);
    }
    bool string(Json::string_t& v) { return FArvore.string(v); }
    bool binary(Json::binary_t& v) { return FArvore.binary(v); }
    bool key(Json::string_t& v) { return FArvore.key(v); }
    bool start_object(std::size_t n) { return Descer() && FArvore.start_object(n); }
    bool end_object() {
        --FNivel;
        return FArvore.end_object();
    }
    bool start_array(std::size_t n) { return Descer() && FArvore.start_array(n); }
    bool end_array() {
        --FNivel;
        return FArvore.end_array();
    }
    // Lança a mesma exceção que Json::parse lançaria.
    template <class Excecao>
    bool parse_error(std::size_t posicao, const std::string& trecho, const Excecao& erro) {
        return FArvore.parse_error(posicao, trecho, erro);
    }

private:
    // false para a leitura na hora: só o limite devolve false.
    bool Descer() { return ++FNivel <= PROFUNDIDADE_MAXIMA; }

    nlohmann::detail::json_sax_dom_parser<Json> FArvore;
    int FNivel = 0;
};

ErroComunicacao ErroAninhamento() {
    return ErroComunicacao(
        QStringLiteral("JSON inválido"),
        QStringLiteral("aninhamento acima de %1 níveis").arg(PROFUNDIDADE_MAXIMA));
}

// Regra D, passo 1, também usada pela regra R: a "message" do serviço ou o texto padrão.
QString MensagemDeRecusa(const Json& resposta, const QString& padrao) {
    QString mensagem;
    if (resposta.is_object() && resposta.contains("message"))
        mensagem = ValorComoTexto(resposta["message"]);
    return mensagem.isEmpty() ? padrao : mensagem;
}

bool SucessoVerdadeiro(const Json& resposta) {
    return LerSucesso(resposta).value_or(false);
}

bool Classificar(const TOperacaoServico& operacao, int status, Json& lido, Json& Resposta,
                 QString& Mensagem) {
    switch (operacao.Regra) {
    case TRegraResposta::Dados:
    case TRegraResposta::Referencias:
        if (status != 200) {
            Mensagem = MensagemDeRecusa(lido, operacao.FalhaPadrao);
            return false;
        }
        if (!lido.is_object()) {
            Mensagem = MENSAGEM_RESPOSTA_INVALIDA;
            return false;
        }
        if (operacao.Regra == TRegraResposta::Referencias) {
            if (!SucessoVerdadeiro(lido)) {
                Mensagem = lido.contains("message") ? ValorComoTexto(lido["message"])
                                                    : operacao.FalhaPadrao;
                return false;
            }
            const auto it = lido.find("referencias");
            if (it == lido.end() || !it->is_array()) {
                Mensagem = MENSAGEM_SEM_REFERENCIAS;
                return false;
            }
        }
        break;
    case TRegraResposta::Favoritos:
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

bool TokenPodeIrEmCabecalho(const QString& token) {
    if (token.isEmpty())
        return false;
    return std::all_of(token.begin(), token.end(),
                       [](QChar c) { return c.unicode() >= 0x20 && c.unicode() < 0x7F; });
}

int TempoLimiteEfetivo(int nominalMs) {
    UltimoTempoLimiteNominal = nominalMs;
    const int teste = TempoLimiteTeste;
    return teste > 0 ? teste : nominalMs;
}

int TetoEfetivo(int tempoLimiteMs) {
    const int teste = TetoTeste;
    return teste > 0 ? teste : FATOR_TETO * tempoLimiteMs;
}

int UltimoTempoLimiteNominalParaTestes() {
    return UltimoTempoLimiteNominal;
}

void DefinirTempoLimiteParaTestes(int milissegundos) {
    TempoLimiteTeste = std::max(0, milissegundos);
}

void DefinirTetoParaTestes(int milissegundos) {
    TetoTeste = std::max(0, milissegundos);
}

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
    TLeitorLimitado leitor(lido);
    try {
        if (Json::sax_parse(corpo.cbegin(), corpo.cend(), &leitor))
            return lido;
    } catch (const Json::exception& e) {
        // Ilegível e fundo demais adiante: vale o aninhamento, como quando ele era conferido
        // antes do parse.
        if (!ProfundidadeAceitavel(corpo))
            throw ErroAninhamento();
        throw ErroComunicacao(QStringLiteral("JSON inválido"), QString::fromUtf8(e.what()));
    }
    throw ErroAninhamento();
}

TRespostaServico PostarJson(const TConfiguracaoServico& servico, const QString& caminho,
                            const Json& corpo, const QString& token, int tempoLimiteMs,
                            std::span<const int> aceitos) {
    TRequisicaoHttp requisicao;
    requisicao.Url = servico.Origem + caminho;
    requisicao.CertificadoCA = servico.CertificadoCA;
    requisicao.TempoLimiteMs = TempoLimiteEfetivo(tempoLimiteMs);
    requisicao.TetoMs = TetoEfetivo(requisicao.TempoLimiteMs);
    requisicao.Corpo = QByteArray::fromStdString(
        corpo.is_null() ? std::string("{}")
                        : corpo.dump(-1, ' ', false, Json::error_handler_t::replace));
    requisicao.Cabecalhos = {QByteArrayLiteral("Content-Type: application/json"),
                             QByteArrayLiteral("Accept: application/json")};
    if (token.isEmpty())
        requisicao.Cabecalhos.append("User-Agent: VelquinConsulta/" + VERSAO_PROGRAMA.toUtf8());
    else
        requisicao.Cabecalhos.append("Authorization: Bearer " + token.toLatin1());

    TRespostaHttp http = ExecutarHttp(requisicao);
    if (std::find(aceitos.begin(), aceitos.end(), http.Status) == aceitos.end())
        throw ErroComunicacao(
            QStringLiteral("Resposta HTTP não aceita"),
            QStringLiteral("o servidor respondeu com o código %1").arg(http.Status));
    return {http.Status, std::move(http.Corpo)};
}

bool ExecutarOperacao(const TOperacaoServico& operacao, const Json& corpo, Json& Resposta,
                      QString& Mensagem) {
    Resposta = Json();
    Mensagem.clear();
    const QString& token = TokenSessao();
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
