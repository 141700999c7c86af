#pragma once

// Regras dos dados da obra (orcamento.h): a data do orçamento como o usuário a digita e a
// conferência dos limites, as mesmas no diálogo e no arquivo.

#include "orcamento/orcamento.h"

#include <QDate>
#include <QString>

namespace velquin {

// "05/03/2026" (também "5/3/2026"); vazio é data não informada (inválida). Em falha, a mensagem.
bool LerDataOrcamento(const QString& texto, QDate& data, QString& mensagem);
// "05/03/2026"; vazio para a data não informada.
QString FormatarDataOrcamento(const QDate& data);
// Algum campo passa do limite: a mensagem ao usuário; dentro dos limites: vazio.
QString ConferirDadosObra(const TDadosObra& obra);

} // namespace velquin
