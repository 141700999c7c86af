// A importação no processo filho: o resumo e o banco chegam ao pai, e o erro do filho também.

#include "apoio_pasta.h"
#include "importacao_filho.h"

#include <SQLiteCpp/SQLiteCpp.h>
#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>

using namespace velquin::referencia;
namespace fs = std::filesystem;

namespace {

class ImportacaoNoFilho : public ::testing::Test {
protected:
    // Must stay declared before Banco: members are initialised in declaration order and Banco
    // takes its path from this folder.
    teste::TPastaTemporaria Pasta{"importacao"};
    const std::string Banco = Pasta.Arquivo("catalogo.db");
};

// SQL cannot bind a table name as a parameter, so it is concatenated; callers pass literals.
int Contar(SQLite::Database& db, const char* tabela) {
    return db.execAndGet(std::string("SELECT COUNT(*) FROM ") + tabela).getInt();
}

TEST_F(ImportacaoNoFilho, ResumoEBancoChegamAoPai) {
    const TResumoImportacao resumo =
        ImportarCatalogoNumFilho(VELQUIN_REFERENCIA_FONTE_PADRAO, Banco);
    // ASSERT stops here if the child left no usable database, before the read-only open, which
    // cannot create one and would throw.
    ASSERT_TRUE(CatalogoAtual(Banco));
    SQLite::Database db(Banco, SQLite::OPEN_READONLY);
    EXPECT_EQ(resumo.Itens, Contar(db, "itens"));
    EXPECT_EQ(resumo.Ofertas, Contar(db, "ofertas"));
    EXPECT_EQ(resumo.ItensEstrutura, Contar(db, "estrutura"));
    EXPECT_GT(resumo.Segundos, 0);
}

// The missing source path is included in the expected message, which shows that the child's own
// error text crossed the process boundary.
TEST_F(ImportacaoNoFilho, ErroDoFilhoChegaAoPai) {
    const std::string fonte = Banco + ".nao-existe";
    try {
        ImportarCatalogoNumFilho(fonte, Banco);
        FAIL() << "a importação de uma fonte que não existe passou";
    } catch (const std::runtime_error& e) {
        EXPECT_NE(std::string(e.what()).find("não foi possível abrir " + fonte), std::string::npos)
            << e.what();
    }
    // A failed import must not leave a database file behind.
    EXPECT_FALSE(fs::exists(Banco));
}

} // namespace
