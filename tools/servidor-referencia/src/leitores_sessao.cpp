#include "leitores_sessao.h"

#include "banco_sqlite.h"

#include <SQLiteCpp/SQLiteCpp.h>
#include <functional>
#include <thread>

namespace velquin::referencia {

struct TLeitoresSessao::TLeitor {
    explicit TLeitor(const std::string& banco)
        : Db(banco, SQLite::OPEN_READWRITE, ESPERA_BANCO_OCUPADO_MS),
          Consulta(Db, "SELECT conta FROM sessoes WHERE hash = ? AND expira > ?") {
        Db.exec("PRAGMA query_only=ON"); // só lê: a escrita é do TContas, sob a trava dele
    }

    std::optional<int64_t> Conta(const std::string& hash, int64_t agora) {
        Consulta.reset();
        Consulta.bind(1, hash);
        Consulta.bind(2, agora);
        std::optional<int64_t> conta;
        if (Consulta.executeStep())
            conta = Consulta.getColumn(0).getInt64();
        // Sem reset a consulta seguraria a transação de leitura aberta até a próxima vez.
        Consulta.reset();
        return conta;
    }

    SQLite::Database Db;
    SQLite::Statement Consulta;
};

TLeitoresSessao::TLeitoresSessao(std::string banco, size_t vagas)
    : FBanco(std::move(banco)), FVagas(vagas) {}

TLeitoresSessao::~TLeitoresSessao() = default;

std::unique_ptr<TLeitoresSessao::TLeitor> TLeitoresSessao::Abrir() const {
    return std::make_unique<TLeitor>(FBanco);
}

std::optional<int64_t> TLeitoresSessao::Conta(const std::string& hashToken, int64_t agora) {
    thread_local const size_t preferida = std::hash<std::thread::id>{}(std::this_thread::get_id());
    for (size_t i = 0; i < FVagas.size(); ++i) {
        TVaga& vaga = FVagas[(preferida + i) % FVagas.size()];
        if (vaga.Ocupada.exchange(true, std::memory_order_acquire))
            continue;
        struct TDevolver {
            std::atomic<bool>& Ocupada;
            ~TDevolver() { Ocupada.store(false, std::memory_order_release); }
        } devolver{vaga.Ocupada};
        if (!vaga.Leitor)
            vaga.Leitor = Abrir();
        return vaga.Leitor->Conta(hashToken, agora);
    }
    // Mais leituras ao mesmo tempo que vagas: uma conexão só para esta.
    return Abrir()->Conta(hashToken, agora);
}

} // namespace velquin::referencia
