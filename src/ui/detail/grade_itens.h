#pragma once

// As duas grades de itens da janela de composição ("Composição" e "Composição explodida"):
// mesma montagem, mesmas cores por linha, mesma regra de larguras de coluna.

#include <QString>
#include <QStringList>

class QTableWidget;
class QWidget;

namespace velquin {

QTableWidget* CriarGradeItens(QWidget* pai, const QString& nome);
// Preenche a linha "linha" (0 = primeira linha de dados) com as sete células.
void DefinirLinhaItens(QTableWidget* grade, int linha, const QStringList& celulas);
// Larguras proporcionais à largura útil; a última coluna leva o resto.
void AplicarRegraColunas(QTableWidget* grade);

} // namespace velquin
