/*
 * Builds the two companion sheets as tables of typed cells, in the same steps: Cabecalho lays the
 * opening rows and returns the index of the column titles, a loop appends the content, and
 * DiagramarParaImpressao receives the width limits together with that index. Both functions give
 * nullopt when there is no content to show. A value is tied to its column only by position, so
 * cells must be pushed in the order of the titles. In the compositions sheet the formulas also
 * depend on row order: the items must come right below their composition.
 */
#include "orcamento/folhas_orcamento.h"

#include "exportacao/medidas_planilha.h"
#include "orcamento/colunas_orcamento.h"
#include "orcamento/composicoes_proprias.h"
#include "orcamento/itens_proprios.h"

namespace velquin {

namespace {

using C = TCelula;

constexpr double LARGURA_NOTA_PLANILHA = 40; // a conta e a observação, antes de quebrar

// Título, linha vazia e os títulos das colunas (repetidos em cada página impressa).
int Cabecalho(TTabelaExportacao& folha, const QString& titulo, const QStringList& colunas) {
    folha.Linhas.push_back({EEstiloLinha::Titulo, {C::DeTexto(titulo)}});
    folha.Linhas.push_back({EEstiloLinha::Normal, {}});
    std::vector<TCelula> celulas;
    for (const QString& coluna : colunas)
        celulas.push_back(C::DeTexto(coluna));
    folha.Linhas.push_back({EEstiloLinha::Cabecalho, std::move(celulas), true});
    // Taken after the three pushes, so title, blank line and column titles all count as fixed
    // rows; the index returned is then 2, counted from 0.
    folha.LinhasFixas = int(folha.Linhas.size());
    return int(folha.Linhas.size()) - 1;
}

} // namespace

std::optional<TTabelaExportacao> FolhaMemoriaCalculo(const TOrcamento& orcamento,
                                                     const TTotaisOrcamento& totais,
                                                     const QString& titulo) {
    const std::vector<TColunaPosta> colunas = DisporColunas(ESaidaOrcamento::Memoria);
    TTabelaExportacao folha;
    folha.NomeFolha = QStringLiteral("Memória de cálculo");
    QStringList titulos;
    for (const TColunaPosta& coluna : colunas)
        titulos << coluna.Titulo;
    const QString nome = QStringLiteral("Memória de cálculo: ") + titulo;
    const int linhaTitulos = Cabecalho(folha, nome, titulos);
    for (size_t i = 0; i < orcamento.Linhas.size(); ++i) {
        const TLinhaOrcamento& l = orcamento.Linhas[i];
        if (!TemMemoriaDeCalculo(l))
            continue;
        std::vector<TCelula> celulas;
        // The quantity goes in as a number, so that the sheet can calculate with it; the other
        // columns go as text. TextoDaLinha takes i, the index of the line in the budget, which
        // differs from its row here as soon as one line is skipped.
        for (const TColunaPosta& coluna : colunas)
            celulas.push_back(coluna.Coluna == COL_ORC_QUANTIDADE
                                  ? C::DeNumero(DecimalEmDouble(l.Quantidade, CASAS_QUANTIDADE),
                                                EFormatoCelula::Quantidade)
                                  : C::DeTexto(TextoDaLinha(orcamento, totais, i, coluna.Coluna)));
        folha.Linhas.push_back({EEstiloLinha::Normal, std::move(celulas), true});
    }
    // With the column titles at index 2, a size of 3 means that no line passed the filter.
    if (int(folha.Linhas.size()) == linhaTitulos + 1)
        return std::nullopt;
    // Runs parallel to colunas; the limits are placed by looking each column up, so they follow it
    // if the layout changes its order.
    std::vector<double> maximas(colunas.size(), 0);
    maximas[size_t(PosicaoColuna(colunas, COL_ORC_DESCRICAO))] = LARGURA_DESCRICAO_PLANILHA;
    maximas[size_t(PosicaoColuna(colunas, COL_ORC_MEMORIA))] = LARGURA_NOTA_PLANILHA;
    maximas[size_t(PosicaoColuna(colunas, COL_ORC_OBSERVACAO))] = LARGURA_NOTA_PLANILHA;
    DiagramarParaImpressao(folha, maximas, linhaTitulos, nome);
    return folha;
}

std::optional<TTabelaExportacao> FolhaComposicoesProprias(const TOrcamento& orcamento, int regime,
                                                          const QString& titulo) {
    const std::vector<const TComposicaoPropria*> composicoes = ComposicoesUsadas(orcamento);
    if (composicoes.empty())
        return std::nullopt;
    // Os títulos das colunas como na folha do orçamento que esta acompanha.
    const ESaidaOrcamento saida = regime < 0 ? ESaidaOrcamento::Planilha : ESaidaOrcamento::Obra;
    // A negative regime takes all of them, in index order; otherwise the list holds just the one
    // asked for. The titles, the formulas and the item prices below walk this same list, which
    // keeps the price columns aligned.
    std::vector<int> regimes;
    for (int r = 0; r < QUANTIDADE_REGIMES; ++r)
        if (regime < 0 || r == regime)
            regimes.push_back(r);
    // Column positions counted from 0, in the order of the titles below. The prices start at
    // PRIMEIRO_PRECO and go on to the right, one for each regime.
    enum { CODIGO, FONTE, DESCRICAO, UNIDADE, COEFICIENTE, PRIMEIRO_PRECO };
    QStringList titulos = {TituloColuna(COL_ORC_CODIGO, saida), TituloColuna(COL_ORC_FONTE, saida),
                           TituloColuna(COL_ORC_DESCRICAO, saida),
                           TituloColuna(COL_ORC_UNIDADE, saida), QStringLiteral("Coeficiente")};
    for (const int r : regimes)
        titulos << TituloColuna(COL_ORC_PRECO, saida, r);
    TTabelaExportacao folha;
    folha.NomeFolha = QStringLiteral("Composições próprias");
    const QString nome = QStringLiteral("Composições próprias: ") + titulo;
    const int linhaTitulos = Cabecalho(folha, nome, titulos);
    const QString coeficientes = LetraColuna(COEFICIENTE);
    for (const TComposicaoPropria* c : composicoes) {
        const TPrecosItem precos = PrecosDaComposicao(*c, orcamento.ItensProprios);
        // Read before the composition's own row is pushed: one step is for that row and one for
        // counting from 1. The first composition finds 3 rows, so it sits on Excel row 4 and its
        // items start on row 5; with two items, ultimo is 6.
        const int primeiro = int(folha.Linhas.size()) + 2; // linhas do Excel, contadas de 1
        const int ultimo = primeiro + int(c->Itens.size()) - 1;
        std::vector<TCelula> celulas = {C::DeTexto(c->Codigo),
                                        C::DeTexto(TextoFonte(EFonteItemProprio::Proprio)),
                                        C::DeTexto(c->Descricao), C::DeTexto(c->Unidade), C()};
        for (size_t k = 0; k < regimes.size(); ++k) {
            const int r = regimes[k];
            const QString coluna = LetraColuna(PRIMEIRO_PRECO + int(k));
            // Um item sem preço deixa a composição sem preço, nunca com a soma dos outros.
            const QString formula = QStringLiteral("=IF(COUNTBLANK(%1%2:%1%3)>0,\"%4\","
                                                   "SUMPRODUCT(ROUND($%5$%2:$%5$%3*%1%2:%1%3,4)))")
                                        .arg(coluna)
                                        .arg(primeiro)
                                        .arg(ultimo)
                                        .arg(ROTULO_SEM_PRECO, coeficientes);
            const auto& preco = precos[size_t(r)];
            // Without items ultimo would fall before primeiro, so there is no range to sum and the
            // label goes in as plain text. Otherwise the formula travels with the result already
            // worked out by PrecosDaComposicao, a number or the label, and both must follow the
            // same rounding rule.
            celulas.push_back(
                c->Itens.empty() ? C::DeTexto(ROTULO_SEM_PRECO)
                : preco ? C::DeFormula(formula, PrecoEmDouble(*preco), EFormatoCelula::Dinheiro)
                        : C::DeFormulaTexto(formula, ROTULO_SEM_PRECO));
        }
        folha.Linhas.push_back({EEstiloLinha::Destaque, std::move(celulas), true});
        for (const TItemComposicaoPropria& item : c->Itens) {
            const TPrecosItem precosItem = PrecosDoItem(item, orcamento.ItensProprios);
            std::vector<TCelula> linha = {
                C::DeTexto(item.Codigo), C::DeTexto(TextoFonteItem(item, orcamento.ItensProprios)),
                C::DeTexto(item.Descricao), C::DeTexto(item.Unidade),
                C::DeNumero(DecimalEmDouble(item.Coeficiente, CASAS_COEFICIENTE),
                            EFormatoCelula::Geral)};
            // Sem preço a célula fica vazia, nunca 0: a fórmula da composição a conta.
            for (const int r : regimes) {
                const auto& preco = precosItem[size_t(r)];
                linha.push_back(preco ? C::DeNumero(PrecoEmDouble(*preco), EFormatoCelula::Dinheiro)
                                      : C());
            }
            folha.Linhas.push_back({EEstiloLinha::Normal, std::move(linha), true});
        }
    }
    std::vector<double> maximas(size_t(titulos.size()), 0);
    maximas[DESCRICAO] = LARGURA_DESCRICAO_PLANILHA;
    DiagramarParaImpressao(folha, maximas, linhaTitulos, nome);
    return folha;
}

} // namespace velquin
