#pragma once

// Uma planilha (TTabelaExportacao) exportada por escolha do usuário, em XLSX (com números e
// fórmulas) ou CSV (nas convenções do programa): pergunta o arquivo na última pasta de
// exportação (a mesma das exportações CSV das abas), lembra a pasta, grava e diz onde foi
// parar. A gravação é a dos gravadores do orçamento (planilha_xlsx.h, csv_tabela.h).

#include "exportacao/tabela_exportacao.h"

#include <QString>

class QWidget;

namespace velquin {

enum class EFormatoPlanilha { Xlsx, Csv };

// "concluida": a frase do fim, com %1 no lugar do caminho ("Curva ABC exportada para %1.").
void ExportarTabela(QWidget* dono, const QString& nomeBase, const TTabelaExportacao& tabela,
                    EFormatoPlanilha formato, const QString& concluida);

} // namespace velquin
