// A política do bloqueio de login com um relógio do teste: expiração pela janela, descarte dos
// registros expirados mais antigos quando o teto chega, recusa quando só há registros que ainda
// bloqueiam, e o estado lido de volta do banco das contas.

#include "apoio_pasta.h"
#include "bloqueio_login.h"
#include "contas.h"

#include <gtest/gtest.h>
#include <memory>

using namespace velquin::referencia;

namespace {

class Bloqueio : public ::testing::Test {
protected:
    Bloqueio() {
        FContas = std::make_unique<TContas>(FPasta.Arquivo("contas.db"), 3600);
        Politica.FalhasConta = 3;
        Politica.FalhasEndereco = 1000;
        Politica.JanelaSegundos = 100;
        Politica.MaximoRegistros = 4;
    }
    std::unique_ptr<TBloqueioLogin> Novo() {
        return std::make_unique<TBloqueioLogin>(*FContas, Politica, [this] { return Agora; });
    }
    static bool Falhar(TBloqueioLogin& b, const std::string& email) {
        auto t = b.Comecar(email, "");
        if (!t)
            return false;
        t->Concluir(false);
        return true;
    }

    TPoliticaBloqueio Politica;
    int64_t Agora = 1000;
    teste::TPastaTemporaria FPasta{"bloqueio-login"};
    std::unique_ptr<TContas> FContas;
};

TEST_F(Bloqueio, FalhasExpiramNaJanelaContadaDaPrimeira) {
    auto b = Novo();
    for (int i = 0; i < 3; ++i)
        ASSERT_TRUE(Falhar(*b, "a@x"));
    EXPECT_FALSE(b->Comecar("a@x", ""));
    Agora += 100;
    EXPECT_FALSE(b->Comecar("a@x", ""));
    Agora += 1;
    EXPECT_TRUE(b->Comecar("a@x", ""));
}

TEST_F(Bloqueio, TentativaEmCursoContaAteTerminar) {
    auto b = Novo();
    auto t1 = b->Comecar("a@x", "");
    auto t2 = b->Comecar("a@x", "");
    auto t3 = b->Comecar("a@x", "");
    ASSERT_TRUE(t1 && t2 && t3);
    EXPECT_FALSE(b->Comecar("a@x", ""));
    t1->Concluir(true); // o sucesso zera as falhas da conta, não as outras tentativas em curso
    EXPECT_TRUE(b->Comecar("a@x", ""));
}

TEST_F(Bloqueio, CheioDescartaPrimeiroOsExpiradosMaisAntigos) {
    auto b = Novo();
    for (const char* email : {"1@x", "2@x", "3@x"}) {
        ASSERT_TRUE(Falhar(*b, email));
        Agora += 10;
    }
    for (int i = 0; i < 3; ++i)
        ASSERT_TRUE(Falhar(*b, "bloqueado@x")); // em Agora = 1030
    EXPECT_EQ(b->Registros(), 4u);

    Agora = 1000 + 115; // expiraram "1@x" (1000) e "2@x" (1010)
    ASSERT_TRUE(Falhar(*b, "novo@x"));
    EXPECT_LE(b->Registros(), 4u);
    EXPECT_FALSE(b->Comecar("bloqueado@x", "")) << "descartou um registro que ainda bloqueia";
    // "3@x" não expirou: a falha seguinte ainda soma com a de antes.
    ASSERT_TRUE(Falhar(*b, "3@x"));
    ASSERT_TRUE(Falhar(*b, "3@x"));
    EXPECT_FALSE(b->Comecar("3@x", ""));
}

TEST_F(Bloqueio, SemEspacoRecusaNovaTentativaEMantemOBloqueio) {
    auto b = Novo();
    for (const char* email : {"1@x", "2@x", "3@x", "4@x"})
        for (int i = 0; i < 3; ++i)
            ASSERT_TRUE(Falhar(*b, email));
    EXPECT_FALSE(b->Comecar("novo@x", ""));
    for (const char* email : {"1@x", "2@x", "3@x", "4@x"})
        EXPECT_FALSE(b->Comecar(email, "")) << email;
}

TEST_F(Bloqueio, EstadoVoltaDoBanco) {
    {
        auto b = Novo();
        for (int i = 0; i < 3; ++i)
            ASSERT_TRUE(Falhar(*b, "a@x"));
        ASSERT_TRUE(Falhar(*b, "b@x"));
        ASSERT_TRUE(Falhar(*b, "b@x"));
    }
    auto b = Novo();
    EXPECT_FALSE(b->Comecar("a@x", ""));
    ASSERT_TRUE(Falhar(*b, "b@x"));
    EXPECT_FALSE(b->Comecar("b@x", "")) << "a falha de antes da reinicialização não contou";
    // Expirados não voltam.
    Agora += 101;
    auto depois = Novo();
    EXPECT_EQ(depois->Registros(), 0u);
}

} // namespace
