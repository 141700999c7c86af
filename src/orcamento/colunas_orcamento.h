#pragma once

// As colunas do orçamento, descritas uma vez para todas as saídas: a grade da janela, a planilha
// de trabalho (XLSX e CSV), a cópia para planilha (Ctrl+C), a planilha da obra e o documento
// impresso. Cada coluna tem o tipo do seu valor e o título em cada saída que a mostra; cada
// saída, a ordem das suas. Aqui moram também os textos do tipo da linha ("Etapa",
// "Composição", "Insumo") e o "sem preço" das células. Uma coluna nova é uma linha na tabela
// (colunas_orcamento.cpp) e o seu lugar na ordem das saídas que a mostram; quem monta cada
// saída escreve o valor dela.

#include "orcamento/orcamento.h"

#include <QString>
#include <array>
#include <vector>

namespace velquin {

struct TTotaisOrcamento;

// As colunas da grade vêm primeiro, na ordem dela (são as posições do modelo da grade); a que
// só as planilhas têm vem depois.
enum EColunaOrcamento {
    COL_ORC_ITEM,
    COL_ORC_TIPO,
    COL_ORC_FONTE,
    COL_ORC_CODIGO,
    COL_ORC_DESCRICAO,
    COL_ORC_UNIDADE,
    COL_ORC_QUANTIDADE,
    COL_ORC_PRECO,
    COL_ORC_TOTAL,
    COL_ORC_FORNECIMENTO,
    COL_ORC_PRECO_BDI,
    COL_ORC_TOTAL_BDI,
    COL_ORC_OBSERVACAO,
    COLUNAS_ORCAMENTO, // as da grade
    // A memória de cálculo da quantidade: na grade a mostram a dica e o F2 da quantidade.
    COL_ORC_MEMORIA = COLUNAS_ORCAMENTO,
    TODAS_COLUNAS_ORCAMENTO
};

// Onde as colunas saem. A planilha de trabalho, o CSV e a cópia mostram os três regimes lado a
// lado; a grade, a planilha da obra e o documento, só o regime do orçamento. Memoria é a folha
// (nas duas planilhas XLSX) e o anexo (no documento) da memória de cálculo: só as linhas com
// conta ou observação.
enum class ESaidaOrcamento { Grade, Planilha, Csv, Copia, Obra, Documento, Memoria };
inline constexpr int SAIDAS_ORCAMENTO = 7;

// A ordem das colunas da planilha da obra e do documento impresso, as mesmas nos dois: as
// fórmulas da planilha e o fecho do documento acham as colunas pela posição, já na compilação.
inline constexpr std::array<EColunaOrcamento, 9> COLUNAS_DOCUMENTO = {
    COL_ORC_ITEM,       COL_ORC_CODIGO, COL_ORC_FONTE,     COL_ORC_DESCRICAO, COL_ORC_UNIDADE,
    COL_ORC_QUANTIDADE, COL_ORC_PRECO,  COL_ORC_PRECO_BDI, COL_ORC_TOTAL_BDI};
constexpr int PosicaoNoDocumento(EColunaOrcamento coluna) {
    for (size_t i = 0; i < COLUNAS_DOCUMENTO.size(); ++i)
        if (COLUNAS_DOCUMENTO[i] == coluna)
            return int(i);
    return -1;
}

// O tipo do valor: números à direita (e com formato de número nas planilhas), a marca de
// fornecimento ao centro, textos à esquerda.
enum class EValorColuna { Texto, Quantidade, Dinheiro, Marca };

struct TColunaOrcamento {
    EColunaOrcamento Coluna = COL_ORC_ITEM;
    EValorColuna Valor = EValorColuna::Texto;
    // Preço e total: nas saídas dos três regimes, uma coluna por regime.
    bool PorRegime = false;
    // O título em cada saída, na ordem de ESaidaOrcamento; "%1" é o nome do regime; vazio: a
    // saída não mostra a coluna.
    std::array<QString, SAIDAS_ORCAMENTO> Titulos;
};

const TColunaOrcamento& ColunaOrcamento(EColunaOrcamento coluna);
bool ValorNumerico(EColunaOrcamento coluna);

// Uma coluna posta numa saída, com o título já feito.
struct TColunaPosta {
    EColunaOrcamento Coluna = COL_ORC_ITEM;
    int Regime = -1; // posição em Regimes() nas colunas de um regime; -1 nas outras
    QString Titulo;
};

// As colunas da saída, da esquerda para a direita. Nas saídas dos três regimes, cada grupo de
// colunas de regime seguidas (preço e total) sai uma vez por regime ("Preço unitário
// Desonerado (R$)", "Total Desonerado (R$)", "Preço unitário Não desonerado (R$)"...); nas
// outras, "regime" é o do orçamento (-1: nenhum, o título sai sem ele).
std::vector<TColunaPosta> DisporColunas(ESaidaOrcamento saida, int regime = -1);
// O título da coluna numa saída, com o regime (-1: sem ele); vazio quando a saída não a mostra.
QString TituloColuna(EColunaOrcamento coluna, ESaidaOrcamento saida, int regime = -1);
// Posição da coluna (do regime, nas repetidas) na disposição; -1 quando a saída não a tem.
int PosicaoColuna(const std::vector<TColunaPosta>& colunas, EColunaOrcamento coluna,
                  int regime = -1);

// Os textos do tipo da linha (ROTULO_ETAPA...) estão em domain/codigos.h, com os tipos.
// A célula de preço ou total de um item sem preço no regime (nunca "R$ 0,00").
inline const QString ROTULO_SEM_PRECO = QStringLiteral("sem preço");

// O texto de uma linha numa coluna que é texto em toda saída: número, tipo, fonte, código,
// descrição, unidade, quantidade (como a grade a mostra, de 2 a 4 casas), conta e observação.
// Vazio nas colunas de preço e de fornecimento, que cada saída escreve do seu jeito, e, nas
// etapas, fora do número, do tipo e do título.
QString TextoDaLinha(const TOrcamento& orcamento, const TTotaisOrcamento& totais, size_t linha,
                     EColunaOrcamento coluna);

// "Composição" (do SINAPI ou própria) ou "Insumo" (do SINAPI ou próprio), pelo tipo do item.
QString TextoTipoItem(const QString& tipoItem);
// "Etapa" nas etapas; nos itens, TextoTipoItem.
QString TextoTipoLinha(const TLinhaOrcamento& linha);

} // namespace velquin
