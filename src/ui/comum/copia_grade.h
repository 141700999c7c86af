#pragma once

// Texto das grades para a área de transferência: a linha de títulos e uma linha por item,
// campos separados por tabulação e linhas por CR LF, como as planilhas colam em células. Os
// campos de cada grade vêm da sua tabela de colunas (TColunasResultado::FormatoCopia).

#include "domain/colunas_resultado.h"

#include <QObject>
#include <QString>
#include <QStringList>
#include <vector>

class QAbstractItemModel;
class QTableView;

namespace velquin {

// Células da linha (do modelo) como aparecem, sem aparar, unidas por tabulação.
QString LinhaCopia(const QAbstractItemModel& modelo, int linha, const TFormatoCopia& formato);
// Títulos, CR LF e as linhas, sem quebra no fim.
QString TextoCopia(const QAbstractItemModel& modelo, const std::vector<int>& linhas,
                   const TFormatoCopia& formato);
// Linhas selecionadas da grade, em ordem; sem seleção, a linha corrente (se houver).
std::vector<int> LinhasSelecionadas(const QTableView& grade);

// Ctrl+C na grade copia as linhas selecionadas nesse formato. Não consulta o serviço.
class TCopiaSelecao : public QObject {
    Q_OBJECT
public:
    TCopiaSelecao(QTableView* grade, TFormatoCopia formato);
    // true quando havia o que copiar.
    bool Copiar();

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    QTableView* FGrade;
    TFormatoCopia FFormato;
};

} // namespace velquin
