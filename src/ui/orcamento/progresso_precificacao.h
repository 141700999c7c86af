#pragma once

// A precificação do orçamento com o diálogo de progresso, que só aparece quando demora (do cache
// ela leva milissegundos) e cujo "Cancelar" interrompe a consulta. Cancelada ou com falha, nada
// muda: a frase vai para o status e a falha, também para uma caixa.

#include "orcamento/precificacao.h"

#include <QString>
#include <functional>
#include <vector>

class QWidget;

namespace velquin {

bool PrecificarMostrandoProgresso(QWidget* dono, const std::vector<TItemCatalogo>& itens,
                                  const QString& estado, const QString& referencia,
                                  TResultadoPrecificacao& resultado,
                                  const std::function<void(const QString&)>& status);

} // namespace velquin
