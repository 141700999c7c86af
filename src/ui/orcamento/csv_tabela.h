#pragma once

// Uma TTabelaExportacao gravada como CSV nas convenções do programa (as de exportacao_csv.h:
// UTF-8 com BOM, ";", CRLF, vírgula decimal sem "R$" nem milhar, texto que a planilha tomaria
// por fórmula com apóstrofo). Fórmulas saem com o valor que o programa calculou.

#include "exportacao/tabela_exportacao.h"

#include <QByteArray>
#include <QString>

namespace velquin {

QByteArray CsvDaTabela(const TTabelaExportacao& tabela);
bool GravarCsvTabela(const TTabelaExportacao& tabela, const QString& caminho, QString& mensagem);

} // namespace velquin
