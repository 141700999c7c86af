#include "service/transporte_http.h"

#include <algorithm>
#include <chrono>
#include <curl/curl.h>
#include <memory>
#include <mutex>

namespace velquin {

namespace {

struct TLeitura {
    QByteArray Corpo;
    std::size_t Limite = 0;
    bool Excedeu = false;
};

size_t GravarCorpo(char* dados, size_t tamanho, size_t n, void* usuario) {
    auto* leitura = static_cast<TLeitura*>(usuario);
    const size_t total = tamanho * n;
    if (static_cast<size_t>(leitura->Corpo.size()) + total > leitura->Limite) {
        leitura->Excedeu = true;
        return 0; // aborta a transferência
    }
    leitura->Corpo.append(dados, static_cast<qsizetype>(total));
    return total;
}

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

void IniciarCurl() {
    static std::once_flag uma;
    std::call_once(uma, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

using Handle = std::unique_ptr<CURL, decltype(&curl_easy_cleanup)>;
using Lista = std::unique_ptr<curl_slist, decltype(&curl_slist_free_all)>;
using Relogio = std::chrono::steady_clock;

// A pilha "multi" só serve para esperar com prazo próprio pelo mesmo easy handle; sai antes
// dele, como o libcurl pede.
class Multi {
public:
    explicit Multi(CURL* easy) : FMulti(curl_multi_init()), FEasy(easy) {
        if (!FMulti || curl_multi_add_handle(FMulti, FEasy) != CURLM_OK)
            throw ErroComunicacao(QStringLiteral("Falha de comunicação"),
                                  QStringLiteral("não foi possível criar o cliente HTTP"));
    }
    ~Multi() {
        curl_multi_remove_handle(FMulti, FEasy);
        curl_multi_cleanup(FMulti);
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
    long cabecalhos = 0;
    curl_easy_getinfo(h, CURLINFO_SIZE_DOWNLOAD_T, &recebidos);
    curl_easy_getinfo(h, CURLINFO_SIZE_UPLOAD_T, &enviados);
    curl_easy_getinfo(h, CURLINFO_HEADER_SIZE, &cabecalhos);
    return recebidos + enviados + cabecalhos;
}

// Roda a transferência até o fim. O tempo-limite conta desde o último byte (uma resposta
// grande num enlace lento chega inteira); o teto, desde o começo (um gotejamento sem fim não
// prende a janela para sempre).
CURLcode Transferir(CURL* h, int tempoLimiteMs, int tetoMs) {
    const Multi multi(h);
    const auto inicio = Relogio::now();
    const auto inatividade = std::chrono::milliseconds(std::max(1, tempoLimiteMs));
    const auto teto = inicio + std::chrono::milliseconds(std::max(1, tetoMs));
    auto ultimoByte = inicio;
    curl_off_t vistos = 0;
    for (;;) {
        int ativas = 0;
        if (curl_multi_perform(multi.get(), &ativas) != CURLM_OK)
            throw ErroComunicacao(QStringLiteral("Falha de comunicação"),
                                  QStringLiteral("falha interna do cliente HTTP"));
        const auto agora = Relogio::now();
        if (const curl_off_t bytes = BytesTrocados(h); bytes != vistos) {
            vistos = bytes;
            ultimoByte = agora;
        }
        if (ativas == 0)
            break;
        if (agora - ultimoByte >= inatividade)
            throw ErroComunicacao(
                QStringLiteral("Tempo esgotado"),
                QStringLiteral("nenhum dado do servidor em %1 ms").arg(tempoLimiteMs));
        if (agora >= teto)
            throw ErroComunicacao(QStringLiteral("Tempo esgotado"),
                                  QStringLiteral("a resposta não terminou em %1 ms").arg(tetoMs));
        const auto prazo = std::min(ultimoByte + inatividade, teto);
        const auto espera = std::chrono::ceil<std::chrono::milliseconds>(prazo - agora).count();
        curl_multi_poll(multi.get(), nullptr, 0, static_cast<int>(std::max<long long>(1, espera)),
                        nullptr);
    }
    int restantes = 0;
    const CURLMsg* mensagem = curl_multi_info_read(multi.get(), &restantes);
    return mensagem && mensagem->msg == CURLMSG_DONE ? mensagem->data.result : CURLE_RECV_ERROR;
}

} // namespace

TRespostaHttp ExecutarHttp(const TRequisicaoHttp& requisicao) {
    IniciarCurl();
    Handle curl(curl_easy_init(), &curl_easy_cleanup);
    if (!curl)
        throw ErroComunicacao(QStringLiteral("Falha de comunicação"),
                              QStringLiteral("não foi possível criar o cliente HTTP"));
    CURL* h = curl.get();

    const QByteArray url = requisicao.Url.toUtf8();
    const QByteArray ca = requisicao.CertificadoCA.toLocal8Bit();
    char erro[CURL_ERROR_SIZE] = {};
    TLeitura leitura;
    leitura.Limite = requisicao.LimiteBytes;

    Lista cabecalhos(nullptr, &curl_slist_free_all);
    for (const QByteArray& linha : requisicao.Cabecalhos)
        cabecalhos.reset(curl_slist_append(cabecalhos.release(), linha.constData()));
    // Sem "Expect: 100-continue": o servidor responderia só depois de um segundo de espera.
    cabecalhos.reset(curl_slist_append(cabecalhos.release(), "Expect:"));

    curl_easy_setopt(h, CURLOPT_URL, url.constData());
    curl_easy_setopt(h, CURLOPT_PROTOCOLS_STR, "https");
    curl_easy_setopt(h, CURLOPT_HTTP_VERSION, static_cast<long>(CURL_HTTP_VERSION_1_1));
    curl_easy_setopt(h, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(h, CURLOPT_ERRORBUFFER, erro);
    curl_easy_setopt(h, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(h, CURLOPT_SSL_VERIFYHOST, 2L);
    // A configuração padrão do OpenSSL oferece P-384 primeiro, o que triplica o aperto de mão.
    curl_easy_setopt(h, CURLOPT_SSL_EC_CURVES, "X25519:P-256:P-384");
    if (!ca.isEmpty())
        curl_easy_setopt(h, CURLOPT_CAINFO, ca.constData());
    curl_easy_setopt(h, CURLOPT_FOLLOWLOCATION, 0L);
    curl_easy_setopt(h, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(requisicao.LimiteBytes));
    curl_easy_setopt(h, CURLOPT_HTTPHEADER, cabecalhos.get());
    if (requisicao.Post) {
        curl_easy_setopt(h, CURLOPT_POST, 1L);
        curl_easy_setopt(h, CURLOPT_POSTFIELDSIZE_LARGE,
                         static_cast<curl_off_t>(requisicao.Corpo.size()));
        curl_easy_setopt(h, CURLOPT_POSTFIELDS, requisicao.Corpo.constData());
    } else {
        curl_easy_setopt(h, CURLOPT_HTTPGET, 1L);
    }
    curl_easy_setopt(h, CURLOPT_WRITEFUNCTION, &GravarCorpo);
    curl_easy_setopt(h, CURLOPT_WRITEDATA, &leitura);

    const CURLcode codigo = Transferir(h, requisicao.TempoLimiteMs, requisicao.TetoMs);
    if (leitura.Excedeu || codigo == CURLE_FILESIZE_EXCEEDED)
        throw ErroComunicacao(
            QStringLiteral("Resposta grande demais"),
            QStringLiteral("a resposta passou de %1 bytes").arg(requisicao.LimiteBytes));
    if (codigo != CURLE_OK) {
        const QString texto = erro[0] ? QString::fromUtf8(erro).trimmed()
                                      : QString::fromUtf8(curl_easy_strerror(codigo));
        throw ErroComunicacao(TipoDoErro(codigo), texto);
    }
    long status = 0;
    curl_easy_getinfo(h, CURLINFO_RESPONSE_CODE, &status);
    TRespostaHttp resposta;
    resposta.Status = static_cast<int>(status);
    char* destino = nullptr;
    if (curl_easy_getinfo(h, CURLINFO_REDIRECT_URL, &destino) == CURLE_OK && destino)
        resposta.Redirecionamento = QString::fromUtf8(destino);
    resposta.Corpo = std::move(leitura.Corpo);
    return resposta;
}

} // namespace velquin
