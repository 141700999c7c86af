// Orçamento: reprecificar 2 000 linhas com todas as respostas no cache, contra o piso de ler
// as mesmas 2 000 respostas do cache (e de lê-las e interpretá-las); abrir e salvar um
// orçamento de 10 000 linhas, contra ler e gravar (atomicamente) os mesmos bytes; e o custo de
// uma edição em 1 000, 10 000 e 100 000 linhas, contra uma passada pura pelas linhas — no núcleo
// e na janela (totais, rodapé e autossalvo). Repetições intercaladas ao acaso; o resumo no fim
// dá as razões medidas nesta execução.

#include "cache/cache_consultas.h"
#include "domain/gravacao_atomica.h"
#include "orcamento/arquivo_orcamento.h"
#include "orcamento/edicao_orcamento.h"
#include "orcamento/precificacao.h"
#include "relator_tempos.h"
#include "support/perfil_temporario.h"
#include "ui/orcamento/janela_orcamento.h"
#include "ui/orcamento/modelo_orcamento.h"

#include <QApplication>
#include <QFile>
#include <QTableView>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

using namespace velquin;

namespace {

const QString ESTADO = QStringLiteral("PE");
const QString REFERENCIA = QStringLiteral("2024-02-01");
constexpr int ITENS_PRECIFICADOS = 2000;

// A página de um item como o serviço a responde (e o cache a guarda).
std::string PaginaDoItem(int codigo) {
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

TOrcamento OrcamentoDe(int linhas) {
    TOrcamento o;
    o.Contexto.Estado = ESTADO;
    o.Contexto.Referencia = REFERENCIA;
    o.Contexto.Bdi = 2500;
    o.Linhas.reserve(size_t(linhas));
    for (int i = 0; i < linhas; ++i) {
        if (i % 50 == 0) {
            o.Linhas.push_back(NovaEtapa(QStringLiteral("Etapa %1").arg(i / 50 + 1)));
            continue;
        }
        TLinhaOrcamento l;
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

struct TAmbiente {
    teste::PerfilTemporario Perfil;
    std::vector<TItemCatalogo> Itens;
    TEdicaoOrcamento Precificado;
    QString Arquivo;
    QByteArray BytesArquivo;

    TAmbiente() {
        QString motivo;
        AbrirCache(motivo);
        for (int i = 0; i < ITENS_PRECIFICADOS; ++i) {
            const QString codigo = QString::number(1000 + i);
            GravarCache(TIPO_INSUMO, ChavePrecoItem(codigo, ESTADO, REFERENCIA),
                        PaginaDoItem(1000 + i), motivo);
            Itens.push_back({TIPO_INSUMO, codigo});
        }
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
        BytesArquivo = teste::PerfilTemporario::LerArquivo(Arquivo);
    }
};
TAmbiente* GAmbiente = nullptr;

void BM_Reprecificar2000DoCache(benchmark::State& estado) {
    TEdicaoOrcamento& edicao = GAmbiente->Precificado;
    for (auto _ : estado) {
        const auto itens = ItensDistintos(edicao.Orcamento().Linhas);
        const TResultadoPrecificacao r = PrecificarItens(itens, ESTADO, REFERENCIA);
        if (r.DoCache != ITENS_PRECIFICADOS)
            estado.SkipWithError("nem tudo veio do cache");
        edicao.AplicarPrecificacao(edicao.Orcamento().Contexto,
                                   LinhasPrecificadas(edicao.Orcamento().Linhas, r),
                                   QStringLiteral("Precificar"));
    }
}

void BM_PisoLerCache2000(benchmark::State& estado) {
    std::string texto;
    for (auto _ : estado)
        for (const auto& item : GAmbiente->Itens) {
            LerCache(item.Tipo, ChavePrecoItem(item.Codigo, ESTADO, REFERENCIA), texto);
            benchmark::DoNotOptimize(texto.data());
        }
}

void BM_PisoLerEInterpretar2000(benchmark::State& estado) {
    std::string texto;
    for (auto _ : estado)
        for (const auto& item : GAmbiente->Itens) {
            LerCache(item.Tipo, ChavePrecoItem(item.Codigo, ESTADO, REFERENCIA), texto);
            Json j = Json::parse(texto, nullptr, false);
            benchmark::DoNotOptimize(j);
        }
}

void BM_Abrir10000(benchmark::State& estado) {
    for (auto _ : estado) {
        TOrcamento o;
        QString mensagem;
        if (!LerArquivoOrcamento(GAmbiente->Arquivo, o, mensagem) || o.Linhas.size() != 10000)
            estado.SkipWithError("não abriu");
        benchmark::DoNotOptimize(o.Linhas.data());
    }
}

void BM_PisoLerBytes10000(benchmark::State& estado) {
    for (auto _ : estado) {
        QFile f(GAmbiente->Arquivo);
        f.open(QIODevice::ReadOnly);
        const QByteArray bytes = f.readAll();
        benchmark::DoNotOptimize(bytes.data());
    }
}

void BM_Salvar10000(benchmark::State& estado) {
    const TOrcamento o = OrcamentoDe(10000);
    QString mensagem;
    for (auto _ : estado)
        if (!GravarArquivoOrcamento(GAmbiente->Arquivo, o, mensagem))
            estado.SkipWithError("não gravou");
}

void BM_PisoGravarBytes10000(benchmark::State& estado) {
    QString motivo;
    for (auto _ : estado)
        GravarArquivoAtomico(GAmbiente->Arquivo, GAmbiente->BytesArquivo, motivo);
}

// Uma edição de quantidade no meio do orçamento, com os totais refeitos.
void BM_EditarNoNucleo(benchmark::State& estado) {
    TEdicaoOrcamento edicao;
    edicao.Carregar(OrcamentoDe(int(estado.range(0))));
    const size_t meio = size_t(estado.range(0) / 2 + 1);
    int64_t q = 10000;
    QString mensagem;
    for (auto _ : estado)
        edicao.DefinirQuantidade(meio, ++q, mensagem);
}

// O piso de uma edição: uma passada pelas linhas somando quantidade × preço.
void BM_PisoPassada(benchmark::State& estado) {
    const TOrcamento o = OrcamentoDe(int(estado.range(0)));
    for (auto _ : estado) {
        TCentavos soma = 0;
        for (const auto& l : o.Linhas)
            if (l.Precos[0])
                soma += TotalLinha(l.Quantidade, *l.Precos[0]);
        benchmark::DoNotOptimize(soma);
    }
}

// A mesma edição pela grade da janela: totais, rodapé, título e a cópia autossalva.
void BM_EditarNaJanela(benchmark::State& estado) {
    TfrmOrcamento janela;
    janela.DefinirReferencias({REFERENCIA});
    QString motivo;
    const QString arquivo = GAmbiente->Perfil.Raiz() + QStringLiteral("/janela.orcamento");
    GravarArquivoOrcamento(arquivo, OrcamentoDe(int(estado.range(0))), motivo);
    janela.Abrir(arquivo);
    auto* grade = janela.findChild<QTableView*>(QStringLiteral("grdOrcamento"));
    const QModelIndex indice =
        grade->model()->index(int(estado.range(0) / 2 + 1), COL_ORC_QUANTIDADE);
    int q = 1;
    for (auto _ : estado)
        grade->model()->setData(indice, QString::number(++q));
}

BENCHMARK(BM_Reprecificar2000DoCache)->Unit(benchmark::kMillisecond)->MinTime(1.0);
BENCHMARK(BM_PisoLerCache2000)->Unit(benchmark::kMillisecond)->MinTime(1.0);
BENCHMARK(BM_PisoLerEInterpretar2000)->Unit(benchmark::kMillisecond)->MinTime(1.0);
BENCHMARK(BM_Abrir10000)->Unit(benchmark::kMillisecond)->MinTime(1.0);
BENCHMARK(BM_PisoLerBytes10000)->Unit(benchmark::kMillisecond)->MinTime(1.0);
BENCHMARK(BM_Salvar10000)->Unit(benchmark::kMillisecond)->MinTime(1.0);
BENCHMARK(BM_PisoGravarBytes10000)->Unit(benchmark::kMillisecond)->MinTime(1.0);
BENCHMARK(BM_EditarNoNucleo)
    ->Arg(1000)
    ->Arg(10000)
    ->Arg(100000)
    ->Unit(benchmark::kMicrosecond)
    ->MinTime(0.5);
BENCHMARK(BM_PisoPassada)
    ->Arg(1000)
    ->Arg(10000)
    ->Arg(100000)
    ->Unit(benchmark::kMicrosecond)
    ->MinTime(0.5);
BENCHMARK(BM_EditarNaJanela)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond)->MinTime(1.0);

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    TAmbiente ambiente;
    GAmbiente = &ambiente;
    TRelatorTempos relator;
    benchmark::RunSpecifiedBenchmarks(&relator);
    const auto Tempo = [&](const std::string& prefixo) { return relator.Tempo(prefixo); };
    const auto razao = [&](const char* a, const char* b) {
        const double x = Tempo(a), y = Tempo(b);
        return x > 0 && y > 0 ? x / y : -1.0;
    };
    std::printf("\nReprecificar 2 000 do cache: %.2f ms | piso LerCache: %.2f ms (razão %.2f; meta "
                "≤ 1,5 e < 1 s) | piso LerCache + parse: %.2f ms (razão %.2f)\n",
                Tempo("BM_Reprecificar2000DoCache"), Tempo("BM_PisoLerCache2000"),
                razao("BM_Reprecificar2000DoCache", "BM_PisoLerCache2000"),
                Tempo("BM_PisoLerEInterpretar2000"),
                razao("BM_Reprecificar2000DoCache", "BM_PisoLerEInterpretar2000"));
    std::printf("Abrir 10 000 linhas: %.2f ms (piso ler os bytes %.2f ms) | salvar: %.2f ms (piso "
                "gravar os bytes %.2f ms); meta < 200 ms cada\n",
                Tempo("BM_Abrir10000"), Tempo("BM_PisoLerBytes10000"), Tempo("BM_Salvar10000"),
                Tempo("BM_PisoGravarBytes10000"));
    for (const char* n : {"1000", "10000", "100000"})
        std::printf(
            "Edição no núcleo com %s linhas: %.1f µs (piso da passada %.1f µs, razão %.2f)\n", n,
            1000 * Tempo(std::string("BM_EditarNoNucleo/") + n),
            1000 * Tempo(std::string("BM_PisoPassada/") + n),
            Tempo(std::string("BM_EditarNoNucleo/") + n) /
                Tempo(std::string("BM_PisoPassada/") + n));
    GAmbiente = nullptr;
    FecharCache();
    benchmark::Shutdown();
    return 0;
}
