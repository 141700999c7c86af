/*
 * Builds one sheet of the ABC curve as a table of rows and cells, where the share, accumulated,
 * class and total cells carry a spreadsheet formula together with the value the program already
 * worked out. TabelaCurvaAbc appends rows strictly from top to bottom: context and limits, header,
 * items, total, then the items left out. The formulas cite rows by number, so the order and count
 * of the rows above the items must agree with the row constants of the header file. The helpers
 * before it only turn values into cells and keep no state.
 */
#include "orcamento/exportacao_curva_abc.h"

#include "domain/codigos.h"
#include "domain/referencias.h"
#include "exportacao/medidas_planilha.h"
#include "orcamento/colunas_curva_abc.h"
#include "orcamento/exportacao_orcamento.h"

namespace velquin {

namespace {

using C = TCelula;

// O valor ocupa o resto da largura da tabela, mesclado: a regra e a cobertura, textos
// longos, quebram dentro da página em vez de transbordar para fora da área impressa.
TLinhaTabela LinhaContexto(const QString& rotulo, TCelula valor) {
    // One column goes to the label, so the value spans the remaining COLUNAS_ABC - 1.
    valor.Colunas = COLUNAS_ABC - 1;
    return {EEstiloLinha::Normal, {C::DeTexto(rotulo), std::move(valor)}};
}

double Fracao(int64_t centesimos) {
    return DecimalEmDouble(centesimos, 4); // 2550 centésimos de ponto → 0,2550
}

// Gives the plain cells of an item, those before COL_ABC_PARTICIPACAO. Amounts are written as
// numbers because SUM skips text; a column without a case of its own falls back to its display
// text.
TCelula Numero(const TLinhaAbc& linha, int coluna) {
    const TItemAbc& item = linha.Item;
    switch (coluna) {
    case COL_ABC_POSICAO:
        return C::DeNumero(linha.Posicao, EFormatoCelula::Inteiro);
    case COL_ABC_QUANTIDADE:
        return C::DeNumero(DecimalEmDouble(item.Quantidade, CASAS_QUANTIDADE),
                           EFormatoCelula::Quantidade);
    case COL_ABC_PRECO:
        return C::DeNumero(PrecoEmDouble(item.PrecoUnitario), EFormatoCelula::Dinheiro);
    case COL_ABC_TOTAL:
        return C::DeNumero(CentavosEmReais(item.Total), EFormatoCelula::Dinheiro);
    default:
        return C::DeTexto(TextoCelulaAbc(linha, coluna));
    }
}

// A lista do que ficou fora da análise, com o seu próprio cabeçalho.
void AcrescentarFora(std::vector<TLinhaTabela>& linhas, const std::vector<TItemForaAbc>& fora) {
    std::vector<TCelula> titulosFora;
    for (const QString& t : TitulosForaAbc())
        titulosFora.push_back(C::DeTexto(t));
    linhas.push_back({EEstiloLinha::Cabecalho, std::move(titulosFora)});
    for (const TItemForaAbc& item : fora) {
        // Cells are placed only by position, so these five must follow the order of
        // TitulosForaAbc.
        std::vector<TCelula> celulas = {C::DeTexto(TextoCelulaForaAbc(item, 0)),
                                        C::DeTexto(item.Codigo), C::DeTexto(item.Descricao)};
        // An item without a quantity gets an empty cell, which stays distinct from a quantity of
        // zero.
        celulas.push_back(item.Quantidade
                              ? C::DeNumero(DecimalEmDouble(*item.Quantidade, CASAS_QUANTIDADE),
                                            EFormatoCelula::Quantidade)
                              : C());
        celulas.push_back(C::DeTexto(item.Motivo));
        linhas.push_back({EEstiloLinha::Normal, std::move(celulas)});
    }
}

} // namespace

TTabelaExportacao TabelaCurvaAbc(const TCurvaAbc& curva, const TLimitesAbc& limites,
                                 const TContextoOrcamento& contexto, const QString& titulo,
                                 const QString& nomeFolha) {
    TTabelaExportacao tabela;
    tabela.NomeFolha = nomeFolha;
    // The header sits at index 9 counted from 0, so the fixed part is 10 rows with the header
    // included.
    tabela.LinhasFixas = LINHA_CABECALHO_CURVA + 1;
    auto& linhas = tabela.Linhas;
    // The lookup may give null for an unknown code; the raw code is then shown in place of the
    // regime's text.
    const TRegime* regime = RegimePorCodigo(contexto.Regime);
    linhas.push_back({EEstiloLinha::Titulo, {C::DeTexto(titulo)}});
    linhas.push_back(
        LinhaContexto(QStringLiteral("Estado"), C::DeTexto(TextoEstado(contexto.Estado))));
    linhas.push_back(LinhaContexto(QStringLiteral("Referência"),
                                   C::DeTexto(FormatarReferencia(contexto.Referencia))));
    linhas.push_back(LinhaContexto(QStringLiteral("Regime"),
                                   C::DeTexto(regime ? regime->Texto : contexto.Regime)));
    // A limit of 80 becomes 0.80, the same scale as the accumulated fractions it is compared with.
    // This row and the next must land on indexes 4 and 5, where the class formulas look for them.
    linhas.push_back(LinhaContexto(QStringLiteral("Limite da classe A"),
                                   C::DeNumero(limites.A / 100.0, EFormatoCelula::Percentual)));
    linhas.push_back(LinhaContexto(QStringLiteral("Limite da classe B"),
                                   C::DeNumero(limites.B / 100.0, EFormatoCelula::Percentual)));
    linhas.push_back(LinhaContexto(QStringLiteral("Regra"), C::DeTexto(TextoRegraAbc(limites))));
    // Na curva dos insumos, a diferença das composições vai junto da cobertura que ela explica
    // (a mesma frase da janela), sem mudar as linhas da planilha.
    const QString diferenca = TextoDiferencaComposicoesAbc(curva);
    linhas.push_back(LinhaContexto(
        QStringLiteral("Cobertura"),
        C::DeTexto(TextoCoberturaAbc(curva.Cobertura) +
                   (diferenca.isEmpty() ? QString() : QLatin1Char(' ') + diferenca))));
    // This blank row is index 8 and puts the header on LINHA_CABECALHO_CURVA; a context row added
    // above would shift both.
    linhas.push_back({EEstiloLinha::Normal, {}});

    std::vector<TCelula> cabecalho;
    for (const QString& t : TitulosColunasAbc())
        cabecalho.push_back(C::DeTexto(t));
    linhas.push_back({EEstiloLinha::Cabecalho, std::move(cabecalho)});

    // Linhas do Excel (de 1): a primeira do item e a do total geral, que vem depois delas.
    const int primeira = int(linhas.size()) + 1;
    // With 10 rows written the first item is row 11, and three items put the total on row 14. It
    // is computed ahead because the item formulas divide by a cell that does not exist yet.
    const int linhaTotal = primeira + int(curva.Linhas.size());
    const QString colTotal = LetraColuna(COL_ABC_TOTAL);
    const QString colAcumulado = LetraColuna(COL_ABC_ACUMULADO);
    const QString limiteA = ReferenciaCelula(LINHA_LIMITE_A_PLANILHA, 1, true);
    const QString limiteB = ReferenciaCelula(LINHA_LIMITE_B_PLANILHA, 1, true);
    for (const TLinhaAbc& linha : curva.Linhas) {
        const int r = int(linhas.size()) + 1;
        std::vector<TCelula> celulas;
        // Stops before the share, so the three cells pushed next must stay in the order share,
        // accumulated, class.
        for (int c = 0; c < COL_ABC_PARTICIPACAO; ++c)
            celulas.push_back(Numero(linha, c));
        // The first item has no accumulated value above it, only the header text, so a literal 0
        // takes its place.
        const QString anterior =
            r == primeira ? QStringLiteral("0") : colAcumulado + QString::number(r - 1);
        const QString acumulado = colAcumulado + QString::number(r);
        celulas.push_back(C::DeFormula(QStringLiteral("=%1-%2").arg(acumulado, anterior),
                                       Fracao(linha.Participacao), EFormatoCelula::Percentual));
        // Totals of 600, 300 and 100 accumulate to 0.6, 0.9 and 1.0, and the shares come out as
        // 0.6, 0.3 and 0.1. Rounding the accumulated value and subtracting keeps the shares adding
        // up to the last accumulated value.
        celulas.push_back(C::DeFormula(QStringLiteral("=ROUND(SUM(%1$%2:%1%3)/%1$%4,4)")
                                           .arg(colTotal)
                                           .arg(primeira)
                                           .arg(r)
                                           .arg(linhaTotal),
                                       Fracao(linha.Acumulado), EFormatoCelula::Percentual));
        // With limits of 80% and 95%, those three items start from 0, 0.6 and 0.9 and become A, A
        // and B: the item that crosses a limit still belongs to the class it started in.
        celulas.push_back(C::DeFormulaTexto(QStringLiteral("=IF(%1<%2,\"A\",IF(%1<%3,\"B\",\"C\"))")
                                                .arg(anterior, limiteA, limiteB),
                                            TextoClasse(linha.Classe)));
        linhas.push_back({EEstiloLinha::Normal, std::move(celulas)});
    }

    std::vector<TCelula> total(COLUNAS_ABC);
    total[COL_ABC_DESCRICAO] = C::DeTexto(QStringLiteral("Total"));
    // Without items the range would run backwards and take in the total's own cell, so a plain 0
    // is written.
    total[COL_ABC_TOTAL] =
        curva.Linhas.empty()
            ? C::DeNumero(0, EFormatoCelula::Dinheiro)
            : C::DeFormula(
                  QStringLiteral("=SUM(%1%2:%1%3)").arg(colTotal).arg(primeira).arg(linhaTotal - 1),
                  CentavosEmReais(curva.Total), EFormatoCelula::Dinheiro);
    linhas.push_back({EEstiloLinha::Total, std::move(total)});

    linhas.push_back({EEstiloLinha::Normal, {}});
    linhas.push_back({EEstiloLinha::Destaque,
                      {C::DeTexto(QStringLiteral("Fora da análise (%1)").arg(curva.Fora.size()))}});
    if (curva.Fora.empty())
        linhas.push_back({EEstiloLinha::Normal, {C::DeTexto(QStringLiteral("Nenhum item."))}});
    else
        AcrescentarFora(linhas, curva.Fora);
    std::vector<double> maximas(COLUNAS_ABC, 0);
    maximas[COL_ABC_DESCRICAO] = LARGURA_DESCRICAO_PLANILHA;
    DiagramarParaImpressao(tabela, maximas, LINHA_CABECALHO_CURVA, titulo);
    return tabela;
}

} // namespace velquin
