// Referências e buscas paginadas de insumos e composições.

#include "servico.h"
#include "texto.h"
#include "vocabulario.h"

namespace velquin::referencia {

namespace {

inline constexpr size_t MAXIMO_PALAVRAS = 12;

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
    if (f.Limite < 1 || f.Limite > 100)
        throw ErroRequisicao(422, "O limite por página deve estar entre 1 e 100.");
    f.Regime = ValidarRegime(TextoOpcional(corpo, "regime").value_or("TODOS"), true);
    f.Mes = ValidarReferencia(catalogo, TextoOpcional(corpo, "data_ref").value_or(""));
    f.Codigo = LerCodigoBusca(corpo);
    if (!f.Codigo) {
        f.Palavras = PalavrasBusca(TextoOpcional(corpo, "nome").value_or(""));
        if (f.Palavras.size() > MAXIMO_PALAVRAS)
            throw ErroRequisicao(422, "A pesquisa tem palavras demais.");
    }
    return f;
}

TResposta RespostaPagina(const TPaginaBusca& p, const TFiltroBusca& f, Json dados) {
    TResposta r;
    r.Corpo = {{"success", true},
               {"estado", f.Uf},
               {"data_referencia", ReferenciaDoMes(f.Mes)},
               {"pagina", p.Pagina},
               {"total_paginas", p.TotalPaginas},
               {"total_resultados", p.TotalResultados},
               {"dados", std::move(dados)}};
    return r;
}

} // namespace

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
    const bool detalhe = Booleano(corpo, "detail", false);
    const TPaginaBusca p = FCatalogo->Buscar(f);
    Json dados = Json::array();
    for (const auto& o : p.Itens) {
        Json registro = RegistroInsumo(o);
        if (detalhe)
            AcrescentarDetalheInsumo(*FCatalogo, f.Uf, o, registro);
        dados.push_back(std::move(registro));
    }
    return RespostaPagina(p, f, std::move(dados));
}

TResposta TServico::Composicoes(const Json& corpo) {
    const TFiltroBusca f = LerFiltro(*FCatalogo, corpo, "C");
    const TPaginaBusca p = FCatalogo->Buscar(f);
    Json dados = Json::array();
    for (const auto& o : p.Itens)
        dados.push_back(RegistroComposicao(o));
    return RespostaPagina(p, f, std::move(dados));
}

} // namespace velquin::referencia
