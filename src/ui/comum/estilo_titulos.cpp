/*
 * Builds the header style sheet from two colours; name() writes each as #rrggbb, so any
 * transparency is dropped.
 */
#include "ui/comum/estilo_titulos.h"

namespace velquin {

QString FolhaLinhaDeTitulos(const QColor& fundo, const QColor& texto) {
    return QStringLiteral("QHeaderView::section { background-color: %1; color: %2;"
                          " font-weight: bold; border: none; border-right: 1px solid #d8d0c8;"
                          " border-bottom: 1px solid #d8d0c8; padding: 2px 4px; }")
        .arg(fundo.name(), texto.name());
}

} // namespace velquin
