#pragma once

// Medidas de uma folha antes de gravá-la: o leitor (Excel, LibreOffice) não ajusta sozinho a
// largura das colunas nem a altura das linhas de texto quebrado, então elas saem calculadas
// daqui. As larguras vão na unidade do Excel (a largura do "0" da fonte padrão, Calibri 11),
// estimadas por classe de caractere com uma folga: melhor sobrar um pouco que cortar texto.

#include "exportacao/tabela_exportacao.h"

#include <QString>
#include <vector>

namespace velquin {

// Até onde cresce a coluna das descrições antes de quebrar o texto: com ela, uma linha de
// orçamento ainda cabe deitada numa A4 em letra legível.
inline constexpr double LARGURA_DESCRICAO_PLANILHA = 50;

// Largura do texto numa célula de fonte 10, em caracteres do Excel, sem a margem da célula.
double LarguraTexto(const QString& texto, bool negrito);

// O texto que o leitor mostra: números no formato da célula ("R$ 1.234,50", "25,50%").
QString TextoMostrado(const TCelula& celula);

// Linhas que o texto ocupa quebrado nos espaços numa coluna desta largura (ao menos 1).
int LinhasQuebradas(const QString& texto, double largura, bool negrito);

// Larguras e quebras das colunas: cada coluna fica com a largura do maior valor e de seu
// título (que pode quebrar em até três linhas), sem passar de "maximas" (0: sem máximo) nem
// ficar abaixo de "minimas"; a coluna cujo conteúdo passa do máximo quebra o texto. Textos
// que transbordam para a célula vazia ao lado (títulos, rótulos soltos) e células mescladas
// não contam.
void AjustarLarguras(TTabelaExportacao& tabela, const std::vector<double>& maximas,
                     const std::vector<double>& minimas = {});

// Altura da linha em pontos para mostrar o texto quebrado inteiro; 0 quando a altura padrão
// basta.
double AlturaLinha(const TTabelaExportacao& tabela, size_t linha);

// Largura da folha em pixels (a 96 ppp), da primeira à última coluna: a de uma figura que
// ocupa a largura da tabela.
int LarguraEmPixels(const TTabelaExportacao& tabela);

// A página de uma folha impressa: A4 deitado com uma página de largura, a linha de títulos
// "linhaTitulos" (de 0; -1 para nenhuma) repetida no topo de cada página, o texto dado no
// cabeçalho e a numeração no rodapé.
TPaginaTabela PaginaImpressa(int linhaTitulos, const QString& cabecalho);

// A folha pronta para sair impressa: larguras ajustadas (AjustarLarguras), A4 deitado com uma
// página de largura, a linha de títulos "linhaTitulos" (de 0) repetida no topo de cada página,
// o texto dado no cabeçalho e a numeração no rodapé.
void DiagramarParaImpressao(TTabelaExportacao& tabela, const std::vector<double>& maximas,
                            int linhaTitulos, const QString& cabecalho);

// Acrescenta no fim da folha, numa página nova, uma linha com o título e a figura logo abaixo,
// com linhas vazias reservadas na altura dela (a figura nunca cobre uma célula escrita).
void AcrescentarFigura(TTabelaExportacao& tabela, const QString& titulo, const QByteArray& png,
                       int alturaPixels, const QString& descricao);

} // namespace velquin
