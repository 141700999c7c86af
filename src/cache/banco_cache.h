#pragma once

// O banco do cache como fica aberto por toda a execução: a conexão, a transação e a instrução
// (banco_cache.cpp). Uso interno do cache; as janelas falam só com cache_consultas.h.

#include <SQLiteCpp/Database.h>
#include <SQLiteCpp/Statement.h>
#include <memory>
#include <string_view>
#include <utility>
#include <vector>

namespace velquin::cache {

// Transação explícita sobre a conexão do cache. Um objeto só, reaproveitado a cada operação;
// o estado "ativa" vem do próprio SQLite, que pode ter desfeito a transação por conta própria.
class TTransacaoCache {
public:
    explicit TTransacaoCache(SQLite::Database& conexao) : FConexao(conexao) {}

    void Iniciar();
    void Confirmar();
    // Desfaz se ainda houver transação aberta; nunca lança (roda nos caminhos de erro).
    void Desfazer() noexcept;
    bool Ativa() const noexcept;

private:
    void Executar(std::unique_ptr<SQLite::Statement>& instrucao, const char* sql);

    SQLite::Database& FConexao;
    // BEGIN e COMMIT compilados uma vez: toda leitura do cache passa por eles.
    std::unique_ptr<SQLite::Statement> FIniciar;
    std::unique_ptr<SQLite::Statement> FConfirmar;
};

// A instrução do cache. Guarda a forma compilada de cada SQL já executado, de modo que uma
// busca repetida só religa os parâmetros em vez de compilar o SQL de novo.
class TInstrucaoCache {
public:
    TInstrucaoCache(SQLite::Database& conexao, TTransacaoCache& transacao)
        : FConexao(conexao), FTransacao(transacao) {}

    // Devolve a instrução do SQL pedido, sem resultado pendente e sem parâmetros ligados.
    SQLite::Statement& Preparar(std::string_view sql);
    // Fecha o resultado aberto (se houver) e solta os parâmetros ligados sem cópia.
    void FecharResultado() noexcept;
    TTransacaoCache& Transacao() const { return FTransacao; }

private:
    SQLite::Database& FConexao;
    TTransacaoCache& FTransacao;
    std::vector<std::pair<std::string_view, std::unique_ptr<SQLite::Statement>>> FPreparadas;
    SQLite::Statement* FAtual = nullptr;
};

// O banco SQLite do cache e os objetos presos à conexão; "Disponivel" diz se abriu.
struct TBancoCache {
    // Ordem de declaração = ordem inversa de destruição: instrução, transação, conexão.
    std::unique_ptr<SQLite::Database> Conexao;
    std::unique_ptr<TTransacaoCache> Transacao;
    std::unique_ptr<TInstrucaoCache> Instrucao;
    bool Disponivel = false;

    ~TBancoCache() { Liberar(); }
    void Liberar() noexcept;
};

// O único banco do cache do processo.
TBancoCache& Banco();

} // namespace velquin::cache
