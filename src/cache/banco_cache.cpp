#include "cache/banco_cache.h"

#include <sqlite3.h>

namespace velquin::cache {

void TTransacaoCache::Iniciar() {
    FConexao.exec("BEGIN");
}

void TTransacaoCache::Confirmar() {
    FConexao.exec("COMMIT");
}

void TTransacaoCache::Desfazer() noexcept {
    if (!Ativa())
        return;
    // O erro de um ROLLBACK não tem o que informar: a operação já está falhando por outro motivo.
    sqlite3_exec(FConexao.getHandle(), "ROLLBACK", nullptr, nullptr, nullptr);
}

bool TTransacaoCache::Ativa() const noexcept {
    return sqlite3_get_autocommit(FConexao.getHandle()) == 0;
}

SQLite::Statement& TInstrucaoCache::Preparar(std::string_view sql) {
    FecharResultado();
    for (auto& [texto, instrucao] : FPreparadas) {
        if (texto == sql) {
            FAtual = instrucao.get();
            return *FAtual;
        }
    }
    // O texto vem sempre de constantes do cache, que vivem o programa inteiro.
    auto nova = std::make_unique<SQLite::Statement>(FConexao, std::string(sql));
    FAtual = nova.get();
    FPreparadas.emplace_back(sql, std::move(nova));
    return *FAtual;
}

void TInstrucaoCache::FecharResultado() noexcept {
    if (!FAtual)
        return;
    FAtual->tryReset();
    try {
        FAtual->clearBindings();
    } catch (...) {
        // sqlite3_clear_bindings não falha; o try só protege o noexcept.
    }
    FAtual = nullptr;
}

void TBancoCache::Liberar() noexcept {
    if (Instrucao)
        Instrucao->FecharResultado();
    Instrucao.reset();
    Transacao.reset();
    Conexao.reset();
    Disponivel = false;
}

TBancoCache& Banco() {
    static TBancoCache banco;
    return banco;
}

} // namespace velquin::cache
