/*
 * Builds the internal budget spreadsheet that sets all the regimes side by side, with formulas
 * that also carry the program's results. TabelaOrcamento picks the column layout for the format,
 * attaches the side sheets, writes the context and one row per step or item, and ends with a
 * summary that compares the regimes. Column positions are looked up in the layout, since they
 * differ between formats, while the row numbers of the summary are computed ahead and depend on
 * the order in which its rows are appended. Item and summary formulas read the BDI from its own
 * sheet, so a change there reaches prices, labels and totals.
 */
#include "orcamento/exportacao_orcamento.h"

#include "domain/codigos.h"
#include "domain/referencias.h"
#include "exportacao/medidas_planilha.h"
#include "orcamento/colunas_orcamento.h"
#include "orcamento/exportacao_bdi.h"
#include "orcamento/folhas_orcamento.h"

#include <QStringList>

namespace velquin {

namespace {

using C = TCelula;

// The summary formulas use this text to leave step rows out, so it must be exactly what the type
// column shows for a step; otherwise subtotals would be added on top of their items.
const QString& TIPO_ETAPA_PLANILHA = ROTULO_ETAPA;
const QString& SEM_PRECO = ROTULO_SEM_PRECO;
// Written in the supply column and compared again inside the formulas, where it selects the
// reduced BDI and tells whether there is any supply line.
const QString MARCA_FORNECIMENTO = QStringLiteral("sim");

// As colunas da folha (colunas_orcamento.h) e a posição de cada uma, que as fórmulas citam.
class TColunasFolha {
public:
    explicit TColunasFolha(ESaidaOrcamento saida) : FColunas(DisporColunas(saida)) {}
    const std::vector<TColunaPosta>& Todas() const { return FColunas; }
    int Quantas() const { return int(FColunas.size()); }
    // The regime stays at -1 for columns that exist once and not per regime. A column that is not
    // in the current layout gives a negative position, so the result may be used as an index only
    // for columns present in both layouts.
    int De(EColunaOrcamento coluna, int regime = -1) const {
        return PosicaoColuna(FColunas, coluna, regime);
    }

private:
    std::vector<TColunaPosta> FColunas;
};

TLinhaTabela Linha(const TColunasFolha& colunas, EEstiloLinha estilo,
                   std::vector<TCelula> celulas) {
    // Pads the row with empty cells up to the sheet's width; callers pass only the first cells.
    celulas.resize(size_t(colunas.Quantas()));
    return {estilo, std::move(celulas)};
}

TLinhaTabela LinhaContexto(const TColunasFolha& colunas, const QString& rotulo, TCelula valor) {
    return Linha(colunas, EEstiloLinha::Normal, {C::DeTexto(rotulo), std::move(valor)});
}

// Resumo: rótulo na coluna da descrição e um valor por regime, na coluna do total.
TLinhaTabela LinhaResumo(const TColunasFolha& colunas, EEstiloLinha estilo, const QString& rotulo,
                         const std::array<TCelula, QUANTIDADE_REGIMES>& valores) {
    // The values go to the COL_ORC_TOTAL column of each regime, even on the row of the total with
    // BDI. The formulas that cite summary cells depend on this column.
    std::vector<TCelula> celulas(size_t(colunas.Quantas()));
    celulas[size_t(colunas.De(COL_ORC_DESCRICAO))] = C::DeTexto(rotulo);
    for (int r = 0; r < QUANTIDADE_REGIMES; ++r)
        celulas[size_t(colunas.De(COL_ORC_TOTAL, r))] = valores[size_t(r)];
    return {estilo, std::move(celulas)};
}

// A linha de uma etapa: número, tipo e título, e o subtotal de cada regime como a soma dos
// seus itens (sem e com BDI). "r" é a linha (de 0) na folha.
TLinhaTabela LinhaEtapa(const TColunasFolha& colunas, const TOrcamento& orcamento,
                        const TTotaisOrcamento& totais, size_t i, int r) {
    const auto& itens = orcamento.Linhas;
    const size_t fim = FimDoBloco(itens, i);
    const TTotaisRegimes& subtotal = totais.Subtotais[size_t(totais.Etapa[i])];
    std::vector<TCelula> celulas(size_t(colunas.Quantas()));
    for (size_t c = 0; c < celulas.size(); ++c) {
        const TColunaPosta& coluna = colunas.Todas()[c];
        // Indexes the subtotals below, and only the two total columns get that far, both of which
        // belong to a regime.
        const int g = coluna.Regime;
        TCentavos valor = 0;
        switch (coluna.Coluna) {
        case COL_ORC_ITEM:
        case COL_ORC_TIPO:
        case COL_ORC_CODIGO:
        case COL_ORC_DESCRICAO:
        case COL_ORC_UNIDADE:
            celulas[c] = C::DeTexto(TextoDaLinha(orcamento, totais, i, coluna.Coluna));
            // Inside the switch, continue moves on to the next column of the loop, so only the two
            // totals reach the formula below. The columns of the default case stay empty,
            // including supply and prices.
            continue;
        case COL_ORC_TOTAL:
            valor = subtotal[size_t(g)].Direto;
            break;
        case COL_ORC_TOTAL_BDI:
            valor = subtotal[size_t(g)].ComBdi;
            break;
        default:
            continue;
        }
        const QString letra = LetraColuna(int(c));
        // Here r counts from 0: a step at r = 10 is row 11, and with three items the sum covers
        // rows r + 2 = 12 to r + 1 + 3 = 14. A step without items gets a plain 0, as the range
        // would otherwise run back over its own cell.
        celulas[c] = fim > i + 1 ? C::DeFormula(QStringLiteral("=SUM(%1%2:%1%3)")
                                                    .arg(letra)
                                                    .arg(r + 2)
                                                    .arg(r + 1 + int(fim - i - 1)),
                                                CentavosEmReais(valor), EFormatoCelula::Dinheiro)
                                 : C::DeNumero(0, EFormatoCelula::Dinheiro);
    }
    return {EEstiloLinha::Destaque, std::move(celulas)};
}

// A linha de um item, com o preço de cada regime e as fórmulas dos totais.
TLinhaTabela LinhaItem(const TColunasFolha& colunas, const TOrcamento& orcamento,
                       const TTotaisOrcamento& totais, size_t i, int r) {
    const TLinhaOrcamento& item = orcamento.Linhas[i];
    const QString quantidade = ReferenciaCelula(r, colunas.De(COL_ORC_QUANTIDADE));
    const QString fornecimento = ReferenciaCelula(r, colunas.De(COL_ORC_FORNECIMENTO));
    std::vector<TCelula> celulas(size_t(colunas.Quantas()));
    for (size_t c = 0; c < celulas.size(); ++c) {
        const TColunaPosta& coluna = colunas.Todas()[c];
        const int g = coluna.Regime;
        // Only columns that belong to a regime have a price cell to cite; for the others g is
        // negative and the reference stays empty and unused.
        const QString celulaPreco =
            g >= 0 ? ReferenciaCelula(r, colunas.De(COL_ORC_PRECO, g)) : QString();
        TCelula& celula = celulas[c];
        switch (coluna.Coluna) {
        case COL_ORC_QUANTIDADE:
            celula = C::DeNumero(DecimalEmDouble(item.Quantidade, CASAS_QUANTIDADE),
                                 EFormatoCelula::Quantidade);
            break;
        case COL_ORC_PRECO: {
            // Without a price the cell stays empty, and that is the condition the three formulas
            // of the regime test. A zero here would be taken for a real price.
            const auto& preco = item.Precos[size_t(g)];
            if (preco)
                celula = C::DeNumero(PrecoEmDouble(*preco), EFormatoCelula::Dinheiro);
            break;
        }
        case COL_ORC_TOTAL: {
            // The formula is written even without a price, so typing one into the empty cell
            // brings the total to life.
            const QString formula = QStringLiteral("=IF(%1=\"\",\"%2\",ROUND(%3*%1,2))")
                                        .arg(celulaPreco, SEM_PRECO, quantidade);
            const auto& preco = item.Precos[size_t(g)];
            celula =
                preco ? C::DeFormula(formula, CentavosEmReais(TotalLinha(item.Quantidade, *preco)),
                                     EFormatoCelula::Dinheiro)
                      : C::DeFormulaTexto(formula, SEM_PRECO);
            break;
        }
        case COL_ORC_FORNECIMENTO:
            celula = C::DeTexto(item.Fornecimento ? MARCA_FORNECIMENTO : QString());
            break;
        case COL_ORC_PRECO_BDI: {
            // ARRED(preço × (1 + BDI); 2) e ARRED(quantidade × esse preço; 2): a regra das
            // planilhas de licitação, a mesma do programa (bdi.h).
            const QString formula =
                QStringLiteral("=IF(%1=\"\",\"%2\",ROUND(%1*(1+IF(%3=\"%4\",%5,%6)),2))")
                    .arg(celulaPreco, SEM_PRECO, fornecimento, MARCA_FORNECIMENTO,
                         CelulaBdiRegime(g, true), CelulaBdiRegime(g, false));
            // Both values are required although only the unit price is shown here; the total
            // column makes the same test, so the two never disagree on whether the item has a
            // price. With a BDI of 25% and a reduced one of 15%, a price of 10.33 becomes 12.91,
            // or 11.88 on a supply line.
            const auto unitario = PrecoComBdiDaLinha(item, totais.Bdis, g);
            const auto total = TotalComBdiDaLinha(item, totais.Bdis, g);
            celula = unitario && total ? C::DeFormula(formula, CentavosEmReais(*unitario),
                                                      EFormatoCelula::Dinheiro)
                                       : C::DeFormulaTexto(formula, SEM_PRECO);
            break;
        }
        case COL_ORC_TOTAL_BDI: {
            // Multiplies the already rounded price with BDI, so the total matches what a reader
            // gets from the two visible cells.
            const QString celulaPrecoBdi = ReferenciaCelula(r, colunas.De(COL_ORC_PRECO_BDI, g));
            const QString formula = QStringLiteral("=IF(%1=\"\",\"%2\",ROUND(%3*%4,2))")
                                        .arg(celulaPreco, SEM_PRECO, quantidade, celulaPrecoBdi);
            const auto unitario = PrecoComBdiDaLinha(item, totais.Bdis, g);
            const auto total = TotalComBdiDaLinha(item, totais.Bdis, g);
            celula = unitario && total
                         ? C::DeFormula(formula, CentavosEmReais(*total), EFormatoCelula::Dinheiro)
                         : C::DeFormulaTexto(formula, SEM_PRECO);
            break;
        }
        // The remaining columns hold text only and are not cited as numbers by the formulas.
        default:
            celula = C::DeTexto(TextoDaLinha(orcamento, totais, i, coluna.Coluna));
            break;
        }
    }
    return {EEstiloLinha::Normal, std::move(celulas)};
}

} // namespace

TTabelaExportacao TabelaOrcamento(const TOrcamento& orcamento, const TTotaisOrcamento& totais,
                                  const QString& titulo, EFormatoPlanilha formato) {
    const TContextoOrcamento& contexto = orcamento.Contexto;
    const auto& regimes = Regimes();
    // O CSV é uma folha só: a memória de cálculo e a observação vão em colunas; no XLSX, na
    // folha "Memória de cálculo".
    const TColunasFolha colunas(formato == EFormatoPlanilha::Csv ? ESaidaOrcamento::Csv
                                                                 : ESaidaOrcamento::Planilha);
    TTabelaExportacao tabela;
    tabela.NomeFolha = QStringLiteral("Orçamento");
    tabela.LinhasFixas = LINHA_CABECALHO_PLANILHA + 1;
    tabela.Folhas.push_back(TabelaBdi(contexto.Bdi));
    // A folha do BDI sai impressa como esta, numa página de largura.
    tabela.Folhas.back().Pagina = PaginaImpressa(-1, QStringLiteral("BDI: ") + titulo);
    if (formato != EFormatoPlanilha::Csv)
        if (auto memoria = FolhaMemoriaCalculo(orcamento, totais, titulo))
            tabela.Folhas.push_back(std::move(*memoria));
    if (auto composicoes = FolhaComposicoesProprias(orcamento, -1, titulo))
        tabela.Folhas.push_back(std::move(*composicoes));

    // Gives a piece of formula, not a finished text: it is joined into the larger formulas below
    // so that their percentages follow the BDI sheet.
    const auto textoPercentual = [](int regime, bool reduzido) {
        return FormulaTextoPercentual(CelulaBdiRegime(regime, reduzido));
    };
    auto& linhas = tabela.Linhas;
    linhas.push_back(
        Linha(colunas, EEstiloLinha::Titulo, {C::DeTexto(QStringLiteral("Orçamento: ") + titulo)}));
    linhas.push_back(
        LinhaContexto(colunas, QStringLiteral("Estado"), C::DeTexto(TextoEstado(contexto.Estado))));
    linhas.push_back(LinhaContexto(colunas, QStringLiteral("Referência"),
                                   C::DeTexto(FormatarReferencia(contexto.Referencia))));
    linhas.push_back(LinhaContexto(colunas, QStringLiteral("Preços consultados em"),
                                   C::DeTexto(contexto.PrecosConsultadosEm.isValid()
                                                  ? FormatarDataHora(contexto.PrecosConsultadosEm)
                                                  : QStringLiteral("não consultados"))));
    // O BDI de cada regime, lido da folha "BDI": o texto acompanha um componente mudado lá.
    QStringList partesBdi, formulaBdi;
    // Builds the same sentence twice, as program text and as a formula that joins strings. Both
    // must use the same separator, or the text would change when the spreadsheet recalculates.
    for (int g = 0; g < QUANTIDADE_REGIMES; ++g) {
        partesBdi << regimes.at(g).Texto + QLatin1Char(' ') +
                         TextoPercentual(totais.Bdis.Principal[size_t(g)]);
        // The three-argument arg fills all the markers in a single pass, so a percent sign brought
        // in by an inserted text is not mistaken for a marker.
        formulaBdi << QStringLiteral("\"%1%2 \"&%3")
                          .arg(g == 0 ? QString() : QStringLiteral(" · "), regimes.at(g).Texto,
                               textoPercentual(g, false));
    }
    linhas.push_back(
        LinhaContexto(colunas, QStringLiteral("BDI"),
                      C::DeFormulaTexto(QLatin1Char('=') + formulaBdi.join(QLatin1Char('&')),
                                        partesBdi.join(QStringLiteral(" · ")))));
    // Title, four context rows and this blank one are six rows, so the header falls on index 6.
    // LINHA_CABECALHO_PLANILHA must match it, because the fixed rows and the print layout rely on
    // that constant.
    linhas.push_back(Linha(colunas, EEstiloLinha::Normal, {}));

    std::vector<TCelula> cabecalho;
    for (const TColunaPosta& coluna : colunas.Todas())
        cabecalho.push_back(C::DeTexto(coluna.Titulo));
    linhas.push_back(Linha(colunas, EEstiloLinha::Cabecalho, std::move(cabecalho)));

    // Counted from 0, as the row builders expect; the ranges of the summary add 1 to reach
    // spreadsheet rows.
    const int primeira = int(linhas.size());
    const auto& itens = orcamento.Linhas;
    for (size_t i = 0; i < itens.size(); ++i) {
        // Since one row is written for each budget line without gaps, a step can find its items
        // simply by counting down from its own row.
        const int r = int(linhas.size());
        linhas.push_back(itens[i].EhEtapa() ? LinhaEtapa(colunas, orcamento, totais, i, r)
                                            : LinhaItem(colunas, orcamento, totais, i, r));
    }
    const int ultima = int(linhas.size()) - 1;
    // Without lines, ultima is primeira - 1 and the ranges would be reversed, so the summary uses
    // constants where it would otherwise scan them.
    const bool temLinhas = ultima >= primeira;
    linhas.push_back(Linha(colunas, EEstiloLinha::Normal, {}));
    const TComparacaoRegimes comparacao = CompararRegimes(totais);
    // Linhas do Excel (contadas de 1): o cabeçalho do resumo vem agora, o custo direto depois.
    const int linhaDireto = int(linhas.size()) + 2;
    // Direct cost, unpriced items, BDI and total are consecutive, hence the 3. With two budget
    // lines there are 10 rows so far: the summary header is row 11, the direct cost row 12 and the
    // total row 15. A row inserted among these four must change this number.
    const int linhaTotal = linhaDireto + 3;
    std::array<TCelula, QUANTIDADE_REGIMES> titulos, direto, semPreco, bdi, total, diferenca,
        percentual, marca, rotulosBdi;
    QStringList totaisCompletos; // células do total com BDI dos regimes comparáveis
    // Only regimes for which the comparison produced a difference enter the minimum; an incomplete
    // one would look cheaper just because it lacks prices.
    for (int g = 0; g < QUANTIDADE_REGIMES; ++g)
        if (comparacao[size_t(g)].Diferenca)
            totaisCompletos << LetraColuna(colunas.De(COL_ORC_TOTAL, g)) +
                                   QString::number(linhaTotal);
    // With no comparable regime this is an empty MIN(), but it is used only where Diferenca
    // exists, and in that case the list has at least one cell.
    const QString menor = QStringLiteral("MIN(%1)").arg(totaisCompletos.join(QLatin1Char(',')));
    const QString tipos = QStringLiteral("$%1$%2:$%1$%3")
                              .arg(LetraColuna(colunas.De(COL_ORC_TIPO)))
                              .arg(primeira + 1)
                              .arg(ultima + 1);
    const QString faixaFornecimento = QStringLiteral("$%1$%2:$%1$%3")
                                          .arg(LetraColuna(colunas.De(COL_ORC_FORNECIMENTO)))
                                          .arg(primeira + 1)
                                          .arg(ultima + 1);
    // Step rows leave the supply cell empty and so do not count. The constant FALSE keeps the
    // expressions that embed this condition valid when there are no rows to scan.
    const QString haFornecimento =
        temLinhas
            ? QStringLiteral("COUNTIF(%1,\"%2\")>0").arg(faixaFornecimento, MARCA_FORNECIMENTO)
            : QStringLiteral("FALSE");
    for (int g = 0; g < QUANTIDADE_REGIMES; ++g) {
        const TComparacaoRegime& c = comparacao[size_t(g)];
        const QString col = LetraColuna(colunas.De(COL_ORC_TOTAL, g));
        // Covers the direct totals with the step subtotals among them, so sums over it need the
        // type filter. Rows are absolute and the column is relative.
        const QString faixa =
            QStringLiteral("%1$%2:%1$%3").arg(col).arg(primeira + 1).arg(ultima + 1);
        const QString faixaBdi = QStringLiteral("%1$%2:%1$%3")
                                     .arg(LetraColuna(colunas.De(COL_ORC_TOTAL_BDI, g)))
                                     .arg(primeira + 1)
                                     .arg(ultima + 1);
        titulos[size_t(g)] = C::DeTexto(regimes.at(g).Texto);
        // Nenhum item com preço no regime: os totais dizem "sem preço", nunca 0.
        const QString semNenhum = QStringLiteral("COUNTIF(%1,\"%2\")=COUNTIF(%3,\"<>%4\")")
                                      .arg(faixa, SEM_PRECO, tipos, TIPO_ETAPA_PLANILHA);
        // Here colunas is the range to add up and hides the sheet layout of the same name. The sum
        // is taken from the rows whose type is not a step. With five items and two steps, five
        // "sem preço" cells equal the five non-step rows, and the result is that text instead of a
        // sum.
        const auto soma = [&](const QString& colunas, TCentavos valor) {
            const QString formula =
                QStringLiteral("=IF(%1,\"%2\",SUMIF(%3,\"<>%4\",%5))")
                    .arg(semNenhum, SEM_PRECO, tipos, TIPO_ETAPA_PLANILHA, colunas);
            if (!temLinhas)
                return C::DeNumero(0, EFormatoCelula::Dinheiro);
            // The carried value has to be of the same kind as the formula's result: text when the
            // regime has no price at all, money otherwise.
            return c.SemNenhumPreco
                       ? C::DeFormulaTexto(formula, SEM_PRECO)
                       : C::DeFormula(formula, CentavosEmReais(valor), EFormatoCelula::Dinheiro);
        };
        direto[size_t(g)] = soma(faixa, c.Direto);
        semPreco[size_t(g)] =
            temLinhas ? C::DeFormula(QStringLiteral("=COUNTIF(%1,\"%2\")").arg(faixa, SEM_PRECO),
                                     c.SemPreco, EFormatoCelula::Inteiro)
                      : C::DeNumero(0, EFormatoCelula::Inteiro);
        // O valor do BDI é o que as linhas somaram com ele: total com BDI menos o custo direto.
        const QString formulaBdi = QStringLiteral("=IF(ISNUMBER(%1%2),%1%2-%1%3,\"%4\")")
                                       .arg(col)
                                       .arg(linhaTotal)
                                       .arg(linhaDireto)
                                       .arg(SEM_PRECO);
        // ISNUMBER guards the subtraction: in a regime without prices the total is text, and
        // subtracting it would give an error instead of "sem preço".
        bdi[size_t(g)] = c.SemNenhumPreco ? C::DeFormulaTexto(formulaBdi, SEM_PRECO)
                                          : C::DeFormula(formulaBdi, CentavosEmReais(c.Bdi),
                                                         EFormatoCelula::Dinheiro);
        // Sums the column with BDI, but LinhaResumo places the result under COL_ORC_TOTAL, which
        // is why the formulas build the total's address from col.
        total[size_t(g)] = soma(faixaBdi, c.ComBdi);
        // Gives "BDI (25,00%)", or "BDI (25,00%; fornecimento 15,00%)" as soon as one line is
        // marked as supply.
        rotulosBdi[size_t(g)] = C::DeFormulaTexto(
            QStringLiteral("=\"BDI (\"&%1&IF(%2,\"; fornecimento \"&%3,\"\")&\")\"")
                .arg(textoPercentual(g, false), haFornecimento, textoPercentual(g, true)),
            TextoRotuloBdi(c));
        const QString celulaTotal = col + QString::number(linhaTotal);
        if (c.Diferenca) {
            // The cheapest regime is itself part of the minimum and so shows 0, not an empty cell.
            diferenca[size_t(g)] =
                C::DeFormula(QStringLiteral("=%1-%2").arg(celulaTotal, menor),
                             CentavosEmReais(*c.Diferenca), EFormatoCelula::Dinheiro);
            // A total of 110,000 against a minimum of 100,000 gives 0.1000, shown as 10%. When the
            // program has no percentage, a dash is written and no division is left in the sheet.
            percentual[size_t(g)] =
                c.DiferencaPercentual
                    ? C::DeFormula(QStringLiteral("=ROUND(%1/%2-1,4)").arg(celulaTotal, menor),
                                   DecimalEmDouble(*c.DiferencaPercentual, 4),
                                   EFormatoCelula::Percentual)
                    : C::DeTexto(QStringLiteral("—"));
        } else {
            // Missing prices are the more useful reason and come first; the general text is for a
            // regime that has none missing but still has nothing to be compared with.
            const QString motivo =
                c.SemPreco > 0 ? TextoFaltaRegime(c) : QStringLiteral("sem comparação");
            diferenca[size_t(g)] = C::DeTexto(motivo);
            percentual[size_t(g)] = C::DeTexto(QStringLiteral("—"));
        }
        // Plain text decided by the program at export, empty for the regimes that are not the
        // cheapest.
        marca[size_t(g)] = C::DeTexto(c.MaisBarato ? QStringLiteral("mais barato") : QString());
    }
    linhas.push_back(
        LinhaResumo(colunas, EEstiloLinha::Cabecalho, QStringLiteral("Resumo"), titulos));
    linhas.push_back(
        LinhaResumo(colunas, EEstiloLinha::Normal, QStringLiteral("Custo direto"), direto));
    linhas.push_back(
        LinhaResumo(colunas, EEstiloLinha::Normal, QStringLiteral("Itens sem preço"), semPreco));
    // O rótulo da linha do BDI: o percentual quando é um só para todos, e ao lado de cada
    // valor o BDI do regime; os dois por fórmula, lidos da folha "BDI".
    TLinhaTabela linhaValorBdi = LinhaResumo(colunas, EEstiloLinha::Normal, QString(), bdi);
    // Mirrors the condition of the formula below, so the carried text equals what the spreadsheet
    // computes. Both compare exactly the regimes 0, 1 and 2; a change in the number of regimes has
    // to extend the two together.
    const bool unico = !totais.TemFornecimento &&
                       totais.Bdis.Principal[0] == totais.Bdis.Principal[1] &&
                       totais.Bdis.Principal[1] == totais.Bdis.Principal[2];
    // Replaces the empty label that LinhaResumo was given. A single percentage is shown only when
    // the three regimes agree and no line uses the reduced BDI; otherwise the label sends the
    // reader to the cells beside the values.
    linhaValorBdi.Celulas[size_t(colunas.De(COL_ORC_DESCRICAO))] = C::DeFormulaTexto(
        QStringLiteral("=IF(AND(NOT(%1),%2=%3,%3=%4),\"BDI (\"&%5&\")\",\"BDI (o de cada "
                       "regime, ao lado)\")")
            .arg(haFornecimento, CelulaBdiRegime(0, false), CelulaBdiRegime(1, false),
                 CelulaBdiRegime(2, false), textoPercentual(0, false)),
        unico ? QStringLiteral("BDI (%1)").arg(TextoPercentual(totais.Bdis.Principal[0]))
              : QStringLiteral("BDI (o de cada regime, ao lado)"));
    // LinhaResumo leaves the price columns empty, so the label of each regime can sit there
    // without overwriting its amount.
    for (int g = 0; g < QUANTIDADE_REGIMES; ++g)
        linhaValorBdi.Celulas[size_t(colunas.De(COL_ORC_PRECO, g))] = rotulosBdi[size_t(g)];
    // Must stay third after the summary header and right before the total, the positions assumed
    // by linhaDireto and linhaTotal.
    linhas.push_back(std::move(linhaValorBdi));
    linhas.push_back(
        LinhaResumo(colunas, EEstiloLinha::Total, QStringLiteral("Total com BDI"), total));
    linhas.push_back(LinhaResumo(colunas, EEstiloLinha::Normal,
                                 QStringLiteral("Diferença para o mais barato"), diferenca));
    linhas.push_back(LinhaResumo(colunas, EEstiloLinha::Normal,
                                 QStringLiteral("Diferença para o mais barato (%)"), percentual));
    linhas.push_back(
        LinhaResumo(colunas, EEstiloLinha::Normal, QStringLiteral("Regime mais barato"), marca));
    // Sem dois regimes completos, o porquê (o mesmo texto do rodapé da janela).
    const QString incompleta = TextoComparacaoIncompleta(comparacao);
    // The reason goes in the description column with no values beside it. Coming after the total,
    // it moves no row that a formula cites.
    if (!incompleta.isEmpty())
        linhas.push_back(LinhaResumo(colunas, EEstiloLinha::Normal, incompleta, {}));
    // Só a descrição quebra; as outras colunas têm a largura do que mostram.
    std::vector<double> maximas(size_t(colunas.Quantas()), 0);
    // The calculation memory and the note are columns only in some layouts; a negative position
    // means the column is absent and must not be used as an index.
    for (const EColunaOrcamento c : {COL_ORC_DESCRICAO, COL_ORC_MEMORIA, COL_ORC_OBSERVACAO})
        if (colunas.De(c) >= 0)
            maximas[size_t(colunas.De(c))] = LARGURA_DESCRICAO_PLANILHA;
    // Comes last, when the table already has its final rows.
    DiagramarParaImpressao(tabela, maximas, LINHA_CABECALHO_PLANILHA,
                           QStringLiteral("Orçamento: ") + titulo);
    return tabela;
}

} // namespace velquin
