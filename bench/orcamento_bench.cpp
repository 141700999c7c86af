// Orçamento: reprecificar 2 000 linhas com todas as respostas no cache, contra o piso de ler
// as mesmas 2 000 respostas do cache (e de lê-las e interpretá-las); abrir e salvar um
// orçamento de 10 000 linhas, contra ler e gravar (atomicamente) os mesmos bytes; e o custo de
// uma edição em 1 000, 10 000 e 100 000 linhas, contra uma passada pura pelas linhas — no núcleo
// e na janela (totais, rodapé e autossalvo). Cada medida roda com o seu piso no mesmo par,
// iteração a iteração (pares_ab.h); o resumo no fim dá a mediana das razões e a sua faixa.

#include "cache/cache_consultas.h"
#include "cache/consulta_pagina.h"
#include "domain/gravacao_atomica.h"
#include "orcamento/arquivo_orcamento.h"
#include "orcamento/edicao_orcamento.h"
#include "orcamento/precificacao.h"
#include "pares_ab.h"
#include "relator_tempos.h"
#include "support/perfil_temporario.h"
#include "ui/orcamento/janela_orcamento.h"
#include "ui/orcamento/modelo_orcamento.h"

#include <QApplication>
#include <QFile>
#include <QTableView>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

using namespace velquin;

namespace {

// Prepares 2 000 cached item pages and a 10 000-line file once, then measures repricing, opening,
// saving and editing on them. The cache and file benchmarks share that state through GAmbiente,
// while the edit benchmarks build their own budgets with OrcamentoDe. Except for the window edit,
// each measured action and its floor go to MedirPar as two callables. GAmbiente must be set before
// the benchmarks run, and the cache closed before the temporary profile is destroyed.
const QString ESTADO = QStringLiteral("PE");
const QString REFERENCIA = QStringLiteral("2024-02-01");
constexpr int ITENS_PRECIFICADOS = 2000;

// A página de um item como o serviço a responde (e o cache a guarda).
std::string PaginaDoItem(int codigo) {
    // Only preco_desonerado has a value, and it varies with the last two digits of the code: 1234
    // gives 34.57.
    return Json{{"success", true},
                {"estado", "PE"},
                {"data_referencia", "2024-02-01"},
                {"pagina", 1},
                {"total_paginas", 1},
                {"total_resultados", 1},
                {"dados", Json::array({Json{{"codigo", std::to_string(codigo)},
                                            {"nome", "CIMENTO PORTLAND COMPOSTO CP II-32 ITEM " +
                                                         std::to_string(codigo)},
                                            {"unidade", "KG"},
                                            {"tipo", nullptr},
                                            {"data_referencia", "2024-02-01"},
                                            {"preco_desonerado", 0.57 + codigo % 100},
                                            {"preco_naodesonerado", nullptr},
                                            {"preco_semencargos", nullptr}}})}}
        .dump();
}

// The result has exactly the requested number of lines, stages included, which is what lets
// BM_Abrir10000 check for 10 000.
TOrcamento OrcamentoDe(int linhas) {
    TOrcamento o;
    o.Contexto.Estado = ESTADO;
    o.Contexto.Referencia = REFERENCIA;
    o.Contexto.Bdi = BdiInformado(2500);
    o.Linhas.reserve(size_t(linhas));
    for (int i = 0; i < linhas; ++i) {
        // A stage takes the place of each line whose index is a multiple of 50: 10 000 lines hold
        // 200 stages and 9 800 items. Index 100 opens "Etapa 3".
        if (i % 50 == 0) {
            o.Linhas.push_back(NovaEtapa(QStringLiteral("Etapa %1").arg(i / 50 + 1)));
            continue;
        }
        TLinhaOrcamento l;
        // Among the item lines, indexes divisible by 3 are compositions and the rest are inputs: 3
        // is a composition, 4 an input.
        l.TipoItem = i % 3 ? TIPO_INSUMO : TIPO_COMPOSICAO;
        l.Codigo = QString::number(1000 + i);
        l.Descricao = QStringLiteral("ARGAMASSA INDUSTRIALIZADA PARA CHAPISCO COLANTE, PREPARO "
                                     "MANUAL. AF_08/2019 %1")
                          .arg(i);
        l.Unidade = QStringLiteral("M3");
        l.Quantidade = 10000 + i * 37;
        l.Precos = {int64_t(296275 + i), int64_t(300000 + i), std::nullopt};
        o.Linhas.push_back(std::move(l));
    }
    return o;
}

// Perfil comes first because the cache and the budget file live under it; being first, it is also
// destroyed last.
struct TAmbiente {
    teste::PerfilTemporario Perfil;
    std::vector<TItemCatalogo> Itens;
    TEdicaoOrcamento Precificado;
    QString Arquivo;
    QByteArray BytesArquivo;

    TAmbiente() {
        QString motivo;
        if (!AbrirCache(motivo))
            std::fprintf(stderr, "cache: %s\n", qPrintable(motivo));
        // Codes run from 1000 to 2999 without repeats, so the distinct items number exactly
        // ITENS_PRECIFICADOS.
        for (int i = 0; i < ITENS_PRECIFICADOS; ++i) {
            const QString codigo = QString::number(1000 + i);
            if (!GravarCache(TIPO_INSUMO, ChavePrecoItem(codigo, ESTADO, REFERENCIA),
                             PaginaDoItem(1000 + i), motivo))
                std::fprintf(stderr, "cache: %s\n", qPrintable(motivo));
            Itens.push_back({TIPO_INSUMO, codigo});
        }
        // These lines start with only type and code. Both repricing benchmarks work on this same
        // edition, so each iteration starts from what the previous one left.
        TOrcamento o;
        o.Contexto.Estado = ESTADO;
        o.Contexto.Referencia = REFERENCIA;
        for (const auto& item : Itens) {
            TLinhaOrcamento l;
            l.TipoItem = item.Tipo;
            l.Codigo = item.Codigo;
            o.Linhas.push_back(l);
        }
        Precificado.Carregar(std::move(o));
        Arquivo = Perfil.Raiz() + QStringLiteral("/dez-mil.orcamento");
        GravarArquivoOrcamento(Arquivo, OrcamentoDe(10000), motivo);
        // Reads back what was just written, so the saving floor writes the real serialised bytes
        // and pays nothing for producing them.
        BytesArquivo = teste::PerfilTemporario::LerArquivo(Arquivo);
    }
};
TAmbiente* GAmbiente = nullptr;

// The whole user-level action is timed: collecting distinct items, looking them up, building the
// new lines and applying them to the edition.
void Reprecificar(benchmark::State& estado) {
    TEdicaoOrcamento& edicao = GAmbiente->Precificado;
    const auto itens = ItensDistintos(edicao.Orcamento().Linhas);
    const TResultadoPrecificacao r =
        PrecificarItens(itens, ESTADO, REFERENCIA, ConsultarPaginaDoItem);
    // An item answered from anywhere but the cache would make the comparison with the cache-only
    // floors meaningless, so the run is marked as failed.
    if (r.DoCache != ITENS_PRECIFICADOS)
        estado.SkipWithError("nem tudo veio do cache");
    edicao.AplicarPrecificacao(edicao.Orcamento().Contexto,
                               LinhasPrecificadas(edicao.Orcamento().Linhas, r),
                               QStringLiteral("Precificar"));
}

void LerCache2000() {
    // One string serves all the reads, so its buffer can be reused instead of being allocated 2
    // 000 times.
    std::string texto;
    for (const auto& item : GAmbiente->Itens) {
        LerCache(item.Tipo, ChavePrecoItem(item.Codigo, ESTADO, REFERENCIA), texto);
        benchmark::DoNotOptimize(texto.data());
    }
}

void LerEInterpretar2000() {
    std::string texto;
    for (const auto& item : GAmbiente->Itens) {
        LerCache(item.Tipo, ChavePrecoItem(item.Codigo, ESTADO, REFERENCIA), texto);
        // Parses without a callback and without exceptions; malformed text would give a discarded
        // value instead of ending the benchmark.
        Json j = Json::parse(texto, nullptr, false);
        benchmark::DoNotOptimize(j);
    }
}

// Piso: as mesmas 2 000 leituras do cache, nada mais.
void BM_Reprecificar2000_PisoLerCache(benchmark::State& estado) {
    MedirPar(
        estado, [&] { Reprecificar(estado); }, LerCache2000);
}

// Piso: as mesmas leituras e um parse completo de cada texto.
void BM_Reprecificar2000_PisoLerEInterpretar(benchmark::State& estado) {
    MedirPar(
        estado, [&] { Reprecificar(estado); }, LerEInterpretar2000);
}

// Piso: ler os bytes do arquivo.
void BM_Abrir10000(benchmark::State& estado) {
    MedirPar(
        estado,
        [&] {
            // A new budget in each iteration, so no lines or capacity carry over from the previous
            // opening.
            TOrcamento o;
            QString mensagem;
            // The line count is looked at only after a successful read, and it includes the 200
            // stages.
            if (!LerArquivoOrcamento(GAmbiente->Arquivo, o, mensagem) || o.Linhas.size() != 10000)
                estado.SkipWithError("não abriu");
            benchmark::DoNotOptimize(o.Linhas.data());
        },
        [] {
            QFile f(GAmbiente->Arquivo);
            f.open(QIODevice::ReadOnly);
            const QByteArray bytes = f.readAll();
            benchmark::DoNotOptimize(bytes.data());
        });
}

// Piso: gravar os mesmos bytes pela gravação atômica (QSaveFile com fsync).
void BM_Salvar10000(benchmark::State& estado) {
    // Built once outside the timing, so only serialising and writing are measured. Both sides
    // write to the file that BM_Abrir10000 reads, so the content must remain a 10 000-line budget.
    const TOrcamento o = OrcamentoDe(10000);
    QString mensagem;
    MedirPar(
        estado,
        [&] {
            if (!GravarArquivoOrcamento(GAmbiente->Arquivo, o, mensagem))
                estado.SkipWithError("não gravou");
        },
        [&] {
            if (!GravarArquivoAtomico(GAmbiente->Arquivo, GAmbiente->BytesArquivo, mensagem))
                estado.SkipWithError("não gravou");
        });
}

// Uma edição de quantidade no meio do orçamento, com os totais refeitos. Piso: uma passada
// pelas linhas somando quantidade × preço.
void BM_EditarNoNucleo(benchmark::State& estado) {
    TEdicaoOrcamento edicao;
    edicao.Carregar(OrcamentoDe(int(estado.range(0))));
    // A separate copy for the floor, so its pass never reads lines that the edition is changing.
    const TOrcamento passada = OrcamentoDe(int(estado.range(0)));
    // The + 1 avoids a stage line: for 1 000 lines, index 500 is a multiple of 50 and holds a
    // stage, while 501 is an item with a quantity. The same holds for 5001 and 50001.
    const size_t meio = size_t(estado.range(0) / 2 + 1);
    int64_t q = 10000;
    QString mensagem;
    // Incrementing before the call gives each iteration a new quantity, starting at 10001, so no
    // edit repeats the previous value.
    MedirPar(
        estado, [&] { edicao.DefinirQuantidade(meio, ++q, mensagem); },
        [&] {
            TCentavos soma = 0;
            for (const auto& l : passada.Linhas)
                if (l.Precos[0])
                    soma += TotalLinha(l.Quantidade, *l.Precos[0]);
            benchmark::DoNotOptimize(soma);
        });
}

// A mesma edição pela grade da janela: totais, rodapé, título e a cópia autossalva.
void BM_EditarNaJanela(benchmark::State& estado) {
    TfrmOrcamento janela;
    janela.DefinirReferencias({REFERENCIA});
    QString motivo;
    const QString arquivo = GAmbiente->Perfil.Raiz() + QStringLiteral("/janela.orcamento");
    GravarArquivoOrcamento(arquivo, OrcamentoDe(int(estado.range(0))), motivo);
    janela.Abrir(arquivo);
    // The grid is found by object name, so renaming it in the window would make this search return
    // null.
    auto* grade = janela.findChild<QTableView*>(QStringLiteral("grdOrcamento"));
    // Same row number as in BM_EditarNoNucleo, again beside a stage and not on it. The index is
    // created once and reused, so it relies on setData not resetting the model or moving rows.
    const QModelIndex indice =
        grade->model()->index(int(estado.range(0) / 2 + 1), COL_ORC_QUANTIDADE);
    int q = 1;
    // An ordinary benchmark loop with no floor, which is why its registration has no UseManualTime
    // and it has no ratio. The value goes in as text, as an editor would deliver it.
    for (auto _ : estado)
        grade->model()->setData(indice, QString::number(++q));
}

BENCHMARK(BM_Reprecificar2000_PisoLerCache)
    ->Unit(benchmark::kMillisecond)
    ->MinTime(1.0)
    ->UseManualTime();
BENCHMARK(BM_Reprecificar2000_PisoLerEInterpretar)
    ->Unit(benchmark::kMillisecond)
    ->MinTime(1.0)
    ->UseManualTime();
BENCHMARK(BM_Abrir10000)->Unit(benchmark::kMillisecond)->MinTime(1.0)->UseManualTime();
BENCHMARK(BM_Salvar10000)->Unit(benchmark::kMillisecond)->MinTime(1.0)->UseManualTime();
// Three sizes a factor of ten apart show the growth: a linear cost rises about tenfold from one to
// the next.
BENCHMARK(BM_EditarNoNucleo)
    ->Arg(1000)
    ->Arg(10000)
    ->Arg(100000)
    ->Unit(benchmark::kMicrosecond)
    ->MinTime(0.5)
    ->UseManualTime();
BENCHMARK(BM_EditarNaJanela)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond)->MinTime(1.0);

} // namespace

int main(int argc, char** argv) {
    // Must come before QApplication, which picks the platform plugin when constructed. A value
    // already set by the user is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    TArgumentosBancada args(argc, argv);
    benchmark::Initialize(&args.Argc(), args.Argv());
    // Created after QApplication and destroyed before it, since locals go in reverse order.
    TAmbiente ambiente;
    GAmbiente = &ambiente;
    TRelatorTempos relator;
    benchmark::RunSpecifiedBenchmarks(&relator);
    relator.ImprimirPares();
    std::printf("\nMetas: reprecificar 2 000 do cache ≤ 1,5 × LerCache e < 1 s (%.2f ms, razão "
                "%.3f); abrir e salvar 10 000 linhas < 200 ms cada (%.2f ms, %.2f ms); edição "
                "O(n)\n",
                relator.Tempo("BM_Reprecificar2000_PisoLerCache"),
                relator.Razao("BM_Reprecificar2000_PisoLerCache"), relator.Tempo("BM_Abrir10000"),
                relator.Tempo("BM_Salvar10000"));
    // The cache is closed while ambiente still exists; its temporary profile is only destroyed
    // when main returns.
    GAmbiente = nullptr;
    FecharCache();
    benchmark::Shutdown();
    return 0;
}
