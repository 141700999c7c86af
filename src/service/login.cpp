// Login e aviso de versão nova: o único POST sem sessão, com regra de resposta própria.

#include "domain/caminhos_api.h"
#include "service/api_cliente.h"
#include "service/pipeline_requisicao.h"
#include "service/transporte_http.h"

namespace velquin {

namespace {

// Counted in QString units. As TokenPodeIrEmCabecalho admits only ASCII, an accepted token is also
// 64 bytes long in the header.
inline constexpr int TAMANHO_TOKEN = 64;

// A missing or null "success" reads as a refusal. An array or object there throws, and
// AutenticarUsuario reports it as a communication error; the other operations treat that case as
// plain false.
bool SucessoLogin(const Json& resposta) {
    if (const std::optional<bool> sucesso = LerSucesso(resposta))
        return *sucesso;
    throw ErroComunicacao(QStringLiteral("Valor inválido"),
                          QStringLiteral("\"success\" não pode ser lido como verdadeiro ou falso"));
}

// Meant for optional members: absent or of another type gives an empty text, with no conversion
// and no exception. The number 2 gives empty here, while ValorComoTexto would give "2".
QString TextoSeString(const Json& resposta, const char* nome) {
    const auto it = resposta.find(nome);
    if (it == resposta.end() || !it->is_string())
        return {};
    return QString::fromStdString(it->get<std::string>());
}

// Status aceito mas diferente de 200: a "message" do serviço ou o código HTTP.
void RecusaLogin(const TRespostaServico& http, TResultadoLogin& resultado) {
    // The body of a refusal may not be JSON at all, and ValorComoTexto throws on arrays and
    // objects. Either way the login must still end with a message, so the failure stops here.
    try {
        const Json lido = LerJsonResposta(http.Corpo);
        if (lido.is_object()) {
            if (lido.contains("message"))
                resultado.Mensagem = ValorComoTexto(lido["message"]);
            // A refusal may carry a download address, and it reaches the caller together with the
            // message.
            if (lido.contains("download_url"))
                resultado.UrlDownload = ValorComoTexto(lido["download_url"]);
        }
    } catch (...) {
        // Corpo ilegível não impede a mensagem com o código.
        resultado.Mensagem.clear();
    }
    // Covers a missing, null or empty message as well as an unreadable body: a 403 with no text
    // yields "Erro na comunicação. Código HTTP: 403".
    if (resultado.Mensagem.isEmpty())
        resultado.Mensagem =
            QStringLiteral("Erro na comunicação. Código HTTP: %1").arg(http.Status);
}

bool AceiteLogin(const TRespostaServico& http, TResultadoLogin& resultado) {
    // Tested before parsing, because a blank body would make LerJsonResposta throw and show the
    // longer communication error instead.
    if (http.Corpo.trimmed().isEmpty()) {
        resultado.Mensagem = QStringLiteral("Resposta inválida do servidor.");
        return false;
    }
    const Json lido = LerJsonResposta(http.Corpo);
    if (!lido.is_object()) {
        resultado.Mensagem = QStringLiteral("Resposta inválida do servidor.");
        return false;
    }
    if (!SucessoLogin(lido)) {
        resultado.Mensagem = lido.contains("message")
                                 ? ValorComoTexto(lido["message"])
                                 : QStringLiteral("Não foi possível autenticar.");
        return false;
    }
    const auto token = lido.find("token");
    if (token == lido.end() || !token->is_string()) {
        resultado.Mensagem = QStringLiteral("O servidor não retornou um token válido.");
        return false;
    }
    const QString texto = QString::fromStdString(token->get<std::string>());
    // Além do tamanho, o token precisa poder ir no cabeçalho Authorization sem alterá-lo.
    if (texto.size() != TAMANHO_TOKEN || !TokenPodeIrEmCabecalho(texto)) {
        resultado.Mensagem = QStringLiteral("Token de autenticação inválido.");
        return false;
    }
    // Only a JSON true announces a new version; 1 or "true" counts as none. Nothing in this block
    // can make the login fail.
    const auto atualizacao = lido.find("atualizacao_disponivel");
    resultado.AtualizacaoDisponivel =
        atualizacao != lido.end() && atualizacao->is_boolean() && atualizacao->get<bool>();
    if (resultado.AtualizacaoDisponivel) {
        resultado.VersaoDisponivel = TextoSeString(lido, "versao_disponivel");
        resultado.UrlDownload = TextoSeString(lido, "download_url");
        resultado.NotasVersao = TextoSeString(lido, "release_notes");
    }
    // Set last, after all the checks, so no earlier exit of this function leaves a token in the
    // result.
    resultado.Token = texto;
    return true;
}

} // namespace

bool AutenticarUsuario(const QString& email, const QString& senha, TResultadoLogin& resultado) {
    resultado = TResultadoLogin();
    try {
        Json corpo = Json::object();
        corpo["email"] = email.toStdString();
        corpo["senha"] = senha.toStdString();
        corpo["versao"] = VERSAO_PROGRAMA.toStdString();
        // One copy of the configuration serves both the request and the origin stored in the
        // result, so the two agree even if the settings change during the login.
        const TConfiguracaoServico servico = ConfiguracaoServico();
        // The empty token makes PostarJson send a User-Agent header instead of Authorization. A
        // status outside CODIGOS_ACEITOS_LOGIN throws and ends in the catch below.
        const TRespostaServico http =
            PostarJson(servico, QLatin1String(CAMINHO_LOGIN), corpo, QString(), TEMPO_LIMITE_LOGIN,
                       CODIGOS_ACEITOS_LOGIN);
        // Returns at once, skipping the cleanup at the end; RecusaLogin fills in only the message
        // and the download address.
        if (http.Status != 200) {
            RecusaLogin(http, resultado);
            return false;
        }
        // When the answer is not accepted, control falls through to the cleanup below, which keeps
        // the message already set.
        if (AceiteLogin(http, resultado)) {
            resultado.Origem = servico.Origem;
            return true;
        }
    } catch (const ErroComunicacao& erro) {
        // An exception may come after part of the result was filled, so it starts again from empty
        // and keeps only the error text.
        resultado = TResultadoLogin();
        resultado.Mensagem = QStringLiteral("Erro de comunicação com o Velquin:\r\n") +
                             erro.Tipo() + QStringLiteral(": ") + erro.Texto();
    } catch (const std::exception& erro) {
        resultado = TResultadoLogin();
        resultado.Mensagem =
            QStringLiteral("Erro de comunicação com o Velquin:\r\nFalha interna: ") +
            QString::fromLocal8Bit(erro.what());
    }
    // Uma falha nunca deixa token nem dados de versão para trás.
    resultado.Token.clear();
    resultado.AtualizacaoDisponivel = false;
    resultado.VersaoDisponivel.clear();
    resultado.NotasVersao.clear();
    return false;
}

} // namespace velquin
