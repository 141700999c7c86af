#pragma once

// Leitura validada do corpo JSON: tipo errado → 400, valor fora da faixa → 422.

#include <nlohmann/json.hpp>
#include <optional>
#include <stdexcept>
#include <string>

namespace velquin::referencia {

using Json = nlohmann::ordered_json;

// Recusa da requisição com o status e a mensagem (português) que o cliente mostra.
class ErroRequisicao : public std::runtime_error {
public:
    ErroRequisicao(int status, const std::string& mensagem)
        : std::runtime_error(mensagem), FStatus(status) {}
    int Status() const { return FStatus; }

private:
    int FStatus;
};

struct TResposta {
    int Status = 200;
    Json Corpo = Json::object();
    // O corpo já escrito (as páginas da busca, sem árvore); quando não vazio, vale no lugar de
    // Corpo.
    std::string Escrito;
};

// Limite de qualquer membro de texto (uma descrição SINAPI chega a 323 caracteres).
inline constexpr size_t TAMANHO_MAXIMO_TEXTO = 1000;

// Analisa o corpo; 400 quando não é um objeto JSON em UTF-8 válido.
Json LerCorpo(const std::string& corpo);

std::string Texto(const Json& corpo, const char* nome); // obrigatório
std::optional<std::string> TextoOpcional(const Json& corpo, const char* nome);
int Inteiro(const Json& corpo, const char* nome); // obrigatório
std::optional<int> InteiroOpcional(const Json& corpo, const char* nome);
bool Booleano(const Json& corpo, const char* nome, bool padrao);

TResposta Falha(int status, const std::string& mensagem);

} // namespace velquin::referencia
