#pragma once

// Leitura do array "historico" e a variação no período, sem widgets (historico_dados.cpp).

#include "domain/json.h"
#include "ui/detail/desenho_historico.h"
#include "ui/detail/variantes_detalhe.h"

#include <QColor>
#include <QList>

namespace velquin {

// Um ponto por elemento, na ordem da resposta; elemento que não é objeto vira ponto vazio.
// Preço ausente, nulo, em branco, ilegível ou não finito conta como ausente.
QList<THistoricoPreco> LerPontosHistorico(const Json& historico, const FormatoTexto& referencia);

// Código do período pelo índice de cbPeriodo (-1: nada escolhido → "1y").
QString CodigoPeriodo(int indice);
const QStringList& TextosPeriodos();

struct TVariacaoPeriodo {
    QString Texto;
    QColor Cor{0x60, 0x60, 0x60};
};
TVariacaoPeriodo CalcularVariacaoPeriodo(const QList<THistoricoPreco>& pontos,
                                         const QString& regime, const FormatoValor& moeda,
                                         const FormatoTexto& referencia);

} // namespace velquin
