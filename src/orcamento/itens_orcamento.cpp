#include "orcamento/itens_orcamento.h"

#include "domain/codigos.h"
#include "domain/leitores_json.h"

#include <set>

namespace velquin {

std::optional<TLinhaOrcamento> LinhaDeItemGrade(const QString& tipo, const Json& objeto) {
    const QString tipoItem = TipoItemDeTexto(tipo);
    const QString codigo = NormalizarCodigo(LerTexto(objeto, "codigo"));
    if (tipoItem.isEmpty() || codigo.isEmpty())
        return std::nullopt;
    TLinhaOrcamento linha;
    linha.TipoItem = tipoItem;
    linha.Codigo = codigo;
    // Insumos trazem "nome"; composições, "descricao" (nas pesquisas e nos favoritos).
    linha.Descricao = LerTexto(objeto, "nome");
    if (linha.Descricao.isEmpty())
        linha.Descricao = LerTexto(objeto, "descricao");
    linha.Unidade = LerTexto(objeto, "unidade");
    return linha;
}

std::vector<TItemCatalogo> ItensDistintos(const std::vector<TLinhaOrcamento>& linhas) {
    std::vector<TItemCatalogo> itens;
    std::set<TItemCatalogo> vistos;
    for (const TLinhaOrcamento& linha : linhas) {
        // Os itens próprios não estão no catálogo: o preço deles é o do escritório (ou, numa
        // composição própria, o dos seus itens).
        if (linha.TipoItem != TIPO_INSUMO && linha.TipoItem != TIPO_COMPOSICAO)
            continue;
        TItemCatalogo item{linha.TipoItem, linha.Codigo};
        if (vistos.insert(item).second)
            itens.push_back(std::move(item));
    }
    return itens;
}

} // namespace velquin
