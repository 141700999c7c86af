// Sob a umask 022 de costume, o que guarda dados de contas nasce só para o dono: a pasta de
// dados criada pelo serviço 0700, contas.db e os auxiliares do WAL 0600; e os arquivos que uma
// versão anterior deixou 0644 são apertados na partida.

#include "apoio_pasta.h"
#include "contas.h"
#include "permissoes.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sys/stat.h>

using namespace velquin::referencia;
namespace fs = std::filesystem;

namespace {

unsigned Modo(const fs::path& caminho) {
    struct stat st {};
    if (::stat(caminho.c_str(), &st) != 0)
        return 0;
    return st.st_mode & 0777;
}

class UmaskAberta : public ::testing::Test {
protected:
    void SetUp() override {
        FUmaskAntes = ::umask(022);
        Dados = FRaiz.Caminho() / "novo" / "dados";
    }
    void TearDown() override { ::umask(FUmaskAntes); }
    fs::path Dados;

private:
    mode_t FUmaskAntes = 022;
    teste::TPastaTemporaria FRaiz{"permissoes"};
};

TEST_F(UmaskAberta, PastaEContasNovasSoParaODono) {
    CriarPastaPrivada(Dados.string());
    EXPECT_EQ(Modo(Dados), 0700u);
    TContas contas((Dados / "contas.db").string(), 3600);
    contas.DefinirConta("dono@exemplo.com", "senha");
    contas.AbrirSessao(1);
    contas.GravarFalhasLogin({"chave", 1, 1});
    // Aberto em WAL: os auxiliares existem enquanto o banco está aberto.
    for (const char* nome : {"contas.db", "contas.db-wal", "contas.db-shm"}) {
        ASSERT_TRUE(fs::exists(Dados / nome)) << nome;
        EXPECT_EQ(Modo(Dados / nome), 0600u) << nome;
    }
}

TEST_F(UmaskAberta, ArquivosDeVersaoAnteriorSaoApertados) {
    CriarPastaPrivada(Dados.string());
    {
        TContas antiga((Dados / "contas.db").string(), 3600);
        antiga.DefinirConta("dono@exemplo.com", "senha");
    }
    // Como a versão anterior os deixava: o banco e a memória compartilhada do WAL, 0644.
    std::ofstream(Dados / "contas.db-shm");
    for (const char* nome : {"contas.db", "contas.db-shm"})
        fs::permissions(Dados / nome, fs::perms(0644), fs::perm_options::replace);
    ASSERT_EQ(Modo(Dados / "contas.db"), 0644u);
    TContas contas((Dados / "contas.db").string(), 3600);
    EXPECT_EQ(Modo(Dados / "contas.db"), 0600u);
    EXPECT_EQ(Modo(Dados / "contas.db-shm"), 0600u);
    EXPECT_TRUE(contas.VerificarSenha("dono@exemplo.com", "senha").has_value());
}

TEST_F(UmaskAberta, PastaQueJaExistiaFicaComoEstava) {
    fs::create_directories(Dados);
    fs::permissions(Dados, fs::perms(0750), fs::perm_options::replace);
    CriarPastaPrivada(Dados.string());
    EXPECT_EQ(Modo(Dados), 0750u);
}

} // namespace
