/*
 * Builds the spreadsheet sheet that shows how the BDI is composed, with live formulas beside
 * values already computed by the program. TabelaBdi pushes the rows in a fixed order, while the
 * formulas, and the references given out by CelulaBdiRegime, find their cells through the row
 * constants below. Those constants and the order of the pushes must therefore change together. The
 * components feed the two tax rows, these feed the BDI of each regime, and the last row compares
 * one of those with the reference interval.
 */
#include "orcamento/exportacao_bdi.h"

#include "domain/codigos.h"
#include "orcamento/totais_orcamento.h"

namespace velquin {

namespace {

using C = TCelula;

// Row constants count from zero in the order TabelaBdi pushes: title, formula text, header and
// mode take rows 0 to 3, so the components start at 4. Each later block is derived from the one
// before, and the extra +1 in the +2 and in the interval header stands for a blank row.
constexpr int COLUNAS_BDI = 3;       // rótulo, BDI, BDI reduzido
constexpr int LINHA_COMPONENTES = 4; // uma linha por componente, na ordem de EComponenteBdi
constexpr int LINHA_TRIBUTOS_SEM_CPRB = LINHA_COMPONENTES + COMPONENTES_BDI;
constexpr int LINHA_TRIBUTOS_COM_CPRB = LINHA_TRIBUTOS_SEM_CPRB + 1;
constexpr int LINHA_CABECALHO_REGIMES = LINHA_TRIBUTOS_COM_CPRB + 2;
constexpr int LINHA_REGIMES = LINHA_CABECALHO_REGIMES + 1;
constexpr int LINHA_CABECALHO_FAIXA = LINHA_REGIMES + QUANTIDADE_REGIMES + 1;
constexpr int LINHA_FAIXA = LINHA_CABECALHO_FAIXA + 1; // nome, 1.º quartil, médio, 3.º quartil

// Pads short rows with empty cells up to the three columns, which is how an empty list becomes a
// blank row. A fourth cell would be cut off.
TLinhaTabela Linha(EEstiloLinha estilo, std::vector<TCelula> celulas) {
    celulas.resize(COLUNAS_BDI);
    return {estilo, std::move(celulas)};
}

// The integer holds hundredths of a percent, so 2500 becomes 0.25 and the percentage format shows
// it as 25%.
C Percentual(int centesimos) {
    return C::DeNumero(DecimalEmDouble(centesimos, 4), EFormatoCelula::Percentual);
}

QString Celula(int linha, int coluna) {
    return ReferenciaCelula(linha, coluna);
}

// The formula of the situation row and its precomputed result both take their wording from here,
// so the text stays the same when the spreadsheet recalculates. Dentro leaves the switch and uses
// the final return.
QString TextoPosicao(EPosicaoFaixa posicao) {
    switch (posicao) {
    case EPosicaoFaixa::Abaixo:
        return QStringLiteral("abaixo do 1.º quartil");
    case EPosicaoFaixa::Acima:
        return QStringLiteral("acima do 3.º quartil");
    case EPosicaoFaixa::Dentro:
        break;
    }
    return QStringLiteral("dentro do intervalo");
}

} // namespace

// "regime" is the position in Regimes(), the same order in which TabelaBdi writes the rows. It is
// not range-checked: an index past the last regime would point at the blank row or the interval
// block.
QString CelulaBdiRegime(int regime, bool reduzido) {
    return NOME_FOLHA_BDI + QLatin1Char('!') +
           ReferenciaCelula(LINHA_REGIMES + regime, reduzido ? 2 : 1, true);
}

// The expression comes without a leading "=", so it can be joined into a larger formula. A cell
// holding 0.25 gives 25.00 and then "25,00%".
QString FormulaTextoPercentual(const QString& celula) {
    // FIXED escreve com o separador decimal do idioma da planilha: trocado o ponto pela
    // vírgula, o texto é "25,00%" em qualquer um deles (sem separador de milhar).
    return QStringLiteral("SUBSTITUTE(FIXED(%1*100,2,TRUE),\".\",\",\")&\"%\"").arg(celula);
}

TTabelaExportacao TabelaBdi(const TBdiOrcamento& bdi) {
    // Both arrays follow the sheet's column order, main BDI and then supply, which is why the
    // loops below read index "coluna - 1" for columns 1 and 2.
    const TDefinicaoBdi* definicoes[2] = {&bdi.Principal, &bdi.Fornecimento};
    const TBdisOrcamento bdis = BdisDoOrcamento(bdi);
    const TBdisRegimes* valores[2] = {&bdis.Principal, &bdis.Fornecimento};
    TTabelaExportacao tabela;
    tabela.NomeFolha = NOME_FOLHA_BDI;
    tabela.Larguras = {44, 16, 28};
    auto& linhas = tabela.Linhas;
    linhas.push_back(
        Linha(EEstiloLinha::Titulo, {C::DeTexto(QStringLiteral("Composição do BDI"))}));
    linhas.push_back(Linha(EEstiloLinha::Normal,
                           {C::DeTexto(QStringLiteral("BDI = ((1 + AC + S + R + G) × (1 + DF) × "
                                                      "(1 + L)) / (1 − I) − 1"))}));
    linhas.push_back(
        Linha(EEstiloLinha::Cabecalho,
              {C::DeTexto(QStringLiteral("Componente")), C::DeTexto(QStringLiteral("BDI")),
               C::DeTexto(QStringLiteral("BDI reduzido (fornecimento)"))}));
    std::vector<TCelula> modo = {C::DeTexto(QStringLiteral("Modo"))};
    for (const TDefinicaoBdi* d : definicoes)
        modo.push_back(
            C::DeTexto(d->Composto ? QStringLiteral("composto") : QStringLiteral("informado")));
    linhas.push_back(Linha(EEstiloLinha::Normal, std::move(modo)));
    for (int i = 0; i < COMPONENTES_BDI; ++i) {
        std::vector<TCelula> celulas = {C::DeTexto(RotuloComponenteBdi(i))};
        for (const TDefinicaoBdi* d : definicoes)
            celulas.push_back(Percentual(d->Componentes[size_t(i)]));
        linhas.push_back(Linha(EEstiloLinha::Normal, std::move(celulas)));
    }
    // The SUM covers the whole range of rows from PIS to ISS, so it depends on EComponenteBdi
    // keeping the taxes together. A component placed between them would be added to the tax total
    // as well.
    const int pis = LINHA_COMPONENTES + BDI_PIS;
    const int iss = LINHA_COMPONENTES + BDI_ISS;
    for (const bool comCprb : {false, true}) {
        std::vector<TCelula> celulas = {
            C::DeTexto(comCprb ? QStringLiteral("I no regime desonerado (com a CPRB)")
                               : QStringLiteral("I nos regimes sem CPRB (PIS + COFINS + ISS)"))};
        for (int coluna = 1; coluna <= 2; ++coluna) {
            const TDefinicaoBdi& d = *definicoes[coluna - 1];
            const QString formula =
                comCprb
                    ? QStringLiteral("=%1+%2").arg(Celula(LINHA_TRIBUTOS_SEM_CPRB, coluna),
                                                   Celula(LINHA_COMPONENTES + BDI_CPRB, coluna))
                    : QStringLiteral("=SUM(%1:%2)").arg(Celula(pis, coluna), Celula(iss, coluna));
            // Each formula carries its result computed in C++, so the value is there before any
            // recalculation. Index 1 picks a regime without the CPRB, the same one used for the
            // interval check at the end.
            celulas.push_back(C::DeFormula(
                formula,
                DecimalEmDouble(TributosDoRegime(d.Componentes, comCprb ? REGIME_COM_CPRB : 1), 4),
                EFormatoCelula::Percentual));
        }
        linhas.push_back(Linha(EEstiloLinha::Normal, std::move(celulas)));
    }
    linhas.push_back(Linha(EEstiloLinha::Normal, {}));
    linhas.push_back(
        Linha(EEstiloLinha::Cabecalho,
              {C::DeTexto(QStringLiteral("BDI de cada regime")), C::DeTexto(QStringLiteral("BDI")),
               C::DeTexto(QStringLiteral("BDI reduzido (fornecimento)"))}));
    for (int r = 0; r < QUANTIDADE_REGIMES; ++r) {
        std::vector<TCelula> celulas = {C::DeTexto(Regimes().at(r).Texto)};
        for (int coluna = 1; coluna <= 2; ++coluna) {
            const TDefinicaoBdi& d = *definicoes[coluna - 1];
            const int valor = (*valores[coluna - 1])[size_t(r)];
            // An informed BDI is written as a plain number: the component rows are still listed,
            // but they don't produce it, and a formula over them could show another value.
            if (!d.Composto) {
                celulas.push_back(Percentual(valor));
                continue;
            }
            const auto comp = [&](EComponenteBdi c) {
                return Celula(LINHA_COMPONENTES + c, coluna);
            };
            const QString tributos = Celula(
                r == REGIME_COM_CPRB ? LINHA_TRIBUTOS_COM_CPRB : LINHA_TRIBUTOS_SEM_CPRB, coluna);
            // With AC, S, R and G adding up to 6%, DF 1%, L 7% and taxes of 5%, this is 1.06 ×
            // 1.01 × 1.07 / 0.95 − 1 = 0.20583, rounded to 0.2058. Four decimals match the
            // hundredths of a percent in "valor"; without ROUND the cell would keep digits that
            // the integer doesn't have.
            celulas.push_back(
                C::DeFormula(QStringLiteral("=ROUND((1+%1+%2+%3+%4)*(1+%5)*(1+%6)/(1-%7)-1,4)")
                                 .arg(comp(BDI_AC), comp(BDI_S), comp(BDI_R), comp(BDI_G),
                                      comp(BDI_DF), comp(BDI_L), tributos),
                             DecimalEmDouble(valor, 4), EFormatoCelula::Percentual));
        }
        linhas.push_back(Linha(EEstiloLinha::Normal, std::move(celulas)));
    }
    linhas.push_back(Linha(EEstiloLinha::Normal, {}));
    linhas.push_back(Linha(EEstiloLinha::Cabecalho,
                           {C::DeTexto(QStringLiteral("Intervalo de referência (sem a CPRB)")),
                            C::DeTexto(QStringLiteral("BDI")),
                            C::DeTexto(QStringLiteral("BDI reduzido (fornecimento)"))}));
    const QString rotulos[] = {QStringLiteral("Nome"), QStringLiteral("1.º quartil"),
                               QStringLiteral("Médio"), QStringLiteral("3.º quartil")};
    for (int i = 0; i < 4; ++i) {
        std::vector<TCelula> celulas = {C::DeTexto(rotulos[i])};
        for (const TDefinicaoBdi* d : definicoes) {
            const TFaixaBdi& f = d->Faixa;
            celulas.push_back(i == 0   ? C::DeTexto(f.Nome)
                              : i == 1 ? Percentual(f.PrimeiroQuartil)
                              : i == 2 ? Percentual(f.Medio)
                                       : Percentual(f.TerceiroQuartil));
        }
        linhas.push_back(Linha(EEstiloLinha::Normal, std::move(celulas)));
    }
    // O intervalo vale para o BDI sem a CPRB: confere o do regime não desonerado.
    std::vector<TCelula> situacao = {C::DeTexto(QStringLiteral("BDI não desonerado no intervalo"))};
    for (int coluna = 1; coluna <= 2; ++coluna) {
        const QString bdiCelula = Celula(LINHA_REGIMES + 1, coluna);
        // Both comparisons are strict, so a BDI equal to either quartile counts as inside. The
        // interval block starts with the name row, hence +1 for the first quartile and +3 for the
        // third; %1 is used twice, so the BDI cell is passed only once.
        situacao.push_back(C::DeFormulaTexto(
            QStringLiteral("=IF(%1<%2,\"%4\",IF(%1>%3,\"%5\",\"%6\"))")
                .arg(bdiCelula, Celula(LINHA_FAIXA + 1, coluna), Celula(LINHA_FAIXA + 3, coluna),
                     TextoPosicao(EPosicaoFaixa::Abaixo), TextoPosicao(EPosicaoFaixa::Acima),
                     TextoPosicao(EPosicaoFaixa::Dentro)),
            TextoPosicao(
                PosicaoNaFaixa((*valores[coluna - 1])[1], definicoes[coluna - 1]->Faixa))));
    }
    linhas.push_back(Linha(EEstiloLinha::Normal, std::move(situacao)));
    return tabela;
}

} // namespace velquin
