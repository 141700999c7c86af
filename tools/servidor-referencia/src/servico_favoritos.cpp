// Favoritos por conta, cada um com o seu contexto (estado e referência).

#include "servico.h"
#include "texto.h"
#include "vocabulario.h"

#include <algorithm>
#include <iterator>

namespace velquin::referencia {

namespace {

// Throws 422 unless the text is exactly "insumo" or "composicao", so the code after it only has
// two values to deal with.
std::string LerTipoFavorito(const Json& corpo) {
    std::string tipo = Texto(corpo, "tipo");
    if (tipo != "insumo" && tipo != "composicao")
        throw ErroRequisicao(422, "Tipo de favorito inválido.");
    return tipo;
}

// Whatever isn't "insumo" becomes "C", so the argument must already have passed LerTipoFavorito or
// come from a stored favourite.
std::string TipoCatalogo(const std::string& tipoFavorito) {
    return tipoFavorito == "insumo" ? "I" : "C";
}

// Referência do favorito: "" (não definida) ou "YYYY-MM-01".
std::string LerDataFavorito(const Json& corpo) {
    // When no date is given it becomes the same "" as an explicit empty one, and only a non-empty
    // date has its format checked.
    std::string data = TextoOpcional(corpo, "data_referencia").value_or("");
    if (!data.empty() && !MesDaReferencia(data))
        throw ErroRequisicao(422, "Data de referência inválida.");
    return data;
}

struct TContextoFavorito {
    std::string Tipo;
    int Codigo = 0;
    int EstadoId = 0;
    std::string Data;
};

// Checks run in a fixed order and the first failure throws, so the caller gets either a complete
// context or an exception. The catalogue lookup comes last, which keeps malformed requests away
// from the database. With exigirItem false the item may be missing from the catalogue.
TContextoFavorito LerContexto(const TCatalogo& catalogo, const Json& corpo, bool exigirItem) {
    TContextoFavorito c;
    c.Tipo = LerTipoFavorito(corpo);
    c.Codigo = Inteiro(corpo, "item_id");
    c.EstadoId = Inteiro(corpo, "estado_id");
    c.Data = LerDataFavorito(corpo);
    if (c.Codigo < 1)
        throw ErroRequisicao(422, "Código do item inválido.");
    // ID_BR is the top of the range and is accepted here; the next check refuses it for
    // compositions only. Zero is refused, because a favourite sent by the client must name a
    // state.
    if (c.EstadoId < 1 || c.EstadoId > ID_BR)
        throw ErroRequisicao(422, "Identificador do estado inválido.");
    if (c.Tipo == "composicao" && c.EstadoId == ID_BR)
        throw ErroRequisicao(422, "Média nacional não disponível para composições.");
    if (exigirItem && !catalogo.ItemExiste(TipoCatalogo(c.Tipo), c.Codigo))
        throw ErroRequisicao(404, "Item não encontrado.");
    return c;
}

// O que a lista mostra de um favorito: o texto e o preço da oferta do contexto; sem oferta, o
// texto mais recente do código e preço nulo.
struct TItemFavorito {
    TFavorito Favorito;
    std::string Descricao, Unidade;
    std::optional<double> Preco;
};

// Turns the stored context into a catalogue key. A date such as "2024-03-01" gives the month
// "2024-03"; an empty date takes the first entry of Meses(), or "" when the catalogue has no
// months.
TItemFavorito DescreverFavorito(const TCatalogo& catalogo, const TFavorito& f,
                                const std::string& regime) {
    TItemFavorito item{f, {}, {}, std::nullopt};
    const std::string tipoCatalogo = TipoCatalogo(f.Tipo);
    const std::string uf = f.EstadoId ? SiglaDoEstado(*f.EstadoId) : std::string();
    const std::string mes = f.DataReferencia.empty()
                                ? (catalogo.Meses().empty() ? "" : catalogo.Meses().front())
                                : f.DataReferencia.substr(0, 7);
    // A favourite without a state can't have an offer, so the lookup is skipped and the item takes
    // the fallback text with a null price.
    const auto oferta =
        uf.empty() ? std::nullopt : catalogo.Oferta(tipoCatalogo, mes, uf, f.Codigo);
    if (oferta) {
        item.Descricao = oferta->Descricao;
        item.Unidade = oferta->Unidade;
        // An offer may still show a null price: when its column for the regime is empty, or when
        // the regime is neither "D" nor "N".
        item.Preco = regime == "D" ? oferta->PrecoD : regime == "N" ? oferta->PrecoN : std::nullopt;
    } else if (const auto t = catalogo.TextoItem(tipoCatalogo, f.Codigo)) {
        item.Descricao = t->Descricao;
        item.Unidade = t->Unidade;
    }
    return item;
}

// Cada palavra da pesquisa aparece na descrição ou no código.
bool CasaComPesquisa(const TItemFavorito& item, const std::vector<std::string>& palavras) {
    // Matching is by substring, so "12" finds code 9123. The words are compared as received and
    // must already be in the form NormalizarBusca produces. The space keeps a word from matching
    // across the end of the description and the start of the code.
    const std::string alvo =
        NormalizarBusca(item.Descricao) + " " + std::to_string(item.Favorito.Codigo);
    for (const auto& p : palavras)
        if (alvo.find(p) == std::string::npos)
            return false;
    return true;
}

// The name of the text key follows the tipo argument, not the favourite's own type, so callers
// must pass the type they listed. An absent state goes out as null and the code as a string.
Json ComoJson(const TItemFavorito& item, const std::string& tipo) {
    const TFavorito& f = item.Favorito;
    return {{"favorito_id", f.Id},
            {"codigo", std::to_string(f.Codigo)},
            {tipo == "insumo" ? "nome" : "descricao", item.Descricao},
            {"unidade", item.Unidade},
            {"preco", Preco(item.Preco)},
            {"estado_id", f.EstadoId ? Json(*f.EstadoId) : Json(nullptr)},
            {"data_referencia", f.DataReferencia}};
}

// Página além do fim vira a última, como na busca do catálogo.
int PaginaAtual(int pagina, int total, int limite) {
    // The division rounds up: 41 results at 20 a page give (41 + 19) / 20 = 3, so page 9 becomes
    // 3. With no results the quotient is 0 and max brings the page back to 1. The limit must be at
    // least 1, or this divides by zero.
    return std::max(1, std::min(pagina, (total + limite - 1) / limite));
}

// Copies the keys of the body next to "success": true. A body with its own "success" key would
// overwrite that flag.
TResposta Sucesso(Json corpo) {
    TResposta r;
    r.Corpo = Json{{"success", true}};
    for (auto& [chave, valor] : corpo.items())
        r.Corpo[chave] = valor;
    return r;
}

} // namespace

// Both groups are present in the answer, with an empty array when the account has no context of
// that type.
TResposta TServico::FavoritosReferencias(int64_t conta, const Json&) {
    Json referencias = Json::object();
    for (const char* tipo : {"insumo", "composicao"}) {
        Json lista = Json::array();
        for (const auto& [estado, data] : FContas->ContextosFavoritos(conta, tipo))
            lista.push_back(
                {{"estado_id", estado ? Json(*estado) : Json(nullptr)}, {"data_referencia", data}});
        referencias[std::string(tipo) == "insumo" ? "insumos" : "composicoes"] = std::move(lista);
    }
    return Sucesso({{"referencias", std::move(referencias)}});
}

// Looks up the exact context, date included, without asking the catalogue whether the item exists.
// "favorito_id" is sent only when a favourite was found.
TResposta TServico::FavoritosVerificar(int64_t conta, const Json& corpo) {
    const auto c = LerContexto(*FCatalogo, corpo, false);
    const auto id = FContas->ProcurarFavorito(conta, c.Tipo, c.Codigo, c.EstadoId, c.Data);
    Json resposta = {{"favorito", id.has_value()}};
    if (id)
        resposta["favorito_id"] = *id;
    return Sucesso(std::move(resposta));
}

// Here the item must exist in the catalogue, otherwise LerContexto throws 404. An empty result
// from AdicionarFavorito is reported as the account limit being reached.
TResposta TServico::FavoritosAdicionar(int64_t conta, const Json& corpo) {
    const auto c = LerContexto(*FCatalogo, corpo, true);
    const auto id = FContas->AdicionarFavorito(conta, c.Tipo, c.Codigo, c.EstadoId, c.Data);
    if (!id)
        return Falha(422, "Limite de " + std::to_string(MAXIMO_FAVORITOS_POR_CONTA) +
                              " favoritos por conta atingido. Remova algum para adicionar "
                              "outro.");
    return Sucesso({{"favorito_id", *id}, {"message", "Favorito adicionado."}});
}

// The type is validated first and goes to RemoverFavorito with the account and the id; a false
// result is answered with 404.
TResposta TServico::FavoritosRemover(int64_t conta, const Json& corpo) {
    const std::string tipo = LerTipoFavorito(corpo);
    const int id = Inteiro(corpo, "favorito_id");
    if (id < 1)
        return Falha(422, "Identificador do favorito inválido.");
    if (!FContas->RemoverFavorito(conta, tipo, id))
        return Falha(404, "Favorito não encontrado.");
    return Sucesso({{"message", "Favorito removido."}});
}

// Reads and validates the filters, then takes one of two paths: without search words the account
// store does the paging, with them the paging happens in memory after matching. Both leave one
// page in itens and the full count in total.
TResposta TServico::FavoritosListar(int64_t conta, const std::string& tipo, const Json& corpo) {
    const auto estadoId = InteiroOpcional(corpo, "estado_id");
    const std::string data = LerDataFavorito(corpo);
    const std::string regime =
        ValidarRegime(TextoOpcional(corpo, "regime").value_or("DESONERADO"), false);
    const auto palavras = PalavrasBusca(TextoOpcional(corpo, "pesquisa").value_or(""));
    const int pagina = InteiroOpcional(corpo, "pagina").value_or(1);
    const int limite = InteiroOpcional(corpo, "limite").value_or(20);
    const bool semContexto = Booleano(corpo, "contexto_nao_definido", false);
    // Zero is accepted here, unlike in LerContexto, and means no state filter.
    if (estadoId && (*estadoId < 0 || *estadoId > ID_BR))
        return Falha(422, "Identificador do estado inválido.");
    // Asking for favourites without a context and for a specific state contradict each other; a
    // state of 0 is still allowed because it filters nothing.
    if (semContexto && estadoId && *estadoId != 0)
        return Falha(422, "Não é possível combinar contexto não definido com filtro de estado.");
    if (pagina < 1)
        return Falha(422, "Página inválida.");
    if (limite < 1 || limite > 100)
        return Falha(422, "O limite por página deve estar entre 1 e 100.");

    TFiltroFavoritos filtro;
    if (estadoId && *estadoId != 0)
        filtro.EstadoId = estadoId;
    filtro.Data = data;
    filtro.SemContexto = semContexto;
    std::vector<TItemFavorito> itens;
    int total = 0, atual = 1;
    if (palavras.empty()) {
        // A página sai do índice da lista: só os favoritos dela são lidos e descritos.
        total = FContas->ContarFavoritos(conta, tipo, filtro);
        // The count has to come first, since the offset depends on the corrected page. With 45
        // favourites, a limit of 20 and page 9 requested, the page becomes 3 and the offset 40.
        // Correcting before multiplying also keeps a huge page number from overflowing the
        // product.
        atual = PaginaAtual(pagina, total, limite);
        for (const auto& f : FContas->Favoritos(conta, tipo, filtro, (atual - 1) * limite, limite))
            itens.push_back(DescreverFavorito(*FCatalogo, f, regime));
    } else {
        // A pesquisa olha a descrição, que vem do catálogo: confere o recorte inteiro (no
        // máximo o teto da conta), sem montar o JSON dos que ficam fora da página.
        for (const auto& f : FContas->Favoritos(conta, tipo, filtro)) {
            auto item = DescreverFavorito(*FCatalogo, f, regime);
            if (CasaComPesquisa(item, palavras))
                itens.push_back(std::move(item));
        }
        // Counts the matches, not the account's favourites, so the page totals describe the search
        // result.
        total = static_cast<int>(itens.size());
        atual = PaginaAtual(pagina, total, limite);
        // Both ends are held to the size of the vector. For 45 matches, a limit of 20 and page 3,
        // the slice runs from 40 to 45; with no matches it is 0 to 0.
        const auto inicio = std::min(itens.size(), static_cast<size_t>((atual - 1) * limite));
        const auto fim = std::min(itens.size(), inicio + static_cast<size_t>(limite));
        // The new vector is fully built from the moved items before it replaces the old one, so
        // the source elements are still alive while they are read.
        itens = std::vector<TItemFavorito>(std::make_move_iterator(itens.begin() + inicio),
                                           std::make_move_iterator(itens.begin() + fim));
    }
    Json dados = Json::array();
    for (const auto& item : itens)
        dados.push_back(ComoJson(item, tipo));
    // With no results "total_paginas" is 0 while "pagina" is 1, so a client shouldn't assume that
    // the current page is at most the total.
    return Sucesso({{"pagina", atual},
                    {"total_paginas", (total + limite - 1) / limite},
                    {"total_resultados", total},
                    {"dados", std::move(dados)}});
}

} // namespace velquin::referencia
