// O próprio servidor de teste: TLS verificado contra a CA gerada, roteiro e requisição bruta.

#include "service/transporte_http.h"
#include "support/servidor_https_teste.h"

#include <gtest/gtest.h>

using velquin::ErroComunicacao;
using velquin::ExecutarHttp;
using velquin::TRequisicaoHttp;
using velquin::teste::ServidorHttpsTeste;

namespace {

// Builds a request that trusts the CA of the given server. The two extra headers are deliberately
// out of alphabetical order, so that a test can tell whether the order asked for is the order
// sent.
TRequisicaoHttp Post(const ServidorHttpsTeste& servidor, const QString& caminho,
                     const QByteArray& corpo) {
    TRequisicaoHttp r;
    r.Url = servidor.Origem() + caminho;
    r.CertificadoCA = servidor.CertificadoCA();
    r.Corpo = corpo;
    r.Cabecalhos = {QByteArrayLiteral("X-Um: 1"), QByteArrayLiteral("A-Dois: 2")};
    r.TempoLimiteMs = 5000;
    return r;
}

} // namespace

TEST(ServidorHttpsTeste, GuardaRequisicaoBrutaERespondeORoteiro) {
    ServidorHttpsTeste servidor;
    // The replies go out in order and the last one repeats: the third request to this path still
    // gets "segunda".
    servidor.ResponderSequencia("/a", {ServidorHttpsTeste::Resposta::Com(200, "primeira"),
                                       ServidorHttpsTeste::Resposta::Com(422, "segunda")});
    EXPECT_EQ(ExecutarHttp(Post(servidor, QStringLiteral("/a"), "x=1")).Corpo, "primeira");
    // The query does not take part in the choice of the reply, so this consumes the second one of
    // "/a", but it is kept in the recorded path, as checked below.
    const auto segunda = ExecutarHttp(Post(servidor, QStringLiteral("/a?q=1"), "{}"));
    EXPECT_EQ(segunda.Status, 422);
    EXPECT_EQ(ExecutarHttp(Post(servidor, QStringLiteral("/a"), "{}")).Corpo, "segunda");
    // A path without a script gets the default reply, 404 with "{}".
    const auto padrao = ExecutarHttp(Post(servidor, QStringLiteral("/outro"), "{}"));
    EXPECT_EQ(padrao.Status, 404);
    EXPECT_EQ(padrao.Corpo, "{}");

    const auto reqs = servidor.Requisicoes();
    ASSERT_EQ(reqs.size(), 4u);
    EXPECT_EQ(reqs[0].Metodo, "POST");
    EXPECT_EQ(reqs[0].Caminho, "/a");
    EXPECT_EQ(reqs[0].Versao, "HTTP/1.1");
    EXPECT_EQ(reqs[0].Corpo, "x=1");
    // O libcurl põe Host e "Accept: */*" antes dos cabeçalhos pedidos.
    ASSERT_GE(reqs[0].Cabecalhos.size(), 4u);
    EXPECT_EQ(reqs[0].Cabecalhos[0].first, "Host");
    EXPECT_EQ(reqs[0].Cabecalhos[2], (std::pair<std::string, std::string>{"X-Um", "1"}));
    EXPECT_EQ(reqs[0].Cabecalhos[3], (std::pair<std::string, std::string>{"A-Dois", "2"}));
    // The lookup ignores case, and the 3 is the length of "x=1".
    EXPECT_EQ(reqs[0].Cabecalho("content-length"), "3");
    // The raw request keeps the blank line that separates headers from body, with the body right
    // after it.
    EXPECT_NE(reqs[0].Bruta.find("\r\n\r\nx=1"), std::string::npos);
    EXPECT_EQ(reqs[1].Caminho, "/a?q=1");
    servidor.LimparRequisicoes();
    EXPECT_EQ(servidor.QuantidadeRequisicoes(), 0u);
}

TEST(ServidorHttpsTeste, CertificadoForaDaCAEhRecusadoPeloCliente) {
    ServidorHttpsTeste servidor(ServidorHttpsTeste::ModoCertificado::NaoConfiavel);
    // Caught by hand because the type of the failure has to be read, not just the fact that
    // something was thrown.
    try {
        ExecutarHttp(Post(servidor, QStringLiteral("/a"), "{}"));
        FAIL() << "o certificado deveria ter sido recusado";
    } catch (const ErroComunicacao& e) {
        EXPECT_EQ(e.Tipo(), QStringLiteral("Certificado não confiável"));
    }
    EXPECT_EQ(servidor.QuantidadeRequisicoes(), 0u);
}

TEST(ServidorHttpsTeste, DestruicaoNaoEsperaRespostaAtrasada) {
    auto servidor = std::make_unique<ServidorHttpsTeste>();
    ServidorHttpsTeste::Resposta lenta;
    lenta.AtrasoMs = 60000;
    servidor->ResponderPadrao(lenta);
    auto r = Post(*servidor, QStringLiteral("/a"), "{}");
    // The client gives up after 200 ms while the server still has almost the whole minute of delay
    // ahead of it.
    r.TempoLimiteMs = 200;
    EXPECT_THROW(ExecutarHttp(r), ErroComunicacao);
    servidor.reset(); // não pode ficar preso na espera de 60 s
}

TEST(ServidorHttpsTeste, FecharNoMeioInterrompeOCorpo) {
    ServidorHttpsTeste servidor;
    ServidorHttpsTeste::Resposta r;
    r.Corpo = std::string(1000, 'a');
    r.FecharNoMeio = true;
    servidor.ResponderPadrao(r);
    // The connection closes before the 1000 bytes are complete. The client must throw and not hand
    // over a cut body as if it were whole.
    EXPECT_THROW(ExecutarHttp(Post(servidor, QStringLiteral("/a"), "{}")), ErroComunicacao);
}
