#pragma once

// Atraso do login por falhas, por par (e-mail, endereço de origem) e por endereço. Nenhuma conta
// fica trancada para todos: as falhas de quem chuta atrasam só o que vem do endereço dele, e a
// senha certa de um endereço que não vem falhando entra. Passado o limite de falhas, a tentativa
// seguinte espera um atraso que dobra a cada falha a mais, até o teto; o registro é esquecido uma
// janela depois de o atraso acabar. Endereços compartilhados de propósito (loopback, proxies do
// escritório) nunca são atrasados por inteiro, só os seus pares. A conferência, o PBKDF2 e a
// contagem formam um passo só: uma tentativa em curso já conta como falha até terminar.
// A tabela é limitada: cheia, descarta primeiro os registros que não atrasam ninguém, os que
// deixaram de atrasar há mais tempo; sem nenhum, a falha nova fica sem registro — a falta de
// espaço nunca recusa uma tentativa. A memória manda; o banco das contas é o espelho que
// sobrevive à reinicialização, gravado depois de a memória estar certa e refeito quando falha.

#include "contas.h"

#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace velquin::referencia {

struct TPoliticaBloqueio {
    int FalhasPar = 5;        // falhas de um e-mail vindas de um endereço antes do primeiro atraso
    int FalhasEndereco = 100; // falhas de um endereço, em qualquer e-mail, antes do primeiro atraso
    int64_t AtrasoInicialSegundos = 30; // dobra a cada falha além do limite
    int64_t JanelaSegundos = 15 * 60;   // teto do atraso e o tempo, depois dele, até esquecer
    size_t MaximoRegistros = 100000;
    std::vector<std::string> EnderecosCompartilhados; // além do loopback (127.0.0.1 e ::1)
};

// Onde os registros sobrevivem à reinicialização (o banco das contas; os testes injetam falhas).
// Gravar e apagar são idempotentes: o que falhou é refeito inteiro na vez seguinte.
struct TArmazemFalhas {
    std::function<std::vector<TFalhasLogin>()> Ler;
    std::function<void(const std::vector<TFalhasLogin>& gravar,
                       const std::vector<std::string>& apagar)>
        Sincronizar;
};

TArmazemFalhas ArmazemNoBanco(TContas& contas);

class TBloqueioLogin {
public:
    using TRelogio = std::function<int64_t()>; // segundos desde a época

    // Carrega os registros guardados que ainda valem.
    TBloqueioLogin(TArmazemFalhas armazem, TPoliticaBloqueio politica, TRelogio relogio = {});
    TBloqueioLogin(TContas& contas, TPoliticaBloqueio politica, TRelogio relogio = {});

    // Uma tentativa em curso; destruída sem Concluir conta como falha.
    class TTentativa {
    public:
        TTentativa(TTentativa&& outra) noexcept;
        TTentativa(const TTentativa&) = delete;
        TTentativa& operator=(const TTentativa&) = delete;
        TTentativa& operator=(TTentativa&&) = delete;
        ~TTentativa();
        // Conta o resultado; lança se o espelho no banco falhou (a contagem na memória já vale).
        void Concluir(bool sucesso);

    private:
        friend class TBloqueioLogin;
        TTentativa(TBloqueioLogin* dono, std::string par, std::string endereco);
        TBloqueioLogin* FDono;
        std::string FPar, FEndereco; // chaves ("" quando o endereço não conta por inteiro)
    };

    // Nulo quando o par ou o endereço está em atraso. "email" já em minúsculas.
    std::optional<TTentativa> Comecar(const std::string& email, const std::string& endereco);

    size_t Registros() const; // registros de falha guardados (para os testes)

private:
    struct TRegistro {
        int Falhas = 0;
        int EmCurso = 0;
        int64_t Primeira = 0, Ultima = 0;
    };
    int Limite(const std::string& chave) const;
    // Quando o registro deixa de atrasar: a última falha mais o atraso (zero abaixo do limite).
    int64_t Liberacao(const std::string& chave, const TRegistro& r) const;
    // Esquecido: uma janela inteira depois de deixar de atrasar.
    bool Expirado(const std::string& chave, const TRegistro& r, int64_t agora) const;
    bool Atrasa(const std::string& chave, int64_t agora) const;
    bool Compartilhado(const std::string& endereco) const;
    // Zera as falhas do registro (fora do índice); apaga-o se nada está em curso.
    void Zerar(const std::string& chave);
    void EsquecerExpirados(int64_t agora);
    // Abre espaço para um registro novo; falso se todos os guardados ainda atrasam alguém.
    bool AbrirEspaco(int64_t agora);
    void RegistrarFalha(const std::string& chave, int64_t agora);
    void Terminar(const TTentativa& tentativa, bool sucesso);
    // Leva ao banco as chaves mudadas; as que falharem ficam para a próxima vez.
    void Espelhar();

    TArmazemFalhas FArmazem;
    const TPoliticaBloqueio FPolitica;
    TRelogio FRelogio;
    std::set<std::string> FCompartilhados;
    mutable std::mutex FTrava;
    std::map<std::string, TRegistro> FRegistros;
    std::set<std::pair<int64_t, std::string>> FPorLiberacao; // só Falhas > 0
    std::set<std::string> FMudadas;                          // ainda não espelhadas no banco
};

} // namespace velquin::referencia
