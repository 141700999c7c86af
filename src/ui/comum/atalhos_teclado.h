/*
 * Supplies a fixed table of text pairs that only describes the keys. Nothing here binds a key to
 * an action, so editing an entry changes the text shown and not what the key does.
 */
#pragma once

// Os atalhos de teclado do programa, na ordem em que a janela "Atalhos de teclado" os lista.

#include <QString>
#include <utility>
#include <vector>

namespace velquin {

// Pares (teclas, o que fazem).
inline const std::vector<std::pair<QString, QString>>& AtalhosTeclado() {
    // Being a local static of an inline function, the vector exists once in the program even if
    // several sources include this header. It is built on the first call, and later calls return a
    // reference to the same object.
    static const std::vector<std::pair<QString, QString>> atalhos = {
        {QStringLiteral("Enter"),
         QStringLiteral("pesquisa (na caixa) ou abre o detalhe (na grade)")},
        {QStringLiteral("Ctrl+F"), QStringLiteral("vai para a caixa de pesquisa da aba")},
        {QStringLiteral("F5"), QStringLiteral("atualiza a consulta da aba")},
        {QStringLiteral("Ctrl+PgDown / Ctrl+PgUp"), QStringLiteral("próxima / página anterior")},
        {QStringLiteral("Alt+1 … Alt+4"), QStringLiteral("troca de aba")},
        {QStringLiteral("Menu / Shift+F10"), QStringLiteral("menu da linha atual da grade")},
        {QStringLiteral("Delete"),
         QStringLiteral("remove o favorito da linha (abas de favoritos)")},
        {QStringLiteral("Ctrl+C"), QStringLiteral("copia os dados da linha da grade")},
        {QStringLiteral("Insert"),
         QStringLiteral("adiciona as linhas selecionadas da grade ao orçamento")},
        {QStringLiteral("Ctrl+Shift+O"), QStringLiteral("abre a janela do orçamento")},
        {QStringLiteral("Esc"), QStringLiteral("fecha o detalhe ou o diálogo")},
        {QStringLiteral("Tab / Shift+Tab"), QStringLiteral("próximo / controle anterior")},
        {QStringLiteral("F1"), QStringLiteral("mostra esta lista de atalhos")},
    };
    return atalhos;
}

} // namespace velquin
