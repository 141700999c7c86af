#pragma once

// As descrições normalizadas (NormalizarBusca) e o índice das palavras delas, montado na
// partida: cada palavra distinta com os textos que a têm. Uma parte da pesquisa casa com um
// texto quando aparece nele — começo, meio ou palavra inteira —, como a busca sempre fez; sem
// espaço, ela só pode estar dentro de uma palavra, então basta procurá-la nas ~8 mil palavras
// distintas em vez de nas descrições de cada lista.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace velquin::referencia {

// Um conjunto de textos: um bit por posição.
class TConjuntoTextos {
public:
    TConjuntoTextos(size_t textos, bool todos);
    bool Tem(uint32_t texto) const { return (FBits[texto >> 6] >> (texto & 63)) & 1; }
    void Por(uint32_t texto) { FBits[texto >> 6] |= uint64_t{1} << (texto & 63); }
    // Fica só com os que também estão em `outro`; falso quando não sobra nenhum.
    bool Intersectar(const TConjuntoTextos& outro);

private:
    std::vector<uint64_t> FBits;
};

class TIndicePalavras {
public:
    // buscas[i]: a descrição normalizada do texto i, palavras separadas por um espaço.
    explicit TIndicePalavras(std::vector<std::string> buscas);

    size_t Textos() const { return FBuscas.size(); }
    const std::string& Busca(uint32_t texto) const { return FBuscas[texto]; }
    // Textos em que cada uma das partes aparece.
    TConjuntoTextos TextosComTodas(const std::vector<std::string>& partes) const;

private:
    TConjuntoTextos TextosCom(std::string_view parte) const;

    std::vector<std::string> FBuscas;
    std::string FVocabulario;         // as palavras distintas, cada uma seguida de um espaço
    std::vector<uint32_t> FInicios;   // onde cada palavra começa, e o fim do vocabulário
    std::vector<uint32_t> FPostagens; // os textos de cada palavra, em ordem
    std::vector<uint32_t> FFaixas;    // palavra i: FPostagens[FFaixas[i], FFaixas[i + 1])
};

} // namespace velquin::referencia
