/*
 * Builds the seven-column item table, fills its rows and keeps its column widths tied to the
 * visible area. A delegate picks colours and weight at paint time from the row's position and the
 * text in column 0, so the cells carry plain text only. An event filter on the viewport calls
 * AplicarRegraColunas at each resize, which replaces the fixed starting widths.
 */
#include "ui/detail/grade_itens.h"

#include "ui/comum/aparencia_detalhe.h"
#include "ui/comum/estilo_titulos.h"
#include "ui/detail/formatos_detalhe.h"

#include <QEvent>
#include <QHeaderView>
#include <QStyledItemDelegate>
#include <QTableWidget>

namespace velquin {

namespace {

// Cores aplicadas logo antes de pintar cada célula, como a grade original fazia.
class TDelegadoItens : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

protected:
    void initStyleOption(QStyleOptionViewItem* opcao, const QModelIndex& indice) const override {
        QStyledItemDelegate::initStyleOption(opcao, indice);
        // Selected cells leave with the base style's values, so none of the row colours below
        // reach them.
        if (opcao->state & QStyle::State_Selected)
            return;
        // The kind is read from column 0 of the same row, so the whole line shares one background.
        // The text must match exactly: changing what goes into that column changes the colouring.
        const bool composicao =
            indice.sibling(indice.row(), 0).data().toString() == QStringLiteral("COMPOSICAO");
        // A linha de título conta como 0: a primeira linha de dados é a 1, branca.
        const bool impar = (indice.row() + 1) % 2 == 1;
        QColor fundo = composicao ? QColor(0xFC, 0xF6, 0xF0)
                       : impar    ? QColor(0xFF, 0xFF, 0xFF)
                                  : QColor(0xFC, 0xFB, 0xFA);
        QColor texto = composicao ? QColor(0x70, 0x4F, 0x30) : QColor(0x33, 0x33, 0x33);
        bool negrito = composicao;
        // The last column overrides text colour and weight for both kinds of row but keeps the
        // row's background.
        if (indice.column() == 6) {
            texto = QColor(0x45, 0x5F, 0x30);
            negrito = true;
        }
        opcao->backgroundBrush = fundo;
        opcao->palette.setColor(QPalette::Text, texto);
        opcao->font.setBold(negrito);
    }
};

// Reaplica a regra de colunas sempre que a área útil da grade muda de tamanho.
class TRegraAoRedimensionar : public QObject {
public:
    // The grid is the filter's parent, so the filter does not outlive the pointer it holds.
    TRegraAoRedimensionar(QTableWidget* grade) : QObject(grade), FGrade(grade) {}

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override {
        if (evento->type() == QEvent::Resize)
            AplicarRegraColunas(FGrade);
        return QObject::eventFilter(objeto, evento);
    }

private:
    QTableWidget* FGrade;
};

} // namespace

QTableWidget* CriarGradeItens(QWidget* pai, const QString& nome) {
    auto* grade = new QTableWidget(1, 7, pai);
    grade->setObjectName(nome);
    grade->setHorizontalHeaderLabels(
        {QStringLiteral("Tipo"), QStringLiteral("Código"), QStringLiteral("Descrição"),
         QStringLiteral("Un."), QStringLiteral("Coeficiente"), QStringLiteral("Preço unitário"),
         QStringLiteral("Custo parcial")});
    grade->verticalHeader()->hide();
    grade->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    grade->verticalHeader()->setDefaultSectionSize(27);
    grade->horizontalHeader()->setFixedHeight(27);
    grade->horizontalHeader()->setFont(FonteDetalhe(9, true));
    grade->horizontalHeader()->setStyleSheet(
        FolhaLinhaDeTitulos(QColor(0xF3, 0xEE, 0xE9), QColor(0x55, 0x44, 0x33)));
    grade->setFont(FonteDetalhe(9));
    grade->setSelectionBehavior(QAbstractItemView::SelectRows);
    grade->setSelectionMode(QAbstractItemView::SingleSelection);
    grade->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grade->setShowGrid(true);
    grade->setWordWrap(false);
    grade->setItemDelegate(new TDelegadoItens(grade));
    const int larguras[] = {105, 75, 390, 55, 100, 135, 135};
    for (int c = 0; c < 7; ++c)
        grade->setColumnWidth(c, larguras[c]);
    grade->viewport()->installEventFilter(new TRegraAoRedimensionar(grade));
    return grade;
}

void DefinirLinhaItens(QTableWidget* grade, int linha, const QStringList& celulas) {
    // A list shorter than seven gives empty cells through value(), and extra entries are ignored.
    // The table owns each new item and deletes the one it replaces; the row must already exist,
    // since nothing here adds it.
    for (int c = 0; c < 7; ++c)
        grade->setItem(linha, c, new QTableWidgetItem(celulas.value(c)));
}

void AplicarRegraColunas(QTableWidget* grade) {
    if (!grade)
        return;
    // One pixel per column plus one is set aside. A 1000-pixel viewport leaves 992: the first six
    // columns get 99, 79, 337, 60, 119 and 139, together 833, and the last gets the remaining 159,
    // which absorbs the rounding.
    const int disponivel = grade->viewport()->width() - grade->columnCount() - 1;
    const double fracoes[] = {0.10, 0.08, 0.34, 0.06, 0.12, 0.14};
    int soma = 0;
    for (int c = 0; c < 6; ++c) {
        const int w = std::max(0, ArredondarPar(disponivel * fracoes[c]));
        grade->setColumnWidth(c, w);
        soma += w;
    }
    grade->setColumnWidth(6, std::max(0, disponivel - soma));
}

} // namespace velquin
