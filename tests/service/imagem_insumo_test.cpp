// Figura do insumo: GET sem autorização, código codificado no caminho, falhas silenciosas.

#include "service/apoio_servico.h"

#include <gtest/gtest.h>

using namespace velquin;
using namespace velquin::teste;

namespace {

using ImagemInsumo = ServicoTeste;

// Com um byte zero no fim: a figura passa como bytes, não como texto.
const std::string JPEG("\xFF\xD8\xFF\xE0 dados da figura \xFF\xD9\0", 24);

// The code arrives with blanks around it, " 00087 ", and must reach the path trimmed but with its
// leading zeros kept, so it is handled as text and not as a number.
TEST_F(ImagemInsumo, BaixaComGetSemAutorizacao) {
    Resposta figura = Resposta::Com(200, JPEG);
    figura.Cabecalhos = {{"Content-Type", "image/jpeg"}};
    FServidor.Responder("/img/00087.jpg", figura);
    // The buffer starts filled so that the comparison below also proves that old content is
    // replaced and not appended to.
    QByteArray dados = "resto";
    ASSERT_TRUE(BaixarImagemInsumo(QStringLiteral(" 00087 "), dados));
    // Compares all 24 bytes, the closing zero included; a copy that stopped at the zero would come
    // out one byte short.
    EXPECT_EQ(dados.toStdString(), JPEG);
    const auto req = FServidor.UltimaRequisicao();
    EXPECT_EQ(req.Metodo, "GET");
    EXPECT_EQ(req.Caminho, "/img/00087.jpg");
    EXPECT_TRUE(req.Cabecalho("Authorization").empty()) << "o token não sai com a figura";
    EXPECT_TRUE(req.Corpo.empty());
    EXPECT_EQ(UltimoTempoLimiteNominalParaTestes(), 5000);
}

TEST_F(ImagemInsumo, CodigoNaoMudaOCaminho) {
    QByteArray dados;
    // The slash, the question mark and the hash are percent-encoded, so the whole code stays one
    // path segment: it can neither climb to another folder nor open a query or a fragment. The
    // dots stay as they are.
    EXPECT_FALSE(BaixarImagemInsumo(QStringLiteral("../api/x?y#z"), dados));
    EXPECT_EQ(FServidor.UltimaRequisicao().Caminho, "/img/..%2Fapi%2Fx%3Fy%23z.jpg");
    // A code made only of blanks fails before the network: the count below is still the 1 request
    // of the previous call.
    EXPECT_FALSE(BaixarImagemInsumo(QStringLiteral("   "), dados));
    EXPECT_EQ(FServidor.QuantidadeRequisicoes(), 1u);
}

TEST_F(ImagemInsumo, FalhasDevolvemFalseSemDados) {
    QByteArray dados;
    FServidor.Responder("/img/1.jpg", Resposta::Com(404, "nada"));
    EXPECT_FALSE(BaixarImagemInsumo(QStringLiteral("1"), dados));
    EXPECT_TRUE(dados.isEmpty());

    // The body is the same figure that succeeds with 200, so it is the status alone that makes
    // this download fail.
    FServidor.Responder("/img/1.jpg", Resposta::Com(500, JPEG));
    EXPECT_FALSE(BaixarImagemInsumo(QStringLiteral("1"), dados));

    // 9 MiB, that is 9,437,184 bytes, must be refused even with status 200, and no part of it may
    // stay in the buffer.
    FServidor.Responder("/img/1.jpg", Resposta::Com(200, std::string(9u * 1024 * 1024, 'x')));
    EXPECT_FALSE(BaixarImagemInsumo(QStringLiteral("1"), dados));
    EXPECT_TRUE(dados.isEmpty());

    // The reply is held for 5000 ms against a limit of 150 ms, so the client gives up long before
    // the figure arrives.
    DefinirTempoLimiteParaTestes(150);
    FServidor.Responder("/img/1.jpg", Resposta::Com(200, JPEG, 5000));
    EXPECT_FALSE(BaixarImagemInsumo(QStringLiteral("1"), dados));
    EXPECT_TRUE(dados.isEmpty());
}

TEST_F(ImagemInsumo, RedirecionamentoSoNaMesmaOrigem) {
    Resposta mudou = Resposta::Com(302, "");
    mudou.Cabecalhos = {{"Location", FServidor.Origem().toStdString() + "/img/novo.jpg"}};
    FServidor.Responder("/img/1.jpg", mudou);
    FServidor.Responder("/img/novo.jpg", Resposta::Com(200, JPEG));
    QByteArray dados;
    EXPECT_TRUE(BaixarImagemInsumo(QStringLiteral("1"), dados));
    EXPECT_EQ(dados.toStdString(), JPEG);

    // Same host and port but http in place of https: the scheme is part of the origin, so the
    // redirect must not be followed.
    mudou.Cabecalhos = {
        {"Location", "http://127.0.0.1:" + std::to_string(FServidor.Porta()) + "/img/novo.jpg"}};
    FServidor.Responder("/img/2.jpg", mudou);
    // Cleared so that the count below belongs to this download alone; a followed redirect would
    // make it 2.
    FServidor.LimparRequisicoes();
    EXPECT_FALSE(BaixarImagemInsumo(QStringLiteral("2"), dados));
    EXPECT_EQ(FServidor.QuantidadeRequisicoes(), 1u);

    // "localhost" é outro host: mesmo servidor, outra origem.
    mudou.Cabecalhos = {
        {"Location", "https://localhost:" + std::to_string(FServidor.Porta()) + "/img/novo.jpg"}};
    FServidor.Responder("/img/3.jpg", mudou);
    FServidor.LimparRequisicoes();
    EXPECT_FALSE(BaixarImagemInsumo(QStringLiteral("3"), dados));
    EXPECT_EQ(FServidor.QuantidadeRequisicoes(), 1u);
}

TEST_F(ImagemInsumo, CertificadoNaoConfiavelNaoBaixa) {
    ServidorHttpsTeste estranho(ServidorHttpsTeste::ModoCertificado::NaoConfiavel);
    estranho.ResponderPadrao(Resposta::Com(200, JPEG));
    estranho.Usar();
    QByteArray dados;
    EXPECT_FALSE(BaixarImagemInsumo(QStringLiteral("1"), dados));
    // The handshake fails before any HTTP is sent, so the server records nothing.
    EXPECT_EQ(estranho.QuantidadeRequisicoes(), 0u);
    // Points the service back to the fixture's server, because the local one is destroyed at the
    // end of this test.
    FServidor.Usar();
}

} // namespace
