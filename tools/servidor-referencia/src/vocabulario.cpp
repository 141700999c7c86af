#include "vocabulario.h"

#include "requisicao.h"
#include "texto.h"

#include <algorithm>
#include <cmath>

namespace velquin::referencia {

const std::vector<std::string>& SiglasEstados() {
    static const std::vector<std::string> siglas = {
        "AC", "AL", "AM", "AP", "BA", "CE", "DF", "ES", "GO", "MA", "MG", "MS", "MT", "PA",
        "PB", "PE", "PI", "PR", "RJ", "RN", "RO", "RR", "RS", "SC", "SE", "SP", "TO"};
    return siglas;
}

std::optional<int> IdDoEstado(const std::string& sigla) {
    if (sigla == "BR")
        return ID_BR;
    const auto& s = SiglasEstados();
    const auto it = std::find(s.begin(), s.end(), sigla);
    if (it == s.end())
        return std::nullopt;
    return static_cast<int>(it - s.begin()) + 1;
}

std::string SiglaDoEstado(int id) {
    if (id == ID_BR)
        return "BR";
    if (id < 1 || id > 27)
        return {};
    return SiglasEstados()[static_cast<size_t>(id - 1)];
}

bool EstadoConhecido(const std::string& sigla) {
    const auto& s = SiglasEstados();
    return std::find(s.begin(), s.end(), sigla) != s.end();
}

std::string ValidarEstado(const std::string& estado, bool aceitaBr) {
    if (estado == "BR") {
        if (!aceitaBr)
            throw ErroRequisicao(422, "Média nacional não disponível para composições. "
                                      "Selecione um estado.");
        return estado;
    }
    if (!EstadoConhecido(estado))
        throw ErroRequisicao(422, "Estado inválido.");
    return estado;
}

std::string ValidarRegime(const std::string& regime, bool aceitaTodos) {
    if (regime == "DESONERADO")
        return "D";
    if (regime == "NAO_DESONERADO")
        return "N";
    if (regime == "SEM_ENCARGOS")
        return "S";
    if (regime == "TODOS" && aceitaTodos)
        return "";
    throw ErroRequisicao(422, "Regime de preços inválido.");
}

std::string ValidarReferencia(const TCatalogo& catalogo, const std::string& referencia) {
    if (referencia.empty())
        return catalogo.Meses().empty() ? std::string("0000-00") : catalogo.Meses().front();
    const auto mes = MesDaReferencia(referencia);
    if (!mes)
        throw ErroRequisicao(422, "Data de referência inválida.");
    return *mes;
}

Json Preco(const std::optional<double>& valor) {
    if (!valor)
        return nullptr;
    return std::round(*valor * 100.0) / 100.0;
}

Json OrigemPorExtenso(const std::string& origem) {
    if (origem == "C")
        return "COLETADO";
    if (origem == "CR")
        return "COEFICIENTE DE REPRESENTATIVIDADE";
    if (origem == "AS")
        return "ATRIBUÍDO SÃO PAULO";
    return nullptr;
}

namespace {

// Objeto JSON com os membros na ordem em que chegam. A lista de inicialização do nlohmann monta
// e copia um par por membro: numa página de 20 itens, 4 vezes o tempo disto.
class TObjeto {
public:
    explicit TObjeto(size_t membros) { Membros().reserve(membros); }
    void Com(const char* nome, Json valor) { Membros().emplace_back(nome, std::move(valor)); }
    Json Pronto() { return std::move(FObjeto); }

private:
    Json::object_t& Membros() { return FObjeto.get_ref<Json::object_t&>(); }
    Json FObjeto = Json::object();
};

} // namespace

Json RegistroInsumo(const TOfertaLida& o) {
    TObjeto r(8);
    r.Com("codigo", std::to_string(o.Codigo));
    r.Com("nome", o.Descricao);
    r.Com("unidade", o.Unidade);
    r.Com("tipo", nullptr); // as tabelas não trazem a classificação do insumo
    r.Com("data_referencia", ReferenciaDoMes(o.Mes));
    r.Com("preco_desonerado", Preco(o.PrecoD));
    r.Com("preco_naodesonerado", Preco(o.PrecoN));
    r.Com("preco_semencargos", nullptr);
    return r.Pronto();
}

Json RegistroComposicao(const TOfertaLida& o) {
    TObjeto r(9);
    r.Com("codigo", std::to_string(o.Codigo));
    r.Com("descricao", o.Descricao);
    r.Com("unidade", o.Unidade);
    r.Com("grupo", o.Tipo1.empty() ? Json(nullptr) : Json(o.Tipo1));
    r.Com("data_referencia", ReferenciaDoMes(o.Mes));
    r.Com("preco_desonerado", Preco(o.PrecoD));
    r.Com("preco_naodesonerado", Preco(o.PrecoN));
    // Nenhuma fonte publica a parcela de mão de obra.
    r.Com("percentual_mao_obra_desonerado", nullptr);
    r.Com("percentual_mao_obra_naodesonerado", nullptr);
    return r.Pronto();
}

void AcrescentarDetalheInsumo(const TCatalogo& catalogo, const std::string& uf,
                              const TOfertaLida& o, Json& registro) {
    const std::string origem = !o.OrigemD.empty() ? o.OrigemD : o.OrigemN;
    // Insumo coletado é representativo; o de coeficiente é representado. Sem origem, não se sabe.
    if (origem == "C")
        registro["representativo"] = true;
    else if (origem == "CR" || origem == "AS")
        registro["representativo"] = false;
    registro["familia"] = nullptr;
    registro["descricao_detalhada"] = nullptr;
    registro["origem_preco"] = OrigemPorExtenso(origem);
    registro["estado"] = uf;
    Json anterior = nullptr, varD = nullptr, varN = nullptr;
    const std::string mesAnterior = MesAnterior(o.Mes);
    if (const auto a = catalogo.Oferta("I", mesAnterior, uf, o.Codigo)) {
        anterior = ReferenciaDoMes(mesAnterior);
        auto variacao = [](const std::optional<double>& atual, const std::optional<double>& antes) {
            if (!atual || !antes || *antes <= 0)
                return Json(nullptr);
            return Json(std::round((*atual - *antes) / *antes * 10000.0) / 100.0);
        };
        varD = variacao(o.PrecoD, a->PrecoD);
        varN = variacao(o.PrecoN, a->PrecoN);
    }
    registro["data_referencia_anterior"] = anterior;
    registro["variacao_preco_percentual_desonerado"] = varD;
    registro["variacao_preco_percentual_naodesonerado"] = varN;
}

} // namespace velquin::referencia
