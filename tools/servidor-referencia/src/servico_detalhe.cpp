// Composição com itens analíticos, composição explodida, histórico e comparação entre estados.

#include "servico.h"
#include "texto.h"
#include "vocabulario.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <set>
#include <sstream>

namespace velquin::referencia {

namespace {

// Nenhuma composição real passa de 4 níveis; o teto só protege de dados defeituosos.
inline constexpr int PROFUNDIDADE_MAXIMA = 32;

// Reads a required code, sent as an integer or as text. An integer below 1 and text that
// CodigoNumerico rejects both end in 422 "Código inválido.", while empty text gets the message of
// the calling endpoint.
int LerCodigoItem(const Json& corpo, const char* mensagemVazio) {
    const auto it = corpo.find("codigo");
    std::optional<int> codigo;
    if (it != corpo.end() && it->is_number_integer()) {
        codigo = InteiroOpcional(corpo, "codigo");
        if (*codigo < 1)
            codigo.reset();
    } else {
        // Absence, null and other types such as 1.5 also land here, and Texto refuses them with
        // 400.
        const std::string texto = Texto(corpo, "codigo");
        if (texto.empty())
            throw ErroRequisicao(422, mensagemVazio);
        codigo = CodigoNumerico(texto);
    }
    if (!codigo)
        throw ErroRequisicao(422, "Código inválido.");
    return *codigo;
}

// "insumo" → "I", "composicao" → "C".
std::string LerTipoItem(const Json& corpo) {
    const std::string item = Texto(corpo, "item");
    if (item == "insumo")
        return "I";
    if (item == "composicao")
        return "C";
    throw ErroRequisicao(422, "Tipo de item inválido.");
}

Json TextoOuNulo(const std::string& t) {
    return t.empty() ? Json(nullptr) : Json(t);
}

// Rounds halves away from zero at the given number of decimals: 7.126 with 2 becomes 712.6, then
// 713, then 7.13.
double Arredondar(double v, double casas) {
    const double f = std::pow(10.0, casas);
    return std::round(v * f) / f;
}

struct TTextoResolvido {
    // Both start as null, so an item with no text anywhere is still listed, with null name and
    // unit.
    Json Nome = nullptr, Unidade = nullptr;
};

// Texto do item no contexto; sem preço lá, o texto mais recente do código.
TTextoResolvido ResolverTexto(const TCatalogo& cat, const std::optional<TOfertaLida>& oferta,
                              const std::string& tipo, int codigo) {
    TTextoResolvido t;
    // The offer's text wins because it belongs to the month and state being queried; the second
    // lookup happens only without an offer.
    if (oferta) {
        t.Nome = oferta->Descricao;
        t.Unidade = oferta->Unidade;
    } else if (const auto texto = cat.TextoItem(tipo, codigo)) {
        t.Nome = texto->Descricao;
        t.Unidade = texto->Unidade;
    }
    return t;
}

// One final line of the exploded list. Quantidade is the amount for one unit of the root
// composition, added up over every path that reaches the item.
struct TFolha {
    std::string Tipo;
    int Codigo = 0;
    double Quantidade = 0;
};

// Expands a composition depth first into its leaves, multiplying coefficients on the way down and
// merging repeated items. If the root uses 2 of composition A and 3 of insumo X, and A uses 4 of
// X, the result is one leaf X with 2 * 4 + 3 = 11. Leaves keep the order in which they were first
// met.
class TExplosao {
public:
    explicit TExplosao(const TCatalogo& catalogo) : FCatalogo(catalogo) {}

    std::vector<TFolha> Explodir(int composicao) {
        // The path starts with the root itself, so a composition that contains itself is caught as
        // a cycle. Leaves accumulate in the object: a second call on the same instance would add
        // to the first result, so use a new one for each explosion.
        std::vector<int> caminho{composicao};
        Descer(composicao, 1.0, caminho);
        return FFolhas;
    }

private:
    // Reads each structure from the catalogue once and keeps it, even when empty. Descer holds the
    // returned reference in a loop while recursion inserts more entries; that works because
    // std::map never moves its elements. A container that relocates them would leave the loop
    // dangling.
    const std::vector<TItemEstrutura>& EstruturaDe(int codigo) {
        auto it = FEstruturas.find(codigo);
        if (it == FEstruturas.end())
            it = FEstruturas.emplace(codigo, FCatalogo.Estrutura(codigo)).first;
        return it->second;
    }

    // fator is how much of this composition one unit of the root needs. caminho holds the codes
    // from the root down to this composition, inclusive.
    void Descer(int composicao, double fator, std::vector<int>& caminho) {
        for (const auto& item : EstruturaDe(composicao)) {
            const double quantidade = fator * item.Coeficiente;
            // Only ancestors count as a cycle, not everything already visited: a composition used
            // in two separate branches must be expanded in both, or quantities would be lost. An
            // insumo whose number equals an ancestor's is unaffected, since only type "C" is
            // expanded.
            const bool ciclo =
                std::find(caminho.begin(), caminho.end(), item.Codigo) != caminho.end();
            // The structure lookup comes last, so the catalogue is read only for candidates that
            // passed the cheaper tests. The path holds at most 32 codes, root included; a
            // composition below that becomes a leaf.
            if (item.Tipo == "C" && !ciclo && caminho.size() < PROFUNDIDADE_MAXIMA &&
                !EstruturaDe(item.Codigo).empty()) {
                caminho.push_back(item.Codigo);
                Descer(item.Codigo, quantidade, caminho);
                // Undoes the push so that the next siblings do not see this composition as their
                // ancestor.
                caminho.pop_back();
                continue;
            }
            // Insumo, composição sem itens analíticos ou ciclo: fica como folha.
            const auto chave = std::make_pair(item.Tipo, item.Codigo);
            // Type is part of the key, so an insumo and a composition with the same number remain
            // separate leaves.
            const auto it = FIndice.find(chave);
            if (it == FIndice.end()) {
                // The size before the push is the position of the new leaf, so this line must
                // precede the push_back. An index is stored because growing the vector would
                // invalidate pointers into it.
                FIndice[chave] = FFolhas.size();
                FFolhas.push_back({item.Tipo, item.Codigo, quantidade});
            } else {
                FFolhas[it->second].Quantidade += quantidade;
            }
        }
    }

    const TCatalogo& FCatalogo;
    std::map<int, std::vector<TItemEstrutura>> FEstruturas;
    std::map<std::pair<std::string, int>, size_t> FIndice;
    std::vector<TFolha> FFolhas;
};

} // namespace

TResposta TServico::Composicao(const Json& corpo) {
    const int codigo = LerCodigoItem(corpo, "Código da composição não informado.");
    const std::string uf = ValidarEstado(Texto(corpo, "estado"), false);
    // Called only to reject an invalid regime. The result is dropped because the response carries
    // both prices whichever regime was asked for.
    ValidarRegime(TextoOpcional(corpo, "regime").value_or("TODOS"), true);
    const std::string mes =
        ValidarReferencia(*FCatalogo, TextoOpcional(corpo, "data_ref").value_or(""));
    if (!FCatalogo->ItemExiste("C", codigo))
        return Falha(404, "Composição não encontrada.");

    // The composition may exist and still have no offer in this month and state. The request then
    // succeeds with null prices, and the text comes from TextoItem.
    const auto oferta = FCatalogo->Oferta("C", mes, uf, codigo);
    TTextoItem texto;
    if (oferta)
        texto = {oferta->Descricao, oferta->Unidade, oferta->Classe, oferta->Tipo1};
    else if (const auto t = FCatalogo->TextoItem("C", codigo))
        texto = *t;

    Json itens = Json::array();
    // Lists direct children only, with their coefficients as stored; ComposicaoExplodida is the
    // one that goes down the levels.
    for (const auto& item : FCatalogo->Estrutura(codigo)) {
        const auto o = FCatalogo->Oferta(item.Tipo, mes, uf, item.Codigo);
        const auto t = ResolverTexto(*FCatalogo, o, item.Tipo, item.Codigo);
        itens.push_back({{"tipo", item.Tipo == "I" ? "INSUMO" : "COMPOSICAO"},
                         {"codigo", std::to_string(item.Codigo)},
                         {"nome", t.Nome},
                         {"unidade", t.Unidade},
                         {"quantidade", item.Coeficiente},
                         {"preco_desonerado", Preco(o ? o->PrecoD : std::nullopt)},
                         {"preco_naodesonerado", Preco(o ? o->PrecoN : std::nullopt)}});
    }
    TResposta r;
    r.Corpo = {{"success", true},
               {"codigo", std::to_string(codigo)},
               {"nome", TextoOuNulo(texto.Descricao)},
               {"grupo", TextoOuNulo(texto.Tipo1)},
               {"classe", TextoOuNulo(texto.Classe)},
               {"unidade", TextoOuNulo(texto.Unidade)},
               {"estado", uf},
               {"data_referencia", ReferenciaDoMes(mes)},
               {"preco_desonerado", Preco(oferta ? oferta->PrecoD : std::nullopt)},
               {"preco_naodesonerado", Preco(oferta ? oferta->PrecoN : std::nullopt)},
               {"percentual_mao_obra_desonerado", nullptr},
               {"percentual_mao_obra_naodesonerado", nullptr},
               {"itens", std::move(itens)}};
    return r;
}

TResposta TServico::ComposicaoExplodida(const Json& corpo) {
    const int codigo = LerCodigoItem(corpo, "Código da composição não informado.");
    const std::string uf = ValidarEstado(Texto(corpo, "estado"), false);
    // Required here, unlike in Composicao, because the total needs a single price column. The
    // original text is kept to be echoed in the response, while the validated code drives the
    // choice of price.
    const std::string regimeTexto = Texto(corpo, "regime");
    const std::string regime = ValidarRegime(regimeTexto, false);
    if (regime == "S")
        return Falha(422, "Regime de preços inválido para a composição explodida.");
    const std::string mes =
        ValidarReferencia(*FCatalogo, TextoOpcional(corpo, "data_ref").value_or(""));
    if (!FCatalogo->ItemExiste("C", codigo))
        return Falha(404, "Composição não encontrada.");

    Json insumos = Json::array();
    double total = 0;
    int semPreco = 0;
    // Explodir returns its vector by value, which the loop keeps alive. Returning a reference to
    // FFolhas would dangle, since before C++23 the temporary TExplosao is destroyed before the
    // first iteration.
    for (const auto& folha : TExplosao(*FCatalogo).Explodir(codigo)) {
        const auto o = FCatalogo->Oferta(folha.Tipo, mes, uf, folha.Codigo);
        const auto t = ResolverTexto(*FCatalogo, o, folha.Tipo, folha.Codigo);
        // "S" was refused above, so "D" selects PrecoD and whatever else passed validation selects
        // PrecoN.
        const std::optional<double> preco =
            o ? (regime == "D" ? o->PrecoD : o->PrecoN) : std::nullopt;
        Json valor = nullptr;
        if (preco) {
            // The total adds unrounded products and is rounded once at the end, so it can differ
            // from the sum of the lines shown: three lines of 0.004 each appear as 0.00, yet the
            // total 0.012 appears as 0.01.
            total += folha.Quantidade * *preco;
            valor = Arredondar(folha.Quantidade * *preco, 2);
        } else {
            // An unpriced leaf stays in the list with a null value, and this count tells the
            // client that the total is partial.
            ++semPreco;
        }
        // Ten decimals remove binary noise from the multiplied coefficients: 0.1 * 3 gives
        // 0.30000000000000004 and is shown as 0.3. The money values above use the unrounded
        // quantity.
        insumos.push_back({{"tipo", folha.Tipo == "I" ? "INSUMO" : "COMPOSICAO"},
                           {"codigo", std::to_string(folha.Codigo)},
                           {"nome", t.Nome},
                           {"unidade", t.Unidade},
                           {"quantidade", Arredondar(folha.Quantidade, 10)},
                           {"preco_unitario", Preco(preco)},
                           {"valor_total", valor}});
    }
    TResposta r;
    r.Corpo = {{"success", true},
               {"codigo", std::to_string(codigo)},
               {"estado", uf},
               {"regime", regimeTexto},
               {"data_referencia", ReferenciaDoMes(mes)},
               {"insumos", std::move(insumos)},
               // Soma dos itens com preço; "itens_sem_preco" diz quantos ficaram de fora.
               {"valor_total", Arredondar(total, 2)},
               {"itens_sem_preco", semPreco}};
    return r;
}

TResposta TServico::Historico(const Json& corpo) {
    const int codigo = LerCodigoItem(corpo, "Código do insumo não informado.");
    const std::string tipo = LerTipoItem(corpo);
    const std::string uf = ValidarEstado(Texto(corpo, "estado"), tipo == "I");
    // Accepted periods and their length in months; any other spelling gets 422.
    static const std::map<std::string, int> periodos = {{"1m", 1}, {"2m", 2},  {"3m", 3},
                                                        {"6m", 6}, {"1y", 12}, {"2y", 24}};
    const std::string periodo = Texto(corpo, "periodo");
    const auto p = periodos.find(periodo);
    if (p == periodos.end())
        return Falha(422, "Período de consulta inválido.");
    if (!FCatalogo->ItemExiste(tipo, codigo))
        return Falha(404, "Item não encontrado.");

    const auto pontos = FCatalogo->Historico(tipo, codigo, uf);
    Json historico = Json::array();
    // A janela termina no mês mais novo que o item tem neste estado.
    for (const auto& ponto : pontos) {
        // The last point is the reference, so the catalogue must return the points from oldest to
        // newest. With "3m", differences of 0, 1 and 2 months stay and 3 is skipped. Months
        // without data are not made up for with older ones. An empty history never enters the
        // loop, so back() is not called on an empty vector and the answer is an empty list.
        if (DiferencaMeses(ponto.Mes, pontos.back().Mes) >= p->second)
            continue;
        historico.push_back({{"data", ReferenciaDoMes(ponto.Mes)},
                             {"preco_desonerado", Preco(ponto.PrecoD)},
                             {"preco_naodesonerado", Preco(ponto.PrecoN)}});
    }
    TResposta r;
    r.Corpo = {{"success", true},    {"codigo", std::to_string(codigo)},
               {"estado", uf},       {"item", tipo == "I" ? "insumo" : "composicao"},
               {"periodo", periodo}, {"historico", std::move(historico)}};
    return r;
}

TResposta TServico::Comparar(const Json& corpo) {
    const int codigo = LerCodigoItem(corpo, "Código do item não informado.");
    const std::string tipo = LerTipoItem(corpo);
    const std::string mes =
        ValidarReferencia(*FCatalogo, TextoOpcional(corpo, "data_ref").value_or(""));
    std::vector<std::string> estados;
    std::stringstream lista(Texto(corpo, "estados"));
    std::string sigla;
    // "SP, RJ,SP" yields SP and RJ. A trailing comma adds no piece, whereas "SP,,RJ" produces an
    // empty one that goes through the same state check. Only spaces are trimmed, not tabs.
    while (std::getline(lista, sigla, ',')) {
        while (!sigla.empty() && sigla.front() == ' ')
            sigla.erase(sigla.begin());
        while (!sigla.empty() && sigla.back() == ' ')
            sigla.pop_back();
        if (!EstadoConhecido(sigla))
            return Falha(422, "Lista de estados inválida.");
        // Repeated states are dropped at their later positions, so the response follows the order
        // of the request with one entry per state.
        if (std::find(estados.begin(), estados.end(), sigla) == estados.end())
            estados.push_back(sigla);
    }
    // Reached with an empty list when "estados" is an empty text, since getline then reads
    // nothing.
    if (estados.empty())
        return Falha(422, "Informe os estados a comparar.");
    if (!FCatalogo->ItemExiste(tipo, codigo))
        return Falha(404, "Item não encontrado.");

    Json comparacao = Json::array();
    for (const auto& uf : estados) {
        // A state without an offer still gets its entry, with both prices null, instead of
        // disappearing from the comparison.
        const auto o = FCatalogo->Oferta(tipo, mes, uf, codigo);
        comparacao.push_back({{"estado", uf},
                              {"preco_desonerado", Preco(o ? o->PrecoD : std::nullopt)},
                              {"preco_naodesonerado", Preco(o ? o->PrecoN : std::nullopt)}});
    }
    TResposta r;
    r.Corpo = {{"success", true},
               {"codigo", std::to_string(codigo)},
               {"item", tipo == "I" ? "insumo" : "composicao"},
               {"data_referencia", ReferenciaDoMes(mes)},
               {"comparacao", std::move(comparacao)}};
    return r;
}

} // namespace velquin::referencia
