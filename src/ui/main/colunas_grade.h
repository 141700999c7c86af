#pragma once

// A tabela de colunas de uma grade de resultado (domain/colunas_resultado.h) aplicada à
// QTableView: títulos, alinhamentos, larguras, colunas escondidas e a coluna que acompanha a
// largura da grade.

class QTableView;

namespace velquin {

class TColunasResultado;
class TModeloResultados;

// Títulos e alinhamentos no modelo (que fica só com a linha de títulos); larguras no cabeçalho;
// as colunas de largura 0 escondidas.
void AplicarColunas(QTableView* grade, TModeloResultados* modelo, const TColunasResultado& colunas);
// A coluna elástica fica com a largura útil da grade menos as outras colunas visíveis e 24
// pixels (a barra de rolagem), nunca menos que a sua largura mínima.
void AjustarColunaElastica(QTableView* grade, const TColunasResultado& colunas);

} // namespace velquin
