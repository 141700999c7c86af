/*
 * Fetches the breakdown of each composition used in a budget and computes the cost of its items.
 * BuscarAnaliticas collects the distinct codes, calls the given query for each and has
 * LerComposicaoAnalitica turn the answer into a record. A failed query doesn't stop the others: it
 * leaves a record with only the message and the budget's own data.
 */
#include "orcamento/analiticas_orcamento.h"

#include "domain/codigos.h"
#include "domain/explosao_composicao.h"
#include "domain/leitores_json.h"
#include "orcamento/itens_orcamento.h"

#include <set>

namespace velquin {

namespace {

bool RespostaValida(const Json& r) {
    return r.is_object() && r.contains("itens") && r["itens"].is_array();
}

} // namespace

// An answer without a valid item list still gives a composition marked as obtained, only with no
// items.
TComposicaoAnalitica LerComposicaoAnalitica(const Json& resposta, const QString& regime) {
    TComposicaoAnalitica c;
    c.Codigo = NormalizarCodigo(LerTexto(resposta, "codigo"));
    c.Descricao = LerTexto(resposta, "nome");
    c.Unidade = LerTexto(resposta, "unidade");
    c.Obtida = true;
    if (!RespostaValida(resposta))
        return c;
    const std::string campo = CampoPrecoRegime(regime).toStdString();
    for (const Json& linha : resposta["itens"]) {
        TItemAnalitico item;
        item.Tipo = TipoItemDeTexto(LerTexto(linha, "tipo"));
        item.Codigo = NormalizarCodigo(LerTexto(linha, "codigo"));
        item.Descricao = LerTexto(linha, "nome");
        item.Unidade = LerTexto(linha, "unidade");
        // Fields are looked up only in objects. A line without a readable price is kept in the
        // list, with Preco and Total left at their defaults.
        if (linha.is_object()) {
            if (const auto q = linha.find("quantidade"); q != linha.end())
                LerDecimalJson(*q, CASAS_COEFICIENTE, COEFICIENTE_MAXIMO, item.Coeficiente);
            TPreco preco;
            if (const auto p = linha.find(campo); p != linha.end() && LerPrecoJson(*p, preco)) {
                // Coefficient 0.5 is 5×10⁹ and price 12.34 is 1.234×10¹⁰; the product 6.17×10¹⁹
                // divided by 10¹⁷ gives 617 centavos. That product is beyond a signed 64-bit
                // integer, so the conversion to TCentavos has to come before the multiplication.
                item.Preco = preco;
                // 10 casas × 9 casas = 10⁻¹⁹ real; um centavo são 10¹⁷ dessas unidades.
                item.Total = DividirArredondando(TCentavos(item.Coeficiente) * preco.Bilionesimos(),
                                                 TCentavos(100'000'000'000'000'000LL));
            }
        }
        c.Itens.push_back(std::move(item));
    }
    return c;
}

TResultadoAnaliticas BuscarAnaliticas(const TOrcamento& orcamento,
                                      const TConsultaAnalitica& consultar,
                                      const TProgressoAnaliticas& progresso) {
    TResultadoAnaliticas resultado;
    // Cada composição uma vez, na ordem em que aparece pela primeira vez no orçamento.
    std::vector<const TLinhaOrcamento*> composicoes;
    std::set<QString> vistas;
    // The insert is the last condition, so only composition lines enter the set. The list keeps
    // pointers into orcamento.Linhas, which must not change while the callbacks run.
    for (const TLinhaOrcamento& linha : orcamento.Linhas)
        if (!linha.EhEtapa() && linha.TipoItem == TIPO_COMPOSICAO &&
            vistas.insert(linha.Codigo).second)
            composicoes.push_back(&linha);
    const int total = int(composicoes.size());
    int feitas = 0;
    for (const TLinhaOrcamento* item : composicoes) {
        Json resposta;
        QString mensagem;
        bool doCache = false;
        TComposicaoAnalitica c;
        if (consultar(item->Codigo, orcamento.Contexto.Estado, orcamento.Contexto.Referencia,
                      resposta, doCache, mensagem)) {
            c = LerComposicaoAnalitica(resposta, orcamento.Contexto.Regime);
            // Each composition adds to exactly one counter: cache, service or failures.
            ++(doCache ? resultado.DoCache : resultado.DoServico);
        } else {
            c.Mensagem = mensagem;
            ++resultado.Falhas;
        }
        // The budget's code replaces the one in the answer, so the record can be matched to its
        // lines even if the service writes it differently.
        c.Codigo = item->Codigo;
        if (c.Descricao.isEmpty())
            c.Descricao = item->Descricao;
        if (c.Unidade.isEmpty())
            c.Unidade = item->Unidade;
        resultado.Composicoes.push_back(std::move(c));
        ++feitas;
        // The composition just handled is already stored, so cancelling returns it along with the
        // earlier ones.
        if (progresso && !progresso(feitas, total)) {
            resultado.Cancelada = true;
            return resultado;
        }
    }
    return resultado;
}

} // namespace velquin
