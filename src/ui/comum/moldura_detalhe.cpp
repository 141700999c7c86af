/*
 * Provides the shared frame of the detail dialogs: window setup, header, footer, labels, a message
 * row for grids and a scroll area. Header and footer place their children by fixed coordinates
 * rather than by a layout, so their resizeEvent handlers adjust positions and widths. Labels are
 * all created through CriarRotuloCabecalho, which gives them the same font and colour handling.
 */
#include "ui/comum/moldura_detalhe.h"

#include "ui/comum/aparencia_detalhe.h"
#include "ui/comum/rotulo_elidido.h"

#include <QDialog>
#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QTableWidget>
#include <QVBoxLayout>
#include <algorithm>

namespace velquin {

void MontarJanelaDetalhe(QDialog* janela, const QString& titulo, const QSize& tamanho,
                         const QSize& minimo) {
    janela->setWindowTitle(titulo);
    // CustomizeWindowHint turns off the default title bar buttons, so only the ones listed here
    // appear.
    janela->setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                           Qt::WindowCloseButtonHint);
    janela->setSizeGripEnabled(true);
    janela->setFont(FonteDetalhe(9));
    janela->resize(tamanho);
    janela->setMinimumSize(minimo);
    if (QScreen* tela = QGuiApplication::primaryScreen()) {
        const QRect area = tela->availableGeometry();
        // The position comes from the requested size: 800 × 600 around a centre of (960, 520) puts
        // the corner at (560, 220).
        janela->move(area.center() - QPoint(tamanho.width() / 2, tamanho.height() / 2));
    }
}

TCabecalhoDetalhe::TCabecalhoDetalhe(QWidget* janela, int altura) : QWidget(janela) {
    setObjectName(QStringLiteral("pnlCabecalho"));
    setFixedHeight(altura);
    // A QWidget subclass needs this attribute to paint a style sheet background; the selector
    // below depends on the object name set above.
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(QStringLiteral("#pnlCabecalho { background: #FAF7F5; }"));
}

void TCabecalhoDetalhe::resizeEvent(QResizeEvent* evento) {
    QWidget::resizeEvent(evento);
    // Each control keeps its left edge and stretches to leave its gap on the right: at width 600,
    // x 100 and gap 20 it becomes 480 wide, and never less than 50.
    for (const auto& [controle, folga] : Elasticos)
        controle->resize(std::max(50, width() - controle->x() - folga), controle->height());
}

TRodapeDetalhe::TRodapeDetalhe(QDialog* janela, int larguraStatus)
    : QWidget(janela), FLarguraStatus(larguraStatus) {
    setObjectName(QStringLiteral("pnlRodape"));
    setFixedHeight(48);
    lblStatus =
        CriarRotuloCabecalho(this, QStringLiteral("lblStatus"), QRect(15, 15, larguraStatus, 20), 9,
                             false, CinzaTextoSistema());
    btnFechar = new QPushButton(QStringLiteral("Fechar"), this);
    btnFechar->setObjectName(QStringLiteral("btnFechar"));
    // The 125 covers the button's width of 100 plus a margin of 25; resizeEvent repeats it once
    // the footer has its real width.
    btnFechar->setGeometry(janela->width() - 125, 8, 100, 30);
    // Enter pertence à grade (abrir, selecionar): o botão não é o padrão da janela. Esc
    // continua fechando.
    btnFechar->setAutoDefault(false);
    btnFechar->setDefault(false);
    connect(btnFechar, &QPushButton::clicked, janela, &QDialog::reject);
}

void TRodapeDetalhe::resizeEvent(QResizeEvent* evento) {
    QWidget::resizeEvent(evento);
    // The button moves first because the label's width is computed from its x. At width 500 the
    // button is at 375, leaving 350 for the status; at 900 there is room for 750, but
    // FLarguraStatus caps it.
    btnFechar->move(width() - 125, 8);
    // Em janelas estreitas o status termina antes de "Fechar", em vez de passar por baixo dele.
    lblStatus->resize(std::clamp(btnFechar->x() - 10 - lblStatus->x(), 0, FLarguraStatus),
                      lblStatus->height());
}

QLabel* CriarRotuloCabecalho(QWidget* pai, const QString& nome, const QRect& area, int pontos,
                             bool negrito, const QColor& cor, const QString& texto) {
    auto* rotulo = new TRotuloElidido(texto, pai);
    rotulo->setObjectName(nome);
    rotulo->setGeometry(area);
    rotulo->setFont(FonteDetalhe(pontos, negrito));
    DefinirCorTexto(rotulo, cor);
    return rotulo;
}

// An invalid colour clears the style sheet, so the label returns to its inherited colour. Either
// way the label's previous style sheet is replaced as a whole.
void DefinirCorTexto(QLabel* rotulo, const QColor& cor) {
    if (cor.isValid())
        rotulo->setStyleSheet(QStringLiteral("color: %1;").arg(cor.name()));
    else
        rotulo->setStyleSheet(QString());
}

QLabel* CriarRotuloPainel(QWidget* pai, const char* nome, const QRect& area, bool negrito,
                          const QString& texto) {
    return CriarRotuloCabecalho(pai, QString::fromLatin1(nome), area, 9, negrito,
                                QColor(0x60, 0x60, 0x60), texto);
}

void MostrarMensagemNaGrade(QTableWidget* grade, const QString& mensagem) {
    grade->clearContents();
    // Old spans are removed first, so that none left by earlier content affects the message row.
    grade->clearSpans();
    grade->setRowCount(1);
    grade->setItem(0, 0, new QTableWidgetItem(mensagem));
    // The covered cells also get empty items, so code reading row 0 finds an item in every column.
    for (int c = 1; c < grade->columnCount(); ++c)
        grade->setItem(0, c, new QTableWidgetItem(QString()));
    if (grade->columnCount() > 1)
        grade->setSpan(0, 0, 1, grade->columnCount());
}

// Installs a layout on the panel, which must not have one yet, and returns the scroll area still
// without content.
QScrollArea* CriarRolagemPainel(QWidget* painel, const QString& nome) {
    auto* layout = new QVBoxLayout(painel);
    layout->setContentsMargins(5, 5, 5, 5);
    auto* rolagem = new QScrollArea(painel);
    rolagem->setObjectName(nome);
    // A permanent bar keeps the viewport's width the same whether or not the content overflows.
    rolagem->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    rolagem->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The content widget keeps its own size, so whoever supplies it must also size it.
    rolagem->setWidgetResizable(false);
    rolagem->setFrameShape(QFrame::NoFrame);
    rolagem->setStyleSheet(QStringLiteral("QScrollArea { background: white; }"));
    rolagem->viewport()->setAutoFillBackground(true);
    rolagem->viewport()->setBackgroundRole(QPalette::Base);
    layout->addWidget(rolagem);
    return rolagem;
}

} // namespace velquin
