#pragma once

// A linha de títulos das grades (cabeçalho da QTableView): lisa, na cor pedida, texto em negrito.

#include <QColor>
#include <QString>

namespace velquin {

// Folha de estilo do cabeçalho. Com só o fundo, o estilo nativo desenharia o seu degradê por
// baixo; a borda própria faz a folha desenhar a seção inteira.
QString FolhaLinhaDeTitulos(const QColor& fundo, const QColor& texto);

} // namespace velquin
