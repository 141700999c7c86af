// Uma requisição pelo pipeline do cliente — origem e CA do arquivo de configurações, sessão,
// cabeçalhos, POST, conjunto de status, leitura do JSON com limite de aninhamento e regra de
// resposta — contra o seu piso na mesma iteração: o libcurl puro com as mesmas opções, ao mesmo
// servidor HTTPS local (uma conexão TLS nova por requisição, como o cliente faz), e um parse
// dos mesmos bytes. Duas respostas: a lista de referências (pequena) e uma página de 100
// insumos (~20 KB).

#include "domain/caminhos_api.h"
#include "domain/configuracoes.h"
#include "pagina_insumos.h"
#include "pares_ab.h"
#include "relator_tempos.h"
#include "service/api_cliente.h"
#include "support/perfil_temporario.h"
#include "support/servidor_https_teste.h"

#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdio>
#include <curl/curl.h>
#include <string>
#include <thread>

using namespace velquin;
using Resposta = teste::ServidorHttpsTeste::Resposta;

namespace {

const QString TOKEN =
    QStringLiteral("0123456789abcdef0123456789abcdef0123456789abcdef0123456789abcdef");
const std::string REFERENCIAS =
    R"({"success":true,"referencias":["2025-03-01","2025-02-01","2025-01-01"]})";

struct TAmbiente {
    teste::PerfilTemporario Perfil;
    teste::ServidorHttpsTeste Servidor;

    TAmbiente() {
        Servidor.Responder(CAMINHO_REFERENCIAS, Resposta::Com(200, REFERENCIAS));
        Servidor.Responder(CAMINHO_INSUMOS, Resposta::Com(200, bancada::PaginaDeInsumos(100)));
        // Como no programa: a origem e a CA vêm do arquivo, e a sessão foi aberta nessa origem.
        DefinirConfiguracaoServicoParaTestes(nullptr);
        GravarChave(QStringLiteral("Servico"), QStringLiteral("Origem"), Servidor.Origem());
        GravarChave(QStringLiteral("Servico"), QStringLiteral("CertificadoCA"),
                    Servidor.CertificadoCA());
        DefinirSessao(TOKEN, QStringLiteral("ana@exemplo.com"));
        // O cliente só deixa de reler um arquivo que não muda há 2 s (marca_arquivo.h); as
        // medidas são as de um arquivo de configurações parado, como no uso.
        std::this_thread::sleep_for(std::chrono::milliseconds(2100));
    }
};
TAmbiente* GAmbiente = nullptr;

size_t Acrescentar(char* dados, size_t tamanho, size_t n, void* destino) {
    static_cast<std::string*>(destino)->append(dados, tamanho * n);
    return tamanho * n;
}

// O piso: a mesma requisição (URL, corpo e cabeçalhos que o pipeline mandou, lidos do servidor)
// por um easy handle novo com as opções do transporte, e o parse da resposta.
class TPisoCurl {
public:
    TPisoCurl(const std::string& caminho, const teste::ServidorHttpsTeste::Requisicao& enviada)
        : FUrl((GAmbiente->Servidor.Origem().toStdString() + caminho)),
          FCa(GAmbiente->Servidor.CertificadoCA().toStdString()), FCorpo(enviada.Corpo) {
        for (const char* nome : {"Content-Type", "Accept", "Authorization"})
            FCabecalhos = curl_slist_append(
                FCabecalhos, (std::string(nome) + ": " + enviada.Cabecalho(nome)).c_str());
        FCabecalhos = curl_slist_append(FCabecalhos, "Expect:");
    }
    ~TPisoCurl() { curl_slist_free_all(FCabecalhos); }
    TPisoCurl(const TPisoCurl&) = delete;
    TPisoCurl& operator=(const TPisoCurl&) = delete;

    bool Rodar() {
        CURL* h = curl_easy_init();
        std::string resposta;
        curl_easy_setopt(h, CURLOPT_URL, FUrl.c_str());
        curl_easy_setopt(h, CURLOPT_HTTP_VERSION, static_cast<long>(CURL_HTTP_VERSION_1_1));
        curl_easy_setopt(h, CURLOPT_NOSIGNAL, 1L);
        curl_easy_setopt(h, CURLOPT_SSL_EC_CURVES, "X25519:P-256:P-384");
        curl_easy_setopt(h, CURLOPT_CAINFO, FCa.c_str());
        curl_easy_setopt(h, CURLOPT_HTTPHEADER, FCabecalhos);
        curl_easy_setopt(h, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(FCorpo.size()));
        curl_easy_setopt(h, CURLOPT_POSTFIELDS, FCorpo.data());
        curl_easy_setopt(h, CURLOPT_WRITEFUNCTION, &Acrescentar);
        curl_easy_setopt(h, CURLOPT_WRITEDATA, &resposta);
        const CURLcode codigo = curl_easy_perform(h);
        long status = 0;
        curl_easy_getinfo(h, CURLINFO_RESPONSE_CODE, &status);
        curl_easy_cleanup(h);
        Json lido = Json::parse(resposta, nullptr, false);
        benchmark::DoNotOptimize(lido);
        return codigo == CURLE_OK && status == 200 && lido.is_object();
    }

private:
    std::string FUrl, FCa, FCorpo;
    curl_slist* FCabecalhos = nullptr;
};

template <class FOperacao>
void MedirRequisicao(benchmark::State& estado, const std::string& caminho, FOperacao operacao) {
    auto& servidor = GAmbiente->Servidor;
    Json r;
    QString m;
    servidor.LimparRequisicoes();
    if (!operacao(r, m)) {
        estado.SkipWithError(m.toStdString().c_str());
        return;
    }
    TPisoCurl piso(caminho, servidor.UltimaRequisicao());
    bool certo = true;
    MedirPar(
        estado, [&] { certo = operacao(r, m) && certo; }, [&] { certo = piso.Rodar() && certo; });
    servidor.LimparRequisicoes();
    if (!certo)
        estado.SkipWithError("uma requisição falhou");
}

void BM_Requisicao_Referencias(benchmark::State& estado) {
    MedirRequisicao(estado, CAMINHO_REFERENCIAS,
                    [](Json& r, QString& m) { return ObterReferencias(r, m); });
}

void BM_Requisicao_Pagina100(benchmark::State& estado) {
    MedirRequisicao(estado, CAMINHO_INSUMOS, [](Json& r, QString& m) {
        return ConsultarInsumos(QStringLiteral("cimento"), QStringLiteral("SP"),
                                QStringLiteral("DESONERADO"), QStringLiteral("2025-03-01"), 1, 100,
                                false, r, m);
    });
}

BENCHMARK(BM_Requisicao_Referencias)->Unit(benchmark::kMillisecond)->MinTime(1.0)->UseManualTime();
BENCHMARK(BM_Requisicao_Pagina100)->Unit(benchmark::kMillisecond)->MinTime(1.0)->UseManualTime();

} // namespace

int main(int argc, char** argv) {
    TArgumentosBancada args(argc, argv);
    benchmark::Initialize(&args.Argc(), args.Argv());
    curl_global_init(CURL_GLOBAL_DEFAULT);
    TAmbiente ambiente;
    GAmbiente = &ambiente;
    TRelatorTempos relator;
    benchmark::RunSpecifiedBenchmarks(&relator);
    relator.ImprimirPares();
    std::printf("\nMeta: uma requisição ≤ 1,05 × libcurl puro + parse dos mesmos bytes "
                "(referências %.3f, página de 100 %.3f)\n",
                relator.Razao("BM_Requisicao_Referencias"),
                relator.Razao("BM_Requisicao_Pagina100"));
    GAmbiente = nullptr;
    benchmark::Shutdown();
    return 0;
}
