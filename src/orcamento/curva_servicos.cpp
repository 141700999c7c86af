/*
 * Groups the budget's lines by item type and code in one pass, skipping stage lines, then turns
 * the groups into curve rows, coverage figures and the list of what stayed out. Each group keeps
 * priced and unpriced quantities apart, so one item can be in the curve and in the left-out list
 * at once. OrdenarCurva receives the finished rows and the limits.
 */
#include "orcamento/curva_servicos.h"

#include "orcamento/itens_orcamento.h"
#include "orcamento/totais_orcamento.h"

#include <map>

namespace velquin {

namespace {

struct TAgregado {
    TItemAbc Item;
    bool ComPreco = false;
    int64_t QuantidadeSemPreco = 0;
    bool SemPreco = false;
};

} // namespace

TCurvaAbc CurvaServicos(const TOrcamento& orcamento, const TLimitesAbc& limites) {
    const int regime = IndiceRegime(orcamento.Contexto.Regime);
    std::map<TItemCatalogo, size_t> indice;
    std::vector<TAgregado> agregados; // na ordem da primeira aparição
    for (const TLinhaOrcamento& linha : orcamento.Linhas) {
        if (linha.EhEtapa())
            continue;
        // A new key stores the index its group is about to take; a known key keeps its old one.
        // The vector may therefore grow only when "novo" is true.
        const auto [it, novo] =
            indice.try_emplace({linha.TipoItem, linha.Codigo}, agregados.size());
        if (novo) {
            TAgregado a;
            a.Item.Tipo = linha.TipoItem;
            a.Item.Codigo = linha.Codigo;
            a.Item.Descricao = linha.Descricao;
            a.Item.Unidade = linha.Unidade;
            agregados.push_back(std::move(a));
        }
        TAgregado& a = agregados[it->second];
        if (const std::optional<TCentavos> total = TotalDaLinha(linha, regime)) {
            // The first priced line sets the unit price; later ones add only quantity and total.
            if (!a.ComPreco)
                a.Item.PrecoUnitario = *linha.Precos[size_t(regime)];
            a.ComPreco = true;
            a.Item.Quantidade += linha.Quantidade;
            a.Item.Total += *total;
        } else {
            a.SemPreco = true;
            a.QuantidadeSemPreco += linha.Quantidade;
        }
    }

    TCurvaAbc curva;
    std::vector<TItemAbc> itens;
    const QString semPreco = MotivoSemPreco(orcamento.Contexto);
    curva.Cobertura.Itens = int(agregados.size());
    for (TAgregado& a : agregados) {
        if (a.SemPreco)
            curva.Fora.push_back(
                {a.Item.Tipo, a.Item.Codigo, a.Item.Descricao, a.QuantidadeSemPreco, semPreco});
        if (!a.ComPreco)
            continue;
        curva.Cobertura.ValorOrcamento += a.Item.Total;
        // Only items with every line priced count as whole.
        if (!a.SemPreco) {
            ++curva.Cobertura.ItensInteiros;
            curva.Cobertura.ValorInteiro += a.Item.Total;
        }
        curva.Total += a.Item.Total;
        // The move empties the item, so it comes last.
        itens.push_back(std::move(a.Item));
    }
    curva.Linhas = OrdenarCurva(std::move(itens), limites);
    return curva;
}

} // namespace velquin
