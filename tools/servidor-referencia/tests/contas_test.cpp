// O banco das contas de uma versão anterior abre nesta: os favoritos antigos guardam o número
// que o cliente já conhecia e os novos seguem a numeração de cada conta. E o token conferido
// por muitas threads ao mesmo tempo vê a sessão recém-aberta e a que a troca de senha derrubou.

#include "apoio_pasta.h"
#include "contas.h"

#include <SQLiteCpp/SQLiteCpp.h>
#include <atomic>
#include <filesystem>
#include <gtest/gtest.h>
#include <thread>
#include <vector>

using namespace velquin::referencia;
namespace fs = std::filesystem;

namespace {

class PastaContas : public ::testing::Test {
protected:
    teste::TPastaTemporaria Pasta{"contas"};
    const std::string Banco = Pasta.Arquivo("contas.db");
};

class BancoAntigo : public PastaContas {
protected:
    void SetUp() override {
        PastaContas::SetUp();
        SQLite::Database db(Banco, SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE);
        // O esquema dos favoritos de antes: um id global para todas as contas.
        db.exec("CREATE TABLE favoritos(id INTEGER PRIMARY KEY AUTOINCREMENT, conta INTEGER NOT "
                "NULL, tipo TEXT NOT NULL, codigo INTEGER NOT NULL, estado_id INTEGER, "
                "data_referencia TEXT NOT NULL, criado INTEGER NOT NULL);"
                "INSERT INTO favoritos(conta, tipo, codigo, estado_id, data_referencia, criado)"
                " VALUES(1, 'insumo', 1379, 16, '', 0), (2, 'insumo', 1379, 16, '', 0),"
                " (1, 'composicao', 87292, 16, '', 0);");
    }
};

// Contas de cada thread que conferiu o token, todas as vezes.
std::vector<std::optional<int64_t>> ConferirDeVariasThreads(TContas& contas,
                                                            const std::string& token) {
    constexpr int THREADS = 16, VEZES = 50;
    std::vector<std::optional<int64_t>> vistas(THREADS * VEZES);
    std::vector<std::thread> threads;
    for (int t = 0; t < THREADS; ++t)
        threads.emplace_back([&, t] {
            for (int i = 0; i < VEZES; ++i)
                vistas[static_cast<size_t>(t * VEZES + i)] = contas.ContaDoToken(token);
        });
    for (auto& t : threads)
        t.join();
    return vistas;
}

TEST_F(BancoAntigo, FavoritosAntigosMantemONumeroENovosSeguemPorConta) {
    TContas contas(Banco, 3600);
    const auto insumos = contas.Favoritos(1, "insumo");
    ASSERT_EQ(insumos.size(), 1u);
    EXPECT_EQ(insumos[0].Id, 1);
    EXPECT_EQ(contas.Favoritos(1, "composicao").at(0).Id, 3);
    EXPECT_EQ(contas.AdicionarFavorito(1, "insumo", 370, 16, ""), 4);
    EXPECT_EQ(contas.AdicionarFavorito(2, "insumo", 370, 16, ""), 3);
    EXPECT_EQ(contas.AdicionarFavorito(3, "insumo", 370, 16, ""), 1);
    EXPECT_TRUE(contas.RemoverFavorito(1, "composicao", 3));
    EXPECT_FALSE(contas.RemoverFavorito(2, "insumo", 1)); // o 1 é da conta 1
    EXPECT_TRUE(contas.RemoverFavorito(2, "insumo", 2));
}

TEST_F(BancoAntigo, AbrirDeNovoNaoRenumera) {
    {
        TContas contas(Banco, 3600);
        EXPECT_EQ(contas.AdicionarFavorito(1, "insumo", 370, 16, ""), 4);
    }
    TContas contas(Banco, 3600);
    EXPECT_EQ(contas.AdicionarFavorito(1, "insumo", 4721, 16, ""), 5);
    EXPECT_EQ(contas.Favoritos(1, "insumo").back().Id, 5);
}

TEST_F(PastaContas, TokenConferidoPorVariasThreadsVeASessaoAtual) {
    TContas contas(Banco, 3600);
    contas.DefinirConta("leitura@exemplo.com", "senha");
    const auto conta = contas.VerificarSenha("leitura@exemplo.com", "senha");
    ASSERT_TRUE(conta);
    const std::string token = contas.AbrirSessao(*conta);
    for (const auto& vista : ConferirDeVariasThreads(contas, token))
        EXPECT_EQ(vista, conta);
    EXPECT_FALSE(contas.ContaDoToken(std::string(64, 'a')));
    // Trocar a senha derruba a sessão para todos os leitores, já na próxima conferência.
    contas.DefinirConta("leitura@exemplo.com", "outra senha");
    for (const auto& vista : ConferirDeVariasThreads(contas, token))
        EXPECT_FALSE(vista);
    const std::string novo = contas.AbrirSessao(*conta);
    EXPECT_EQ(contas.ContaDoToken(novo), conta);
}

TEST_F(PastaContas, SessaoVencidaNaoVale) {
    TContas contas(Banco, 0);
    contas.DefinirConta("vencida@exemplo.com", "senha");
    const std::string token = contas.AbrirSessao(1);
    EXPECT_FALSE(contas.ContaDoToken(token));
}

} // namespace
