// Origem e certificado do serviço lidos da seção "Servico" do arquivo de configurações.

#include "domain/caminhos_api.h"
#include "domain/configuracoes.h"
#include "service/apoio_servico.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

using namespace velquin;
using namespace velquin::teste;

namespace {

// Checks which origin and certificate the service uses when they come from the configuration file
// of a temporary profile. The first table covers which origins are accepted; the other tests point
// the file at a local HTTPS server and make real calls to it. They follow one chain: the file
// decides the origin in use, a session is tied to the origin where it was opened, and a request
// goes out only while the two agree. Configuration and session outlive a single test, so both are
// reset around the tests that depend on them.
const QString PADRAO = QStringLiteral(VELQUIN_ORIGEM_PADRAO);

struct TCasoOrigem {
    const char* Nome;
    QString Gravada;
    QString Usada;
};

void PrintTo(const TCasoOrigem& caso, std::ostream* os) {
    *os << caso.Nome;
}

class OrigemConfigurada : public ::testing::TestWithParam<TCasoOrigem> {
protected:
    // Has to exist before the first GravarChave, which writes to the current profile; as a member
    // it is ready before the test body and lives until after it.
    PerfilTemporario FPerfil;
};

TEST_P(OrigemConfigurada, SoHttpsSemCaminho) {
    // With no configuration injected by tests, the values come from the file written on the next
    // line.
    DefinirConfiguracaoServicoParaTestes(nullptr);
    GravarChave(QStringLiteral("Servico"), QStringLiteral("Origem"), GetParam().Gravada);
    EXPECT_EQ(ConfiguracaoServico().Origem, GetParam().Usada);
}

// A single final slash is dropped and a port is kept. Everything else that is not plain https plus
// host is refused as a whole and replaced by the default, never repaired: a path, a query, a user,
// a missing scheme or host, or port 99999, which is above the maximum of 65535.
INSTANTIATE_TEST_SUITE_P(
    Tabela, OrigemConfigurada,
    ::testing::Values(
        TCasoOrigem{"Host", QStringLiteral("https://api.exemplo.com.br"),
                    QStringLiteral("https://api.exemplo.com.br")},
        TCasoOrigem{"BarraFinal", QStringLiteral("https://api.exemplo.com.br/"),
                    QStringLiteral("https://api.exemplo.com.br")},
        TCasoOrigem{"Porta", QStringLiteral("https://127.0.0.1:8443"),
                    QStringLiteral("https://127.0.0.1:8443")},
        TCasoOrigem{"Vazia", QString(), PADRAO},
        TCasoOrigem{"Http", QStringLiteral("http://api.exemplo.com.br"), PADRAO},
        TCasoOrigem{"ComCaminho", QStringLiteral("https://api.exemplo.com.br/api"), PADRAO},
        TCasoOrigem{"ComConsulta", QStringLiteral("https://api.exemplo.com.br?x=1"), PADRAO},
        TCasoOrigem{"ComUsuario", QStringLiteral("https://eu@api.exemplo.com.br"), PADRAO},
        TCasoOrigem{"SemHost", QStringLiteral("https://"), PADRAO},
        TCasoOrigem{"SoHost", QStringLiteral("api.exemplo.com.br"), PADRAO},
        TCasoOrigem{"PortaInvalida", QStringLiteral("https://api.exemplo.com.br:99999"), PADRAO}),
    [](const auto& info) { return std::string(info.param.Nome); });

// Proves that both keys reach the network layer: the login succeeds only because the file names
// the CA that signed the server's certificate.
TEST(ConfiguracaoServico, ArquivoApontaParaServidorComCAPropria) {
    PerfilTemporario perfil;
    ServidorHttpsTeste servidor;
    DefinirConfiguracaoServicoParaTestes(nullptr);
    // The added slash makes the login depend on the normalised origin as well.
    GravarChave(QStringLiteral("Servico"), QStringLiteral("Origem"),
                servidor.Origem() + QLatin1Char('/'));
    GravarChave(QStringLiteral("Servico"), QStringLiteral("CertificadoCA"),
                servidor.CertificadoCA());
    EXPECT_EQ(ConfiguracaoServico().CertificadoCA, servidor.CertificadoCA());
    servidor.Responder(CAMINHO_LOGIN,
                       ServidorHttpsTeste::Resposta::Com(200, R"({"success":true,"token":")" +
                                                                  std::string(64, 'z') + R"("})"));
    TResultadoLogin r;
    EXPECT_TRUE(AutenticarUsuario(QStringLiteral("a@b"), QStringLiteral("c"), r))
        << r.Mensagem.toStdString();

    // Sem a CA no arquivo, o repositório do sistema não conhece o servidor de teste.
    ApagarChave(QStringLiteral("Servico"), QStringLiteral("CertificadoCA"));
    // The same call now fails just because the key is gone from the file, with no reset in
    // between, so the configuration was read again. The message shows that the TLS check failed,
    // not the login itself.
    EXPECT_FALSE(AutenticarUsuario(QStringLiteral("a@b"), QStringLiteral("c"), r));
    EXPECT_TRUE(r.Mensagem.contains(QStringLiteral("Certificado não confiável")))
        << r.Mensagem.toStdString();
}

// O arquivo aponta para o servidor e a sessão é aberta nele, como no programa.
void ApontarArquivo(const ServidorHttpsTeste& servidor) {
    // Both keys are needed: with the origin alone, the system store would not recognise the
    // server's certificate.
    GravarChave(QStringLiteral("Servico"), QStringLiteral("Origem"), servidor.Origem());
    GravarChave(QStringLiteral("Servico"), QStringLiteral("CertificadoCA"),
                servidor.CertificadoCA());
}

const std::string REFERENCIAS = R"({"success":true,"referencias":["2025-03-01"]})";

// Um arquivo que deixa de ser lido no meio da execução, e como ele fica.
struct TCasoArquivoIlegivel {
    const char* Nome;
    // A plain function pointer, so the lambdas in the table cannot capture anything; all they get
    // is the path of the configuration file.
    void (*Estragar)(const QString& caminho);
};

void PrintTo(const TCasoArquivoIlegivel& caso, std::ostream* os) {
    *os << caso.Nome;
}

// Rewrites the whole file with its old content first, so the valid keys are still there and only
// the added bytes can change how it is read.
void Acrescentar(const QString& caminho, const QByteArray& bytes) {
    PerfilTemporario::EscreverArquivo(caminho, PerfilTemporario::LerArquivo(caminho) + bytes);
}

class ArquivoQueDeixaDeSerLido : public ::testing::TestWithParam<TCasoArquivoIlegivel> {
protected:
    void SetUp() override {
        DefinirConfiguracaoServicoParaTestes(nullptr);
        LimparSessaoParaTestes();
    }
    // The session is shared by the whole process; left open, it would leak into the tests that run
    // next.
    void TearDown() override { LimparSessaoParaTestes(); }
    PerfilTemporario FPerfil;
    ServidorHttpsTeste FServidor;
};

TEST_P(ArquivoQueDeixaDeSerLido, NaoMudaAOrigemNemOCertificado) {
    ApontarArquivo(FServidor);
    // The session must be opened while the file is still intact, because it takes the origin in
    // use at that moment.
    ASSERT_TRUE(DefinirSessao(TOKEN_TESTE, QStringLiteral("ana@exemplo.com")));
    ASSERT_EQ(OrigemSessao(), FServidor.Origem());
    FServidor.ResponderPadrao(Resposta::Com(200, REFERENCIAS));

    GetParam().Estragar(FPerfil.ArquivoConfiguracoes());
    // Antes da requisição: se a origem tivesse voltado à padrão, o token sairia da máquina.
    const TConfiguracaoServico emUso = ConfiguracaoServico();
    // An ASSERT, so that a wrong origin ends the test before the request below is made.
    ASSERT_EQ(emUso.Origem, FServidor.Origem());
    EXPECT_EQ(emUso.CertificadoCA, FServidor.CertificadoCA());
    Json r;
    QString m;
    EXPECT_TRUE(ObterReferencias(r, m)) << m.toStdString();
    ASSERT_EQ(FServidor.QuantidadeRequisicoes(), 1u);
    EXPECT_EQ(FServidor.UltimaRequisicao().Caminho, CAMINHO_REFERENCIAS);
}

// The null byte is built with QByteArray(1, '\0') because a string literal would end at it and add
// nothing. The 5 MiB block starts with a semicolon, which makes it an ordinary comment, so size is
// the only thing wrong with that file.
INSTANTIATE_TEST_SUITE_P(
    Tabela, ArquivoQueDeixaDeSerLido,
    ::testing::Values(
        // Lido como Windows-1252: a mesma origem.
        TCasoArquivoIlegivel{"ByteLatin1",
                             [](const QString& c) { Acrescentar(c, "; op\xE7\xE3o\n"); }},
        TCasoArquivoIlegivel{"ByteNulo",
                             [](const QString& c) { Acrescentar(c, QByteArray(1, '\0')); }},
        TCasoArquivoIlegivel{
            "GrandeDemais",
            [](const QString& c) { Acrescentar(c, "; " + QByteArray(5 * 1024 * 1024, 'x')); }},
        TCasoArquivoIlegivel{"PastaNoLugar",
                             [](const QString& c) {
                                 // The file has to go first: a folder cannot be created while a
                                 // file holds the same path.
                                 QFile::remove(c);
                                 QDir().mkpath(c);
                             }}),
    [](const auto& info) { return std::string(info.param.Nome); });

// Uses TEST_F on the parameterised fixture, so it runs once and must not call GetParam, which has
// no value here.
TEST_F(ArquivoQueDeixaDeSerLido, SessaoNaoSegueOrigemTrocada) {
    ServidorHttpsTeste outro;
    ApontarArquivo(FServidor);
    ASSERT_TRUE(DefinirSessao(TOKEN_TESTE, QStringLiteral("ana@exemplo.com")));
    FServidor.ResponderPadrao(Resposta::Com(200, REFERENCIAS));
    outro.ResponderPadrao(Resposta::Com(200, REFERENCIAS));
    Json r;
    QString m;
    ASSERT_TRUE(ObterReferencias(r, m)) << m.toStdString();

    // Um arquivo lido por inteiro muda a origem em uso, mas o token fica com quem o emitiu.
    ApontarArquivo(outro);
    EXPECT_EQ(ConfiguracaoServico().Origem, outro.Origem());
    // The session belongs to the first server and the file now names the second, so the call is
    // refused locally with the same message as when there is no session.
    EXPECT_FALSE(ObterReferencias(r, m));
    EXPECT_EQ(m, QStringLiteral("Sessão não encontrada. Faça login novamente."));
    EXPECT_FALSE(ExecutarFavoritos(QStringLiteral("referencias.php"), Json::object(), r, m));
    EXPECT_EQ(m, QStringLiteral("Sessão não encontrada. Faça login novamente."));
    // The counters confirm it: nothing reached the new server, and the old one still has only the
    // request made before the switch.
    EXPECT_EQ(outro.QuantidadeRequisicoes(), 0u);
    EXPECT_EQ(FServidor.QuantidadeRequisicoes(), 1u);

    // Entrar de novo vai à nova origem, e o token que ela emite vale para ela.
    outro.Responder(CAMINHO_LOGIN, Resposta::Com(200, R"({"success":true,"token":")" +
                                                          std::string(64, 'n') + R"("})"));
    TResultadoLogin login;
    ASSERT_TRUE(AutenticarUsuario(QStringLiteral("ana@exemplo.com"), QStringLiteral("s"), login))
        << login.Mensagem.toStdString();
    EXPECT_EQ(login.Origem, outro.Origem());
    EXPECT_EQ(outro.QuantidadeRequisicoes(), 1u);
}

} // namespace
