#include "bloqueio_login.h"

#include "contas.h"
#include "seguranca.h"

#include <algorithm>
#include <vector>

namespace velquin::referencia {

namespace {

// No banco só vai o hash: e-mails inventados por um atacante não ficam guardados em claro.
std::string ChaveConta(const std::string& email) {
    return Sha256Hex("conta:" + email);
}

std::string ChaveEndereco(const std::string& endereco) {
    return endereco.empty() ? std::string() : Sha256Hex("endereco:" + endereco);
}

} // namespace

TBloqueioLogin::TTentativa::TTentativa(TBloqueioLogin* dono, std::string conta,
                                       std::string endereco, size_t reservas)
    : FDono(dono), FConta(std::move(conta)), FEndereco(std::move(endereco)), FReservas(reservas) {}

TBloqueioLogin::TTentativa::TTentativa(TTentativa&& outra) noexcept
    : FDono(outra.FDono), FConta(std::move(outra.FConta)), FEndereco(std::move(outra.FEndereco)),
      FReservas(outra.FReservas) {
    outra.FDono = nullptr;
}

TBloqueioLogin::TTentativa::~TTentativa() {
    Concluir(false);
}

void TBloqueioLogin::TTentativa::Concluir(bool sucesso) {
    if (!FDono)
        return;
    TBloqueioLogin* dono = FDono;
    FDono = nullptr;
    dono->Terminar(*this, sucesso);
}

TBloqueioLogin::TBloqueioLogin(TContas& contas, TPoliticaBloqueio politica, TRelogio relogio)
    : FContas(contas), FPolitica(politica),
      FRelogio(relogio ? std::move(relogio) : AgoraEmSegundos) {
    const int64_t agora = FRelogio();
    std::vector<std::string> expirados;
    for (const auto& f : FContas.FalhasLogin()) {
        TRegistro r;
        r.Falhas = f.Falhas;
        r.Primeira = f.Primeira;
        if (r.Falhas <= 0 || Expirado(r, agora)) {
            expirados.push_back(f.Chave);
            continue;
        }
        FRegistros[f.Chave] = r;
        FPorIdade.insert({r.Primeira, f.Chave});
    }
    FContas.ApagarFalhasLogin(expirados);
}

bool TBloqueioLogin::Expirado(const TRegistro& r, int64_t agora) const {
    return agora - r.Primeira > FPolitica.JanelaSegundos;
}

void TBloqueioLogin::Esquecer(const std::string& chave) {
    const auto it = FRegistros.find(chave);
    if (it == FRegistros.end())
        return;
    if (it->second.Falhas > 0) {
        FPorIdade.erase({it->second.Primeira, chave});
        FContas.ApagarFalhasLogin({chave});
    }
    it->second.Falhas = 0;
    if (it->second.EmCurso == 0)
        FRegistros.erase(it);
}

void TBloqueioLogin::DescartarExpirados(int64_t agora) {
    // Os mais antigos primeiro, em lotes: nunca um registro que ainda bloqueia.
    const size_t lote = std::max<size_t>(1, FPolitica.MaximoRegistros / 8);
    std::vector<std::string> chaves;
    while (!FPorIdade.empty() && chaves.size() < lote &&
           agora - FPorIdade.begin()->first > FPolitica.JanelaSegundos) {
        const std::string chave = FPorIdade.begin()->second;
        FPorIdade.erase(FPorIdade.begin());
        auto it = FRegistros.find(chave);
        it->second.Falhas = 0;
        if (it->second.EmCurso == 0)
            FRegistros.erase(it);
        chaves.push_back(chave);
    }
    FContas.ApagarFalhasLogin(chaves);
}

std::optional<TBloqueioLogin::TTentativa> TBloqueioLogin::Comecar(const std::string& email,
                                                                  const std::string& endereco) {
    const std::string conta = ChaveConta(email);
    const std::string origem = ChaveEndereco(endereco);
    std::lock_guard<std::mutex> t(FTrava);
    const int64_t agora = FRelogio();
    size_t novos = 0;
    for (const auto& [chave, limite] :
         {std::pair{conta, FPolitica.FalhasConta}, std::pair{origem, FPolitica.FalhasEndereco}}) {
        if (chave.empty())
            continue;
        auto it = FRegistros.find(chave);
        if (it != FRegistros.end() && it->second.Falhas > 0 && Expirado(it->second, agora)) {
            Esquecer(chave);
            it = FRegistros.find(chave);
        }
        const TRegistro r = it == FRegistros.end() ? TRegistro{} : it->second;
        if (r.Falhas + r.EmCurso >= limite)
            return std::nullopt;
        if (r.Falhas == 0)
            ++novos;
    }
    if (FPorIdade.size() + FReservas + novos > FPolitica.MaximoRegistros) {
        DescartarExpirados(agora);
        if (FPorIdade.size() + FReservas + novos > FPolitica.MaximoRegistros)
            return std::nullopt;
    }
    FReservas += novos;
    ++FRegistros[conta].EmCurso;
    if (!origem.empty())
        ++FRegistros[origem].EmCurso;
    return TTentativa(this, conta, origem, novos);
}

void TBloqueioLogin::RegistrarFalha(const std::string& chave, int64_t agora) {
    TRegistro& r = FRegistros[chave];
    if (r.Falhas == 0) {
        r.Primeira = agora;
        FPorIdade.insert({agora, chave});
    }
    ++r.Falhas;
    FContas.GravarFalhasLogin({chave, r.Falhas, r.Primeira});
}

void TBloqueioLogin::Terminar(const TTentativa& tentativa, bool sucesso) {
    std::lock_guard<std::mutex> t(FTrava);
    const int64_t agora = FRelogio();
    FReservas -= tentativa.FReservas;
    for (const std::string& chave : {tentativa.FConta, tentativa.FEndereco}) {
        if (chave.empty())
            continue;
        --FRegistros[chave].EmCurso;
        // O sucesso zera a conta; o endereço não (quem tem uma conta não zera o seu IP).
        if (sucesso && chave == tentativa.FConta)
            Esquecer(chave);
        else if (!sucesso)
            RegistrarFalha(chave, agora);
        const auto it = FRegistros.find(chave);
        if (it != FRegistros.end() && it->second.Falhas == 0 && it->second.EmCurso == 0)
            FRegistros.erase(it);
    }
}

size_t TBloqueioLogin::Registros() const {
    std::lock_guard<std::mutex> t(FTrava);
    return FPorIdade.size();
}

} // namespace velquin::referencia
