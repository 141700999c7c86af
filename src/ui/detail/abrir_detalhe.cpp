#include "ui/detail/abrir_detalhe.h"

namespace velquin {

void AbrirDetalheComposicao(QWidget*, const QString&, const QString&, const QString&,
                            const QString&) {}
void AbrirDetalheInsumo(QWidget*, const QString&, const QString&, const QString&,
                        const QString&) {}

} // namespace velquin
