#pragma once

// Leitura de números decimais e inteiros de textos, sem depender do locale (numeros.cpp).

#include <QString>

namespace velquin {

// Lê um texto como número decimal com "." como separador, sem separador de milhar e sem
// depender do locale; aceita brancos em volta, sinal e expoente. Falha para texto vazio, lixo,
// "inf"/"nan" e valores que estouram o double (os que somem de tão pequenos viram 0).
bool LerNumeroDecimal(const QString& texto, double& valor);

// Inteiro decimal de 32 bits, só sinal e dígitos, sem brancos.
bool LerInteiroDecimal(const QString& texto, int& valor);

} // namespace velquin
