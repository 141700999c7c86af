/*
 * Translates between the codes that requests and data use (states, price regimes, months, price
 * origins) and the values the service works with, and rounds prices and variations. The Validar
 * functions throw ErroRequisicao with status 422 on bad input, while the lookups report an unknown
 * value through an empty result. Comparisons are exact, so lower-case codes are not recognised.
 */
#include "vocabulario.h"

#include "requisicao.h"
#include "texto.h"

#include <algorithm>
#include <cmath>

namespace velquin::referencia {

// The order matters: a state's id is its position plus one, from AC = 1 to TO = 27. Inserting or
// moving an entry changes the ids of others.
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

// "BR" is not in the state list, so it is handled before the lookup.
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
    // The empty string stands for all regimes, so callers must not read it as a missing value.
    if (regime == "TODOS" && aceitaTodos)
        return "";
    throw ErroRequisicao(422, "Regime de preços inválido.");
}

std::string ValidarReferencia(const TCatalogo& catalogo, const std::string& referencia) {
    // With no month given, the catalogue's first one is used, or "0000-00" if it has none. A given
    // month is checked for format only, not for presence in the catalogue.
    if (referencia.empty())
        return catalogo.Meses().empty() ? std::string("0000-00") : catalogo.Meses().front();
    const auto mes = MesDaReferencia(referencia);
    if (!mes)
        throw ErroRequisicao(422, "Data de referência inválida.");
    return *mes;
}

double ArredondarPreco(double valor) {
    return std::round(valor * 100.0) / 100.0;
}

Json Preco(const std::optional<double>& valor) {
    // A missing price becomes JSON null, distinct from a price of zero.
    if (!valor)
        return nullptr;
    return ArredondarPreco(*valor);
}

const char* OrigemPorExtenso(const std::string& origem) {
    if (origem == "C")
        return "COLETADO";
    if (origem == "CR")
        return "COEFICIENTE DE REPRESENTATIVIDADE";
    if (origem == "AS")
        return "ATRIBUÍDO SÃO PAULO";
    return nullptr;
}

// Three outcomes: an unknown origin gives no value rather than false.
std::optional<bool> OrigemRepresentativa(const std::string& origem) {
    if (origem == "C")
        return true;
    if (origem == "CR" || origem == "AS")
        return false;
    return std::nullopt;
}

std::optional<double> VariacaoPercentual(const std::optional<double>& atual,
                                         const std::optional<double>& antes) {
    // A zero or negative earlier price gives no result, which also avoids dividing by zero.
    if (!atual || !antes || *antes <= 0)
        return std::nullopt;
    // Scaling by 10000 and dividing by 100 keeps two decimals of the percentage: 80 to 90 is
    // 0.125, then 1250, then 12.5.
    return std::round((*atual - *antes) / *antes * 10000.0) / 100.0;
}

} // namespace velquin::referencia
