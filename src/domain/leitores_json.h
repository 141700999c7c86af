#pragma once

// Leitores de membros das respostas JSON do serviço; nunca falham (leitores_json.cpp). O
// texto de número vem de numeros.h, a moeda de dinheiro.h.

#include "domain/json.h"

#include <QString>

namespace velquin {

QString LerTexto(const Json& objeto, const char* nome);
// Como LerNumero, mas diz se havia um número (texto aparado não vazio e legível).
bool TentarLerNumero(const Json& objeto, const char* nome, double& valor);
// O texto do membro lido como número ("." decimal); 0 quando ausente, nulo ou ilegível.
double LerNumero(const Json& objeto, const char* nome);
// O membro como inteiro de 32 bits (a fração é descartada); false quando não há número ou ele
// não cabe.
bool LerInteiro(const Json& objeto, const char* nome, int& valor);
// O membro como "R$ 1.234,50"; "-" quando ausente/ilegível.
QString FormatarPreco(const Json& objeto, const char* nome);

} // namespace velquin
