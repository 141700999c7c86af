/*
 * Runs a catalogue search and writes the resulting page directly as JSON text. EscreverBusca emits
 * the envelope and the paging totals, then hands each item to the writer for its kind, insumo or
 * composition, with an optional block of extra insumo fields. All of them append to one string
 * through the same TEscritaJson, so the order of the calls is the order of the members in the
 * response. Each Membro must be followed by exactly one value, which is why unavailable fields are
 * written as null explicitly.
 */
#include "resposta_busca.h"

#include "escrita_json.h"
#include "texto.h"
#include "vocabulario.h"

namespace velquin::referencia {

namespace {

// Texto de um item sem o literal de texto: cabe a resposta inteira de uma página de 20 numa
// reserva só.
inline constexpr size_t BYTES_POR_ITEM = 320;

// A missing price becomes null, never 0, so the client can tell "no price" from a price of zero.
void EscreverPreco(TEscritaJson& j, const std::optional<double>& valor) {
    if (valor)
        j.Real(ArredondarPreco(*valor));
    else
        j.Nulo();
}

void EscreverVariacao(TEscritaJson& j, const std::optional<double>& atual,
                      const std::optional<double>& antes) {
    if (const auto v = VariacaoPercentual(atual, antes))
        j.Real(*v);
    else
        j.Nulo();
}

void EscreverInsumo(TEscritaJson& j, const TItemPagina& item, const std::string& referencia) {
    j.Membro("codigo");
    j.Texto(std::to_string(item.Codigo));
    j.Membro("nome");
    // Pronto takes text that is already encoded as JSON in the index, whereas Texto takes a raw
    // string. Swapping the two would give a doubly encoded or an invalid literal.
    j.Pronto(item.Texto->Descricao);
    j.Membro("unidade");
    j.Pronto(item.Texto->Unidade);
    j.Membro("tipo"); // as tabelas não trazem a classificação do insumo
    j.Nulo();
    j.Membro("data_referencia");
    j.Texto(referencia);
    j.Membro("preco_desonerado");
    EscreverPreco(j, item.PrecoD);
    j.Membro("preco_naodesonerado");
    EscreverPreco(j, item.PrecoN);
    j.Membro("preco_semencargos");
    j.Nulo();
}

void EscreverDetalheInsumo(TEscritaJson& j, const TCatalogo& catalogo, const TFiltroBusca& f,
                           const std::string& mesAnterior, const TItemPagina& item) {
    // The origin of the PrecoD side has priority; the other one is used only when the first is
    // empty. Both pointers must be set, because they are dereferenced without a null check.
    const std::string& origem = !item.OrigemD->empty() ? *item.OrigemD : *item.OrigemN;
    // With no verdict for this origin the member is left out altogether, unlike the fields below,
    // which stay present as null.
    if (const auto representativo = OrigemRepresentativa(origem)) {
        j.Membro("representativo");
        j.Booleano(*representativo);
    }
    j.Membro("familia");
    j.Nulo();
    j.Membro("descricao_detalhada");
    j.Nulo();
    j.Membro("origem_preco");
    if (const char* extenso = OrigemPorExtenso(origem))
        j.Texto(extenso);
    else
        j.Nulo();
    j.Membro("estado");
    j.Texto(f.Uf);
    // One extra catalogue lookup per item on the page, made only when details were asked for. If
    // the item had no offer in the previous month, the earlier date is null and both variations
    // are computed against an absent price.
    const auto anterior = catalogo.Oferta("I", mesAnterior, f.Uf, item.Codigo);
    j.Membro("data_referencia_anterior");
    if (anterior)
        j.Texto(ReferenciaDoMes(mesAnterior));
    else
        j.Nulo();
    j.Membro("variacao_preco_percentual_desonerado");
    EscreverVariacao(j, item.PrecoD, anterior ? anterior->PrecoD : std::nullopt);
    j.Membro("variacao_preco_percentual_naodesonerado");
    EscreverVariacao(j, item.PrecoN, anterior ? anterior->PrecoN : std::nullopt);
}

void EscreverComposicao(TEscritaJson& j, const TItemPagina& item, const std::string& referencia) {
    j.Membro("codigo");
    j.Texto(std::to_string(item.Codigo));
    j.Membro("descricao");
    j.Pronto(item.Texto->Descricao);
    j.Membro("unidade");
    j.Pronto(item.Texto->Unidade);
    j.Membro("grupo");
    j.Pronto(item.Texto->Tipo1);
    j.Membro("data_referencia");
    j.Texto(referencia);
    j.Membro("preco_desonerado");
    EscreverPreco(j, item.PrecoD);
    j.Membro("preco_naodesonerado");
    EscreverPreco(j, item.PrecoN);
    // Nenhuma fonte publica a parcela de mão de obra.
    j.Membro("percentual_mao_obra_desonerado");
    j.Nulo();
    j.Membro("percentual_mao_obra_naodesonerado");
    j.Nulo();
}

} // namespace

// Composition searches ignore detalheInsumo, and mesAnterior stays empty unless the detail block
// will be written.
std::string EscreverBusca(const TCatalogo& catalogo, const TFiltroBusca& f, bool detalheInsumo) {
    const TPaginaIndice p = catalogo.BuscarNoIndice(f);
    const std::string referencia = ReferenciaDoMes(f.Mes);
    const bool insumo = f.Tipo == "I";
    const bool detalhe = insumo && detalheInsumo;
    const std::string mesAnterior = detalhe ? MesAnterior(f.Mes) : std::string();
    // Estimate that lets the page fit in a single allocation: 20 items with 80-byte descriptions
    // give 192 + 20 * (320 + 80) = 8192 bytes. A low estimate costs only a reallocation.
    size_t reserva = 192;
    for (const TItemPagina& item : p.Itens)
        reserva += BYTES_POR_ITEM + item.Texto->Descricao.size();
    std::string saida;
    saida.reserve(reserva);
    TEscritaJson j(saida);
    j.AbrirObjeto();
    j.Membro("success");
    j.Booleano(true);
    j.Membro("estado");
    j.Texto(f.Uf);
    j.Membro("data_referencia");
    j.Texto(referencia);
    j.Membro("pagina");
    // The page number reported is the one the index returned, not the one in the filter.
    j.Inteiro(p.Pagina);
    j.Membro("total_paginas");
    j.Inteiro(p.TotalPaginas);
    j.Membro("total_resultados");
    j.Inteiro(p.TotalResultados);
    j.Membro("dados");
    j.AbrirLista();
    for (const TItemPagina& item : p.Itens) {
        j.AbrirObjeto();
        if (!insumo) {
            EscreverComposicao(j, item, referencia);
        } else {
            EscreverInsumo(j, item, referencia);
            if (detalhe)
                EscreverDetalheInsumo(j, catalogo, f, mesAnterior, item);
        }
        j.FecharObjeto();
    }
    j.FecharLista();
    j.FecharObjeto();
    return saida;
}

} // namespace velquin::referencia
