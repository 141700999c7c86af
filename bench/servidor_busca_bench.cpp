// Serviço de referência: o tempo de atender uma busca por palavras, do pedido já lido à
// resposta pronta (token, JSON do corpo, busca, JSON da página), como as rotas fazem para o
// transporte — contra o piso da mesma requisição recusada antes da busca (422 de limite
// inválido: token, leitura do corpo e validação). Cada rodada atende 400 pedidos e mede a
// mediana e o p99 de cada um; as rodadas das três medidas se intercalam ao acaso e o resumo no
// fim dá a mediana das razões por rodada, com a faixa.
//
// "fria": 400 pesquisas distintas (40 textos digitados em 10 contextos) em rodízio, mais que
// o cache das listas ordenadas guarda: toda busca monta a lista. "seguinte": páginas 2 a 11 de
// pesquisas já feitas, o recorte da lista guardada.
//
// E a conferência do token sozinha, com oito threads ao mesmo tempo, contra o piso da mesma
// conferência feita sob uma trava só (como era): a razão mostra o que a trava global custava.

#include "domain/caminhos_api.h"
#include "rotas.h"
#include "servidor.h"

#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

using namespace velquin;
using namespace velquin::referencia;
using Relogio = std::chrono::steady_clock;

namespace {

constexpr int PEDIDOS_POR_RODADA = 400;

const char* const PESQUISAS[] = {"cimento",      "cimento portland",
                                 "areia",        "tubo pvc",
                                 "argamassa",    "concreto fck",
                                 "tijolo",       "bloco ceramico",
                                 "tinta",        "telha",
                                 "porta",        "janela",
                                 "fio",          "cabo",
                                 "eletroduto",   "registro",
                                 "joelho",       "luva",
                                 "caixa",        "pedreiro",
                                 "servente",     "escavacao",
                                 "aterro",       "brita",
                                 "aco ca-50",    "forma",
                                 "laje",         "piso",
                                 "revestimento", "impermeabilizacao",
                                 "chapisco",     "reboco",
                                 "emboco",       "pintura",
                                 "forro",        "grade",
                                 "vidro",        "disjuntor",
                                 "tomada",       "lampada"};

struct TContexto {
    const char* Caminho;
    const char* Estado;
    const char* Referencia;
};

const TContexto CONTEXTOS[] = {
    {CAMINHO_INSUMOS, "PE", "2024-10-01"},     {CAMINHO_INSUMOS, "PE", "2024-09-01"},
    {CAMINHO_INSUMOS, "SP", "2021-12-01"},     {CAMINHO_INSUMOS, "BR", "2021-12-01"},
    {CAMINHO_INSUMOS, "MG", "2021-12-01"},     {CAMINHO_COMPOSICOES, "PE", "2024-10-01"},
    {CAMINHO_COMPOSICOES, "PE", "2024-09-01"}, {CAMINHO_COMPOSICOES, "MG", "2021-12-01"},
    {CAMINHO_COMPOSICOES, "SC", "2024-02-01"}, {CAMINHO_COMPOSICOES, "AL", "2022-06-01"}};

// O serviço numa pasta temporária, sem transporte: as rotas atendem o pedido já lido.
struct TAmbiente {
    std::string Pasta;
    std::unique_ptr<TServico> Servico;
    std::unique_ptr<TRotas> Rotas;
    std::string Token, Autorizacao;

    TAmbiente() {
        Pasta = (std::filesystem::temp_directory_path() / "servidor-busca-bench-XXXXXX").string();
        if (!mkdtemp(Pasta.data()))
            throw std::runtime_error("mkdtemp");
        TOpcoesServidor opcoes;
        opcoes.PastaDados = Pasta;
        std::ostringstream log;
        const std::string banco = PrepararCatalogo(opcoes, log);
        Servico = std::make_unique<TServico>(
            Pasta, banco, CarregarConfiguracaoServico(Pasta + "/configuracao.json"));
        Rotas = std::make_unique<TRotas>(*Servico, opcoes.PastaFiguras, [](const std::string&) {});
        Servico->Contas().DefinirConta("bench@exemplo.com", "senha do bench");
        const auto conta = Servico->Contas().VerificarSenha("bench@exemplo.com", "senha do bench");
        Token = Servico->Contas().AbrirSessao(*conta);
        Autorizacao = "Bearer " + Token;
    }
    ~TAmbiente() {
        Rotas.reset();
        Servico.reset();
        std::error_code erro;
        std::filesystem::remove_all(Pasta, erro);
    }

    // O corpo que o programa manda numa pesquisa de insumos ou composições.
    TPedidoHttp Pedido(const TContexto& c, const std::string& nome, int pagina,
                       int limite = 20) const {
        Json corpo = {{"nome", nome},
                      {"estado", c.Estado},
                      {"pagina", pagina},
                      {"limite", limite},
                      {"regime", "TODOS"}};
        if (std::string(c.Caminho).find("insumos") != std::string::npos)
            corpo["detail"] = false;
        corpo["data_ref"] = c.Referencia;
        return {"POST", c.Caminho, Autorizacao, "127.0.0.1", corpo.dump()};
    }
};

TAmbiente* Ambiente = nullptr;

std::vector<TPedidoHttp> PedidosFrios() {
    std::vector<TPedidoHttp> pedidos;
    for (const char* p : PESQUISAS)
        for (const auto& c : CONTEXTOS)
            pedidos.push_back(Ambiente->Pedido(c, p, 1));
    return pedidos;
}

// Páginas 2 a 11 das dez primeiras pesquisas no primeiro contexto: a lista já está guardada.
std::vector<TPedidoHttp> PedidosSeguintes() {
    std::vector<TPedidoHttp> pedidos;
    for (int p = 0; p < 10; ++p)
        for (int pagina = 2; pagina <= 11; ++pagina)
            pedidos.push_back(Ambiente->Pedido(CONTEXTOS[0], PESQUISAS[p], pagina));
    return pedidos;
}

std::vector<TPedidoHttp> PedidosRecusados() {
    std::vector<TPedidoHttp> pedidos;
    for (const char* p : PESQUISAS)
        pedidos.push_back(Ambiente->Pedido(CONTEXTOS[0], p, 1, 0));
    return pedidos;
}

double Percentil(std::vector<double> v, double p) {
    std::sort(v.begin(), v.end());
    return v[std::min(v.size() - 1, static_cast<size_t>(p * static_cast<double>(v.size())))];
}

void Atender(benchmark::State& estado, const std::vector<TPedidoHttp>& pedidos, int esperado) {
    std::vector<double> tempos;
    size_t proximo = 0;
    for (auto _ : estado) {
        const TPedidoHttp& pedido = pedidos[proximo++ % pedidos.size()];
        const auto t0 = Relogio::now();
        const TRespostaHttp r = Ambiente->Rotas->Atender(pedido);
        tempos.push_back(std::chrono::duration<double, std::micro>(Relogio::now() - t0).count());
        if (r.Status != esperado) {
            estado.SkipWithError("status inesperado");
            return;
        }
        benchmark::DoNotOptimize(r.Corpo.data());
    }
    estado.counters["p50_us"] = Percentil(tempos, 0.50);
    estado.counters["p99_us"] = Percentil(tempos, 0.99);
}

void BM_BuscaPalavrasFria(benchmark::State& estado) {
    static const auto pedidos = PedidosFrios();
    Atender(estado, pedidos, 200);
}

void BM_BuscaPalavrasSeguinte(benchmark::State& estado) {
    static const auto pedidos = PedidosSeguintes();
    for (const auto& p : pedidos) // as listas guardadas antes da primeira rodada
        Ambiente->Rotas->Atender(p);
    Atender(estado, pedidos, 200);
}

void BM_PisoRecusadaAntesDaBusca(benchmark::State& estado) {
    static const auto pedidos = PedidosRecusados();
    Atender(estado, pedidos, 422);
}

// Cada iteração: oito threads conferem o token 2 000 vezes cada, ao mesmo tempo, com ou sem
// uma trava em volta; o tempo por conferência é o da parede dividido pelas de uma thread.
void Conferir(benchmark::State& estado, bool travado) {
    constexpr int THREADS = 8, VEZES = 2000;
    static std::mutex trava;
    double soma = 0;
    for (auto _ : estado) {
        const auto t0 = Relogio::now();
        std::vector<std::thread> conferentes;
        for (int t = 0; t < THREADS; ++t)
            conferentes.emplace_back([travado] {
                for (int i = 0; i < VEZES; ++i) {
                    std::unique_lock<std::mutex> t(trava, std::defer_lock);
                    if (travado)
                        t.lock();
                    benchmark::DoNotOptimize(
                        Ambiente->Servico->Contas().ContaDoToken(Ambiente->Token));
                }
            });
        for (auto& t : conferentes)
            t.join();
        soma += std::chrono::duration<double, std::micro>(Relogio::now() - t0).count() / VEZES;
    }
    estado.counters["us_por_conferencia"] = soma / static_cast<double>(estado.iterations());
}

void BM_ConferirToken(benchmark::State& estado) {
    Conferir(estado, false);
}

void BM_PisoConferirTokenSobUmaTrava(benchmark::State& estado) {
    Conferir(estado, true);
}

BENCHMARK(BM_BuscaPalavrasFria)->Iterations(PEDIDOS_POR_RODADA)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BuscaPalavrasSeguinte)->Iterations(PEDIDOS_POR_RODADA)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PisoRecusadaAntesDaBusca)
    ->Iterations(PEDIDOS_POR_RODADA)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ConferirToken)->Iterations(5)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PisoConferirTokenSobUmaTrava)->Iterations(5)->Unit(benchmark::kMillisecond);

// Guarda a mediana por pedido de cada rodada, na ordem em que as rodadas rodaram.
// e o tempo por conferência do token de cada rodada (por número de threads).
class TRelatorRodadas : public benchmark::ConsoleReporter {
public:
    std::map<std::string, std::vector<double>> P50, Tempos;

    void ReportRuns(const std::vector<Run>& execucoes) override {
        for (const auto& e : execucoes) {
            if (e.error_occurred || e.run_type != Run::RT_Iteration)
                continue;
            if (e.counters.count("p50_us"))
                P50[e.run_name.function_name].push_back(e.counters.at("p50_us").value);
            if (e.counters.count("us_por_conferencia"))
                Tempos[e.run_name.function_name].push_back(
                    e.counters.at("us_por_conferencia").value);
        }
        ConsoleReporter::ReportRuns(execucoes);
    }
};

double Mediana(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    const size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

void ImprimirRazao(const TRelatorRodadas& relator, const char* medida, const char* piso,
                   const char* meta) {
    const auto a = relator.P50.find(medida), b = relator.P50.find(piso);
    if (a == relator.P50.end() || b == relator.P50.end())
        return;
    std::vector<double> razoes;
    for (size_t i = 0; i < std::min(a->second.size(), b->second.size()); ++i)
        razoes.push_back(a->second[i] / b->second[i]);
    std::printf("%s: p50 %.1f µs (rodadas %.1f–%.1f) | piso %s: p50 %.1f µs | razão %.2f "
                "(%.2f–%.2f, %zu rodadas)%s\n",
                medida, Mediana(a->second), *std::min_element(a->second.begin(), a->second.end()),
                *std::max_element(a->second.begin(), a->second.end()), piso, Mediana(b->second),
                Mediana(razoes), *std::min_element(razoes.begin(), razoes.end()),
                *std::max_element(razoes.begin(), razoes.end()), razoes.size(), meta);
}

void ImprimirConferencia(const TRelatorRodadas& relator) {
    const auto livre = relator.Tempos.find("BM_ConferirToken");
    const auto travada = relator.Tempos.find("BM_PisoConferirTokenSobUmaTrava");
    if (livre == relator.Tempos.end() || travada == relator.Tempos.end())
        return;
    std::vector<double> razoes;
    for (size_t i = 0; i < std::min(livre->second.size(), travada->second.size()); ++i)
        razoes.push_back(livre->second[i] / travada->second[i]);
    std::printf("Conferência do token com 8 threads: %.2f µs | sob uma trava só: %.2f µs | razão "
                "%.2f (%.2f–%.2f, %zu rodadas)\n",
                Mediana(livre->second), Mediana(travada->second), Mediana(razoes),
                *std::min_element(razoes.begin(), razoes.end()),
                *std::max_element(razoes.begin(), razoes.end()), razoes.size());
}

} // namespace

int main(int argc, char** argv) {
    std::vector<char*> args(argv, argv + argc);
    // Rodadas intercaladas por padrão; a linha de comando pode mudar.
    std::string repeticoes = "--benchmark_repetitions=7";
    std::string intercalar = "--benchmark_enable_random_interleaving=true";
    args.insert(args.begin() + 1, {repeticoes.data(), intercalar.data()});
    int n = static_cast<int>(args.size());
    benchmark::Initialize(&n, args.data());
    if (benchmark::ReportUnrecognizedArguments(n, args.data()))
        return 1;
    TAmbiente ambiente;
    Ambiente = &ambiente;
    TRelatorRodadas relator;
    benchmark::RunSpecifiedBenchmarks(&relator);
    std::printf("\n");
    ImprimirRazao(relator, "BM_BuscaPalavrasFria", "BM_PisoRecusadaAntesDaBusca",
                  " — meta: p50 ≤ 200 µs");
    ImprimirRazao(relator, "BM_BuscaPalavrasSeguinte", "BM_PisoRecusadaAntesDaBusca", "");
    ImprimirConferencia(relator);
    Ambiente = nullptr;
    benchmark::Shutdown();
    return 0;
}
