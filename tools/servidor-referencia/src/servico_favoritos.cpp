// Favoritos por conta, cada um com o seu contexto (estado e referência).

#include "servico.h"
#include "texto.h"
#include "vocabulario.h"

#include <set>

namespace velquin::referencia {

namespace {

std::string LerTipoFavorito(const Json& corpo) {
    const std::string tipo = Texto(corpo, "tipo");
    if (tipo != "insumo" && tipo != "composicao")
        throw ErroRequisicao(422, "Tipo de favorito inválido.");
    return tipo;
}

std::string TipoCatalogo(const std::string& tipoFavorito) {
    return tipoFavorito == "insumo" ? "I" : "C";
}

// Referência do favorito: "" (não definida) ou "YYYY-MM-01".
std::string LerDataFavorito(const Json& corpo) {
    const std::string data = TextoOpcional(corpo, "data_referencia").value_or("");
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

TContextoFavorito LerContexto(const TCatalogo& catalogo, const Json& corpo, bool exigirItem) {
    TContextoFavorito c;
    c.Tipo = LerTipoFavorito(corpo);
    c.Codigo = Inteiro(corpo, "item_id");
    c.EstadoId = Inteiro(corpo, "estado_id");
    c.Data = LerDataFavorito(corpo);
    if (c.Codigo < 1)
        throw ErroRequisicao(422, "Código do item inválido.");
    if (c.EstadoId < 1 || c.EstadoId > ID_BR)
        throw ErroRequisicao(422, "Identificador do estado inválido.");
    if (c.Tipo == "composicao" && c.EstadoId == ID_BR)
        throw ErroRequisicao(422, "Média nacional não disponível para composições.");
    if (exigirItem && !catalogo.ItemExiste(TipoCatalogo(c.Tipo), c.Codigo))
        throw ErroRequisicao(404, "Item não encontrado.");
    return c;
}

TResposta Sucesso(Json corpo) {
    TResposta r;
    r.Corpo = Json{{"success", true}};
    for (auto& [chave, valor] : corpo.items())
        r.Corpo[chave] = valor;
    return r;
}

} // namespace

TResposta TServico::FavoritosReferencias(int64_t conta, const Json&) {
    Json referencias = Json::object();
    for (const char* tipo : {"insumo", "composicao"}) {
        Json lista = Json::array();
        std::set<std::pair<int, std::string>> vistos;
        for (const auto& f : FContas->Favoritos(conta, tipo)) {
            const int estado = f.EstadoId.value_or(0);
            if (!vistos.insert({estado, f.DataReferencia}).second)
                continue;
            lista.push_back({{"estado_id", f.EstadoId ? Json(*f.EstadoId) : Json(nullptr)},
                             {"data_referencia", f.DataReferencia}});
        }
        referencias[std::string(tipo) == "insumo" ? "insumos" : "composicoes"] = std::move(lista);
    }
    return Sucesso({{"referencias", std::move(referencias)}});
}

TResposta TServico::FavoritosVerificar(int64_t conta, const Json& corpo) {
    const auto c = LerContexto(*FCatalogo, corpo, false);
    const auto id = FContas->ProcurarFavorito(conta, c.Tipo, c.Codigo, c.EstadoId, c.Data);
    Json resposta = {{"favorito", id.has_value()}};
    if (id)
        resposta["favorito_id"] = *id;
    return Sucesso(std::move(resposta));
}

TResposta TServico::FavoritosAdicionar(int64_t conta, const Json& corpo) {
    const auto c = LerContexto(*FCatalogo, corpo, true);
    const int64_t id = FContas->AdicionarFavorito(conta, c.Tipo, c.Codigo, c.EstadoId, c.Data);
    return Sucesso({{"favorito_id", id}, {"message", "Favorito adicionado."}});
}

TResposta TServico::FavoritosRemover(int64_t conta, const Json& corpo) {
    const std::string tipo = LerTipoFavorito(corpo);
    const int id = Inteiro(corpo, "favorito_id");
    if (id < 1)
        return Falha(422, "Identificador do favorito inválido.");
    if (!FContas->RemoverFavorito(conta, tipo, id))
        return Falha(404, "Favorito não encontrado.");
    return Sucesso({{"message", "Favorito removido."}});
}

TResposta TServico::FavoritosListar(int64_t conta, const std::string& tipo, const Json& corpo) {
    const auto estadoId = InteiroOpcional(corpo, "estado_id");
    const std::string data = LerDataFavorito(corpo);
    const std::string regime =
        ValidarRegime(TextoOpcional(corpo, "regime").value_or("DESONERADO"), false);
    const auto palavras = PalavrasBusca(TextoOpcional(corpo, "pesquisa").value_or(""));
    const int pagina = InteiroOpcional(corpo, "pagina").value_or(1);
    const int limite = InteiroOpcional(corpo, "limite").value_or(20);
    const bool semContexto = Booleano(corpo, "contexto_nao_definido", false);
    if (estadoId && (*estadoId < 0 || *estadoId > ID_BR))
        return Falha(422, "Identificador do estado inválido.");
    if (semContexto && estadoId && *estadoId != 0)
        return Falha(422, "Não é possível combinar contexto não definido com filtro de estado.");
    if (pagina < 1)
        return Falha(422, "Página inválida.");
    if (limite < 1 || limite > 100)
        return Falha(422, "O limite por página deve estar entre 1 e 100.");

    const std::string tipoCatalogo = TipoCatalogo(tipo);
    Json encontrados = Json::array();
    for (const auto& f : FContas->Favoritos(conta, tipo)) {
        if (estadoId && *estadoId != 0 && f.EstadoId != estadoId)
            continue;
        if (!data.empty() && f.DataReferencia != data)
            continue;
        if (semContexto && f.EstadoId && !f.DataReferencia.empty())
            continue;
        const std::string uf = f.EstadoId ? SiglaDoEstado(*f.EstadoId) : std::string();
        const std::string mes = f.DataReferencia.empty()
                                    ? (FCatalogo->Meses().empty() ? "" : FCatalogo->Meses().front())
                                    : f.DataReferencia.substr(0, 7);
        const auto oferta =
            uf.empty() ? std::nullopt : FCatalogo->Oferta(tipoCatalogo, mes, uf, f.Codigo);
        std::string descricao, unidade;
        if (oferta) {
            descricao = oferta->Descricao;
            unidade = oferta->Unidade;
        } else if (const auto t = FCatalogo->TextoItem(tipoCatalogo, f.Codigo)) {
            descricao = t->Descricao;
            unidade = t->Unidade;
        }
        if (!palavras.empty()) {
            const std::string alvo = NormalizarBusca(descricao) + " " + std::to_string(f.Codigo);
            bool casa = true;
            for (const auto& p : palavras)
                casa = casa && alvo.find(p) != std::string::npos;
            if (!casa)
                continue;
        }
        std::optional<double> preco;
        if (oferta)
            preco = regime == "D" ? oferta->PrecoD : regime == "N" ? oferta->PrecoN : std::nullopt;
        encontrados.push_back({{"favorito_id", f.Id},
                               {"codigo", std::to_string(f.Codigo)},
                               {tipo == "insumo" ? "nome" : "descricao", descricao},
                               {"unidade", unidade},
                               {"preco", Preco(preco)},
                               {"estado_id", f.EstadoId ? Json(*f.EstadoId) : Json(nullptr)},
                               {"data_referencia", f.DataReferencia}});
    }
    const int total = static_cast<int>(encontrados.size());
    const int totalPaginas = (total + limite - 1) / limite;
    const int atual = std::max(1, std::min(pagina, totalPaginas));
    Json dados = Json::array();
    for (int i = (atual - 1) * limite; i < std::min(total, atual * limite); ++i)
        dados.push_back(encontrados[static_cast<size_t>(i)]);
    return Sucesso({{"pagina", atual},
                    {"total_paginas", totalPaginas},
                    {"total_resultados", total},
                    {"dados", std::move(dados)}});
}

} // namespace velquin::referencia
