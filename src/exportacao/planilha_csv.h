#pragma once

// Uma TTabelaExportacao gravada como CSV que as planilhas brasileiras abrem direto: UTF-8 com
// BOM (sem ele o Excel lê como ANSI e estraga os acentos), separador ";", linhas terminadas em
// CRLF, campos com ";", aspas ou quebra de linha entre aspas (aspas dobradas). Números saem
// com vírgula decimal, sem "R$" nem separador de milhar ("1234,50"), para a planilha somar;
// fórmulas saem com o valor que o programa calculou. A gravação é atômica (gravacao_atomica.h):
// com falha, nada novo aparece no disco e o arquivo anterior fica como estava.

#include "exportacao/tabela_exportacao.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace velquin {

// Campo pronto para a linha: entre aspas quando tem ";", aspas, CR ou LF. Texto que a planilha
// tomaria por fórmula (começa com "=", "+", "-" ou "@") ganha um apóstrofo na frente.
QString CampoCsv(const QString& texto);
// Campo numérico: nunca recebe apóstrofo (um preço negativo continua número).
QString CampoNumericoCsv(const QString& numero);
// Linha com os campos já prontos, unidos por ";" e terminada em CRLF.
QString LinhaCsv(const QStringList& campos);

// O arquivo inteiro, BOM incluído. Células vazias no fim de uma linha não viram campos.
QByteArray CsvDaTabela(const TTabelaExportacao& tabela);
[[nodiscard]] bool GravarPlanilhaCsv(const TTabelaExportacao& tabela, const QString& caminho,
                                     QString& mensagem);

} // namespace velquin
