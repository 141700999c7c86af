#pragma once

// O transporte dos alvos de fuzz: sem rede, devolve o status e o corpo sorteados.

#include <QByteArray>

namespace velquin::fuzz {

void DefinirResposta(int status, const QByteArray& corpo, bool falharTransporte);

} // namespace velquin::fuzz
