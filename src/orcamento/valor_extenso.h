#pragma once

// Valor em reais escrito por extenso, como vai no fecho de um orçamento assinado
// ("mil duzentos e trinta e quatro reais e cinquenta e seis centavos").

#include "domain/dinheiro.h"

#include <QString>

namespace velquin {

// Centavos por extenso, na norma do português: "e" só antes do último grupo quando ele é
// menor que cem ou centena redonda ("mil e quinhentos", "mil duzentos e dez"); "de reais"
// depois de milhão, bilhão... redondos; negativo com "menos " na frente.
QString EscreverReaisPorExtenso(TCentavos valor);

} // namespace velquin
