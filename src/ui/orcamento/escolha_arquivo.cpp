/*
 * Returns the path from a replacement function when one is set, and otherwise from Qt's own open
 * or save dialog.
 */
#include "ui/orcamento/escolha_arquivo.h"

#include <QFileDialog>

namespace velquin {

namespace {

// A function-local static is built on first use, so it does not depend on initialization order
// between translation units.
EscolhaArquivo& Escolha() {
    static EscolhaArquivo escolha;
    return escolha;
}

} // namespace

QString EscolherArquivo(QWidget* dono, const TPedidoArquivo& pedido) {
    if (Escolha())
        return Escolha()(dono, pedido);
    if (pedido.Dialogo == EDialogoArquivo::Abrir)
        return QFileDialog::getOpenFileName(dono, pedido.Titulo, pedido.Sugestao, pedido.Filtro);
    return QFileDialog::getSaveFileName(dono, pedido.Titulo, pedido.Sugestao, pedido.Filtro);
}

void DefinirEscolhaArquivo(EscolhaArquivo escolha) {
    Escolha() = std::move(escolha);
}

} // namespace velquin
