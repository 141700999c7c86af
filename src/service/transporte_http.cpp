/*
 * Runs one HTTPS request to its end and returns status, body and redirect target, or throws
 * ErroComunicacao. ExecutarHttp configures an easy handle and lends it to Transferir, which drives
 * it through a Multi in a loop of perform, measure and wait. During that loop libcurl calls
 * GravarCorpo, which fills the TLeitura held on ExecutarHttp's stack. Afterwards the size flag is
 * tested before the libcurl code, and the status and redirect are read while the handle is still
 * alive.
 */
#include "service/transporte_http.h"

#include "service/biblioteca_curl.h"

#include <algorithm>
#include <chrono>
#include <memory>

namespace velquin {

namespace {

struct TLeitura {
    QByteArray Corpo;
    std::size_t Limite = 0;
    // Tells a stop for size apart from other failures, since libcurl itself reports just a write
    // error when the callback returns short.
    bool Excedeu = false;
};

size_t GravarCorpo(char* dados, size_t tamanho, size_t n, void* usuario) {
    auto* leitura = static_cast<TLeitura*>(usuario);
    const size_t total = tamanho * n;
    // A chunk that lands exactly on the limit still fits: with a limit of 10 and 8 bytes held, 2
    // more are taken, while 3 set the flag and none of them is stored.
    if (static_cast<size_t>(leitura->Corpo.size()) + total > leitura->Limite) {
        leitura->Excedeu = true;
        return 0; // aborta a transferência
    }
    leitura->Corpo.append(dados, static_cast<qsizetype>(total));
    return total;
}

// Groups libcurl codes under the short title shown as Tipo(); the detailed text travels
// separately. A code without a case gets the general title.
QString TipoDoErro(CURLcode codigo) {
    switch (codigo) {
    case CURLE_OPERATION_TIMEDOUT:
        return QStringLiteral("Tempo esgotado");
    case CURLE_COULDNT_CONNECT:
        return QStringLiteral("Conexão recusada");
    case CURLE_COULDNT_RESOLVE_HOST:
    case CURLE_COULDNT_RESOLVE_PROXY:
        return QStringLiteral("Servidor não encontrado");
    case CURLE_PEER_FAILED_VERIFICATION:
        return QStringLiteral("Certificado não confiável");
    case CURLE_SSL_CACERT_BADFILE:
        return QStringLiteral("Arquivo de certificado inválido");
    case CURLE_SSL_CONNECT_ERROR:
        return QStringLiteral("Falha na conexão segura");
    case CURLE_FILESIZE_EXCEEDED:
        return QStringLiteral("Resposta grande demais");
    case CURLE_GOT_NOTHING:
    case CURLE_PARTIAL_FILE:
    case CURLE_RECV_ERROR:
    case CURLE_SEND_ERROR:
        return QStringLiteral("Conexão interrompida");
    case CURLE_UNSUPPORTED_PROTOCOL:
    case CURLE_URL_MALFORMAT:
        return QStringLiteral("Endereço inválido");
    default:
        return QStringLiteral("Falha de comunicação");
    }
}

using Handle = std::unique_ptr<CURL, decltype(&curl_easy_cleanup)>;
using Lista = std::unique_ptr<curl_slist, decltype(&curl_slist_free_all)>;
using Relogio = std::chrono::steady_clock;

// A pilha "multi" só serve para esperar com prazo próprio pelo mesmo easy handle; sai antes
// dele, como o libcurl pede.
class Multi {
public:
    explicit Multi(CURL* easy) : FMulti(Curl().MultiInit()), FEasy(easy) {
        if (!FMulti || Curl().MultiAddHandle(FMulti, FEasy) != CURLM_OK)
            throw ErroComunicacao(QStringLiteral("Falha de comunicação"),
                                  QStringLiteral("não foi possível criar o cliente HTTP"));
    }
    // Detaches before freeing the multi. Neither call frees the easy handle, which stays with the
    // unique_ptr in ExecutarHttp and can still be queried.
    ~Multi() {
        Curl().MultiRemoveHandle(FMulti, FEasy);
        Curl().MultiCleanup(FMulti);
    }
    Multi(const Multi&) = delete;
    Multi& operator=(const Multi&) = delete;
    CURLM* get() const { return FMulti; }

private:
    CURLM* FMulti;
    CURL* FEasy;
};

// Bytes que já passaram pela conexão: cabeçalhos e corpo recebidos, corpo enviado.
curl_off_t BytesTrocados(CURL* h) {
    curl_off_t recebidos = 0;
    curl_off_t enviados = 0;
    // libcurl writes this value as a long, unlike the two curl_off_t counters, so the variable
    // types must not be unified.
    long cabecalhos = 0;
    Curl().EasyGetinfo(h, CURLINFO_SIZE_DOWNLOAD_T, &recebidos);
    Curl().EasyGetinfo(h, CURLINFO_SIZE_UPLOAD_T, &enviados);
    Curl().EasyGetinfo(h, CURLINFO_HEADER_SIZE, &cabecalhos);
    return recebidos + enviados + cabecalhos;
}

// Roda a transferência até o fim. O tempo-limite conta desde o último byte (uma resposta
// grande num enlace lento chega inteira); o teto, desde o começo (um gotejamento sem fim não
// prende a janela para sempre).
CURLcode Transferir(CURL* h, int tempoLimiteMs, int tetoMs) {
    const Multi multi(h);
    const auto inicio = Relogio::now();
    // A zero or negative limit becomes 1 ms.
    const auto inatividade = std::chrono::milliseconds(std::max(1, tempoLimiteMs));
    const auto teto = inicio + std::chrono::milliseconds(std::max(1, tetoMs));
    auto ultimoByte = inicio;
    curl_off_t vistos = 0;
    for (;;) {
        int ativas = 0;
        if (Curl().MultiPerform(multi.get(), &ativas) != CURLM_OK)
            throw ErroComunicacao(QStringLiteral("Falha de comunicação"),
                                  QStringLiteral("falha interna do cliente HTTP"));
        // Taken after the perform step, and the bytes are compared before the limits, so data that
        // arrived in this round restarts the inactivity clock first.
        const auto agora = Relogio::now();
        if (const curl_off_t bytes = BytesTrocados(h); bytes != vistos) {
            vistos = bytes;
            ultimoByte = agora;
        }
        // Tested ahead of both limits: a transfer that has just finished is not reported as timed
        // out.
        if (ativas == 0)
            break;
        if (agora - ultimoByte >= inatividade)
            throw ErroComunicacao(
                QStringLiteral("Tempo esgotado"),
                QStringLiteral("nenhum dado do servidor em %1 ms").arg(tempoLimiteMs));
        if (agora >= teto)
            throw ErroComunicacao(QStringLiteral("Tempo esgotado"),
                                  QStringLiteral("a resposta não terminou em %1 ms").arg(tetoMs));
        // Sleeps until whichever limit comes first: with 30 s of inactivity, a 300 s ceiling and
        // the last byte at 290 s, the deadline is 300 s and not 320 s. Rounding up keeps a
        // remainder of 0.4 ms from becoming a zero wait that would spin the loop.
        const auto prazo = std::min(ultimoByte + inatividade, teto);
        const auto espera = std::chrono::ceil<std::chrono::milliseconds>(prazo - agora).count();
        Curl().MultiPoll(multi.get(), nullptr, 0, static_cast<int>(std::max<long long>(1, espera)),
                         nullptr);
    }
    int restantes = 0;
    // The transfer's own result comes only through this message, and it is copied out before the
    // Multi is destroyed. With no finished message, the transfer counts as an interrupted
    // connection.
    const CURLMsg* mensagem = Curl().MultiInfoRead(multi.get(), &restantes);
    return mensagem && mensagem->msg == CURLMSG_DONE ? mensagem->data.result : CURLE_RECV_ERROR;
}

} // namespace

TRespostaHttp ExecutarHttp(const TRequisicaoHttp& requisicao) {
    const TFuncoesCurl& c = Curl();
    Handle curl(c.EasyInit(), c.EasyCleanup);
    if (!curl)
        throw ErroComunicacao(QStringLiteral("Falha de comunicação"),
                              QStringLiteral("não foi possível criar o cliente HTTP"));
    CURL* h = curl.get();

    const QByteArray url = requisicao.Url.toUtf8();
    const QByteArray ca = requisicao.CertificadoCA.toLocal8Bit();
    char erro[CURL_ERROR_SIZE] = {};
    TLeitura leitura;
    leitura.Limite = requisicao.LimiteBytes;

    Lista cabecalhos(nullptr, c.SlistFreeAll);
    // The append call returns the head of the list, so release() must come first: otherwise
    // reset() would free the very list that was just extended.
    for (const QByteArray& linha : requisicao.Cabecalhos)
        cabecalhos.reset(c.SlistAppend(cabecalhos.release(), linha.constData()));
    // Sem "Expect: 100-continue": o servidor responderia só depois de um segundo de espera.
    cabecalhos.reset(c.SlistAppend(cabecalhos.release(), "Expect:"));

    c.EasySetopt(h, CURLOPT_URL, url.constData());
    // An address with another scheme fails in libcurl and surfaces as "Endereço inválido".
    c.EasySetopt(h, CURLOPT_PROTOCOLS_STR, "https");
    c.EasySetopt(h, CURLOPT_HTTP_VERSION, static_cast<long>(CURL_HTTP_VERSION_1_1));
    c.EasySetopt(h, CURLOPT_NOSIGNAL, 1L);
    c.EasySetopt(h, CURLOPT_ERRORBUFFER, erro);
    c.EasySetopt(h, CURLOPT_SSL_VERIFYPEER, 1L);
    c.EasySetopt(h, CURLOPT_SSL_VERIFYHOST, 2L);
    // A configuração padrão do OpenSSL oferece P-384 primeiro, o que triplica o aperto de mão.
    c.EasySetopt(h, CURLOPT_SSL_EC_CURVES, "X25519:P-256:P-384");
    if (!ca.isEmpty())
        c.EasySetopt(h, CURLOPT_CAINFO, ca.constData());
    c.EasySetopt(h, CURLOPT_FOLLOWLOCATION, 0L);
    // Lets libcurl refuse a body whose announced size is already too big; GravarCorpo covers
    // responses that announce no size.
    c.EasySetopt(h, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(requisicao.LimiteBytes));
    c.EasySetopt(h, CURLOPT_HTTPHEADER, cabecalhos.get());
    if (requisicao.Post) {
        c.EasySetopt(h, CURLOPT_POST, 1L);
        // The explicit size lets the body hold zero bytes. libcurl keeps only the pointer given
        // below, so the request must stay unchanged until Transferir returns.
        c.EasySetopt(h, CURLOPT_POSTFIELDSIZE_LARGE,
                     static_cast<curl_off_t>(requisicao.Corpo.size()));
        c.EasySetopt(h, CURLOPT_POSTFIELDS, requisicao.Corpo.constData());
    } else {
        c.EasySetopt(h, CURLOPT_HTTPGET, 1L);
    }
    c.EasySetopt(h, CURLOPT_WRITEFUNCTION, &GravarCorpo);
    c.EasySetopt(h, CURLOPT_WRITEDATA, &leitura);

    const CURLcode codigo = Transferir(h, requisicao.TempoLimiteMs, requisicao.TetoMs);
    if (leitura.Excedeu || codigo == CURLE_FILESIZE_EXCEEDED)
        throw ErroComunicacao(
            QStringLiteral("Resposta grande demais"),
            QStringLiteral("a resposta passou de %1 bytes").arg(requisicao.LimiteBytes));
    if (codigo != CURLE_OK) {
        // The buffer stays empty when libcurl has no detail to give; the generic text for the code
        // is used then.
        const QString texto =
            erro[0] ? QString::fromUtf8(erro).trimmed() : QString::fromUtf8(c.EasyStrerror(codigo));
        throw ErroComunicacao(TipoDoErro(codigo), texto);
    }
    // HTTP error statuses such as 404 or 500 also get here and are returned, not thrown.
    long status = 0;
    c.EasyGetinfo(h, CURLINFO_RESPONSE_CODE, &status);
    TRespostaHttp resposta;
    resposta.Status = static_cast<int>(status);
    char* destino = nullptr;
    // The string belongs to the easy handle, so it is copied before the handle is released.
    if (c.EasyGetinfo(h, CURLINFO_REDIRECT_URL, &destino) == CURLE_OK && destino)
        resposta.Redirecionamento = QString::fromUtf8(destino);
    resposta.Corpo = std::move(leitura.Corpo);
    return resposta;
}

} // namespace velquin
