#pragma once

// O diálogo de progresso das consultas longas (preços do orçamento, composições explodidas,
// páginas de uma exportação), do mesmo jeito em todas: modal só na janela dona, com
// "Cancelar", sem fechar nem voltar a zero sozinho, começando em zero.

#include <QString>

class QProgressDialog;

namespace velquin {

// "espera": milissegundos até o diálogo aparecer (0: na hora).
void PrepararProgresso(QProgressDialog& progresso, const QString& titulo, int espera = 0);
// Um passo de uma consulta longa: "feitas" de "total", com o texto do passo. Atende o
// "Cancelar" aqui, também antes de o diálogo chegar a aparecer; false quando foi pedido.
bool AvancarProgresso(QProgressDialog& progresso, const QString& texto, int feitas, int total);

} // namespace velquin
