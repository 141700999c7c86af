#include "bloqueio_login.h"

#include "seguranca.h"

#include <algorithm>
#include <boost/asio/ip/address.hpp>

namespace velquin::referencia {

namespace {

// No banco só vai o hash: e-mails inventados por um atacante não ficam guardados em claro. O
// prefixo diz o limite do registro, também quando ele volta do banco.
const std::string PREFIXO_PAR = "par:";
const std::string PREFIXO_ENDERECO = "endereco:";

bool ComecaCom(const std::string& texto, const std::string& prefixo) {
    return texto.compare(0, prefixo.size(), prefixo) == 0;
}

// Uma forma só para cada endereço: "::ffff:127.0.0.1" de um soquete IPv6 é o 127.0.0.1.
std::string FormaUnica(const std::string& endereco) {
    boost::system::error_code erro;
    auto ip = boost::asio::ip::make_address(endereco, erro);
    if (erro)
        return endereco;
    if (ip.is_v6() && ip.to_v6().is_v4_mapped())
        ip = boost::asio::ip::make_address_v4(boost::asio::ip::v4_mapped, ip.to_v6());
    return ip.to_string();
}

} // namespace

TArmazemFalhas ArmazemNoBanco(TContas& contas) {
    return {
        [&contas] { return contas.FalhasLogin(); },
        [&contas](const std::vector<TFalhasLogin>& gravar, const std::vector<std::string>& apagar) {
            for (const auto& f : gravar)
                contas.GravarFalhasLogin(f);
            contas.ApagarFalhasLogin(apagar);
        }};
}

TBloqueioLogin::TTentativa::TTentativa(TBloqueioLogin* dono, std::string par, std::string endereco)
    : FDono(dono), FPar(std::move(par)), FEndereco(std::move(endereco)) {}

TBloqueioLogin::TTentativa::TTentativa(TTentativa&& outra) noexcept
    : FDono(outra.FDono), FPar(std::move(outra.FPar)), FEndereco(std::move(outra.FEndereco)) {
    outra.FDono = nullptr;
}

TBloqueioLogin::TTentativa::~TTentativa() {
    try {
        Concluir(false);
    } catch (const std::exception&) {
        // A falha já contou na memória; o banco é refeito na próxima tentativa.
    }
}

void TBloqueioLogin::TTentativa::Concluir(bool sucesso) {
    if (!FDono)
        return;
    TBloqueioLogin* dono = FDono;
    FDono = nullptr;
    dono->Terminar(*this, sucesso);
}

TBloqueioLogin::TBloqueioLogin(TContas& contas, TPoliticaBloqueio politica, TRelogio relogio)
    : TBloqueioLogin(ArmazemNoBanco(contas), std::move(politica), std::move(relogio)) {}

TBloqueioLogin::TBloqueioLogin(TArmazemFalhas armazem, TPoliticaBloqueio politica, TRelogio relogio)
    : FArmazem(std::move(armazem)), FPolitica(std::move(politica)),
      FRelogio(relogio ? std::move(relogio) : AgoraEmSegundos) {
    FCompartilhados = {"127.0.0.1", "::1"};
    for (const auto& e : FPolitica.EnderecosCompartilhados)
        FCompartilhados.insert(FormaUnica(e));
    const int64_t agora = FRelogio();
    std::vector<std::string> descartados;
    for (const auto& f : FArmazem.Ler()) {
        TRegistro r;
        r.Falhas = f.Falhas;
        r.Primeira = f.Primeira;
        r.Ultima = std::max(f.Ultima, f.Primeira);
        // De uma versão anterior (sem prefixo) ou já esquecido: não volta.
        const bool conhecido =
            ComecaCom(f.Chave, PREFIXO_PAR) || ComecaCom(f.Chave, PREFIXO_ENDERECO);
        if (!conhecido || r.Falhas <= 0 || Expirado(f.Chave, r, agora)) {
            descartados.push_back(f.Chave);
            continue;
        }
        FRegistros[f.Chave] = r;
        FPorLiberacao.insert({Liberacao(f.Chave, r), f.Chave});
    }
    // Além do teto (o teto baixou), ficam os que atrasam até mais tarde.
    while (FPorLiberacao.size() > FPolitica.MaximoRegistros) {
        const std::string chave = FPorLiberacao.begin()->second;
        FPorLiberacao.erase(FPorLiberacao.begin());
        FRegistros.erase(chave);
        descartados.push_back(chave);
    }
    // Apagados do banco com a próxima falha: um disco cheio não impede a partida.
    FMudadas.insert(descartados.begin(), descartados.end());
}

int TBloqueioLogin::Limite(const std::string& chave) const {
    return ComecaCom(chave, PREFIXO_PAR) ? FPolitica.FalhasPar : FPolitica.FalhasEndereco;
}

int64_t TBloqueioLogin::Liberacao(const std::string& chave, const TRegistro& r) const {
    const int alem = r.Falhas - Limite(chave);
    if (alem < 0)
        return r.Ultima;
    // Dobra a cada falha a mais e para no teto, antes de estourar.
    int64_t atraso = FPolitica.AtrasoInicialSegundos;
    for (int i = 0; i < alem && atraso < FPolitica.JanelaSegundos; ++i)
        atraso *= 2;
    return r.Ultima + std::min(atraso, FPolitica.JanelaSegundos);
}

bool TBloqueioLogin::Expirado(const std::string& chave, const TRegistro& r, int64_t agora) const {
    return agora - Liberacao(chave, r) > FPolitica.JanelaSegundos;
}

bool TBloqueioLogin::Atrasa(const std::string& chave, int64_t agora) const {
    const auto it = FRegistros.find(chave);
    if (it == FRegistros.end())
        return false;
    const TRegistro& r = it->second;
    if (r.Falhas + r.EmCurso < Limite(chave))
        return false;
    // No limite, uma tentativa por vez: as em curso podem falhar também.
    return r.EmCurso > 0 || agora < Liberacao(chave, r);
}

bool TBloqueioLogin::Compartilhado(const std::string& endereco) const {
    return FCompartilhados.count(endereco) > 0;
}

void TBloqueioLogin::Zerar(const std::string& chave) {
    const auto it = FRegistros.find(chave);
    if (it == FRegistros.end())
        return;
    if (it->second.Falhas > 0) {
        // "chave" pode ser o texto guardado no próprio elemento que sai de FPorLiberacao:
        // anotada antes de apagá-lo.
        FMudadas.insert(chave);
        FPorLiberacao.erase({Liberacao(chave, it->second), chave});
    }
    it->second.Falhas = 0;
    if (it->second.EmCurso == 0)
        FRegistros.erase(it);
}

void TBloqueioLogin::EsquecerExpirados(int64_t agora) {
    // Em lotes, os que deixaram de atrasar há mais tempo primeiro.
    const size_t lote = std::max<size_t>(1, FPolitica.MaximoRegistros / 8);
    for (size_t n = 0; n < lote && !FPorLiberacao.empty() &&
                       agora - FPorLiberacao.begin()->first > FPolitica.JanelaSegundos;
         ++n)
        Zerar(FPorLiberacao.begin()->second);
}

bool TBloqueioLogin::AbrirEspaco(int64_t agora) {
    if (FPorLiberacao.size() < FPolitica.MaximoRegistros)
        return true;
    EsquecerExpirados(agora);
    // O que já não atrasa ninguém, o mais antigo primeiro; nunca um com tentativa em curso
    // (ela conta como falha até terminar).
    for (auto it = FPorLiberacao.begin(); FPorLiberacao.size() >= FPolitica.MaximoRegistros &&
                                          it != FPorLiberacao.end() && it->first <= agora;) {
        const std::string chave = (it++)->second;
        if (FRegistros.at(chave).EmCurso == 0)
            Zerar(chave);
    }
    return FPorLiberacao.size() < FPolitica.MaximoRegistros;
}

std::optional<TBloqueioLogin::TTentativa> TBloqueioLogin::Comecar(const std::string& email,
                                                                  const std::string& endereco) {
    const std::string origem = FormaUnica(endereco);
    const std::string par = PREFIXO_PAR + Sha256Hex(email + '\n' + origem);
    std::lock_guard<std::mutex> t(FTrava);
    const std::string chaveOrigem = origem.empty() || Compartilhado(origem)
                                        ? std::string()
                                        : PREFIXO_ENDERECO + Sha256Hex(origem);
    const int64_t agora = FRelogio();
    EsquecerExpirados(agora);
    for (const std::string& chave : {par, chaveOrigem}) {
        const auto it = FRegistros.find(chave);
        if (it != FRegistros.end() && it->second.Falhas > 0 && Expirado(chave, it->second, agora))
            Zerar(chave); // além do lote de EsquecerExpirados: a falha nova começa do zero
    }
    if (Atrasa(par, agora) || (!chaveOrigem.empty() && Atrasa(chaveOrigem, agora)))
        return std::nullopt;
    ++FRegistros[par].EmCurso;
    if (!chaveOrigem.empty())
        ++FRegistros[chaveOrigem].EmCurso;
    return TTentativa(this, par, chaveOrigem);
}

void TBloqueioLogin::RegistrarFalha(const std::string& chave, int64_t agora) {
    TRegistro& r = FRegistros[chave];
    if (r.Falhas == 0) {
        if (!AbrirEspaco(agora))
            return; // a tabela só tem quem ainda atrasa: esta falha fica sem registro
        r.Primeira = agora;
    } else {
        FPorLiberacao.erase({Liberacao(chave, r), chave});
    }
    ++r.Falhas;
    r.Ultima = agora;
    FPorLiberacao.insert({Liberacao(chave, r), chave});
    FMudadas.insert(chave);
}

void TBloqueioLogin::Terminar(const TTentativa& tentativa, bool sucesso) {
    std::lock_guard<std::mutex> t(FTrava);
    const int64_t agora = FRelogio();
    // A memória inteira primeiro: o que o banco não aceitar não deixa nada em curso.
    for (const std::string& chave : {tentativa.FPar, tentativa.FEndereco}) {
        if (chave.empty())
            continue;
        --FRegistros[chave].EmCurso;
        // O sucesso zera o par; o endereço não (quem tem uma conta não zera o seu IP).
        if (sucesso && chave == tentativa.FPar)
            Zerar(chave);
        else if (!sucesso)
            RegistrarFalha(chave, agora);
        const auto it = FRegistros.find(chave);
        if (it != FRegistros.end() && it->second.Falhas == 0 && it->second.EmCurso == 0)
            FRegistros.erase(it);
    }
    Espelhar();
}

void TBloqueioLogin::Espelhar() {
    if (FMudadas.empty())
        return;
    std::vector<TFalhasLogin> gravar;
    std::vector<std::string> apagar;
    for (const auto& chave : FMudadas) {
        const auto it = FRegistros.find(chave);
        if (it != FRegistros.end() && it->second.Falhas > 0)
            gravar.push_back({chave, it->second.Falhas, it->second.Primeira, it->second.Ultima});
        else
            apagar.push_back(chave);
    }
    // Com o banco fora por muito tempo, as remoções pendentes não crescem sem fim: um registro
    // que ficar no banco volta na partida só se ainda valer, e o teto vale também lá.
    if (FMudadas.size() > 2 * FPolitica.MaximoRegistros) {
        for (const auto& chave : apagar)
            FMudadas.erase(chave);
        apagar.clear();
    }
    FArmazem.Sincronizar(gravar, apagar);
    FMudadas.clear();
}

size_t TBloqueioLogin::Registros() const {
    std::lock_guard<std::mutex> t(FTrava);
    return FPorLiberacao.size();
}

} // namespace velquin::referencia
