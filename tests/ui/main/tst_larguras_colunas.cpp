// As colunas das quatro grades da janela principal mostram inteiros os valores mais largos dos
// dados reais, na fonte em uso (as larguras da tabela foram feitas para a Segoe UI 9): o mês de
// referência de cada mês, o nome de cada estado nos favoritos e um preço de sete dígitos, no
// tamanho padrão e no mínimo da janela.

#include "apoio_janela_principal.h"
#include "service/api_cliente.h"
#include "support_ui/controles.h"
#include "ui/comum/aplicacao.h"
#include "ui/comum/estilo_grade.h"
#include "ui/main/colunas_grade.h"
#include "ui/main/principal_janela.h"

#include <QApplication>
#include <QHeaderView>
#include <QScrollBar>
#include <QStyle>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <memory>

using namespace velquin;
using namespace velquin::teste;
using namespace Qt::StringLiterals;

namespace {

constexpr int ITENS = 30;

// Item i: o mês (i % 12) + 1 de 2024, um preço de sete dígitos com os dígitos de i e, nos
// favoritos, o estado de id i (1 a 28), sem estado (29) ou com um id sem estado (30).
Json Item(int i, const char* campoDescricao) {
    const int digito = i % 10;
    const double preco = digito == 0 ? 1000000.0 : digito * 1111111.11;
    Json item{{"codigo", std::to_string(1000 + i)},
              {campoDescricao, "ITEM " + std::to_string(i)},
              {"unidade", "M3"},
              {"tipo", "Material"},
              {"grupo", "ALVENARIA"},
              {"data_referencia",
               QStringLiteral("2024-%1-01").arg(i % 12 + 1, 2, 10, QLatin1Char('0')).toStdString()},
              {"preco_desonerado", preco},
              {"preco", preco},
              {"percentual_mao_obra_desonerado", "41,5"},
              {"favorito_id", i}};
    item["estado_id"] = i <= 28 ? Json(i) : (i == 29 ? Json(nullptr) : Json(i));
    return item;
}

std::string Pagina(const char* campoDescricao) {
    Json dados = Json::array();
    for (int i = 1; i <= ITENS; ++i)
        dados.push_back(Item(i, campoDescricao));
    return Lista(1, 1, ITENS, dados).dump();
}

} // namespace

class TstLargurasColunas : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() {
        DefinirSessao(QString(64, QLatin1Char('f')), u"orcamentista@exemplo.com.br"_s);
    }
    void init();
    void cleanup();
    void valoresInteiros_data();
    void valoresInteiros();
    void fonteMaiorAlargaAsColunas();

private:
    TBancadaPrincipal FBancada;
    TConfiguracoes FConfiguracoes;
};

void TstLargurasColunas::init() {
    FBancada.Preparar();
    FBancada.ResponderConsultas("2024-12-01", Pagina);
    TConfiguracoes c;
    c.Estado = u"PE"_s;
    FConfiguracoes = c;
    FBancada.Abrir(c);
}

void TstLargurasColunas::cleanup() {
    FBancada.Desmontar();
}

void TstLargurasColunas::valoresInteiros_data() {
    QTest::addColumn<int>("aba");
    QTest::addColumn<QString>("coluna");
    QTest::addColumn<bool>("minimo");
    const char* abas[] = {"insumos", "composições", "insumos favoritos", "composições favoritas"};
    for (const bool minimo : {false, true}) {
        const char* tamanho = minimo ? "mínimo" : "padrão";
        for (int aba = 0; aba < 4; ++aba) {
            const bool favoritos = aba >= 2;
            QTest::addRow("%s, meses de referência, tamanho %s", abas[aba], tamanho)
                << aba << u"Referência"_s << minimo;
            QTest::addRow("%s, preço de sete dígitos, tamanho %s", abas[aba], tamanho)
                << aba << (favoritos ? u"Preço"_s : u"Preço unitário"_s) << minimo;
            if (favoritos)
                QTest::addRow("%s, nomes dos estados, tamanho %s", abas[aba], tamanho)
                    << aba << u"Estado"_s << minimo;
        }
    }
}

// Cada célula da coluna cabe inteira na sua área de texto, na fonte com que é pintada.
void TstLargurasColunas::valoresInteiros() {
    QFETCH(int, aba);
    QFETCH(QString, coluna);
    QFETCH(bool, minimo);
    if (minimo)
        FBancada.Janela->resize(FBancada.Janela->minimumSize());
    QTRY_COMPARE(FBancada.Janela->size(),
                 minimo ? FBancada.Janela->minimumSize() : QSize(1160, 720));
    auto* paginas = ControleDe<QTabWidget>(FBancada.Janela.get(), "pgPrincipal");
    paginas->setCurrentIndex(aba);
    QTableView* grade = paginas->widget(aba)->findChild<QTableView*>();
    QVERIFY(grade);
    QTRY_COMPARE(grade->model()->rowCount(), ITENS);
    QCOMPARE(FBancada.Caixas->Quantidade(), 0);
    QCoreApplication::processEvents(); // a coluna da descrição acompanha a grade mostrada

    int posicao = -1;
    for (int i = 0; i < grade->model()->columnCount(); ++i)
        if (grade->model()->headerData(i, Qt::Horizontal).toString() == coluna)
            posicao = i;
    QVERIFY(posicao >= 0);
    // No tamanho padrão, todas as colunas à vista sem rolar para o lado (no mínimo, as sete das
    // composições com a descrição no piso de 250 passam da largura por alguns pixels).
    if (!minimo)
        QCOMPARE(grade->horizontalScrollBar()->maximum(), 0);

    // O delegado das grades de pesquisa põe o preço em negrito; o dos favoritos pinta na fonte
    // da grade.
    auto* delegado = qobject_cast<TDelegadoGrade*>(grade->itemDelegate());
    QCOMPARE(delegado != nullptr, aba < 2);
    const int margem =
        2 * (grade->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, grade) + 1);
    QStringList cortados;
    for (int linha = 0; linha < ITENS; ++linha) {
        const QModelIndex indice = grade->model()->index(linha, posicao);
        const QString texto = indice.data().toString();
        QVERIFY(!texto.isEmpty());
        const int disponivel = grade->visualRect(indice).width() - margem;
        // A linha com as cores dela e a linha selecionada (pintada na fonte da grade).
        for (const bool selecionada : {false, true}) {
            QStyleOptionViewItem opcao;
            opcao.initFrom(grade);
            opcao.font = grade->font();
            if (selecionada)
                opcao.state |= QStyle::State_Selected;
            if (delegado)
                delegado->PrepararOpcao(&opcao, indice);
            if (QFontMetrics(opcao.font).horizontalAdvance(texto) > disponivel)
                cortados << texto + (selecionada ? u" (selecionada)"_s : QString());
        }
    }
    QVERIFY2(cortados.isEmpty(), qPrintable(cortados.join(u" | "_s)));
}

// Com a fonte da área de trabalho maior que a das janelas (12 pontos em vez de 9), as colunas
// das grades que a usam crescem na mesma razão; nenhuma fica mais estreita que na tabela.
void TstLargurasColunas::fonteMaiorAlargaAsColunas() {
    const QFont antes = QApplication::font();
    QFont maior = antes;
    maior.setPointSize(12);
    QApplication::setFont(maior);
    FBancada.Janela.reset();
    FBancada.Abrir(FConfiguracoes);
    auto* composicoes = ControleDe<QTableView>(FBancada.Janela.get(), "grdComposicoes");
    QApplication::setFont(antes);
    const double fator = FatorFonteColunas(composicoes->font(), TFonteLarguras());
    QVERIFY2(fator > 1.2, qPrintable(QString::number(fator)));
    const int larguras[] = {85, 0, 75, 100, 125, 90, 110}; // a descrição acompanha a grade
    for (int i = 0; i < 7; ++i)
        if (larguras[i] > 0)
            QVERIFY2(composicoes->horizontalHeader()->sectionSize(i) >= qRound(larguras[i] * fator),
                     qPrintable(QString::number(i)));
    // A de insumos tem fonte própria, a do desenho: fica com as larguras da tabela.
    auto* insumos = ControleDe<QTableView>(FBancada.Janela.get(), "grdInsumos");
    QCOMPARE(insumos->horizontalHeader()->sectionSize(0), 85);
}

int main(int argc, char** argv) {
    TAplicacao app(argc, argv);
    TstLargurasColunas t;
    return QTest::qExec(&t, argc, argv);
}

#include "tst_larguras_colunas.moc"
