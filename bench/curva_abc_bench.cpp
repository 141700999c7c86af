// A curva ABC dos insumos de um orçamento de 500 composições cujas composições explodidas já
// estão todas no cache de consultas: buscar (cache), ler cada resposta, agregar, ordenar e
// classificar. O piso vai no mesmo par, iteração a iteração (pares_ab.h): só ler do cache e
// interpretar o JSON das mesmas 500 respostas. No fim, a mediana das razões e a sua faixa.

#include "cache/cache_consultas.h"
#include "cache/composicoes_com_cache.h"
#include "domain/codigos.h"
#include "orcamento/curva_insumos.h"
#include "orcamento/explosoes_orcamento.h"
#include "pares_ab.h"
#include "relator_tempos.h"
#include "support/perfil_temporario.h"

#include <QCoreApplication>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <memory>
#include <random>
#include <string>
#include <vector>

using namespace velquin;

namespace {

// Fills a temporary cache with synthetic responses and times the route from budget to input curve
// against a plain read and parse of the same texts. TAmbiente builds the budget and the cache
// entries together, so each composition line has its stored response. The benchmark reaches them
// through GAmbiente and runs both sides inside MedirPar. The order in main matters: the
// environment must exist before the benchmarks run, and the cache is closed before the environment
// goes.
constexpr int COMPOSICOES = 500;
constexpr int INSUMOS_NO_CATALOGO = 3000;
const QString ESTADO = QStringLiteral("SP");
const QString REFERENCIA = QStringLiteral("2025-03-01");

// Uma resposta como a do serviço de referência: 8 a 40 insumos por composição, descrições do
// tamanho das do SINAPI, coeficientes com 10 casas e alguns insumos sem preço.
std::string RespostaExplosao(int composicao, std::mt19937& sorteio) {
    // Both ranges include their ends. The generator comes by reference, so each call continues the
    // sequence and compositions get different lists.
    std::uniform_int_distribution<int> quantos(8, 40), insumo(1, INSUMOS_NO_CATALOGO);
    std::uniform_real_distribution<double> coeficiente(0.0001, 12.0);
    Json insumos = Json::array();
    const int n = quantos(sorteio);
    for (int i = 0; i < n; ++i) {
        const int codigo = insumo(sorteio);
        // Keeps ten decimal places: 3.14159265358979 becomes 3.1415926536.
        const double q = std::round(coeficiente(sorteio) * 1e10) / 1e10;
        // The price depends only on the code, so an input repeated in several compositions costs
        // the same in each. Code 1000 gives 0.5 + 3 * 1.37 = 4.61, while code 74, a multiple of
        // 37, has a null price and therefore a null valor_total.
        const Json preco = codigo % 37 == 0 ? Json(nullptr) : Json(0.5 + (codigo % 997) * 1.37);
        insumos.push_back(
            {{"tipo", "INSUMO"},
             {"codigo", std::to_string(codigo)},
             {"nome", "INSUMO DE EXEMPLO " + std::to_string(codigo) +
                          ", COM DESCRICAO LONGA COMO AS DO SINAPI, TIPO E DIMENSOES"},
             {"unidade", codigo % 3 == 0 ? "KG" : (codigo % 3 == 1 ? "M3" : "H")},
             {"quantidade", q},
             {"preco_unitario", preco},
             {"valor_total", preco.is_null()
                                 ? Json(nullptr)
                                 : Json(std::round(q * preco.get<double>() * 100) / 100)}});
    }
    return Json{{"success", true},
                {"codigo", std::to_string(composicao)},
                {"estado", "SP"},
                {"regime", "DESONERADO"},
                {"data_referencia", "2025-03-01"},
                {"insumos", std::move(insumos)},
                {"valor_total", 0},
                {"itens_sem_preco", 0}}
        .dump();
}

// Perfil is declared first, so it exists before the constructor opens the cache and is destroyed
// after the other members.
struct TAmbiente {
    teste::PerfilTemporario Perfil;
    TOrcamento Orcamento;
    std::vector<QString> Chaves;
    size_t Bytes = 0;

    TAmbiente() {
        QString motivo;
        if (!AbrirCache(motivo))
            std::fprintf(stderr, "cache: %s\n", qPrintable(motivo));
        Orcamento.Contexto.Estado = ESTADO;
        Orcamento.Contexto.Referencia = REFERENCIA;
        Orcamento.Contexto.Regime = REGIME_DESONERADO;
        // The fixed seed repeats the same data on each run with the same standard library.
        // Quantities and responses share this generator, so adding or reordering a draw changes
        // everything after it.
        std::mt19937 sorteio(20250301);
        std::uniform_int_distribution<int> quantidade(1, 5000000);
        for (int c = 0; c < COMPOSICOES; ++c) {
            // A stage goes in before compositions 0, 100, 200, 300 and 400, so Linhas ends with
            // 505 entries, 500 of them compositions.
            if (c % 100 == 0)
                Orcamento.Linhas.push_back(NovaEtapa(QStringLiteral("Etapa %1").arg(c / 100 + 1)));
            const QString codigo = QString::number(90000 + c);
            TLinhaOrcamento linha;
            linha.TipoItem = TIPO_COMPOSICAO;
            linha.Codigo = codigo;
            linha.Descricao = QStringLiteral("COMPOSIÇÃO ") + codigo;
            linha.Unidade = QStringLiteral("M2");
            linha.Quantidade = quantidade(sorteio);
            linha.Precos = {int64_t(1000000), int64_t(1100000), std::nullopt};
            Orcamento.Linhas.push_back(linha);
            const std::string resposta = RespostaExplosao(90000 + c, sorteio);
            Bytes += resposta.size();
            // The key uses the same state, regime and reference as Orcamento.Contexto; if they
            // diverged, the lookups would miss the stored entry.
            Chaves.push_back(ChaveExplosao(codigo, ESTADO, REGIME_DESONERADO, REFERENCIA));
            if (!GravarCache(TIPO_CACHE_EXPLOSAO, Chaves.back(), resposta, motivo))
                std::fprintf(stderr, "cache: %s\n", qPrintable(motivo));
        }
    }
};

// Does not own the object: main holds it and clears this pointer before destroying it.
TAmbiente* GAmbiente = nullptr;

// Piso: as mesmas 500 leituras LerCache e um parse de cada texto, nada mais.
bool LerEInterpretar(const TAmbiente& a) {
    // Stops at the first key missing from the cache. Malformed text raises no exception, because
    // parse is told not to throw and returns a discarded value.
    for (const QString& chave : a.Chaves) {
        std::string texto;
        if (!LerCache(TIPO_CACHE_EXPLOSAO, chave, texto))
            return false;
        Json resposta = Json::parse(texto, nullptr, false);
        benchmark::DoNotOptimize(resposta);
    }
    return true;
}

void BM_CurvaInsumosDoCache(benchmark::State& estado) {
    const TAmbiente& a = *GAmbiente;
    size_t itens = 0;
    bool noCache = true;
    // The first lambda is the measured work, the second its floor. The floor calls LerEInterpretar
    // on the left of &&, so it does its full work even after noCache has turned false.
    MedirPar(
        estado,
        [&] {
            const TResultadoExplosoes r = BuscarExplosoes(a.Orcamento, ObterExplosao);
            // Once false, noCache stays false, so a single iteration with fewer than 500 cached
            // answers invalidates the run.
            noCache = noCache && r.DoCache == COMPOSICOES;
            const TCurvaAbc curva = CurvaInsumos(a.Orcamento, r.Explosoes, {});
            itens = curva.Linhas.size();
            benchmark::DoNotOptimize(curva);
        },
        [&] { noCache = LerEInterpretar(a) && noCache; });
    if (!noCache)
        estado.SkipWithError("resposta fora do cache");
    estado.counters["insumos_na_curva"] = double(itens);
}

BENCHMARK(BM_CurvaInsumosDoCache)->Unit(benchmark::kMillisecond)->MinTime(1.0)->UseManualTime();

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    TArgumentosBancada args(argc, argv);
    benchmark::Initialize(&args.Argc(), args.Argv());
    // Initialize has already removed the flags it knows; anything left ends the program before the
    // costly environment is built.
    if (benchmark::ReportUnrecognizedArguments(args.Argc(), args.Argv()))
        return 1;

    // Held on the heap so that it can be destroyed at a chosen point, after FecharCache, instead
    // of at the end of main.
    auto ambiente = std::make_unique<TAmbiente>();
    GAmbiente = ambiente.get();
    benchmark::AddCustomContext("respostas_bytes", std::to_string(ambiente->Bytes));
    TRelatorTempos relator;
    benchmark::RunSpecifiedBenchmarks(&relator);
    relator.ImprimirPares();
    if (const double curva = relator.Tempo("BM_CurvaInsumosDoCache"); curva > 0)
        std::printf("\nCurva ABC dos insumos (500 composições, cache): %.1f ms | razão contra o "
                    "piso (ler e interpretar as 500 respostas) %.3f (meta ≤ 2; meta absoluta "
                    "< 2000 ms)\n",
                    curva, relator.Razao("BM_CurvaInsumosDoCache"));
    GAmbiente = nullptr;
    FecharCache(); // antes do perfil temporário, que apaga a pasta do banco
    ambiente.reset();
    benchmark::Shutdown();
    return 0;
}
