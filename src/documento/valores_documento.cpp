#include "documento/valores_documento.h"

namespace velquin {

TValoresLinhaDocumento PrecoComBdiDaLinha(const TLinhaOrcamento& linha, int regime,
                                          const TContextoOrcamento& contexto) {
    if (linha.EhEtapa() || regime < 0 || regime >= QUANTIDADE_REGIMES)
        return {};
    const auto& preco = linha.Precos[size_t(regime)];
    if (!preco)
        return {};
    // Preço em décimos de milésimo × (10000 + BDI em centésimos de ponto) / 10000, e para
    // centavos mais / 100: uma divisão só, arredondada uma vez.
    const TCentavos comBdi =
        DividirArredondando(TCentavos(*preco) * (10000 + contexto.Bdi), TCentavos(1000000));
    return {comBdi, TotalLinha(linha.Quantidade, int64_t(comBdi * 100))};
}

TFechoDocumento CalcularFechoDocumento(const TOrcamento& orcamento, const TTotaisOrcamento& totais,
                                       int regime) {
    TFechoDocumento fecho;
    fecho.Subtotais.assign(totais.Subtotais.size(), 0);
    if (regime < 0 || regime >= QUANTIDADE_REGIMES)
        return fecho;
    fecho.Direto = totais.Regimes[size_t(regime)].Direto;
    fecho.SemPreco = totais.Regimes[size_t(regime)].SemPreco;
    for (size_t i = 0; i < orcamento.Linhas.size(); ++i) {
        const auto total =
            PrecoComBdiDaLinha(orcamento.Linhas[i], regime, orcamento.Contexto).Total;
        if (!total)
            continue;
        fecho.TotalGeral += *total;
        if (i < totais.Etapa.size() && totais.Etapa[i] >= 0)
            fecho.Subtotais[size_t(totais.Etapa[i])] += *total;
    }
    fecho.Bdi = fecho.TotalGeral - fecho.Direto;
    return fecho;
}

} // namespace velquin
