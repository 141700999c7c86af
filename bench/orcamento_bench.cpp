// Orçamento: reprecificar 2 000 linhas com todas as respostas no cache, contra o piso de ler
// as mesmas 2 000 respostas do cache (e de lê-las e interpretá-las); abrir e salvar orçamentos
// de 10 000 e 100 000 linhas, contra ler e interpretar os mesmos bytes e gravá-los
// atomicamente; e o custo de uma edição em 1 000, 10 000 e 100 000 linhas: no núcleo, contra uma
// passada pura pelas linhas, e na janela (totais, rodapé, autossalvo e a pintura), contra uma
// tabela pura com um modelo mínimo. Cada medida roda com o seu piso no mesmo par, iteração a
// iteração (pares_ab.h); o resumo no fim dá a mediana das razões e a sua faixa.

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
#include "ui/orcamento/painel_totais.h"

#include <QAbstractTableModel>
#include <QApplication>
#include <QFile>
#include <QHeaderView>
#include <QLabel>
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
    o.Contexto.Bdi = BdiInformado(2500);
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
    // Os orçamentos de 10 000 e 100 000 linhas em disco, e os bytes de cada um.
    std::map<int, QString> Arquivos;
    std::map<int, QByteArray> Bytes;

    TAmbiente() {
        QString motivo;
        if (!AbrirCache(motivo))
            std::fprintf(stderr, "cache: %s\n", qPrintable(motivo));
        for (int i = 0; i < ITENS_PRECIFICADOS; ++i) {
            const QString codigo = QString::number(1000 + i);
            if (!GravarCache(TIPO_INSUMO, ChavePrecoItem(codigo, ESTADO, REFERENCIA),
                             PaginaDoItem(1000 + i), motivo))
                std::fprintf(stderr, "cache: %s\n", qPrintable(motivo));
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
        for (const int linhas : {10000, 100000}) {
            Arquivos[linhas] = Perfil.Raiz() + QStringLiteral("/%1.orcamento").arg(linhas);
            GravarArquivoOrcamento(Arquivos[linhas], OrcamentoDe(linhas), motivo);
            Bytes[linhas] = teste::PerfilTemporario::LerArquivo(Arquivos[linhas]);
        }
    }
};
TAmbiente* GAmbiente = nullptr;

void Reprecificar(benchmark::State& estado) {
    TEdicaoOrcamento& edicao = GAmbiente->Precificado;
    const auto itens = ItensDistintos(edicao.Orcamento().Linhas);
    const TResultadoPrecificacao r =
        PrecificarItens(itens, ESTADO, REFERENCIA, ConsultarPaginaDoItem);
    if (r.DoCache != ITENS_PRECIFICADOS)
        estado.SkipWithError("nem tudo veio do cache");
    edicao.AplicarPrecificacao(edicao.Orcamento().Contexto,
                               LinhasPrecificadas(edicao.Orcamento().Linhas, r),
                               QStringLiteral("Precificar"));
}

void LerCache2000() {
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

// Piso: ler os bytes do arquivo e um Json::parse deles, sem limites nem conferência.
void BM_Abrir(benchmark::State& estado) {
    const int linhas = int(estado.range(0));
    const QString& arquivo = GAmbiente->Arquivos.at(linhas);
    MedirPar(
        estado,
        [&] {
            TOrcamento o;
            QString mensagem;
            if (!LerArquivoOrcamento(arquivo, o, mensagem) || o.Linhas.size() != size_t(linhas))
                estado.SkipWithError("não abriu");
            benchmark::DoNotOptimize(o.Linhas.data());
        },
        [&] {
            QFile f(arquivo);
            f.open(QIODevice::ReadOnly);
            const QByteArray bytes = f.readAll();
            Json j =
                Json::parse(bytes.constData(), bytes.constData() + bytes.size(), nullptr, false);
            benchmark::DoNotOptimize(j);
        });
}

// Piso: gravar os mesmos bytes pela gravação atômica (QSaveFile com fsync).
void BM_Salvar(benchmark::State& estado) {
    const int linhas = int(estado.range(0));
    const TOrcamento o = OrcamentoDe(linhas);
    const QString& arquivo = GAmbiente->Arquivos.at(linhas);
    QString mensagem;
    MedirPar(
        estado,
        [&] {
            if (!GravarArquivoOrcamento(arquivo, o, mensagem))
                estado.SkipWithError("não gravou");
        },
        [&] {
            if (!GravarArquivoAtomico(arquivo, GAmbiente->Bytes.at(linhas), mensagem))
                estado.SkipWithError("não gravou");
        });
}

// Uma edição de quantidade no meio do orçamento, com os totais refeitos. Piso: uma passada
// pelas linhas somando quantidade × preço.
void BM_EditarNoNucleo(benchmark::State& estado) {
    TEdicaoOrcamento edicao;
    edicao.Carregar(OrcamentoDe(int(estado.range(0))));
    const TOrcamento passada = OrcamentoDe(int(estado.range(0)));
    const size_t meio = size_t(estado.range(0) / 2 + 1);
    int64_t q = 10000;
    QString mensagem;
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

// O piso da edição na janela: uma tabela pura com um modelo mínimo (quantidade e preço de cada
// linha, textos feitos na hora), a mesma edição, uma passada somando o total e um rótulo com ele.
class TModeloMinimo : public QAbstractTableModel {
public:
    explicit TModeloMinimo(const TOrcamento& o) {
        for (const auto& l : o.Linhas) {
            FQuantidades.push_back(l.Quantidade);
            FPrecos.push_back(l.Precos[0].value_or(TPreco()));
            FDescricoes.push_back(l.Descricao);
        }
    }
    int rowCount(const QModelIndex& = {}) const override { return int(FQuantidades.size()); }
    int columnCount(const QModelIndex& = {}) const override { return COLUNAS_ORCAMENTO; }
    QVariant data(const QModelIndex& i, int papel) const override {
        if (papel != Qt::DisplayRole)
            return {};
        const size_t r = size_t(i.row());
        switch (i.column()) {
        case COL_ORC_DESCRICAO:
            return FDescricoes[r];
        case COL_ORC_QUANTIDADE:
            return FormatarDecimal(FQuantidades[r], CASAS_QUANTIDADE, 2);
        default:
            return FormatarPreco(FPrecos[r]);
        }
    }
    Qt::ItemFlags flags(const QModelIndex& i) const override {
        return QAbstractTableModel::flags(i) | Qt::ItemIsEditable;
    }
    bool setData(const QModelIndex& i, const QVariant& valor, int) override {
        FQuantidades[size_t(i.row())] = valor.toLongLong() * 10000;
        emit dataChanged(i, i);
        return true;
    }
    TCentavos Total() const {
        TCentavos soma = 0;
        for (size_t r = 0; r < FQuantidades.size(); ++r)
            soma += TotalLinha(FQuantidades[r], FPrecos[r]);
        return soma;
    }

private:
    std::vector<int64_t> FQuantidades;
    std::vector<TPreco> FPrecos;
    std::vector<QString> FDescricoes;
};

// A mesma edição pela grade da janela de verdade: digitada na célula, os totais refeitos, o
// rodapé, o título, a cópia autossalva, e a grade e o rodapé repintados. Piso no mesmo par: a
// tabela pura do mesmo tamanho, com as mesmas larguras de coluna.
void BM_EditarNaJanela(benchmark::State& estado) {
    const int linhas = int(estado.range(0));
    TfrmOrcamento janela;
    janela.DefinirReferencias({REFERENCIA});
    QString motivo;
    const QString arquivo = GAmbiente->Perfil.Raiz() + QStringLiteral("/janela.orcamento");
    const TOrcamento orcamento = OrcamentoDe(linhas);
    GravarArquivoOrcamento(arquivo, orcamento, motivo);
    janela.Abrir(arquivo);
    janela.show();
    auto* grade = janela.findChild<QTableView*>(QStringLiteral("grdOrcamento"));
    auto* totais = janela.findChild<TPainelTotais*>();
    const int meio = linhas / 2 + 1;
    grade->scrollTo(grade->model()->index(meio, 0));

    QWidget piso;
    auto* tabela = new QTableView(&piso);
    auto* rotulo = new QLabel(&piso);
    TModeloMinimo modelo(orcamento);
    tabela->setModel(&modelo);
    tabela->setGeometry(grade->geometry());
    rotulo->setGeometry(totais->geometry());
    for (int c = 0; c < COLUNAS_ORCAMENTO; ++c)
        tabela->setColumnWidth(c, grade->columnWidth(c));
    // As mesmas linhas à vista: o mesmo alto de linha, a mesma fonte, sem o cabeçalho vertical.
    tabela->setFont(grade->font());
    tabela->setWordWrap(grade->wordWrap());
    tabela->verticalHeader()->hide();
    tabela->verticalHeader()->setDefaultSectionSize(grade->verticalHeader()->defaultSectionSize());
    piso.resize(janela.size());
    piso.show();
    tabela->scrollTo(modelo.index(meio, 0));
    QCoreApplication::processEvents();

    const QModelIndex indice = grade->model()->index(meio, COL_ORC_QUANTIDADE);
    const QModelIndex indicePiso = modelo.index(meio, COL_ORC_QUANTIDADE);
    int q = 1;
    MedirPar(
        estado,
        [&] {
            grade->model()->setData(indice, QString::number(++q));
            grade->viewport()->repaint();
            totais->repaint();
        },
        [&] {
            modelo.setData(indicePiso, q, Qt::EditRole);
            rotulo->setText(FormatarDinheiro(modelo.Total()));
            tabela->viewport()->repaint();
            rotulo->repaint();
        });
}

BENCHMARK(BM_Reprecificar2000_PisoLerCache)
    ->Unit(benchmark::kMillisecond)
    ->MinTime(1.0)
    ->UseManualTime();
BENCHMARK(BM_Reprecificar2000_PisoLerEInterpretar)
    ->Unit(benchmark::kMillisecond)
    ->MinTime(1.0)
    ->UseManualTime();
BENCHMARK(BM_Abrir)
    ->Arg(10000)
    ->Arg(100000)
    ->Unit(benchmark::kMillisecond)
    ->MinTime(1.0)
    ->UseManualTime();
BENCHMARK(BM_Salvar)
    ->Arg(10000)
    ->Arg(100000)
    ->Unit(benchmark::kMillisecond)
    ->MinTime(1.0)
    ->UseManualTime();
// A edição no lugar custa microssegundos: com tempo mínimo, o piso (a passada) rodaria centenas
// de milhares de vezes. Um número fixo de pares.
BENCHMARK(BM_EditarNoNucleo)
    ->Arg(1000)
    ->Arg(10000)
    ->Arg(100000)
    ->Unit(benchmark::kMicrosecond)
    ->Iterations(2000)
    ->UseManualTime();
BENCHMARK(BM_EditarNaJanela)
    ->Arg(1000)
    ->Arg(10000)
    ->Arg(100000)
    ->Unit(benchmark::kMillisecond)
    ->MinTime(1.0)
    ->UseManualTime();

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    TArgumentosBancada args(argc, argv);
    benchmark::Initialize(&args.Argc(), args.Argv());
    TAmbiente ambiente;
    GAmbiente = &ambiente;
    TRelatorTempos relator;
    benchmark::RunSpecifiedBenchmarks(&relator);
    relator.ImprimirPares();
    std::printf(
        "\nMetas: reprecificar 2 000 do cache ≤ 1,5 × LerCache e < 1 s (%.2f ms, razão "
        "%.3f); salvar ≤ 1,5 × a gravação dos bytes em 10 000 e 100 000 linhas (%.3f, "
        "%.3f); abrir 100 000 ≤ 1,3 × ler e interpretar (%.3f); edição no núcleo em 100 000 "
        "≤ 2 × a passada (%.3f); na janela ≤ 1,5 × a tabela pura em 10 000 e ≤ 2 × em "
        "100 000 (%.3f, %.3f)\n",
        relator.Tempo("BM_Reprecificar2000_PisoLerCache"),
        relator.Razao("BM_Reprecificar2000_PisoLerCache"), relator.Razao("BM_Salvar/10000"),
        relator.Razao("BM_Salvar/100000"), relator.Razao("BM_Abrir/100000"),
        relator.Razao("BM_EditarNoNucleo/100000"), relator.Razao("BM_EditarNaJanela/10000"),
        relator.Razao("BM_EditarNaJanela/100000"));
    GAmbiente = nullptr;
    FecharCache();
    benchmark::Shutdown();
    return 0;
}
