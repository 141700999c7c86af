// A política do atraso de login com um relógio do teste: o atraso que dobra até o teto, o
// esquecimento uma janela depois dele, o par (e-mail, endereço) que não atrasa a vítima de outro
// endereço, os endereços compartilhados que nunca param por inteiro, a tabela cheia que descarta
// quem não atrasa e nunca recusa quem não tem registro, o banco que falha ao gravar e o estado
// lido de volta do banco das contas.

#include "apoio_pasta.h"
#include "bloqueio_login.h"
#include "contas.h"

#include <SQLiteCpp/SQLiteCpp.h>
#include <algorithm>
#include <atomic>
#include <gtest/gtest.h>
#include <memory>
#include <stdexcept>

using namespace velquin::referencia;

namespace {

template <class TBase> class TBloqueioBase : public TBase {
protected:
    TBloqueioBase() {
        FContas = std::make_unique<TContas>(FPasta.Arquivo("contas.db"), 3600);
        Politica.FalhasPar = 3;
        Politica.FalhasEndereco = 1000;
        Politica.AtrasoInicialSegundos = 10;
        Politica.JanelaSegundos = 100;
        Politica.MaximoRegistros = 4;
    }
    std::unique_ptr<TBloqueioLogin> Novo() {
        return std::make_unique<TBloqueioLogin>(*FContas, Politica, [this] { return Agora; });
    }
    // Uma tentativa inteira; falso quando nem começou (em atraso).
    static bool Tentar(TBloqueioLogin& b, const std::string& email, const std::string& endereco,
                       bool sucesso) {
        auto t = b.Comecar(email, endereco);
        if (!t)
            return false;
        t->Concluir(sucesso);
        return true;
    }
    static bool Falhar(TBloqueioLogin& b, const std::string& email,
                       const std::string& endereco = "") {
        return Tentar(b, email, endereco, false);
    }
    static bool Entrar(TBloqueioLogin& b, const std::string& email,
                       const std::string& endereco = "") {
        return Tentar(b, email, endereco, true);
    }

    TPoliticaBloqueio Politica;
    int64_t Agora = 1000;
    velquin::referencia::teste::TPastaTemporaria FPasta{"bloqueio-login"};
    std::unique_ptr<TContas> FContas;
};

using Bloqueio = TBloqueioBase<::testing::Test>;

TEST_F(Bloqueio, AtrasoDobraACadaFalhaAteOTeto) {
    auto b = Novo();
    for (int i = 0; i < 3; ++i)
        ASSERT_TRUE(Falhar(*b, "a@x", "198.51.100.1")) << "as primeiras falhas não esperam";
    for (const int64_t atraso : {10, 20, 40, 80, 100, 100}) {
        Agora += atraso - 1;
        EXPECT_FALSE(b->Comecar("a@x", "198.51.100.1")) << "antes do fim do atraso " << atraso;
        Agora += 1;
        ASSERT_TRUE(Falhar(*b, "a@x", "198.51.100.1")) << "no fim do atraso " << atraso;
    }
}

TEST_F(Bloqueio, EsquecidoUmaJanelaDepoisDoFimDoAtraso) {
    auto b = Novo();
    for (int i = 0; i < 3; ++i)
        ASSERT_TRUE(Falhar(*b, "a@x"));
    Agora += 10 + 100; // o atraso acaba em 1010; a janela depois dele, em 1110
    ASSERT_TRUE(Falhar(*b, "b@x"));
    EXPECT_EQ(b->Registros(), 2u);
    Agora += 1;
    ASSERT_TRUE(Falhar(*b, "b@x"));
    EXPECT_EQ(b->Registros(), 1u);
    // Esquecido: as falhas livres voltam a ser três.
    for (int i = 0; i < 3; ++i)
        ASSERT_TRUE(Falhar(*b, "a@x"));
    EXPECT_FALSE(b->Comecar("a@x", ""));
}

TEST_F(Bloqueio, TentativaEmCursoContaAteTerminar) {
    auto b = Novo();
    auto t1 = b->Comecar("a@x", "");
    auto t2 = b->Comecar("a@x", "");
    auto t3 = b->Comecar("a@x", "");
    ASSERT_TRUE(t1 && t2 && t3);
    EXPECT_FALSE(b->Comecar("a@x", ""));
    t1->Concluir(true); // o sucesso zera as falhas do par, não as outras tentativas em curso
    EXPECT_TRUE(b->Comecar("a@x", ""));
}

TEST_F(Bloqueio, PassadoOLimiteUmaTentativaPorVez) {
    auto b = Novo();
    for (int i = 0; i < 3; ++i)
        ASSERT_TRUE(Falhar(*b, "a@x"));
    Agora += 10;
    auto t = b->Comecar("a@x", "");
    ASSERT_TRUE(t);
    EXPECT_FALSE(b->Comecar("a@x", "")) << "duas tentativas juntas no fim do atraso";
}

// Quem só sabe o e-mail e chuta o limite a cada janela atrasa só a si mesmo.
TEST_F(Bloqueio, ChutesDeOutroEnderecoNaoAtrasamAVitima) {
    auto b = Novo();
    for (int janela = 0; janela < 3; ++janela) {
        for (int i = 0; i < 3; ++i)
            Falhar(*b, "vitima@x", "198.51.100.7");
        EXPECT_FALSE(b->Comecar("vitima@x", "198.51.100.7"));
        EXPECT_TRUE(Entrar(*b, "vitima@x", "203.0.113.5")) << "janela " << janela;
        Agora += 100;
    }
}

struct TCasoEndereco {
    const char* Nome;
    const char* Endereco;
    bool Compartilhado;
};

class EnderecoCompartilhado : public TBloqueioBase<::testing::TestWithParam<TCasoEndereco>> {};

// Muitas falhas de um endereço em e-mails inventados: um endereço compartilhado de propósito
// segue aceitando os outros e-mails; qualquer outro passa a esperar.
TEST_P(EnderecoCompartilhado, SoOsCompartilhadosNaoParamPorInteiro) {
    Politica.FalhasEndereco = 5;
    Politica.MaximoRegistros = 100;
    Politica.EnderecosCompartilhados = {"192.0.2.10", "2001:db8::10"};
    auto b = Novo();
    const std::string endereco = GetParam().Endereco;
    for (int i = 0; i < 10; ++i)
        Falhar(*b, "inventado" + std::to_string(i) + "@x", endereco);
    EXPECT_EQ(Entrar(*b, "outro@x", endereco), GetParam().Compartilhado);
    // O par de cada e-mail continua contando, compartilhado ou não.
    for (int i = 0; i < 3; ++i)
        Falhar(*b, "alvo@x", endereco);
    EXPECT_FALSE(b->Comecar("alvo@x", endereco));
}

INSTANTIATE_TEST_SUITE_P(
    Casos, EnderecoCompartilhado,
    ::testing::Values(TCasoEndereco{"Loopback", "127.0.0.1", true},
                      TCasoEndereco{"LoopbackIPv6", "::1", true},
                      TCasoEndereco{"LoopbackMapeado", "::ffff:127.0.0.1", true},
                      TCasoEndereco{"ProxyConfigurado", "192.0.2.10", true},
                      TCasoEndereco{"ProxyConfiguradoIPv6", "2001:db8:0::10", true},
                      TCasoEndereco{"OutroEndereco", "192.0.2.11", false},
                      TCasoEndereco{"Outro127", "127.0.0.2", false}),
    [](const auto& info) { return std::string(info.param.Nome); });

TEST_F(Bloqueio, CheioDescartaPrimeiroOsExpiradosMaisAntigos) {
    Politica.AtrasoInicialSegundos = 100;
    auto b = Novo();
    for (const char* email : {"1@x", "2@x", "3@x"}) {
        ASSERT_TRUE(Falhar(*b, email));
        Agora += 10;
    }
    for (int i = 0; i < 3; ++i)
        ASSERT_TRUE(Falhar(*b, "bloqueado@x")); // em Agora = 1030, atraso até 1130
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

// A tabela cheia de registros que ainda valem mas não atrasam ninguém: o mais antigo sai para o
// novo, e quem não tem registro nunca é recusado.
TEST_F(Bloqueio, CheioDescartaQuemNaoAtrasaEmVezDeRecusar) {
    auto b = Novo();
    for (const char* email : {"1@x", "2@x", "3@x", "4@x"}) {
        ASSERT_TRUE(Falhar(*b, email));
        ASSERT_TRUE(Falhar(*b, email));
        Agora += 1;
    }
    ASSERT_TRUE(Falhar(*b, "novo@x"));
    EXPECT_EQ(b->Registros(), 4u);
    // "2@x" ficou com as suas.
    ASSERT_TRUE(Falhar(*b, "2@x"));
    EXPECT_FALSE(b->Comecar("2@x", ""));
    // "1@x" saiu: recomeça do zero (com as duas falhas de antes, a segunda daqui atrasaria).
    ASSERT_TRUE(Falhar(*b, "1@x"));
    ASSERT_TRUE(Falhar(*b, "1@x"));
    EXPECT_TRUE(b->Comecar("1@x", ""));
}

TEST_F(Bloqueio, SemEspacoAFalhaNovaFicaSemRegistroEOAtrasoFica) {
    Politica.AtrasoInicialSegundos = 100;
    auto b = Novo();
    for (const char* email : {"1@x", "2@x", "3@x", "4@x"})
        for (int i = 0; i < 3; ++i)
            ASSERT_TRUE(Falhar(*b, email));
    EXPECT_TRUE(Falhar(*b, "novo@x")) << "recusou quem não tem registro";
    EXPECT_TRUE(Entrar(*b, "outro@x"));
    EXPECT_EQ(b->Registros(), 4u);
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
    // Expirados não voltam (o atraso acaba em 1010, a janela depois dele em 1110).
    Agora += 111;
    auto depois = Novo();
    EXPECT_EQ(depois->Registros(), 0u);
}

// O banco recusa gravar (disco cheio, banco travado por outro processo): a contagem vale na
// memória, nada fica em curso para sempre, e o banco recebe tudo quando volta a aceitar.
struct TCasoGravacao {
    const char* Nome;
    bool SoOPar; // só a gravação que leva a falha do par lança
    bool Trava;  // em vez de lançar de propósito, outra conexão segura a trava de escrita
};

class GravacaoQueFalha : public TBloqueioBase<::testing::TestWithParam<TCasoGravacao>> {
protected:
    std::unique_ptr<TBloqueioLogin> NovoQueFalha() {
        Politica.FalhasEndereco = 3;
        Politica.MaximoRegistros = 100;
        TArmazemFalhas banco = ArmazemNoBanco(*FContas);
        TArmazemFalhas armazem = banco;
        armazem.Sincronizar = [this, banco](const std::vector<TFalhasLogin>& gravar,
                                            const std::vector<std::string>& apagar) {
            const bool comPar = std::any_of(gravar.begin(), gravar.end(), [](const auto& f) {
                return f.Chave.rfind("par:", 0) == 0;
            });
            if (FFalhar && !GetParam().Trava && (comPar || !GetParam().SoOPar))
                throw std::runtime_error("database or disk is full");
            banco.Sincronizar(gravar, apagar);
        };
        return std::make_unique<TBloqueioLogin>(armazem, Politica, [this] { return Agora; });
    }
    void QuebrarBanco(bool falhar) {
        FFalhar = falhar;
        if (!GetParam().Trava)
            return;
        if (!falhar) {
            FTrava.reset();
            return;
        }
        FTrava =
            std::make_unique<SQLite::Database>(FPasta.Arquivo("contas.db"), SQLite::OPEN_READWRITE);
        FTrava->exec("BEGIN IMMEDIATE");
    }

    std::atomic<bool> FFalhar{false};
    std::unique_ptr<SQLite::Database> FTrava;
};

TEST_P(GravacaoQueFalha, NadaFicaEmCursoEOBancoRecebeDepois) {
    auto b = NovoQueFalha();
    const std::string endereco = "198.51.100.9";
    QuebrarBanco(true);
    for (int i = 0; i < 3; ++i) {
        auto t = b->Comecar("chute" + std::to_string(i) + "@x", endereco);
        ASSERT_TRUE(t);
        // As ímpares são destruídas sem Concluir (uma exceção no meio do login): contam e não
        // derrubam ninguém.
        if (i % 2 == 0) {
            EXPECT_ANY_THROW(t->Concluir(false));
        }
    }
    EXPECT_FALSE(b->Comecar("certo@x", endereco)) << "as falhas não gravadas contam na memória";
    QuebrarBanco(false);
    Agora += 10; // o fim do atraso do endereço
    EXPECT_TRUE(Entrar(*b, "certo@x", endereco)) << "ficou uma tentativa em curso para sempre";
    auto reiniciado = NovoQueFalha();
    EXPECT_EQ(reiniciado->Registros(), 4u) << "o banco não recebeu as falhas pendentes";
    // Uma janela depois do atraso, nada do que falhou ao gravar continua valendo.
    Agora += 101;
    EXPECT_TRUE(Falhar(*b, "outro@x", endereco));
    EXPECT_EQ(b->Registros(), 2u);
}

INSTANTIATE_TEST_SUITE_P(Casos, GravacaoQueFalha,
                         ::testing::Values(TCasoGravacao{"SoAFalhaDoPar", true, false},
                                           TCasoGravacao{"DiscoCheio", false, false},
                                           TCasoGravacao{"BancoTravado", false, true}),
                         [](const auto& info) { return std::string(info.param.Nome); });

} // namespace
