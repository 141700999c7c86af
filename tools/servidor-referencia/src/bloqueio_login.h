#pragma once

// Bloqueio de login por falhas, por conta e por endereço de origem. A conferência, o PBKDF2 e
// a contagem de uma tentativa formam um passo só: uma tentativa em curso já conta como falha
// até terminar, então logins simultâneos não passam do limite. As falhas expiram numa janela
// contada da primeira; o total de registros é limitado descartando primeiro os mais antigos já
// expirados — um registro que ainda bloqueia nunca é descartado, e sem espaço a tentativa nova
// é recusada. O estado fica no banco das contas e sobrevive à reinicialização.

#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <utility>

namespace velquin::referencia {

class TContas;

struct TPoliticaBloqueio {
    int FalhasConta = 5;      // falhas de um e-mail até o 429
    int FalhasEndereco = 100; // falhas vindas de um IP, em qualquer e-mail, até o 429
    int64_t JanelaSegundos = 15 * 60;
    size_t MaximoRegistros = 100000;
};

class TBloqueioLogin {
public:
    using TRelogio = std::function<int64_t()>; // segundos desde a época

    // Carrega do banco os registros ainda na janela.
    TBloqueioLogin(TContas& contas, TPoliticaBloqueio politica, TRelogio relogio = {});

    // Uma tentativa em curso; destruída sem Concluir conta como falha.
    class TTentativa {
    public:
        TTentativa(TTentativa&& outra) noexcept;
        TTentativa(const TTentativa&) = delete;
        TTentativa& operator=(const TTentativa&) = delete;
        TTentativa& operator=(TTentativa&&) = delete;
        ~TTentativa();
        void Concluir(bool sucesso);

    private:
        friend class TBloqueioLogin;
        TTentativa(TBloqueioLogin* dono, std::string conta, std::string endereco, size_t reservas);
        TBloqueioLogin* FDono;
        std::string FConta, FEndereco; // chaves ("" sem endereço)
        size_t FReservas;              // registros novos que esta tentativa pode criar
    };

    // Nulo quando a conta ou o endereço está bloqueado, ou não há espaço para registrar a
    // falha que a tentativa pode causar. "email" já em minúsculas.
    std::optional<TTentativa> Comecar(const std::string& email, const std::string& endereco);

    size_t Registros() const; // registros de falha guardados (para os testes)

private:
    struct TRegistro {
        int Falhas = 0;
        int EmCurso = 0;
        int64_t Primeira = 0;
    };
    void Terminar(const TTentativa& tentativa, bool sucesso);
    bool Expirado(const TRegistro& r, int64_t agora) const;
    // Zera o registro (fora do índice por idade e do banco); apaga-o se nada está em curso.
    void Esquecer(const std::string& chave);
    void DescartarExpirados(int64_t agora);
    void RegistrarFalha(const std::string& chave, int64_t agora);

    TContas& FContas;
    const TPoliticaBloqueio FPolitica;
    TRelogio FRelogio;
    mutable std::mutex FTrava;
    std::map<std::string, TRegistro> FRegistros;
    std::set<std::pair<int64_t, std::string>> FPorIdade; // (primeira falha, chave), só Falhas > 0
    size_t FReservas = 0;
};

} // namespace velquin::referencia
