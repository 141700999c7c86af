/*
 * Shows the list of keyboard shortcuts in a modal window of fixed size. The constructor turns each
 * pair from AtalhosTeclado into a grid row, so the window follows that list without changes here.
 * MostrarAtalhosTeclado creates the window and runs it.
 */
#include "ui/dialogs/atalhos_janela.h"

#include "ui/comum/atalhos_teclado.h"
#include "ui/comum/caixa_mensagem.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace velquin {

namespace {

// The font size is in pixels, so it does not follow the point size of the application font.
QLabel* CriarRotulo(QWidget* pai, const QString& nome, const QString& texto, bool negrito) {
    auto* rotulo = new QLabel(texto, pai);
    rotulo->setObjectName(nome);
    QFont fonte(QStringLiteral("Segoe UI"));
    fonte.setPixelSize(12);
    fonte.setBold(negrito);
    rotulo->setFont(fonte);
    return rotulo;
}

} // namespace

TfrmAtalhos::TfrmAtalhos(QWidget* pai) : QDialog(pai) {
    setObjectName(QStringLiteral("frmAtalhos"));
    setWindowTitle(TITULO_ATALHOS);
    // CustomizeWindowHint drops the default title bar buttons, leaving just the ones listed, with
    // no maximize or minimize.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);

    // Uma linha por atalho, as teclas em negrito; a janela fica do tamanho da lista, seja qual
    // for a fonte, e não muda de tamanho.
    auto* lista = new QGridLayout;
    lista->setHorizontalSpacing(16);
    lista->setVerticalSpacing(6);
    int linha = 0;
    // The row number also makes the object names unique: the first row gets lblTeclas0 and
    // lblAcao0.
    for (const auto& [teclas, acao] : AtalhosTeclado()) {
        lista->addWidget(CriarRotulo(this, QStringLiteral("lblTeclas%1").arg(linha), teclas, true),
                         linha, 0);
        lista->addWidget(CriarRotulo(this, QStringLiteral("lblAcao%1").arg(linha), acao, false),
                         linha, 1);
        ++linha;
    }

    auto* btnFechar = new QPushButton(QStringLiteral("Fechar"), this);
    btnFechar->setObjectName(QStringLiteral("btnFechar"));
    // As the default button, it lets Enter close the window.
    btnFechar->setDefault(true);
    btnFechar->setMinimumSize(100, 30);
    connect(btnFechar, &QPushButton::clicked, this, &QDialog::accept);
    auto* botoes = new QHBoxLayout;
    botoes->addStretch();
    botoes->addWidget(btnFechar);
    botoes->addStretch();

    auto* coluna = new QVBoxLayout(this);
    coluna->setContentsMargins(20, 20, 20, 16);
    coluna->setSpacing(18);
    coluna->addLayout(lista);
    coluna->addLayout(botoes);
    coluna->setSizeConstraint(QLayout::SetFixedSize);
}

void MostrarAtalhosTeclado(QWidget* dono) {
    // The window lives on the stack, so ExecutarModal has to last until it is closed.
    TfrmAtalhos janela(dono);
    ExecutarModal(&janela);
}

} // namespace velquin
