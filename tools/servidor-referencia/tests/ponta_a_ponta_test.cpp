// O cliente do programa (a mesma biblioteca que as janelas usam) contra o serviço de referência
// real: entrar, listar referências, pesquisar, paginar, detalhar, histórico, comparação e
// favoritos.

#include "apoio_servidor.h"
#include "domain/codigos.h"
#include "domain/leitores_json.h"
#include "domain/referencias.h"
#include "service/api_cliente.h"
#include "support/perfil_temporario.h"
#include "vocabulario.h"

#include <gtest/gtest.h>
#include <map>

using velquin::referencia::teste::TServidorTeste;

namespace {

// Account shared by the tests that log in through Entrar(). Tests that build up favourites or
// failed logins use their own e-mail, so their state does not reach this one.
const QString EMAIL = QStringLiteral("ponta@exemplo.com");
const QString SENHA = QStringLiteral("senha ponta a ponta");

class PontaAPonta : public ::testing::Test {
protected:
    // Logging in on the service side with this e-mail and password comes first, so that the client
    // can later authenticate with the same pair. The port is read from the running service, and
    // its CA certificate is handed to the client for the https connection.
    static void SetUpTestSuite() {
        auto& servico = TServidorTeste::Global();
        servico.Entrar(EMAIL.toStdString(), SENHA.toStdString());
        Configuracao.Origem = QStringLiteral("https://127.0.0.1:%1").arg(servico.Porta());
        Configuracao.CertificadoCA = QString::fromStdString(servico.CertificadoCA());
    }
    // The client is given a pointer to the configuration, which is why Configuracao is static and
    // outlives each test. Clearing the session makes every test start logged out.
    void SetUp() override {
        velquin::DefinirConfiguracaoServicoParaTestes(&Configuracao);
        velquin::LimparSessaoParaTestes();
    }
    // Undoes SetUp, so neither the test configuration nor a session carries over to the next test.
    void TearDown() override {
        velquin::DefinirConfiguracaoServicoParaTestes(nullptr);
        velquin::LimparSessaoParaTestes();
    }
    // Logs in through the client's own path and then installs the token as the current session,
    // which the later calls rely on without receiving it as an argument.
    void Entrar() {
        velquin::TResultadoLogin login;
        ASSERT_TRUE(velquin::AutenticarUsuario(EMAIL, SENHA, login))
            << login.Mensagem.toStdString();
        ASSERT_EQ(login.Token.size(), 64);
        ASSERT_TRUE(velquin::DefinirSessao(login.Token, EMAIL));
    }

    static inline velquin::TConfiguracaoServico Configuracao;
    // As a fixture member, it is built before SetUp and destroyed after TearDown, so it covers the
    // whole of each test.
    velquin::teste::PerfilTemporario FPerfil;
};

TEST_F(PontaAPonta, SenhaErradaEhRecusadaComAMensagemDoServico) {
    velquin::TResultadoLogin login;
    // A refusal is reported in two ways that must agree: the call returns false with no token, and
    // the message is filled in for the user.
    EXPECT_FALSE(velquin::AutenticarUsuario(EMAIL, QStringLiteral("errada"), login));
    EXPECT_TRUE(login.Token.isEmpty());
    EXPECT_FALSE(login.Mensagem.isEmpty());
}

// O atraso do login chega ao programa como ele o espera: 429 com a mensagem do serviço, mostrada
// como veio, também para a senha certa que vem do mesmo endereço logo depois dos chutes.
TEST_F(PontaAPonta, AtrasoDoLoginChegaComAMensagemDoServico) {
    // A separate account, so that the failed attempts are not made against EMAIL, which other
    // tests need to log in with.
    const QString email = QStringLiteral("atrasada@exemplo.com");
    TServidorTeste::Global().Servidor().Servico().Contas().DefinirConta(email.toStdString(),
                                                                        SENHA.toStdString());
    velquin::TResultadoLogin login;
    // Five wrong passwords are refused first; the sixth attempt uses the right one and must be
    // refused too, which a plain password check would not do.
    for (int i = 0; i < 5; ++i)
        EXPECT_FALSE(velquin::AutenticarUsuario(email, QStringLiteral("errada"), login));
    EXPECT_FALSE(velquin::AutenticarUsuario(email, SENHA, login));
    EXPECT_TRUE(login.Token.isEmpty());
    EXPECT_EQ(login.Mensagem, QStringLiteral("Muitas tentativas de login sem sucesso. Aguarde "
                                             "alguns minutos e tente novamente."));
}

// The steps share one resposta, which each call fills again, so whatever a later step needs is
// copied out before the next call.
TEST_F(PontaAPonta, UmDiaDeTrabalhoDoOrcamentista) {
    Entrar();
    velquin::Json resposta;
    QString mensagem;

    ASSERT_TRUE(velquin::ObterReferencias(resposta, mensagem)) << mensagem.toStdString();
    // This is a reference into resposta and is only good until the next query; the chosen month is
    // therefore copied into referencia.
    const auto& referencias = resposta["referencias"];
    ASSERT_FALSE(referencias.empty());
    const QString referencia = QString::fromStdString(referencias.front().get<std::string>());
    EXPECT_TRUE(velquin::ReferenciaValida(referencia));

    // Pesquisa por descrição, paginada.
    ASSERT_TRUE(velquin::ConsultarInsumos(QStringLiteral("cimento"), QStringLiteral("PE"),
                                          QStringLiteral("TODOS"), referencia, 1, 20, false,
                                          resposta, mensagem))
        << mensagem.toStdString();
    // More than one page is required because page 2 is requested below, and it also means that
    // page 1 must be full, with 20 items.
    ASSERT_GT(resposta["total_paginas"].get<int>(), 1);
    // A copy, not a reference: page 2 overwrites resposta, and its first code is then compared
    // with the first one here.
    const auto primeira = resposta["dados"];
    ASSERT_EQ(primeira.size(), 20u);
    // Upper-casing the name makes the check independent of the case in which the catalogue stores
    // it.
    for (const auto& item : primeira)
        EXPECT_NE(velquin::LerTexto(item, "nome").toUpper().indexOf(QStringLiteral("CIMENTO")), -1);
    ASSERT_TRUE(velquin::ConsultarInsumos(QStringLiteral("cimento"), QStringLiteral("PE"),
                                          QStringLiteral("TODOS"), referencia, 2, 20, false,
                                          resposta, mensagem));
    EXPECT_EQ(resposta["pagina"].get<int>(), 2);
    // A different first code shows that the page number moved the window, and was not merely
    // echoed back in "pagina".
    EXPECT_NE(resposta["dados"][0]["codigo"], primeira[0]["codigo"]);

    // Um insumo com detalhes, pelo código com que a janela de detalhe o pede.
    ASSERT_TRUE(velquin::ConsultarInsumo(QStringLiteral("1379"), QStringLiteral("PE"), referencia,
                                         resposta, mensagem))
        << mensagem.toStdString();
    ASSERT_EQ(resposta["dados"].size(), 1u);
    EXPECT_EQ(velquin::LerTexto(resposta["dados"][0], "codigo"), QStringLiteral("1379"));

    // Composições: lista, analítica e explodida.
    ASSERT_TRUE(velquin::ConsultarComposicoes(QStringLiteral("87292"), QStringLiteral("PE"),
                                              QStringLiteral("TODOS"), referencia, 1, 20, resposta,
                                              mensagem))
        << mensagem.toStdString();
    ASSERT_FALSE(resposta["dados"].empty());
    // The analytic form returns its lines in "itens", while the exploded one below returns them in
    // "insumos".
    ASSERT_TRUE(velquin::ConsultarComposicao(QStringLiteral("87292"), QStringLiteral("PE"),
                                             QStringLiteral("TODOS"), referencia, resposta,
                                             mensagem))
        << mensagem.toStdString();
    EXPECT_FALSE(resposta["itens"].empty());
    ASSERT_TRUE(velquin::ConsultarComposicaoExplodida(QStringLiteral("87620"), QStringLiteral("PE"),
                                                      QStringLiteral("desonerado"), referencia,
                                                      resposta, mensagem))
        << mensagem.toStdString();
    EXPECT_FALSE(resposta["insumos"].empty());

    // Histórico de um ano e comparação entre os 27 estados.
    ASSERT_TRUE(velquin::ConsultarHistoricoPrecos(QStringLiteral("1379"), QStringLiteral("PE"),
                                                  QStringLiteral("INSUMO"), QStringLiteral("1y"),
                                                  resposta, mensagem))
        << mensagem.toStdString();
    EXPECT_GT(resposta["historico"].size(), 1u);
    // Uses a fixed month rather than referencia, because the count of 27 needs a month in which
    // every state has a price.
    ASSERT_TRUE(velquin::CompararPrecosEstados(QStringLiteral("1379"), QStringLiteral("insumo"),
                                               QStringLiteral("2021-12-01"), resposta, mensagem))
        << mensagem.toStdString();
    EXPECT_EQ(resposta["comparacao"].size(), 27u);

    // Favorito: adicionar, verificar, listar, remover.
    const int pe = velquin::IdEstado(QStringLiteral("PE"));
    // Favourites identify the state by number, unlike the searches above, which take the
    // two-letter code.
    ASSERT_TRUE(velquin::AdicionarFavorito(QStringLiteral("INSUMO"), 1379, pe, referencia, resposta,
                                           mensagem))
        << mensagem.toStdString();
    ASSERT_TRUE(velquin::VerificarFavorito(QStringLiteral("INSUMO"), 1379, pe, referencia, resposta,
                                           mensagem));
    ASSERT_TRUE(resposta["favorito"].get<bool>());
    // Read now because the listing below replaces resposta. This is the id of the favourite
    // itself, not the item code 1379, and removal needs it.
    const int favorito = resposta["favorito_id"].get<int>();
    ASSERT_TRUE(velquin::ListarFavoritos(QStringLiteral("insumo"), referencia,
                                         QStringLiteral("DESONERADO"), QString(), pe, 1, 20, false,
                                         resposta, mensagem))
        << mensagem.toStdString();
    // Exactly one entry: the account must have no other favourite for this listing.
    ASSERT_EQ(resposta["dados"].size(), 1u);
    EXPECT_EQ(resposta["dados"][0]["favorito_id"].get<int>(), favorito);
    ASSERT_TRUE(velquin::ObterReferenciasFavoritos(resposta, mensagem)) << mensagem.toStdString();
    EXPECT_EQ(resposta["referencias"]["insumos"].size(), 1u);
    ASSERT_TRUE(velquin::RemoverFavorito(QStringLiteral("INSUMO"), favorito, resposta, mensagem))
        << mensagem.toStdString();
    // Repeats the earlier check with the same arguments, so the only thing that can have changed
    // the answer is the removal.
    ASSERT_TRUE(velquin::VerificarFavorito(QStringLiteral("INSUMO"), 1379, pe, referencia, resposta,
                                           mensagem));
    EXPECT_FALSE(resposta["favorito"].get<bool>());

    // A figura do insumo vem da mesma origem.
    QByteArray figura;
    EXPECT_TRUE(velquin::BaixarImagemInsumo(QStringLiteral("1379"), figura));
    EXPECT_FALSE(figura.isEmpty());
}

// O id de estado é um acordo entre os dois lados: 1..27 pela sigla, 28 = "BR". A tabela do
// serviço tem de ser a do cliente, id a id; e pelo fio, o favorito marcado com o id que o cliente
// dá a um estado lista o preço daquele estado.
TEST_F(PontaAPonta, IdsDeEstadoDoServicoSaoOsDoCliente) {
    // Both directions are checked for each id, 28 included, so a swapped pair or a code missing
    // from one of the tables shows up.
    for (int id = 1; id <= velquin::ID_ESTADO_BR; ++id) {
        const QString sigla = velquin::SiglaDoId(id);
        EXPECT_EQ(velquin::referencia::SiglaDoEstado(id), sigla.toStdString()) << id;
        EXPECT_EQ(velquin::referencia::IdDoEstado(sigla.toStdString()), id) << id;
    }

    // Own account, because the 27 favourites added here would break the count of one expected for
    // EMAIL.
    const QString email = QStringLiteral("estados@exemplo.com");
    // The token comes straight from the test service and is installed as the client's session,
    // without going through the client's login.
    const std::string token = TServidorTeste::Global().Entrar(email.toStdString());
    ASSERT_TRUE(velquin::DefinirSessao(QString::fromStdString(token), email));
    const QString referencia = QStringLiteral("2021-12-01"); // os 27 estados têm preço
    velquin::Json resposta;
    QString mensagem;
    ASSERT_TRUE(velquin::CompararPrecosEstados(QStringLiteral("1379"), QStringLiteral("insumo"),
                                               referencia, resposta, mensagem))
        << mensagem.toStdString();
    std::map<QString, velquin::Json> precoPorSigla;
    for (const auto& c : resposta["comparacao"])
        precoPorSigla[velquin::LerTexto(c, "estado")] = c["preco_naodesonerado"];
    // The map is keyed by state code, so 27 entries also means that no state came twice in the
    // comparison.
    ASSERT_EQ(precoPorSigla.size(), 27u);
    // Stops at 27, since 28 stands for "BR" and the comparison has no price for it.
    for (int id = 1; id <= 27; ++id)
        ASSERT_TRUE(velquin::AdicionarFavorito(QStringLiteral("INSUMO"), 1379, id, referencia,
                                               resposta, mensagem))
            << mensagem.toStdString();
    // State 0 sets no state filter, and the limit of 100 brings all 27 favourites in one page,
    // which 20 would not. The regime has to match the "preco_naodesonerado" field collected above.
    ASSERT_TRUE(velquin::ListarFavoritos(QStringLiteral("insumo"), referencia,
                                         QStringLiteral("NAO_DESONERADO"), QString(), 0, 1, 100,
                                         false, resposta, mensagem))
        << mensagem.toStdString();
    ASSERT_EQ(resposta["dados"].size(), 27u);
    for (const auto& f : resposta["dados"]) {
        const QString sigla = velquin::SiglaDoId(f["estado_id"].get<int>());
        // The price goes through two routes, by state code in the comparison and by number in the
        // favourite; they agree only if both sides give the number the same meaning.
        EXPECT_EQ(f["preco"], precoPorSigla[sigla]) << sigla.toStdString();
    }
}

TEST_F(PontaAPonta, ComposicoesRecusamBrComAMensagemDoServico) {
    Entrar();
    velquin::Json resposta;
    QString mensagem;
    // The description is empty, so no search text is involved and the state "BR" is what the
    // request is refused for.
    EXPECT_FALSE(
        velquin::ConsultarComposicoes(QString(), QStringLiteral("BR"), QStringLiteral("TODOS"),
                                      QStringLiteral("2021-12-01"), 1, 20, resposta, mensagem));
    EXPECT_FALSE(mensagem.isEmpty());
}

// No teto de favoritos da conta, o programa recusa o novo com a mensagem do serviço, como veio.
TEST_F(PontaAPonta, FavoritoAlemDoTetoMostraAMensagemDoServico) {
    // Own account, since filling it to the limit would make other tests fail when they add a
    // favourite.
    const QString email = QStringLiteral("teto@exemplo.com");
    auto& servico = TServidorTeste::Global();
    const std::string token = servico.Entrar(email.toStdString());
    auto& contas = servico.Servidor().Servico().Contas();
    const int64_t conta = *contas.ContaDoToken(token);
    // Filled directly in the account store, without one request per favourite. Each code differs
    // (100000, 100001, ...), so none repeats an earlier favourite. They are compositions while the
    // refused one is an input, which shows that the limit counts both kinds together.
    for (int i = 0; i < velquin::referencia::MAXIMO_FAVORITOS_POR_CONTA; ++i)
        contas.AdicionarFavorito(conta, "composicao", 100000 + i, 16, "");
    ASSERT_TRUE(velquin::DefinirSessao(QString::fromStdString(token), email));
    velquin::Json resposta;
    QString mensagem;
    EXPECT_FALSE(velquin::AdicionarFavorito(QStringLiteral("INSUMO"), 1379,
                                            velquin::IdEstado(QStringLiteral("PE")),
                                            QStringLiteral("2024-10-01"), resposta, mensagem));
    // The expected text comes from the shared test helper, so the client must show the service's
    // message unchanged, not one of its own.
    EXPECT_EQ(mensagem.toStdString(), velquin::referencia::teste::MensagemTetoFavoritos());
}

} // namespace
