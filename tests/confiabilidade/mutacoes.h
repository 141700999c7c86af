#pragma once

// Gerador de respostas malformadas a partir de uma resposta real: cada membro removido, nulo,
// trocado por cada outro tipo JSON, números nos extremos, textos de 1 MiB, UTF-8 inválido,
// listas com 0, 1 e 100 000 elementos, corpos truncados. A lista determinística vem primeiro
// (embaralhada pela semente); depois dela, mutações aleatórias empilhadas.
//
// VELQUIN_CASOS (padrão dado pelo teste) e VELQUIN_SEMENTE (padrão 20250301) controlam a
// quantidade e a sequência; a semente aparece na mensagem de cada falha para reproduzi-la.

#include "domain/json.h"

#include <algorithm>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

namespace velquin::teste {

inline int CasosDoAmbiente(int padrao) {
    const char* v = std::getenv("VELQUIN_CASOS");
    if (v && *v) {
        const long n = std::strtol(v, nullptr, 10);
        if (n > 0)
            return static_cast<int>(std::min<long>(n, 100000000));
    }
    return padrao;
}

inline unsigned long long SementeDoAmbiente() {
    const char* v = std::getenv("VELQUIN_SEMENTE");
    if (v && *v)
        return std::strtoull(v, nullptr, 10);
    return 20250301ull;
}

struct TMutacao {
    std::string Descricao;
    std::string Corpo; // bytes que o servidor manda
};

namespace detalhe_mutacao {

// Marcador trocado por texto cru depois do dump (números que o JSON não representa, bytes que
// não são UTF-8).
inline const std::string MARCA = "\x01@@CRU@@\x01";

inline std::vector<Json::json_pointer> Caminhos(const Json& raiz) {
    std::vector<Json::json_pointer> saida;
    std::vector<std::pair<Json::json_pointer, const Json*>> pilha{{Json::json_pointer(), &raiz}};
    while (!pilha.empty()) {
        auto [p, v] = pilha.back();
        pilha.pop_back();
        if (!p.empty())
            saida.push_back(p);
        if (v->is_object()) {
            for (auto it = v->begin(); it != v->end(); ++it)
                pilha.emplace_back(p / it.key(), &it.value());
        } else if (v->is_array() && !v->empty()) {
            // O primeiro elemento representa os outros; o último, os do fim.
            pilha.emplace_back(p / 0, &(*v)[0]);
            if (v->size() > 1)
                pilha.emplace_back(p / (v->size() - 1), &v->back());
        }
    }
    std::reverse(saida.begin(), saida.end());
    return saida;
}

struct TSubstituto {
    const char* Nome;
    Json Valor;      // usado quando Cru está vazio
    std::string Cru; // texto cru no lugar do valor
};

inline const std::vector<TSubstituto>& Substitutos() {
    static const std::vector<TSubstituto> lista = [] {
        std::vector<TSubstituto> l;
        l.push_back({"null", nullptr, {}});
        l.push_back({"true", true, {}});
        l.push_back({"false", false, {}});
        l.push_back({"zero", 0, {}});
        l.push_back({"-1", -1, {}});
        l.push_back({"2^31-1", 2147483647, {}});
        l.push_back({"2^31", 2147483648ll, {}});
        l.push_back({"-2^31-1", -2147483649ll, {}});
        l.push_back({"int64 máx", 9223372036854775807ll, {}});
        l.push_back({"uint64 máx", 18446744073709551615ull, {}});
        l.push_back({"1e308", 1e308, {}});
        l.push_back({"-1e308", -1e308, {}});
        l.push_back({"subnormal", 5e-324, {}});
        l.push_back({"-0.0", -0.0, {}});
        l.push_back({"fração", 0.125, {}});
        l.push_back({"texto vazio", "", {}});
        l.push_back({"texto", "abc", {}});
        l.push_back({"texto numérico", "12.5", {}});
        l.push_back({"texto vírgula", "1.234,56", {}});
        l.push_back({"texto NaN", "NaN", {}});
        l.push_back({"texto inf", "inf", {}});
        l.push_back({"texto 1e999", "1e999", {}});
        l.push_back({"texto brancos", "   ", {}});
        l.push_back({"texto 1 MiB", std::string(1u << 20, 'x'), {}});
        l.push_back({"texto com NUL", std::string("a\0b", 3), {}});
        l.push_back({"objeto vazio", Json::object(), {}});
        l.push_back({"objeto", Json{{"a", Json{{"b", 1}}}}, {}});
        l.push_back({"lista vazia", Json::array(), {}});
        l.push_back({"lista", Json::array({1, "x", nullptr}), {}});
        l.push_back({"cru 1e999", nullptr, "1e999"});
        l.push_back({"cru -1e999", nullptr, "-1e999"});
        l.push_back({"cru 1e-400", nullptr, "1e-400"});
        l.push_back({"cru 40 dígitos", nullptr, "1234567890123456789012345678901234567890"});
        l.push_back({"cru UTF-8 inválido", nullptr, "\"\xff\xfe\xfd\""});
        l.push_back({"cru sobrelongo", nullptr, "\"\xc0\xaf\""});
        l.push_back({"cru surrogate", nullptr, "\"\xed\xa0\x80\""});
        l.push_back({"cru \\ud800", nullptr, "\"\\ud800\""});
        l.push_back({"cru NaN", nullptr, "NaN"});
        l.push_back({"cru aninhado 300", nullptr, std::string(300, '[') + std::string(300, ']')});
        return l;
    }();
    return lista;
}

inline std::string Serializar(const Json& j, const std::string& cru) {
    std::string texto = j.dump(-1, ' ', false, Json::error_handler_t::replace);
    if (!cru.empty()) {
        const std::string escrita = Json(MARCA).dump();
        const auto p = texto.find(escrita);
        if (p != std::string::npos)
            texto.replace(p, escrita.size(), cru);
    }
    return texto;
}

inline std::string Nome(const Json::json_pointer& p) {
    return p.to_string();
}

} // namespace detalhe_mutacao

// Mutações determinísticas de uma resposta-base, descritas sem serem montadas (uma lista de
// 1 MiB por caminho não cabe inteira na memória de um teste): por caminho × substituto,
// remoções, listas de 0/1/100 000 elementos, a raiz trocada e truncamentos do corpo inteiro.
enum class TTipoMutacao { Remover, Substituir, Lista, Raiz, Truncar };
struct TDescritorMutacao {
    TTipoMutacao Tipo;
    Json::json_pointer Caminho;
    size_t Indice = 0; // substituto, tamanho da lista, raiz ou ponto de corte
};

inline const std::vector<std::string>& RaizesEstranhas() {
    static const std::vector<std::string> l = {"",
                                               " ",
                                               "null",
                                               "[]",
                                               "[{}]",
                                               "\"texto\"",
                                               "42",
                                               "true",
                                               "{}",
                                               "<html>erro</html>",
                                               "{\"success\":true",
                                               "\xef\xbb\xbf{}",
                                               "{\"a\":1}{\"b\":2}",
                                               "{\"success\":true,}"};
    return l;
}

inline std::vector<TDescritorMutacao> MutacoesEstruturais(const Json& base,
                                                          bool incluirListasEnormes) {
    using namespace detalhe_mutacao;
    using T = TTipoMutacao;
    std::vector<TDescritorMutacao> saida;
    for (const auto& p : Caminhos(base)) {
        saida.push_back({T::Remover, p, 0});
        for (size_t i = 0; i < Substitutos().size(); ++i)
            saida.push_back({T::Substituir, p, i});
        if (base[p].is_array())
            for (size_t n : {size_t(0), size_t(1), size_t(100000)})
                if (n < 100000 || incluirListasEnormes)
                    saida.push_back({T::Lista, p, n});
    }
    for (size_t i = 0; i < RaizesEstranhas().size(); ++i)
        saida.push_back({T::Raiz, Json::json_pointer(), i});
    const size_t tamanho = base.dump().size();
    for (size_t corte : {size_t(1), tamanho / 4, tamanho / 2, tamanho - 1})
        if (corte < tamanho)
            saida.push_back({T::Truncar, Json::json_pointer(), corte});
    return saida;
}

inline TMutacao Montar(const Json& base, const TDescritorMutacao& d) {
    using namespace detalhe_mutacao;
    using T = TTipoMutacao;
    switch (d.Tipo) {
    case T::Remover: {
        Json j = base;
        Json& pai = j[d.Caminho.parent_pointer()];
        if (pai.is_object())
            pai.erase(d.Caminho.back());
        else
            pai.erase(static_cast<size_t>(std::stoul(d.Caminho.back())));
        return {Nome(d.Caminho) + " removido", j.dump()};
    }
    case T::Substituir: {
        const auto& s = Substitutos()[d.Indice];
        Json j = base;
        j[d.Caminho] = s.Cru.empty() ? s.Valor : Json(MARCA);
        return {Nome(d.Caminho) + " = " + s.Nome, Serializar(j, s.Cru)};
    }
    case T::Lista: {
        Json j = base;
        const Json& v = base[d.Caminho];
        const Json modelo = v.empty() ? Json(1) : v[0];
        Json lista = Json::array();
        for (size_t i = 0; i < d.Indice; ++i)
            lista.push_back(modelo);
        j[d.Caminho] = std::move(lista);
        return {Nome(d.Caminho) + " com " + std::to_string(d.Indice) + " elementos", j.dump()};
    }
    case T::Raiz:
        return {"raiz " + RaizesEstranhas()[d.Indice], RaizesEstranhas()[d.Indice]};
    case T::Truncar:
        return {"truncado em " + std::to_string(d.Indice), base.dump().substr(0, d.Indice)};
    }
    return {};
}

// Uma mutação aleatória: de 1 a 3 trocas estruturais empilhadas, às vezes seguidas de uma
// agressão aos bytes (corte, byte trocado, byte inválido inserido).
inline TMutacao MutacaoAleatoria(const Json& base, std::mt19937_64& gerador) {
    using namespace detalhe_mutacao;
    auto sortear = [&](size_t n) {
        return std::uniform_int_distribution<size_t>(0, n - 1)(gerador);
    };
    Json j = base;
    std::string descricao;
    std::string cru;
    const size_t trocas = 1 + sortear(3);
    for (size_t t = 0; t < trocas; ++t) {
        const auto caminhos = Caminhos(j);
        if (caminhos.empty())
            break;
        const auto& p = caminhos[sortear(caminhos.size())];
        const size_t escolha = sortear(Substitutos().size() + 2);
        if (escolha == Substitutos().size()) {
            Json& pai = j[p.parent_pointer()];
            if (pai.is_object())
                pai.erase(p.back());
            else
                pai.erase(static_cast<size_t>(std::stoul(p.back())));
            descricao += Nome(p) + " removido; ";
        } else if (escolha == Substitutos().size() + 1) {
            Json& alvo = j[p];
            Json lista = Json::array();
            const size_t n = sortear(4) == 0 ? 1000 : sortear(3);
            for (size_t i = 0; i < n; ++i)
                lista.push_back(alvo);
            alvo = std::move(lista);
            descricao += Nome(p) + " vira lista de " + std::to_string(n) + "; ";
        } else {
            const auto& s = Substitutos()[escolha];
            // Só um texto cru por corpo (o marcador é único).
            if (!s.Cru.empty() && cru.empty()) {
                j[p] = Json(MARCA);
                cru = s.Cru;
            } else if (s.Cru.empty()) {
                j[p] = s.Valor;
            }
            descricao += Nome(p) + " = " + s.Nome + "; ";
        }
    }
    std::string corpo = Serializar(j, cru);
    switch (sortear(8)) {
    case 0:
        corpo.resize(sortear(corpo.size() + 1));
        descricao += "truncado";
        break;
    case 1:
        if (!corpo.empty())
            corpo[sortear(corpo.size())] = static_cast<char>(sortear(256));
        descricao += "byte trocado";
        break;
    case 2:
        corpo.insert(sortear(corpo.size() + 1), 1, static_cast<char>(0x80 + sortear(128)));
        descricao += "byte inválido inserido";
        break;
    default:
        break;
    }
    return {descricao, corpo};
}

// A sequência de casos de uma resposta-base: as estruturais embaralhadas pela semente (as
// listas de 100 000 elementos primeiro, que são poucas e pegam o que nada mais pega) e, se a
// quantidade pedida passa delas, mutações aleatórias. Monta um caso por vez.
class TGeradorCasos {
public:
    TGeradorCasos(const Json& base, int quantidade, unsigned long long semente,
                  bool incluirListasEnormes)
        : FBase(base), FQuantidade(quantidade), FGerador(semente),
          FEstruturais(MutacoesEstruturais(base, incluirListasEnormes)) {
        std::shuffle(FEstruturais.begin(), FEstruturais.end(), FGerador);
        std::stable_partition(FEstruturais.begin(), FEstruturais.end(), [](const auto& d) {
            return d.Tipo == TTipoMutacao::Lista && d.Indice >= 100000;
        });
    }
    bool Proximo(TMutacao& caso) {
        if (FFeitos >= FQuantidade)
            return false;
        const size_t i = static_cast<size_t>(FFeitos++);
        caso = i < FEstruturais.size() ? Montar(FBase, FEstruturais[i])
                                       : MutacaoAleatoria(FBase, FGerador);
        return true;
    }
    size_t Estruturais() const { return FEstruturais.size(); }

private:
    const Json& FBase;
    int FQuantidade;
    int FFeitos = 0;
    std::mt19937_64 FGerador;
    std::vector<TDescritorMutacao> FEstruturais;
};

} // namespace velquin::teste
