// Referências e buscas paginadas de insumos e composições.

#include "resposta_busca.h"
#include "servico.h"
#include "texto.h"
#include "vocabulario.h"

namespace velquin::referencia {

namespace {

// Twelve search words are accepted; the thirteenth makes LerFiltro answer 422.
inline constexpr size_t MAXIMO_PALAVRAS = 12;

// Accepts the code as text or as an integer. Absence gives nullopt, which makes LerFiltro search
// by name instead.
std::optional<int> LerCodigoBusca(const Json& corpo) {
    const auto it = corpo.find("codigo");
    if (it == corpo.end() || it->is_null())
        return std::nullopt;
    if (it->is_string()) {
        const auto codigo = CodigoNumerico(it->get<std::string>());
        if (!codigo)
            throw ErroRequisicao(422, "Código inválido.");
        return codigo;
    }
    const auto codigo = InteiroOpcional(corpo, "codigo");
    // Dereferencing is valid because absence and null already returned above, and a wrong type or
    // a value outside int throws inside InteiroOpcional.
    if (*codigo < 1)
        throw ErroRequisicao(422, "Código inválido.");
    return codigo;
}

TFiltroBusca LerFiltro(const TCatalogo& catalogo, const Json& corpo, const std::string& tipo) {
    TFiltroBusca f;
    f.Tipo = tipo;
    f.Uf = ValidarEstado(Texto(corpo, "estado"), tipo == "I");
    f.Pagina = InteiroOpcional(corpo, "pagina").value_or(1);
    f.Limite = InteiroOpcional(corpo, "limite").value_or(20);
    if (f.Pagina < 1)
        throw ErroRequisicao(422, "Página inválida.");
    // Bounds the work of one request: 100 items pass and 101 gets 422. Absent fields mean page 1
    // with 20 items.
    if (f.Limite < 1 || f.Limite > 100)
        throw ErroRequisicao(422, "O limite por página deve estar entre 1 e 100.");
    f.Regime = ValidarRegime(TextoOpcional(corpo, "regime").value_or("TODOS"), true);
    f.Mes = ValidarReferencia(catalogo, TextoOpcional(corpo, "data_ref").value_or(""));
    f.Codigo = LerCodigoBusca(corpo);
    // A code takes precedence over the name: when both are sent, "nome" is not even read, so an
    // invalid name raises no error.
    if (!f.Codigo) {
        f.Palavras = PalavrasBusca(TextoOpcional(corpo, "nome").value_or(""));
        if (f.Palavras.size() > MAXIMO_PALAVRAS)
            throw ErroRequisicao(422, "A pesquisa tem palavras demais.");
    }
    return f;
}

} // namespace

// The body is not used, though the route has already required it to be a JSON object.
TResposta TServico::Referencias(const Json&) {
    Json lista = Json::array();
    for (const auto& mes : FCatalogo->Meses())
        lista.push_back(ReferenciaDoMes(mes));
    TResposta r;
    r.Corpo = {{"success", true}, {"referencias", std::move(lista)}};
    return r;
}

TResposta TServico::Insumos(const Json& corpo) {
    const TFiltroBusca f = LerFiltro(*FCatalogo, corpo, "I");
    TResposta r;
    // The result goes into Escrito, which ComoHttp sends in place of Corpo. "detail" is read
    // before the search starts, so a wrong type costs no search.
    r.Escrito = EscreverBusca(*FCatalogo, f, Booleano(corpo, "detail", false));
    return r;
}

TResposta TServico::Composicoes(const Json& corpo) {
    const TFiltroBusca f = LerFiltro(*FCatalogo, corpo, "C");
    TResposta r;
    // Compositions have no detail block, so "detail" is ignored here rather than validated.
    r.Escrito = EscreverBusca(*FCatalogo, f, false);
    return r;
}

} // namespace velquin::referencia
