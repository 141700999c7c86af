// O banco das contas de uma versão anterior abre nesta: os favoritos antigos guardam o número
// que o cliente já conhecia e os novos seguem a numeração de cada conta.

#include "contas.h"

#include <SQLiteCpp/SQLiteCpp.h>
#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>

using namespace velquin::referencia;
namespace fs = std::filesystem;

namespace {

class BancoAntigo : public ::testing::Test {
protected:
    void SetUp() override {
        std::string modelo = (fs::temp_directory_path() / "contas-XXXXXX").string();
        ASSERT_NE(mkdtemp(modelo.data()), nullptr);
        FPasta = modelo;
        Banco = (FPasta / "contas.db").string();
        SQLite::Database db(Banco, SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE);
        // O esquema dos favoritos de antes: um id global para todas as contas.
        db.exec("CREATE TABLE favoritos(id INTEGER PRIMARY KEY AUTOINCREMENT, conta INTEGER NOT "
                "NULL, tipo TEXT NOT NULL, codigo INTEGER NOT NULL, estado_id INTEGER, "
                "data_referencia TEXT NOT NULL, criado INTEGER NOT NULL);"
                "INSERT INTO favoritos(conta, tipo, codigo, estado_id, data_referencia, criado)"
                " VALUES(1, 'insumo', 1379, 16, '', 0), (2, 'insumo', 1379, 16, '', 0),"
                " (1, 'composicao', 87292, 16, '', 0);");
    }
    void TearDown() override {
        std::error_code e;
        fs::remove_all(FPasta, e);
    }
    std::string Banco;

private:
    fs::path FPasta;
};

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

} // namespace
