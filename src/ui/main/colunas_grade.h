#pragma once

// A tabela de colunas de uma grade de resultado (domain/colunas_resultado.h) aplicada à
// QTableView: títulos, alinhamentos, larguras na fonte em uso, colunas escondidas e a coluna que
// acompanha a largura da grade.

class QFont;
class QTableView;

namespace velquin {

struct TColunaResultado;
struct TFonteLarguras;
class TColunasResultado;
class TModeloResultados;

// A fonte da descrição (família, tamanho e peso do desenho das janelas).
QFont FonteDasLarguras(const TFonteLarguras& fonte);
// Quanto a fonte em uso é mais larga que a fonte para a qual as larguras foram feitas: a razão
// das larguras do mesmo texto de amostra nas duas; nunca abaixo de 1.
double FatorFonteColunas(const QFont& emUso, const TFonteLarguras& feitaPara);
// Largura na tela de uma largura da tabela para a coluna: escalada pelo fator da fonte da
// grade, e nunca menor que a que os textos mais largos da coluna pedem, na fonte com que ela é
// pintada.
int LarguraNaTela(const QTableView& grade, const TColunasResultado& colunas,
                  const TColunaResultado& coluna, int largura);

// Títulos e alinhamentos no modelo (que fica só com a linha de títulos); larguras no cabeçalho;
// as colunas de largura 0 escondidas.
void AplicarColunas(QTableView* grade, TModeloResultados* modelo, const TColunasResultado& colunas);
// A coluna elástica fica com a largura útil da grade menos as outras colunas visíveis e 24
// pixels (a barra de rolagem), nunca menos que a sua largura mínima na tela.
void AjustarColunaElastica(QTableView* grade, const TColunasResultado& colunas);

} // namespace velquin
