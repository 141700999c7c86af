#pragma once

// O diário de edições da cópia de segurança: um texto de uma linha JSON por registro, que
// continua uma cópia inteira do orçamento. A primeira linha diz de qual cópia ele é (a marca
// que a cópia guarda); cada uma das outras traz as linhas trocadas no lugar numa edição, com as
// posições e o momento:
//
// {"diario_de":"3f1c…"}
// {"alterado_em":"2026-03-05T14:07:09","posicoes":[12],"linhas":[{"tipo":"INSUMO",...}]}
//
// As linhas vão como o arquivo do orçamento as escreve, e cada registro é lido com os limites
// e as conferências dele. Um registro só vale inteiro e terminado pela quebra de linha: o que
// uma queda cortou no meio fica de fora, e a leitura para no primeiro registro que não vale.

#include "orcamento/orcamento.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <vector>

namespace velquin {

QByteArray CabecalhoDiario(const QString& marca);
// As linhas de "posicoes" (em ordem, sem repetição) como estão em "orcamento".
QByteArray RegistroDiario(const TOrcamento& orcamento, const std::vector<size_t>& posicoes,
                          const QDateTime& momento);

struct TDiarioAplicado {
    int Registros = 0;    // os que entraram
    QDateTime AlteradoEm; // o do último que entrou (inválido se nenhum)
};

// Aplica ao orçamento os registros de "diario" se ele for da cópia com "marca"; de outra
// cópia, ou ilegível desde o cabeçalho, nada muda.
TDiarioAplicado AplicarDiario(const QByteArray& diario, const QString& marca,
                              TOrcamento& orcamento);

} // namespace velquin
