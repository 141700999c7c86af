/*
 * Builds a search response as a JSON tree and returns its compact text. BuscaComoArvore runs the
 * catalogue search, turns the page's items into input or composition records, puts them in the
 * envelope and dumps it. For inputs, the optional detail step extends the finished record and
 * looks up the previous month's offer. Members without a value are written as null, with
 * representativo as the exception.
 */
#include "apoio_registros_arvore.h"

#include "texto.h"

#include <cmath>

namespace velquin::referencia::teste {

namespace {

// Rounds to the second decimal: 12.346 becomes 1234.6, then 1235, then 12.35.
Json PrecoArvore(const std::optional<double>& valor) {
    if (!valor)
        return nullptr;
    return std::round(*valor * 100.0) / 100.0;
}

Json OrigemArvore(const std::string& origem) {
    if (origem == "C")
        return "COLETADO";
    if (origem == "CR")
        return "COEFICIENTE DE REPRESENTATIVIDADE";
    if (origem == "AS")
        return "ATRIBUÍDO SÃO PAULO";
    return nullptr;
}

Json RegistroInsumo(const TOfertaLida& o) {
    Json r = Json::object();
    r["codigo"] = std::to_string(o.Codigo);
    r["nome"] = o.Descricao;
    r["unidade"] = o.Unidade;
    r["tipo"] = nullptr;
    r["data_referencia"] = ReferenciaDoMes(o.Mes);
    r["preco_desonerado"] = PrecoArvore(o.PrecoD);
    r["preco_naodesonerado"] = PrecoArvore(o.PrecoN);
    r["preco_semencargos"] = nullptr;
    return r;
}

Json RegistroComposicao(const TOfertaLida& o) {
    Json r = Json::object();
    r["codigo"] = std::to_string(o.Codigo);
    r["descricao"] = o.Descricao;
    r["unidade"] = o.Unidade;
    r["grupo"] = o.Tipo1.empty() ? Json(nullptr) : Json(o.Tipo1);
    r["data_referencia"] = ReferenciaDoMes(o.Mes);
    r["preco_desonerado"] = PrecoArvore(o.PrecoD);
    r["preco_naodesonerado"] = PrecoArvore(o.PrecoN);
    r["percentual_mao_obra_desonerado"] = nullptr;
    r["percentual_mao_obra_naodesonerado"] = nullptr;
    return r;
}

void AcrescentarDetalheInsumo(const TCatalogo& catalogo, const std::string& uf,
                              const TOfertaLida& o, Json& registro) {
    // The D origin wins, and N is consulted only when D is empty.
    const std::string origem = !o.OrigemD.empty() ? o.OrigemD : o.OrigemN;
    // With another origin, or none, the member is left out instead of being set to null.
    if (origem == "C")
        registro["representativo"] = true;
    else if (origem == "CR" || origem == "AS")
        registro["representativo"] = false;
    registro["familia"] = nullptr;
    registro["descricao_detalhada"] = nullptr;
    registro["origem_preco"] = OrigemArvore(origem);
    registro["estado"] = uf;
    Json anterior = nullptr, varD = nullptr, varN = nullptr;
    const std::string mesAnterior = MesAnterior(o.Mes);
    // Without an offer in the previous month the three members stay null; with one, the date is
    // filled even if a price is missing.
    if (const auto a = catalogo.Oferta("I", mesAnterior, uf, o.Codigo)) {
        anterior = ReferenciaDoMes(mesAnterior);
        auto variacao = [](const std::optional<double>& atual, const std::optional<double>& antes) {
            // Also keeps the division below away from zero.
            if (!atual || !antes || *antes <= 0)
                return Json(nullptr);
            // Gives a percentage with two decimals: from 80 to 90, 0.125 times 10000 is 1250, and
            // dividing by 100 gives 12.5.
            return Json(std::round((*atual - *antes) / *antes * 10000.0) / 100.0);
        };
        varD = variacao(o.PrecoD, a->PrecoD);
        varN = variacao(o.PrecoN, a->PrecoN);
    }
    registro["data_referencia_anterior"] = anterior;
    registro["variacao_preco_percentual_desonerado"] = varD;
    registro["variacao_preco_percentual_naodesonerado"] = varN;
}

} // namespace

std::string BuscaComoArvore(const TCatalogo& catalogo, const TFiltroBusca& f, bool detalheInsumo) {
    const TPaginaBusca p = catalogo.Buscar(f);
    Json dados = Json::array();
    for (const auto& o : p.Itens) {
        if (f.Tipo == "I") {
            Json registro = RegistroInsumo(o);
            if (detalheInsumo)
                AcrescentarDetalheInsumo(catalogo, f.Uf, o, registro);
            dados.push_back(std::move(registro));
        } else {
            dados.push_back(RegistroComposicao(o));
        }
    }
    const Json corpo = {{"success", true},
                        {"estado", f.Uf},
                        {"data_referencia", ReferenciaDoMes(f.Mes)},
                        {"pagina", p.Pagina},
                        {"total_paginas", p.TotalPaginas},
                        {"total_resultados", p.TotalResultados},
                        {"dados", std::move(dados)}};
    // Accented letters stay as UTF-8, and invalid bytes become the replacement character; the
    // default handler would throw.
    return corpo.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

} // namespace velquin::referencia::teste
