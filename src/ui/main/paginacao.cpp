/*
 * Moves the search button, page buttons, label and optional page selector through the stages of a
 * query. ComecarConsultaPagina disables the buttons and TerminarConsultaPagina gives back only the
 * search one, so the page buttons stay off until MostrarPaginacao sets them from the new counters.
 * The selector is rebuilt under a flag shared with its owner, which tells these changes from a
 * choice by the user.
 */
#include "ui/main/paginacao.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QStringList>

namespace velquin {

namespace {

// Entradas no seletor de páginas, no máximo.
constexpr int LIMITE_LISTA_PAGINAS = 10000;

// Liga o indicador do seletor até o fim do bloco.
class TPreenchendo {
public:
    explicit TPreenchendo(bool* indicador) : FIndicador(indicador) {
        if (FIndicador)
            *FIndicador = true;
    }
    // Lowers the flag outright instead of restoring its earlier value, so nested guards on one
    // flag would end it early.
    ~TPreenchendo() {
        if (FIndicador)
            *FIndicador = false;
    }
    // A copy would lower the flag on its own destruction, while the selector is still being
    // filled.
    TPreenchendo(const TPreenchendo&) = delete;
    TPreenchendo& operator=(const TPreenchendo&) = delete;

private:
    bool* FIndicador;
};

void PreencherSeletor(const TControlesPaginacao& c, int pagina, int totalPaginas) {
    if (!c.Paginas)
        return;
    // Has to come before clear, addItems and setCurrentIndex, since each can emit the combo box's
    // index change signal.
    TPreenchendo preenchendo(c.PreenchendoPaginas);
    // Um "total_paginas" hostil (2^31 - 1) montaria bilhões de textos e esgotaria a memória;
    // a lista para num teto, e rótulo e botões seguem com o total verdadeiro.
    const int entradas = qBound(0, totalPaginas, LIMITE_LISTA_PAGINAS);
    QStringList paginas;
    paginas.reserve(entradas);
    for (int p = 1; p <= entradas; ++p)
        paginas << QString::number(p);
    c.Paginas->clear();
    c.Paginas->addItems(paginas);
    // Page 3 selects index 2; a page past the list's ceiling has no entry and leaves nothing
    // selected.
    if (totalPaginas > 0) {
        // "pagina" vem da resposta: abaixo de 1 (até -2^31) não seleciona nada.
        c.Paginas->setCurrentIndex(pagina >= 1 ? pagina - 1 : -1);
        c.Paginas->setEnabled(true);
    } else {
        c.Paginas->setCurrentIndex(-1);
        c.Paginas->setEnabled(false);
    }
}

} // namespace

void ComecarConsultaPagina(const TControlesPaginacao& c) {
    c.Pesquisar->setEnabled(false);
    c.Anterior->setEnabled(false);
    c.Proxima->setEnabled(false);
    c.Pesquisar->setText(QStringLiteral("Pesquisando..."));
}

void PintarConsultaEmCurso(const TControlesPaginacao& c) {
    for (QPushButton* botao : {c.Pesquisar, c.Anterior, c.Proxima})
        botao->repaint();
}

void TerminarConsultaPagina(const TControlesPaginacao& c) {
    c.Pesquisar->setEnabled(true);
    c.Pesquisar->setText(TEXTO_PESQUISAR);
}

void MostrarPaginacao(const TControlesPaginacao& c, int pagina, int totalPaginas,
                      int totalResultados) {
    PreencherSeletor(c, pagina, totalPaginas);
    if (totalResultados == 0) {
        c.Rotulo->setText(QStringLiteral("Nenhum resultado encontrado"));
        c.Anterior->setEnabled(false);
        c.Proxima->setEnabled(false);
        return;
    }
    c.Rotulo->setText(QStringLiteral("Página %1 de %2 | %3 resultados")
                          .arg(pagina)
                          .arg(totalPaginas)
                          .arg(totalResultados));
    // On page 1 of 5 only the next button works, on page 5 only the previous one.
    c.Anterior->setEnabled(pagina > 1);
    c.Proxima->setEnabled(pagina < totalPaginas);
}

void LimparPaginacao(const TControlesPaginacao& c, const QString& texto) {
    c.Anterior->setEnabled(false);
    c.Proxima->setEnabled(false);
    if (c.Paginas) {
        // Clearing also changes the current index, so the flag covers it too.
        TPreenchendo preenchendo(c.PreenchendoPaginas);
        c.Paginas->clear();
        c.Paginas->setEnabled(false);
    }
    c.Rotulo->setText(texto);
}

} // namespace velquin
