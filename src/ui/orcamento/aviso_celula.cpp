/*
 * Shows an error message as a small label floating over a grid, beside the cell it refers to.
 * Mostrar sizes and places it; scrolling or moving to another cell hides it, and resizing the grid
 * places it again.
 */
#include "ui/orcamento/aviso_celula.h"

#include <QAbstractItemView>
#include <QEvent>
#include <QScrollBar>
#include <QTableView>
#include <algorithm>

namespace velquin {

namespace {

constexpr int LARGURA_MAXIMA = 420;

} // namespace

TAvisoCelula::TAvisoCelula(QTableView* grade) : QLabel(grade->viewport()), FGrade(grade) {
    setObjectName(QStringLiteral("lblAvisoCelula"));
    setWordWrap(true);
    setTextFormat(Qt::PlainText);
    setStyleSheet(QStringLiteral("background: rgb(255,242,242); color: rgb(160,30,30); "
                                 "border: 1px solid rgb(200,90,90); padding: 4px 6px;"));
    hide();
    grade->viewport()->installEventFilter(this);
    connect(grade->verticalScrollBar(), &QScrollBar::valueChanged, this, [this] { Esconder(); });
    connect(grade->horizontalScrollBar(), &QScrollBar::valueChanged, this, [this] { Esconder(); });
}

// Can be called repeatedly: the unique connection at the end keeps the hiding slot from being
// connected twice to the same selection model.
void TAvisoCelula::Mostrar(const QModelIndex& indice, const QString& mensagem) {
    FIndice = indice;
    setText(mensagem);
    setAccessibleName(mensagem);
    // Largo o bastante para uma mensagem curta caber numa linha; as longas quebram.
    const int margens = contentsMargins().left() + contentsMargins().right() + 2 * margin() + 14;
    // Nunca mais largo que a grade: numa janela estreita, quebra em mais linhas.
    const int cabe = qMax(120, FGrade->viewport()->width() - 4);
    // The width is fixed first so that adjustSize can work out the height of the wrapped text.
    setFixedWidth(
        std::min({LARGURA_MAXIMA, cabe, fontMetrics().horizontalAdvance(mensagem) + margens}));
    adjustSize();
    Posicionar();
    show();
    raise();
    // Some ao mudar de célula, depois de mostrado (a recusa chega com o editor ainda fechando).
    if (FGrade->selectionModel())
        connect(FGrade->selectionModel(), &QItemSelectionModel::currentChanged, this,
                &TAvisoCelula::Esconder, Qt::UniqueConnection);
}

void TAvisoCelula::Esconder() {
    hide();
    FIndice = QPersistentModelIndex();
}

// Tries right of the cell, then below it, then above. With the area ending at 399, a cell ending
// at 350 and a label 100 wide, 354 + 100 overshoots, so it goes below.
void TAvisoCelula::Posicionar() {
    const QRect celula = FGrade->visualRect(FIndice);
    const QRect area = FGrade->viewport()->rect();
    QPoint lugar(celula.right() + 4, celula.top());
    if (lugar.x() + width() > area.right())
        lugar = QPoint(qMax(0, qMin(celula.left(), area.right() - width())), celula.bottom() + 2);
    if (lugar.y() + height() > area.bottom())
        lugar.setY(qMax(0, celula.top() - height() - 2));
    move(lugar);
}

// Only watches the viewport; events carry on to the grid.
bool TAvisoCelula::eventFilter(QObject* objeto, QEvent* evento) {
    if (isVisible() && evento->type() == QEvent::Resize)
        Posicionar();
    return QLabel::eventFilter(objeto, evento);
}

} // namespace velquin
