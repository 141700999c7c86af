#pragma once

// Um cache pequeno que descarta o usado há mais tempo, seguro entre threads. A trava só cobre
// procurar e guardar: quem não achou calcula fora dela.

#include <list>
#include <mutex>
#include <optional>
#include <unordered_map>
#include <utility>

namespace velquin::referencia {

template <class TChave, class TValor> class TCacheLru {
public:
    explicit TCacheLru(size_t capacidade) : FCapacidade(capacidade) {}

    std::optional<TValor> Pegar(const TChave& chave) {
        std::lock_guard<std::mutex> trava(FTrava);
        const auto it = FPosicao.find(chave);
        if (it == FPosicao.end())
            return std::nullopt;
        FUso.splice(FUso.begin(), FUso, it->second);
        return it->second->second;
    }

    void Guardar(const TChave& chave, TValor valor) {
        std::lock_guard<std::mutex> trava(FTrava);
        if (const auto it = FPosicao.find(chave); it != FPosicao.end()) {
            it->second->second = std::move(valor);
            FUso.splice(FUso.begin(), FUso, it->second);
            return;
        }
        if (FCapacidade == 0)
            return;
        if (FUso.size() >= FCapacidade) {
            FPosicao.erase(FUso.back().first);
            FUso.pop_back();
        }
        FUso.emplace_front(chave, std::move(valor));
        FPosicao.emplace(chave, FUso.begin());
    }

private:
    using TUso = std::list<std::pair<TChave, TValor>>;
    std::mutex FTrava;
    size_t FCapacidade;
    TUso FUso; // do usado há menos tempo ao usado há mais
    std::unordered_map<TChave, typename TUso::iterator> FPosicao;
};

} // namespace velquin::referencia
