// Uma página de 100 insumos mostrada do cache pela aba de pesquisa: leitura no SQLite, parse do
// JSON, preenchimento da grade e pintura. O piso vai no mesmo par, iteração a iteração: um
// SELECT SQLite puro, o parse do mesmo texto e um QTableView puro sobre um modelo mínimo com as
// mesmas células, pintado. No fim, a mediana das razões entre repetições e a sua faixa.

#include "cache/cache_consultas.h"
#include "domain/codigos.h"
#include "domain/colunas_resultado.h"
#include "domain/leitores_json.h"
#include "domain/referencias.h"
#include "pagina_insumos.h"
#include "pares_ab.h"
#include "relator_tempos.h"
#include "support/perfil_temporario.h"
#include "ui/main/aba_pesquisa.h"
#include "ui/main/modelo_resultados.h"

#include <QAbstractTableModel>
#include <QApplication>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <memory>
#include <sqlite3.h>
#include <string>
#include <vector>

using namespace velquin;

namespace {

// Shows one cached page in a real TAbaPesquisa and compares it with a bare SQLite read, parse and
// minimal table. TAmbiente stores the page, builds both windows and extracts the floor's cells
// from the same text, so both sides show equal content in grids of equal size. TPisoPagina then
// repeats the page's steps without the tab's logic. The tab's remote query is replaced by a
// counter, which reveals any page that did not come from the cache. The windows need the
// QApplication, and the cache must be closed before the environment is destroyed.
const QString CHAVE = QStringLiteral("|SP|2025-03-01|100|1");
// Also written as 100 inside CHAVE, so changing one requires changing the other.
constexpr int ITENS = 100;
const int COLUNAS = ColunasInsumos().ColunasDaGrade();

// Applied to both grids, so that font, row height and wrapping do not tilt the painting
// comparison. Fixed row heights also spare Qt from measuring contents.
void ConfigurarComoJanela(QTableView* grade) {
    grade->setSelectionBehavior(QAbstractItemView::SelectRows);
    grade->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grade->setWordWrap(false);
    grade->verticalHeader()->hide();
    grade->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    grade->verticalHeader()->setDefaultSectionSize(28);
    QFont fonte;
    fonte.setPixelSize(13);
    fonte.setBold(true);
    grade->setFont(fonte);
}

// Constant answers that agree with CHAVE: state SP, the same date and 100 results per page. If one
// changed alone, the tab would look for another entry and miss the cache.
class TContextoBench : public IContextoFiltros {
public:
    int IdEstadoSelecionado() const override { return IdEstado(QStringLiteral("SP")); }
    QString DataReferenciaSelecionada() const override { return QStringLiteral("2025-03-01"); }
    int ResultadosPorPagina() const override { return ITENS; }
    QString RegimeSelecionado() const override { return REGIME_DESONERADO; }
    QWidget* DonoDasMensagens() const override { return nullptr; }
};

// Tudo o que os benchmarks compartilham: perfil temporário, cache gravado e as janelas.
struct TAmbiente {
    teste::PerfilTemporario Perfil;
    // Source for both sides: stored in the cache for the tab, and parsed below into the floor's
    // cells.
    std::string Texto = bancada::PaginaDeInsumos(ITENS);
    TContextoBench Contexto;

    // Aba real.
    QWidget Janela;
    TControlesAba Controles;
    // Declared after Janela, Controles and Contexto, so the tab is destroyed before the things it
    // was built with.
    std::unique_ptr<TAbaPesquisa> Aba;
    // Counts calls to the query function; it has to stay at zero for the measurement to be valid.
    int Faltas = 0;

    // Piso: QTableView puro.
    QWidget JanelaPiso;
    QTableView* GradePiso = nullptr;
    std::vector<QString> CelulasPiso;

    TAmbiente() {
        QString motivo;
        // Writing is attempted only if the cache opened. A failure is just reported here; the
        // check after the measurement catches its effect.
        if (!AbrirCache(motivo) || !GravarCache(TIPO_INSUMO, CHAVE, Texto, motivo))
            std::fprintf(stderr, "cache indisponível: %s\n", qPrintable(motivo));

        auto* layout = new QVBoxLayout(&Janela);
        Controles.Pesquisa = new QLineEdit;
        Controles.Pesquisar = new QPushButton(QStringLiteral("Pesquisar"));
        Controles.CarregarTodos = new QPushButton(QStringLiteral("Carregar todos"));
        Controles.Origem = new QLabel;
        Controles.Atualizar = new QPushButton(QStringLiteral("Atualizar"));
        Controles.Grade = new QTableView;
        Controles.Anterior = new QPushButton(QStringLiteral("< Anterior"));
        Controles.Paginacao = new QLabel;
        Controles.Proxima = new QPushButton(QStringLiteral("Próxima >"));
        Controles.Paginas = new QComboBox;
        // Adding a widget to the layout gives it Janela as parent, so the window deletes the
        // controls.
        for (QWidget* w : std::initializer_list<QWidget*>{
                 Controles.Pesquisa, Controles.Pesquisar, Controles.CarregarTodos, Controles.Origem,
                 Controles.Atualizar, Controles.Grade, Controles.Anterior, Controles.Paginacao,
                 Controles.Proxima, Controles.Paginas})
            layout->addWidget(w);
        ConfigurarComoJanela(Controles.Grade);

        TDefinicaoAba definicao;
        definicao.TipoCache = TIPO_INSUMO;
        definicao.Colunas = &ColunasInsumos();
        // Stands in for the service: it counts the miss and fails with a message. It captures
        // this, so the environment must stay at the same address while the tab lives.
        definicao.Consultar = [this](const TPedidoPagina&, Json&, QString& mensagem) {
            ++Faltas;
            mensagem = QStringLiteral("sem serviço no benchmark");
            return false;
        };
        Aba = std::make_unique<TAbaPesquisa>(std::move(definicao), Controles, Contexto);
        Aba->RecomecarEm(QStringLiteral("SP"));
        Aba->ConfigurarGrade();
        Janela.resize(1160, 720);
        Janela.show();

        // Piso com as mesmas células e o mesmo tamanho de grade.
        GradePiso = new QTableView(&JanelaPiso);
        ConfigurarComoJanela(GradePiso);
        const Json pagina = Json::parse(Texto);
        // Uses the tab's own column definitions and regime, giving a flat list, row after row.
        CelulasPiso =
            ColunasInsumos().CelulasDaGrade(pagina["dados"], RegimeDaGrade(REGIME_DESONERADO));
        JanelaPiso.resize(Janela.size());
        JanelaPiso.show();
        // Lets the layout settle, so the geometry copied next is the final one. The second call
        // handles the resize events before any timing starts.
        QApplication::processEvents();
        // Sem layout: a grade do piso tem exatamente o tamanho da grade da aba.
        GradePiso->setGeometry(Controles.Grade->geometry());
        QApplication::processEvents();
    }
};

TAmbiente* GAmbiente = nullptr;

// Modelo mínimo do piso: células prontas, só DisplayRole.
class TModeloMinimo : public QAbstractTableModel {
public:
    std::vector<QString> Celulas;
    int Linhas = 0;
    // Resetting the model makes the view discard what it knew, as a page change does. The row
    // count is the number of cells divided by COLUNAS, so the list must hold whole rows.
    void Trocar(const std::vector<QString>& celulas) {
        beginResetModel();
        Celulas = celulas;
        Linhas = int(celulas.size() / COLUNAS);
        endResetModel();
    }
    int rowCount(const QModelIndex& = {}) const override { return Linhas; }
    int columnCount(const QModelIndex& = {}) const override { return COLUNAS; }
    QVariant data(const QModelIndex& i, int papel) const override {
        if (papel != Qt::DisplayRole)
            return {};
        // Cells are stored row by row: row 2, column 3 is at 2 * COLUNAS + 3.
        return Celulas[size_t(i.row() * COLUNAS + i.column())];
    }
};

// O piso de uma página, na ordem da página de verdade: o SELECT SQLite puro (numa conexão só de
// leitura, com a instrução preparada a cada vez), o parse do mesmo texto e a grade pura trocando
// de modelo e pintada.
class TPisoPagina {
public:
    explicit TPisoPagina(TAmbiente& a) : FA(a) {
        // Opens the same database file the cache uses, through a separate connection that cannot
        // write.
        const QByteArray caminho = (PastaCache() + QStringLiteral("/cache_consultas.db")).toUtf8();
        sqlite3_open_v2(caminho.constData(), &FBanco, SQLITE_OPEN_READONLY, nullptr);
        FModelo.Trocar(a.CelulasPiso);
        // The model must be set before the widths are copied, because the header has no sections
        // to resize without columns.
        a.GradePiso->setModel(&FModelo);
        for (int i = 0; i < COLUNAS; ++i)
            a.GradePiso->horizontalHeader()->resizeSection(
                i, a.Controles.Grade->horizontalHeader()->sectionSize(i));
    }
    ~TPisoPagina() {
        // The grid outlives this object, while FModelo is a member, so the view is detached before
        // the model disappears.
        FA.GradePiso->setModel(nullptr);
        sqlite3_close(FBanco);
    }
    // A copy would hold the same raw connection and close it twice.
    TPisoPagina(const TPisoPagina&) = delete;
    TPisoPagina& operator=(const TPisoPagina&) = delete;

    void Rodar() {
        sqlite3_stmt* instrucao = nullptr;
        sqlite3_prepare_v2(FBanco,
                           "SELECT resposta FROM consultas_cache WHERE tipo = :tipo AND "
                           "chave = :chave LIMIT 1",
                           -1, &instrucao, nullptr);
        // Parameters are numbered from 1 in order of appearance: :tipo is 1 and :chave is 2.
        // SQLITE_STATIC makes no copy, which works because the literal and FChave outlive the
        // statement.
        sqlite3_bind_text(instrucao, 1, "INSUMO", -1, SQLITE_STATIC);
        sqlite3_bind_text(instrucao, 2, FChave.constData(), -1, SQLITE_STATIC);
        std::string texto;
        // The text is copied before finalize, since SQLite's pointer is only valid while the
        // statement exists. Without a row, texto stays empty and Lidos becomes 0.
        if (sqlite3_step(instrucao) == SQLITE_ROW)
            texto.assign(reinterpret_cast<const char*>(sqlite3_column_text(instrucao, 0)),
                         size_t(sqlite3_column_bytes(instrucao, 0)));
        sqlite3_finalize(instrucao);
        Lidos = texto.size();
        Json pagina = Json::parse(texto, nullptr, false);
        benchmark::DoNotOptimize(pagina);
        FModelo.Trocar(FA.CelulasPiso);
        // repaint paints immediately, whereas update would only schedule it and leave the painting
        // outside the measured time.
        FA.GradePiso->repaint();
    }

    size_t Lidos = 0;

private:
    TAmbiente& FA;
    sqlite3* FBanco = nullptr;
    const QByteArray FChave = CHAVE.toUtf8();
    TModeloMinimo FModelo;
};

void BM_PaginaDoCache(benchmark::State& estado) {
    auto& a = *GAmbiente;
    // Built before the timing, so opening the connection and setting up the grid are not counted.
    TPisoPagina piso(a);
    MedirPar(
        estado,
        [&] {
            a.Aba->ConsultarPagina();
            a.Controles.Grade->repaint();
        },
        [&] { piso.Rodar(); });
    // Checked after the loop so as not to weigh on the timing. Faltas is never reset, so one miss
    // also fails later runs of this benchmark.
    if (a.Faltas > 0 || a.Aba->Modelo()->Linhas() != ITENS)
        estado.SkipWithError("a página não veio do cache");
    if (piso.Lidos == 0)
        estado.SkipWithError("SELECT do piso sem linha");
}

BENCHMARK(BM_PaginaDoCache)->Unit(benchmark::kMillisecond)->MinTime(1.0)->UseManualTime();

} // namespace

int main(int argc, char** argv) {
    // The platform has to be chosen before QApplication is constructed; offscreen lets the windows
    // be painted without a display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    TArgumentosBancada args(argc, argv);
    benchmark::Initialize(&args.Argc(), args.Argv());
    // Contains widgets, so it must be created after QApplication and destroyed before it.
    TAmbiente ambiente;
    GAmbiente = &ambiente;
    TRelatorTempos relator;
    benchmark::RunSpecifiedBenchmarks(&relator);
    relator.ImprimirPares();
    // The summary is skipped when there is no positive time for this benchmark.
    if (const double pagina = relator.Tempo("BM_PaginaDoCache"); pagina > 0)
        std::printf("\nPágina do cache: %.3f ms | razão contra o piso (SELECT + parse + grade "
                    "pura) %.3f (meta ≤ 1,5; meta absoluta < 16 ms)\n",
                    pagina, relator.Razao("BM_PaginaDoCache"));
    // FecharCache runs while the temporary profile still exists, because ambiente is destroyed
    // only on return.
    GAmbiente = nullptr;
    FecharCache();
    benchmark::Shutdown();
    return 0;
}
