/*
 * Turns a request body into validated values for the endpoints. LerCorpo yields a JSON object, and
 * the field readers then look members up in it by name, treating a missing member and an explicit
 * null as the same absence. The optional readers check type and range; the required ones wrap them
 * and add the refusal for absence. These refusals travel as ErroRequisicao, while Falha builds an
 * error response as a plain return value.
 */
#include "requisicao.h"

#include <limits>

namespace velquin::referencia {

namespace {

[[noreturn]] void TipoErrado(const char* nome, const char* esperado) {
    throw ErroRequisicao(400, std::string("O campo \"") + nome + "\" deve ser " + esperado + ".");
}

} // namespace

Json LerCorpo(const std::string& corpo) {
    Json j;
    try {
        j = Json::parse(corpo);
    } catch (const std::exception&) {
        throw ErroRequisicao(400, "Corpo da requisição não é um JSON válido.");
    }
    if (!j.is_object())
        throw ErroRequisicao(400, "O corpo da requisição deve ser um objeto JSON.");
    return j;
}

std::optional<std::string> TextoOpcional(const Json& corpo, const char* nome) {
    const auto it = corpo.find(nome);
    if (it == corpo.end() || it->is_null())
        return std::nullopt;
    if (!it->is_string())
        TipoErrado(nome, "um texto");
    std::string valor = it->get<std::string>();
    // size() counts UTF-8 bytes, not letters, so "ç" uses two of the 1000. An empty string passes,
    // since only absence gives nullopt.
    if (valor.size() > TAMANHO_MAXIMO_TEXTO)
        throw ErroRequisicao(422, std::string("O campo \"") + nome + "\" é longo demais.");
    return valor;
}

std::string Texto(const Json& corpo, const char* nome) {
    auto valor = TextoOpcional(corpo, nome);
    if (!valor)
        throw ErroRequisicao(400, std::string("O campo \"") + nome + "\" é obrigatório.");
    return *valor;
}

std::optional<int> InteiroOpcional(const Json& corpo, const char* nome) {
    const auto it = corpo.find(nome);
    if (it == corpo.end() || it->is_null())
        return std::nullopt;
    // The parser keeps 3.0 as a float, so it is refused here with 400 even though its value is
    // whole.
    if (!it->is_number_integer())
        TipoErrado(nome, "um número inteiro");
    // The parser stores non-negative numbers as unsigned. Read as int64_t, 18446744073709551615
    // would wrap to -1 and pass the range check; compared unsigned, it gets 422, as does
    // 2147483648.
    if (it->is_number_unsigned()) {
        const auto v = it->get<uint64_t>();
        if (v > static_cast<uint64_t>(std::numeric_limits<int>::max()))
            throw ErroRequisicao(422, std::string("O campo \"") + nome + "\" está fora da faixa.");
        return static_cast<int>(v);
    }
    const auto v = it->get<int64_t>();
    if (v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max())
        throw ErroRequisicao(422, std::string("O campo \"") + nome + "\" está fora da faixa.");
    return static_cast<int>(v);
}

int Inteiro(const Json& corpo, const char* nome) {
    const auto valor = InteiroOpcional(corpo, nome);
    if (!valor)
        throw ErroRequisicao(400, std::string("O campo \"") + nome + "\" é obrigatório.");
    return *valor;
}

bool Booleano(const Json& corpo, const char* nome, bool padrao) {
    const auto it = corpo.find(nome);
    if (it == corpo.end() || it->is_null())
        return padrao;
    // Nothing is converted: 1 and "true" are refused with 400.
    if (!it->is_boolean())
        TipoErrado(nome, "verdadeiro ou falso");
    return it->get<bool>();
}

TResposta Falha(int status, const std::string& mensagem) {
    TResposta r;
    r.Status = status;
    r.Corpo = {{"success", false}, {"message", mensagem}};
    return r;
}

} // namespace velquin::referencia
