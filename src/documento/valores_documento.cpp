/*
 * Computes the per-line values and the closing totals for one regime, reading them from totals
 * already calculated; a regime out of range yields empty or zero results instead of an
 * out-of-bounds access.
 */
#include "documento/valores_documento.h"

namespace velquin {

TValoresLinhaDocumento ValoresComBdiDaLinha(const TLinhaOrcamento& linha,
                                            const TTotaisOrcamento& totais, int regime) {
    if (linha.EhEtapa() || regime < 0 || regime >= QUANTIDADE_REGIMES)
        return {};
    return {PrecoComBdiDaLinha(linha, totais.Bdis, regime),
            TotalComBdiDaLinha(linha, totais.Bdis, regime)};
}

TFechoDocumento CalcularFechoDocumento(const TTotaisOrcamento& totais, int regime) {
    TFechoDocumento fecho;
    // Sized before the regime check, so callers can index by stage even when the regime is
    // invalid.
    fecho.Subtotais.assign(totais.Subtotais.size(), 0);
    if (regime < 0 || regime >= QUANTIDADE_REGIMES)
        return fecho;
    const TTotalRegime& total = totais.Regimes[size_t(regime)];
    fecho.Direto = total.Direto;
    fecho.SemPreco = total.SemPreco;
    fecho.TotalGeral = total.ComBdi;
    // Taken by difference so the parts add up exactly: 12500 - 10000 gives 2500 cents.
    fecho.Bdi = fecho.TotalGeral - fecho.Direto;
    fecho.RotuloBdi = TextoRotuloBdi(CompararRegimes(totais)[size_t(regime)]);
    for (size_t e = 0; e < totais.Subtotais.size(); ++e)
        fecho.Subtotais[e] = totais.Subtotais[e][size_t(regime)].ComBdi;
    return fecho;
}

} // namespace velquin
