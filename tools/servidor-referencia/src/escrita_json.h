#pragma once

// JSON escrito direto num texto, sem árvore: os mesmos bytes que o dump do nlohmann com que o
// serviço responde (sem espaços, UTF-8 como veio, byte inválido trocado por U+FFFD). As páginas
// da busca saem assim, num buffer só, sem um objeto nlohmann por item.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace velquin::referencia {

// Um texto como literal JSON, entre aspas e escapado ("null" nunca: o texto existe).
std::string TextoJson(std::string_view texto);

class TEscritaJson {
public:
    explicit TEscritaJson(std::string& saida) : FSaida(saida) {}

    void AbrirObjeto() { Separar(), FSaida.push_back('{'); }
    void FecharObjeto() { FSaida.push_back('}'); }
    void AbrirLista() { Separar(), FSaida.push_back('['); }
    void FecharLista() { FSaida.push_back(']'); }
    // O nome do membro seguinte, com a vírgula quando não é o primeiro. Os nomes são do
    // protocolo: ASCII sem aspas nem barra, escritos como vieram.
    void Membro(std::string_view nome);

    void Texto(std::string_view texto);
    void Inteiro(int64_t valor);
    // Não finito sai null, como no nlohmann.
    void Real(double valor);
    void Booleano(bool valor);
    void Nulo();
    // Um valor já em JSON (um literal preparado antes, por exemplo).
    void Pronto(std::string_view json);

private:
    // Vírgula antes de um valor de lista que não é o primeiro. Depois de um nome vem ':', que
    // dispensa a vírgula.
    void Separar();
    std::string& FSaida;
};

} // namespace velquin::referencia
