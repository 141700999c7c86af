#pragma once

// A conferência do token, que toda requisição autenticada faz, sem trava global: algumas
// conexões ao banco das contas, cada uma com a consulta preparada uma vez. Em WAL os leitores
// não esperam o escritor nem uns aos outros; cada thread tende a ficar com a sua vaga.

#include <atomic>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace SQLite {
class Database;
class Statement;
} // namespace SQLite

namespace velquin::referencia {

class TLeitoresSessao {
public:
    // O banco já existe em WAL, aberto pelo escritor (TContas), que o mantém aberto.
    explicit TLeitoresSessao(std::string banco, size_t vagas = 32);
    ~TLeitoresSessao();
    TLeitoresSessao(const TLeitoresSessao&) = delete;
    TLeitoresSessao& operator=(const TLeitoresSessao&) = delete;

    // Conta da sessão com esse hash do token que vence depois de `agora`.
    std::optional<int64_t> Conta(const std::string& hashToken, int64_t agora);

private:
    struct TLeitor;
    struct TVaga {
        std::atomic<bool> Ocupada{false};
        std::unique_ptr<TLeitor> Leitor; // aberto na primeira vez que a vaga serve
    };
    std::unique_ptr<TLeitor> Abrir() const;

    std::string FBanco;
    std::vector<TVaga> FVagas;
};

} // namespace velquin::referencia
