// O transporte HTTPS diante de um cliente hostil: enquadramento pela RFC 9112 (contrabando de
// requisições), cabeçalhos enormes, Range nas figuras, injeção no log, prazos e limites de
// conexão. Tudo pelo fio, com os bytes escolhidos a dedo.

#include "apoio_cliente_bruto.h"
#include "apoio_servidor.h"
#include "domain/caminhos_api.h"
#include "limite_arquivos.h"

#include <algorithm>
#include <chrono>
#include <gtest/gtest.h>
#include <memory>
#include <sstream>
#include <sys/resource.h>
#include <thread>

using namespace velquin;
using namespace velquin::referencia;
using namespace velquin::referencia::teste;

namespace {

// Opens raw TCP or TLS connections to a test server, writes handmade bytes and judges the status,
// the body and whether the server closes the connection. Tests that need only default settings
// share the server from TServidorTeste::Global, while those that change limits, deadlines or the
// log build their own with a function that edits TOpcoesServidor. Many expectations rest on one
// convention: a POST without a token that gets 401 has passed framing and limits and reached the
// route, whereas 400, 431 and 503 mean it was stopped earlier. Refusal tables are paired with
// accepted counterparts, so a server that refused everything would fail too.
const std::string SEGUNDA =
    std::string("GET ") + CAMINHO_DOWNLOAD + " HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n";
// Stops after the Host line, with the header block still open: each case appends its own fields
// and must supply the blank line that ends them. Cases that vary Host itself use PostComHost
// instead.
const std::string POST_REFS =
    std::string("POST ") + CAMINHO_REFERENCIAS + " HTTP/1.1\r\nHost: 127.0.0.1\r\n";

// Throws instead of using ASSERT_TRUE because GoogleTest's fatal assertions can only return from
// void functions, and this one returns the connection. The origin is the client address that the
// per-address limits count.
TConexaoBruta ConectarTls(TServidorTeste& s, const std::string& origem = "127.0.0.1") {
    TConexaoBruta c(s.Porta(), origem);
    if (!c.Tls(s.CertificadoCA()))
        throw std::runtime_error("aperto de mão TLS falhou");
    return c;
}

struct TForma {
    const char* Nome;
    std::string Pedido;
};

// GoogleTest finds this overload by argument-dependent lookup, so it must stay in the same
// namespace as the type. It prints the case name on failure in place of the raw request.
void PrintTo(const TForma& f, std::ostream* saida) {
    *saida << f.Nome;
}

// Carries no state of its own. Two tables, Formas and HostETrailers, feed the same test, so a new
// malformed shape only needs a new row in one of them.
class Contrabando : public ::testing::TestWithParam<TForma> {};

// A forma e, no mesmo envio, uma segunda requisição: se o tamanho do corpo fosse lido de um
// jeito diferente do de um intermediário, a segunda seria atendida como se fosse do vizinho.
TEST_P(Contrabando, UmaRespostaSo400EFecha) {
    auto& s = TServidorTeste::Global();
    TConexaoBruta c(s.Porta());
    ASSERT_TRUE(c.Tls(s.CertificadoCA()));
    ASSERT_TRUE(c.Enviar(GetParam().Pedido + SEGUNDA));
    // Reading until the server closes, rather than reading one response, is what would expose an
    // answer to the second request. The count is asserted first because the next lines index
    // element 0.
    const auto respostas = SepararRespostas(c.LerAteFechar(10000));
    ASSERT_EQ(respostas.size(), 1u) << GetParam().Nome;
    EXPECT_EQ(respostas[0].Status, 400);
    // Once the framing is in doubt there is no reliable point where the next request starts, so
    // the connection cannot be reused.
    EXPECT_TRUE(respostas[0].Fechar);
    EXPECT_NE(respostas[0].Corpo.find("\"success\":false"), std::string::npos);
}

// Ambiguity alone is enough for refusal, even when both readings agree: in TamanhoEChunked the 5
// bytes of Content-Length are exactly the final chunk "0\r\n\r\n". In TamanhosDiferentes they
// disagree: with 2 the body is "{}", with 9 it would also swallow the first seven bytes of
// SEGUNDA. The row names become test names, so they must be unique within a table and use only
// letters and digits.
INSTANTIATE_TEST_SUITE_P(
    Formas, Contrabando,
    ::testing::Values(
        TForma{"TamanhoEChunked",
               POST_REFS + "Content-Length: 5\r\nTransfer-Encoding: chunked\r\n\r\n0\r\n\r\n"},
        TForma{"ChunkedETamanho",
               POST_REFS + "Transfer-Encoding: chunked\r\nContent-Length: 5\r\n\r\n0\r\n\r\n"},
        TForma{"TamanhoRepetidoIgual",
               POST_REFS + "Content-Length: 2\r\nContent-Length: 2\r\n\r\n{}"},
        TForma{"TamanhosDiferentes",
               POST_REFS + "Content-Length: 2\r\nContent-Length: 9\r\n\r\n{}"},
        TForma{"TamanhoEmLista", POST_REFS + "Content-Length: 2, 2\r\n\r\n{}"},
        TForma{"TamanhoComSinal", POST_REFS + "Content-Length: +2\r\n\r\n{}"},
        TForma{"EspacoAntesDosDoisPontos", POST_REFS + "Content-Length : 2\r\n\r\n{}"},
        TForma{"CodificacaoDesconhecida", POST_REFS + "Transfer-Encoding: gzip\r\n\r\n"},
        TForma{"ChunkedNaoEhAUltima",
               POST_REFS + "Transfer-Encoding: chunked, gzip\r\n\r\n0\r\n\r\n"},
        TForma{"ChunkedDuasVezes", POST_REFS + "Transfer-Encoding: chunked\r\n"
                                               "Transfer-Encoding: chunked\r\n\r\n0\r\n\r\n"},
        TForma{"ParecidoComChunked", POST_REFS + "Transfer-Encoding: xchunked\r\n\r\n0\r\n\r\n"},
        TForma{"ChunkedEmHttp10", std::string("POST ") + CAMINHO_REFERENCIAS +
                                      " HTTP/1.0\r\nHost: x\r\n"
                                      "Transfer-Encoding: chunked\r\n\r\n0\r\n\r\n"},
        TForma{"SoLf", std::string("POST ") + CAMINHO_REFERENCIAS +
                           " HTTP/1.1\nHost: x\nContent-Length: "
                           "2\n\n{}"},
        TForma{"CrSolto", POST_REFS + "Content-Length: 2\rX: y\r\n\r\n{}"},
        TForma{"TamanhoDoPedacoInvalido",
               POST_REFS + "Transfer-Encoding: chunked\r\n\r\nzz\r\n{}\r\n0\r\n\r\n"}),
    [](const auto& info) { return std::string(info.param.Nome); });

// Uma POST à API com as linhas de Host dadas (e nenhuma outra de cabeçalho além do tamanho).
std::string PostComHost(const std::string& linhasHost, const char* versao = "1.1") {
    // Each Host line passed in must bring its own CRLF; an empty string yields a request with no
    // Host at all. The body is the two bytes "{}", matching the fixed Content-Length, so the Host
    // lines and the version are the only things that vary.
    return std::string("POST ") + CAMINHO_REFERENCIAS + " HTTP/" + versao + "\r\n" + linhasHost +
           "Content-Length: 2\r\n\r\n{}";
}

// Host ausente, repetido ou fora da gramática (RFC 9112, 3.2) e campos depois do último pedaço:
// um intermediário poderia rotear ou autenticar por um valor diferente do lido aqui.
INSTANTIATE_TEST_SUITE_P(
    HostETrailers, Contrabando,
    ::testing::Values(
        TForma{"SemHost", PostComHost("")},
        TForma{"HostDuasVezes", PostComHost("Host: 127.0.0.1\r\nHost: 127.0.0.1\r\n")},
        TForma{"HostDuasVezesEmHttp10", PostComHost("Host: a\r\nHost: b\r\n", "1.0")},
        TForma{"HostComEspaco", PostComHost("Host: 127.0.0.1 x\r\n")},
        TForma{"HostComBarra", PostComHost("Host: exemplo.com/x\r\n")},
        TForma{"HostComUsuario", PostComHost("Host: eu@exemplo.com\r\n")},
        TForma{"HostComPortaNaoNumerica", PostComHost("Host: 127.0.0.1:84x3\r\n")},
        TForma{"HostComDuasPortas", PostComHost("Host: 127.0.0.1:1:2\r\n")},
        TForma{"HostIpv6SemFecho", PostComHost("Host: [::1\r\n")},
        TForma{"HostPorcentoInvalido", PostComHost("Host: a%zz\r\n")},
        TForma{"TrailerDepoisDoUltimoPedaco",
               POST_REFS + "Transfer-Encoding: chunked\r\n\r\n2\r\n{}\r\n0\r\nX-Depois: "
                           "1\r\n\r\n"},
        TForma{"HostSoNoTrailer", std::string("POST ") + CAMINHO_REFERENCIAS +
                                      " HTTP/1.1\r\n"
                                      "Transfer-Encoding: chunked\r\n\r\n2\r\n{}\r\n0\r\n"
                                      "Host: 127.0.0.1\r\n\r\n"}),
    [](const auto& info) { return std::string(info.param.Nome); });

// As formas que o programa (libcurl), os clientes dos testes e outros clientes comuns mandam.
class HostAceito : public ::testing::TestWithParam<TForma> {};

// The counterpart of Contrabando: a Host check that became too strict would turn this 401 into a
// 400.
TEST_P(HostAceito, ChegaARota) {
    auto& s = TServidorTeste::Global();
    auto c = ConectarTls(s);
    ASSERT_TRUE(c.Enviar(GetParam().Pedido));
    const auto r = c.LerResposta(10000);
    ASSERT_TRUE(r.has_value());
    EXPECT_EQ(r->Status, 401); // sem token: passou pelo enquadramento
}

// Several rows mirror a refused one: a%2db.c is a complete percent escape where a%zz is not, and
// [::1]:8443 closes the bracket that [::1 leaves open. A missing Host passes in HTTP/1.0 but is
// refused in 1.1, which is why Http10SemHost sits here and SemHost in the other table.
INSTANTIATE_TEST_SUITE_P(
    Formas, HostAceito,
    ::testing::Values(TForma{"ComPorta", PostComHost("Host: 127.0.0.1:8443\r\n")},
                      TForma{"Nome", PostComHost("Host: localhost\r\n")},
                      TForma{"NomeMaiusculoComPorta", PostComHost("Host: LocalHost:443\r\n")},
                      TForma{"Ipv6", PostComHost("Host: [::1]:8443\r\n")},
                      TForma{"PorcentoCodificado", PostComHost("Host: a%2db.c\r\n")},
                      TForma{"MinusculoComEspacos", PostComHost("host:   x  \r\n")},
                      TForma{"Http10SemHost", PostComHost("", "1.0")}),
    [](const auto& info) { return std::string(info.param.Nome); });

// O token só num trailer não autentica, e milhares de trailers não passam pelo teto de campos.
TEST(Enquadramento, CamposDepoisDoCorpoNaoEntramNoCabecalho) {
    auto& s = TServidorTeste::Global();
    // A real token is needed: with an invalid one, a refusal would not show whether the trailer
    // had been taken as a header.
    const std::string token = s.Entrar("trailer@exemplo.com");
    std::string milhares;
    for (int i = 0; i < 3000; ++i)
        milhares += "X-T" + std::to_string(i) + ": v\r\n";
    // In both bodies "2\r\n{}\r\n" is the only data chunk and "0\r\n" the last one; whatever
    // follows up to the blank line is trailer. The first case puts the token there, the second
    // authenticates properly and sends 3000 extra fields.
    const std::vector<std::pair<const char*, std::string>> casos = {
        {"token só no trailer", POST_REFS +
                                    "Transfer-Encoding: chunked\r\n\r\n2\r\n{}\r\n"
                                    "0\r\nAuthorization: Bearer " +
                                    token + "\r\n\r\n"},
        {"3 000 trailers", POST_REFS + "Authorization: Bearer " + token +
                               "\r\nTransfer-Encoding: chunked\r\n\r\n2\r\n{}\r\n0\r\n" + milhares +
                               "\r\n"},
    };
    for (const auto& [nome, pedido] : casos) {
        // A new connection per case, since each refusal is expected to close the one it used.
        auto c = ConectarTls(s);
        ASSERT_TRUE(c.Enviar(pedido)) << nome;
        const auto r = c.LerResposta(10000);
        ASSERT_TRUE(r.has_value()) << nome;
        EXPECT_EQ(r->Status, 400) << nome;
        EXPECT_TRUE(r->Fechar) << nome;
    }
    // O mesmo token no cabeçalho, com o corpo em pedaços, continua valendo.
    auto c = ConectarTls(s);
    // The control for the first case: same token and same chunked body, with only the position of
    // Authorization changed. The 200 shows that the 400 above came from the trailer.
    ASSERT_TRUE(c.Enviar(POST_REFS + "Authorization: Bearer " + token +
                         "\r\nTransfer-Encoding: chunked\r\n\r\n2\r\n{}\r\n0\r\n\r\n"));
    const auto r = c.LerResposta(10000);
    ASSERT_TRUE(r.has_value());
    EXPECT_EQ(r->Status, 200);
}

// Shows that the single response counted in Contrabando is a real result: SepararRespostas does
// find two when the server sends two.
TEST(Enquadramento, PedidosBemFormadosNoMesmoEnvioSaoAtendidosUmAUm) {
    // O mesmo teste acima vê a segunda resposta quando ela é legítima.
    auto& s = TServidorTeste::Global();
    auto c = ConectarTls(s);
    // Connection: close goes on the second request so that the server ends the connection and
    // LerAteFechar returns without using up its wait.
    ASSERT_TRUE(c.Enviar(POST_REFS + "Transfer-Encoding: chunked\r\n\r\n2\r\n{}\r\n0\r\n\r\n" +
                         std::string("GET ") + CAMINHO_DOWNLOAD +
                         " HTTP/1.1\r\nHost: x\r\nConnection: close\r\n\r\n"));
    const auto respostas = SepararRespostas(c.LerAteFechar(10000));
    ASSERT_EQ(respostas.size(), 2u);
    // A 401 is a normal answer to a well-framed request, so the connection stays open and the
    // second request is still served.
    EXPECT_EQ(respostas[0].Status, 401); // sem token: o corpo em pedaços chegou à rota
    EXPECT_EQ(respostas[1].Status, 200);
}

// Returns a header block that is still open, so the caller adds Content-Length, the blank line and
// the body. Numbering the fields makes every name distinct, and each field costs 12 bytes plus the
// digits of its index and the value.
std::string CabecalhoComCampos(size_t campos, size_t tamanhoValor) {
    std::string pedido = POST_REFS;
    for (size_t i = 0; i < campos; ++i)
        pedido += "X-Campo-" + std::to_string(i) + ": " + std::string(tamanhoValor, 'v') + "\r\n";
    return pedido;
}

struct TBomba {
    const char* Nome;
    size_t Campos;
    size_t TamanhoValor;
};

void PrintTo(const TBomba& b, std::ostream* saida) {
    *saida << b.Nome;
}

class CabecalhoGrande : public ::testing::TestWithParam<TBomba> {};

TEST_P(CabecalhoGrande, Recebe431EFecha) {
    auto& s = TServidorTeste::Global();
    auto c = ConectarTls(s);
    ASSERT_TRUE(c.Enviar(CabecalhoComCampos(GetParam().Campos, GetParam().TamanhoValor) +
                         "Content-Length: 2\r\n\r\n{}"));
    const auto r = c.LerResposta(10000);
    ASSERT_TRUE(r.has_value());
    // The request is complete and correctly framed, so size or field count is the only ground for
    // refusal; 431 keeps that apart from the 400 of bad framing.
    EXPECT_EQ(r->Status, 431);
    EXPECT_TRUE(r->Fechar);
    EXPECT_EQ(r->Corpo, R"({"success":false,"message":"Requisição recusada."})");
    EXPECT_TRUE(c.FechadaPeloServidor(10000));
}

// Each row presses a different limit. One 20 KiB value exceeds the size with a single field; 101
// fields with 4-byte values add up to under 2 KiB, so only their number can be refused; 700 fields
// with 20-byte values come to about 24 KB.
INSTANTIATE_TEST_SUITE_P(Limites, CabecalhoGrande,
                         ::testing::Values(TBomba{"UmCampoDe20KiB", 1, 20 * 1024},
                                           TBomba{"CentoEUmCamposPequenos", 101, 4},
                                           TBomba{"MuitosCamposAte16KiB", 700, 20}),
                         [](const auto& info) { return std::string(info.param.Nome); });

TEST(CabecalhoGrande, NoLimiteAindaEhAtendido) {
    auto& s = TServidorTeste::Global();
    auto c = ConectarTls(s);
    // 90 generated fields plus Host and Content-Length make 92, a little over 10 KB, and they
    // pass. With the 101-field row, which totals 103, this brackets the field ceiling; moving that
    // limit means revisiting both numbers.
    ASSERT_TRUE(c.Enviar(CabecalhoComCampos(90, 100) + "Content-Length: 2\r\n\r\n{}"));
    const auto r = c.LerResposta(10000);
    ASSERT_TRUE(r.has_value());
    EXPECT_EQ(r->Status, 401);
}

TEST(CabecalhoGrande, OitoBombasDeUmMilhaoDeCamposNaoCrescemAMemoria) {
    auto& s = TServidorTeste::Global();
    // Builds at least 64 KiB of short complete fields, using the current length as the value. The
    // block holds no blank line, so however often it is repeated the header never ends.
    const std::string bloco = [] {
        std::string b;
        while (b.size() < 64 * 1024)
            b += "X-Bomba: " + std::to_string(b.size()) + "\r\n";
        return b;
    }();
    const size_t porBomba = 1000000 * 17; // um milhão de campos de ~17 bytes
    // Sends until one of three things happens: the byte target is reached, something arrives from
    // the server, or a send fails. Each thread gets references to its own vector elements, so no
    // lock is needed. A status of 0 means no response was read.
    auto bomba = [&](long& enviados, int& status) {
        auto c = ConectarTls(s);
        c.Enviar(std::string("POST ") + CAMINHO_LOGIN + " HTTP/1.1\r\nHost: 127.0.0.1\r\n");
        // Manda até o servidor responder ou parar de ler.
        while (static_cast<size_t>(enviados) < porBomba && !c.ChegouAlgo(0) &&
               c.Enviar(bloco, 2000))
            enviados += static_cast<long>(bloco.size());
        const auto r = c.LerResposta(10000);
        status = r ? r->Status : 0;
    };
    {
        // One bomb runs before the first measurement, so that memory claimed once by the first
        // connection of this kind is not counted as growth.
        long e = 0;
        int st = 0;
        bomba(e, st); // aquecimento
    }
    // Resident memory is that of the whole process, which holds the server as well as the eight
    // clients, so the difference includes the cost of the test itself.
    const long antes = RssProcessoKb();
    std::vector<long> enviados(8, 0);
    std::vector<int> status(8, 0);
    std::vector<std::thread> threads;
    for (size_t i = 0; i < 8; ++i)
        threads.emplace_back([&, i] { bomba(enviados[i], status[i]); });
    for (auto& t : threads)
        t.join();
    const long depois = RssProcessoKb();
    std::printf("[ bombas   ] 8 x 1 000 000 campos: enviados até a recusa %ld..%ld KiB; RSS %ld -> "
                "%ld KiB (%+ld KiB)\n",
                *std::min_element(enviados.begin(), enviados.end()) / 1024,
                *std::max_element(enviados.begin(), enviados.end()) / 1024, antes, depois,
                depois - antes);
    // As the header is never finished, a 431 can only come from a limit applied while the fields
    // are still arriving, not after they have been collected.
    for (int st : status)
        EXPECT_EQ(st, 431);
    // Oito corpos de 17 MB chegariam a 136 MB; o limite segura cada um em dezenas de KiB.
    EXPECT_LT(depois - antes, 32L * 1024);
}

TEST(Figuras, RangeNaoMultiplicaAResposta) {
    auto& s = TServidorTeste::Global();
    const auto inteira = s.Metodo("GET", "/img/1379.jpg");
    ASSERT_EQ(inteira.Status, 200);
    // One range plus 199 more gives 200 copies of the same 1001 bytes; honouring them all would
    // mean at least 200 200 bytes of body for one short request.
    std::string faixas = "bytes=0-1000";
    for (int i = 0; i < 199; ++i)
        faixas += ",0-1000";
    auto c = ConectarTls(s);
    ASSERT_TRUE(c.Enviar("GET /img/1379.jpg HTTP/1.1\r\nHost: x\r\nRange: " + faixas +
                         "\r\nConnection: close\r\n\r\n"));
    const auto r = c.LerResposta(10000);
    ASSERT_TRUE(r.has_value());
    // HTTP lets a server ignore Range, and that is the behaviour required here: a plain 200 with
    // the same bytes as the request without it, not a 206.
    EXPECT_EQ(r->Status, 200);
    EXPECT_EQ(r->Corpo, inteira.Corpo);
    EXPECT_EQ(r->Cabecalho.find("Content-Range"), std::string::npos);
}

// Log num fluxo do teste: a escrita do serviço é serializada e termina antes da resposta.
class LogDoServico : public ::testing::Test {
protected:
    // Belongs to the fixture, so it outlives the server that each test creates in its body and
    // that writes to it through a plain pointer.
    std::ostringstream FLog;
};

TEST_F(LogDoServico, CaracteresDeControleDoClienteSaemEscapados) {
    TServidorTeste s(Json::object(), [this](TOpcoesServidor& o) {
        o.Log = true;
        o.SaidaLog = &FLog;
    });
    // Drops whatever was logged during start-up, so that the lines counted below come from the
    // requests alone.
    FLog.str("");
    // The control bytes travel percent-encoded and matter once the path is decoded. The first
    // target would forge a second log entry after its %0a; the others carry terminal escape
    // sequences, a NUL, DEL and the two-byte UTF-8 form of U+009B.
    const std::vector<std::string> alvos = {
        "/download%0a2026-01-01%2000:00:00%20127.0.0.1%20POST%20/api/desktop/login.php%20200",
        "/x%0d%0a%1b[2J%1b]0;titulo%07", "/%c2%9b31m%7f%00fim", "/api/desktop/nada%0a.php"};
    for (const auto& alvo : alvos) {
        auto c = ConectarTls(s);
        ASSERT_TRUE(c.Enviar("GET " + alvo +
                             " HTTP/1.1\r\nHost: x\r\nUser-Agent: a\x1b[31mb\r\n"
                             "Connection: close\r\n\r\n"));
        ASSERT_TRUE(c.LerResposta(10000).has_value());
    }
    const std::string log = FLog.str();
    // One line per request: four targets, four newlines. A line feed written raw would raise the
    // count.
    EXPECT_EQ(std::count(log.begin(), log.end(), '\n'), static_cast<long>(alvos.size())) << log;
    // Accepts only newline and printable ASCII, so bytes from 0x80 up must be escaped as well.
    // With unsigned char the failure message shows such a byte as 128 to 255 and not as a negative
    // number.
    for (const unsigned char c : log)
        EXPECT_TRUE(c == '\n' || (c >= 0x20 && c < 0x7f)) << "byte " << int(c) << " em " << log;
    // The doubled backslash looks for the literal text \x0a. The plain spaces after the date show
    // that the path was decoded before being logged, which is why escaping has to happen on the
    // decoded form.
    EXPECT_NE(log.find("/download\\x0a2026-01-01 00:00:00 127.0.0.1 POST"), std::string::npos)
        << log;
    EXPECT_NE(log.find("\\x1b[2J"), std::string::npos) << log;
    EXPECT_EQ(log.find("User-Agent"), std::string::npos); // cabeçalhos nunca vão para o log
}

// Prazos curtos para o teste não esperar; os padrões são os de limites_http.h.
void PrazosCurtos(TOpcoesServidor& o) {
    // Shared by two tests that depend on different values: the deadlines matter to the first, and
    // the limit of 3 requests is repeated as a literal in ConexaoMantidaAteOLimiteDeRequisicoes,
    // so the two must change together.
    o.Limites.TempoHandshake = std::chrono::milliseconds(300);
    o.Limites.TempoOcioso = std::chrono::milliseconds(300);
    o.Limites.TempoRequisicao = std::chrono::milliseconds(500);
    o.Limites.RequisicoesPorConexao = 3;
}

TEST(Prazos, ConexaoMudaOciosaOuLentaEhFechada) {
    TServidorTeste s(Json::object(), PrazosCurtos);
    TConexaoBruta muda(s.Porta()); // TCP sem aperto de mão
    auto ociosa = ConectarTls(s);  // TLS sem requisição
    auto lenta = ConectarTls(s);   // cabeçalho a um byte por vez
    // Sends the request line only. The bytes that follow contain no line end, so the header can
    // never be completed.
    ASSERT_TRUE(lenta.Enviar(std::string("GET ") + CAMINHO_DOWNLOAD + " HTTP/1.1\r\n"));
    bool lentaCaiu = false;
    for (int i = 0; i < 100 && !lentaCaiu; ++i) {
        // The connection keeps showing activity, so an idle timer restarted by every byte would
        // not end it; only a deadline over the whole request does. The closure may show up either
        // as a failed send or as an end of stream, hence both checks.
        lentaCaiu = !lenta.Enviar("X", 1000) || lenta.FechadaPeloServidor(100);
    }
    EXPECT_TRUE(lentaCaiu) << "o prazo da requisição inteira não fechou a conexão lenta";
    EXPECT_TRUE(muda.FechadaPeloServidor(10000));
    EXPECT_TRUE(ociosa.FechadaPeloServidor(10000));
}

TEST(Prazos, MudaNaoSeguraAVagaPeloPrazoDoApertoDeMao) {
    // Um minuto para o aperto de mão: a conexão que não manda nada cai bem antes.
    TServidorTeste s(Json::object(), [](TOpcoesServidor& o) {
        o.Limites.TempoHandshake = std::chrono::seconds(60);
    });
    TConexaoBruta muda(s.Porta());
    // The wait is well below the 60-second handshake deadline, so this passes only if a separate,
    // shorter deadline applies to a connection that has sent no byte.
    EXPECT_TRUE(muda.FechadaPeloServidor(20000));
    EXPECT_TRUE(ConectarTls(s).Enviar(SEGUNDA)); // quem fala logo segue com o prazo inteiro
}

TEST(Prazos, ConexaoMantidaAteOLimiteDeRequisicoes) {
    TServidorTeste s(Json::object(), PrazosCurtos);
    auto c = ConectarTls(s);
    for (int i = 1; i <= 3; ++i) {
        // SEGUNDA does not ask for the connection to be closed, so the close flag on the third
        // response is the server's own decision.
        ASSERT_TRUE(c.Enviar(SEGUNDA));
        const auto r = c.LerResposta(10000);
        ASSERT_TRUE(r.has_value()) << i;
        EXPECT_EQ(r->Status, 200);
        // The closure must be announced in the last permitted response, and not before, so that a
        // client knows it cannot send a fourth request.
        EXPECT_EQ(r->Fechar, i == 3) << i;
    }
    EXPECT_TRUE(c.FechadaPeloServidor(10000));
}

// The total is twice the per-address limit, so two full addresses fill the server while a third
// has used nothing of its own share.
void ConexoesContadas(TOpcoesServidor& o) {
    o.Limites.ConexoesPorEndereco = 4;
    o.Limites.ConexoesTotal = 8;
}

bool Atendido(TServidorTeste& s, const std::string& origem) {
    // No response and any other status, such as 503, both give false, so callers can use this to
    // poll for a free place.
    const auto r = PostarDe(origem, s.Porta(), s.CertificadoCA(), CAMINHO_REFERENCIAS, "{}");
    return r && r->Status == 401; // sem token: chegou à rota
}

TEST(Conexoes, AlemDosLimitesRecebe503EOutrosEnderecosSeguem) {
    TServidorTeste s(Json::object(), ConexoesContadas);
    // Holding the connections here keeps their places taken; destroying them is what frees the
    // places later.
    std::vector<std::unique_ptr<TConexaoBruta>> vizinho;
    for (int i = 0; i < 4; ++i) {
        vizinho.push_back(std::make_unique<TConexaoBruta>(s.Porta(), "127.0.0.2"));
        // The handshake matters: a connection that has sent bytes keeps its place, whereas a
        // silent one may lose it to a newcomer, as MudasCedemAVaga shows.
        ASSERT_TRUE(vizinho.back()->Tls(s.CertificadoCA()));
    }
    // A quinta do mesmo endereço é recusada com educação.
    auto quinta = ConectarTls(s, "127.0.0.2");
    // Nothing was requested on this connection. The refusal comes after the handshake, inside TLS,
    // so that the client can read it.
    const auto r = quinta.LerResposta(10000);
    ASSERT_TRUE(r.has_value());
    EXPECT_EQ(r->Status, 503);
    EXPECT_EQ(r->Corpo,
              R"({"success":false,"message":"Serviço ocupado. Tente novamente em instantes."})");
    EXPECT_TRUE(quinta.FechadaPeloServidor(10000));
    EXPECT_TRUE(Atendido(s, "127.0.0.1"));

    // O total também tem teto.
    for (int i = 0; i < 4; ++i) {
        // Four more from another address bring the total to 8. The next client has no connection
        // of its own open, so its refusal can only come from the total.
        vizinho.push_back(std::make_unique<TConexaoBruta>(s.Porta(), "127.0.0.3"));
        ASSERT_TRUE(vizinho.back()->Tls(s.CertificadoCA()));
    }
    EXPECT_FALSE(Atendido(s, "127.0.0.1"));
    vizinho.clear();
    bool voltou = false;
    // The server notices the closures in its own time, so the place is polled for: up to 100 tries
    // with 50 ms between them.
    for (int i = 0; i < 100 && !voltou; ++i) {
        voltou = Atendido(s, "127.0.0.1");
        if (!voltou)
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    EXPECT_TRUE(voltou);
}

// Cada conexão é um descritor: sem descritor o accept falha e quem chega fica na fila do kernel.
TEST(Conexoes, LimiteBrandoDeArquivosSobeAoRigidoNaPartida) {
    rlimit antes{};
    ASSERT_EQ(::getrlimit(RLIMIT_NOFILE, &antes), 0);
    // With a hard limit of 1024 or less there is nothing to raise, and with an unlimited one there
    // is no finite target to compare with.
    if (antes.rlim_max == RLIM_INFINITY || antes.rlim_max <= 1024)
        GTEST_SKIP() << "limite rígido sem folga para o teste";
    rlimit baixo = antes;
    // Only the soft limit is lowered. An unprivileged process may raise it again up to the hard
    // limit, but could not recover a lowered hard limit.
    baixo.rlim_cur = 1024;
    ASSERT_EQ(::setrlimit(RLIMIT_NOFILE, &baixo), 0);
    // Declared outside the block so that the final comparison runs after the server is gone and
    // the original limit, which applies to the whole process, has been restored.
    rlimit depois{};
    {
        TServidorTeste s;
        ::getrlimit(RLIMIT_NOFILE, &depois);
        // The value the server reports must match what the kernel holds, not merely what it asked
        // for.
        EXPECT_EQ(s.Servidor().LimiteDeArquivos(), depois.rlim_cur);
    }
    ::setrlimit(RLIMIT_NOFILE, &antes);
    EXPECT_EQ(depois.rlim_cur, antes.rlim_max);
}

struct TTetos {
    // The first column is the input and the other three are the expected results, in the order
    // used by the table of values.
    size_t Arquivos, Total, PorEndereco, Recusas;
};

void PrintTo(const TTetos& t, std::ostream* saida) {
    *saida << t.Arquivos << " arquivos";
}

class TetosDeConexao : public ::testing::TestWithParam<TTetos> {};

TEST_P(TetosDeConexao, CabemNoLimiteDeArquivos) {
    const auto& t = GetParam();
    // Works on numbers alone: no server starts and the process limit stays untouched, so even the
    // row with 1 << 20 files runs anywhere.
    const auto l = LimitesNoLimiteDeArquivos(TLimitesHttp{}, t.Arquivos);
    EXPECT_EQ(l.ConexoesTotal, t.Total);
    EXPECT_EQ(l.ConexoesPorEndereco, t.PorEndereco);
    EXPECT_EQ(l.RecusasSimultaneas, t.Recusas);
    // The invariant behind the table: served connections, refusals in progress and the reserve
    // must fit together. For 1024 files, 840 + 56 = 896, which leaves at most 128 for the reserve;
    // for 256, 210 + 14 = 224 leaves at most 32.
    EXPECT_LE(l.ConexoesTotal + l.RecusasSimultaneas + ReservaDeArquivos(t.Arquivos), t.Arquivos);
}

// 1 024: o padrão do systemd e de um terminal; 8 192: o da unidade empacotada.
INSTANTIATE_TEST_SUITE_P(Limites, TetosDeConexao,
                         ::testing::Values(TTetos{256, 210, 52, 14}, TTetos{1024, 840, 210, 56},
                                           TTetos{4096, 2048, 256, 64}, TTetos{8192, 2048, 256, 64},
                                           TTetos{1 << 20, 2048, 256, 64}));

struct TOcupacao {
    const char* Nome;
    // Pairs of client address and number of connections to open from it.
    std::vector<std::pair<std::string, int>> Falantes; // TLS feito, sem requisição
    std::vector<std::pair<std::string, int>> Mudas;    // TCP sem nenhum byte
    std::string Cliente;
};

void PrintTo(const TOcupacao& o, std::ostream* saida) {
    *saida << o.Nome;
}

class MudasCedemAVaga : public ::testing::TestWithParam<TOcupacao> {};

// Limites cheios (4 por endereço, 8 no total): quem chega e fala é atendido no lugar de uma
// muda, também do mesmo endereço (a instalação empacotada: todos em 127.0.0.1), e as conexões
// que já falaram ficam.
TEST_P(MudasCedemAVaga, ClienteQueFalaEhAtendido) {
    TServidorTeste s(Json::object(), [](TOpcoesServidor& o) {
        ConexoesContadas(o);
        // If the silent connections expired during the test, the client would find a free place
        // for that reason and the result would prove nothing.
        o.Limites.TempoPrimeiroByte = std::chrono::seconds(30); // as mudas ficam até o fim
    });
    std::vector<std::unique_ptr<TConexaoBruta>> falantes, mudas;
    for (const auto& [origem, quantas] : GetParam().Falantes)
        for (int i = 0; i < quantas; ++i) {
            falantes.push_back(std::make_unique<TConexaoBruta>(s.Porta(), origem));
            // Those that speak finish their handshake before any silent one is opened, so they
            // already hold their places when the limits fill up.
            ASSERT_TRUE(falantes.back()->Tls(s.CertificadoCA()));
        }
    for (const auto& [origem, quantas] : GetParam().Mudas)
        for (int i = 0; i < quantas; ++i)
            mudas.push_back(std::make_unique<TConexaoBruta>(s.Porta(), origem));
    // A TCP connect can complete in the kernel before the server accepts it, so the count is
    // awaited for up to 200 pauses of 10 ms. The assertion that follows makes sure the limits
    // really are full before the client tries.
    for (int i = 0; i < 200 && s.Servidor().ConexoesAbertas() < falantes.size() + mudas.size(); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    ASSERT_EQ(s.Servidor().ConexoesAbertas(), falantes.size() + mudas.size());
    std::this_thread::sleep_for(std::chrono::milliseconds(100)); // as mudas ficam caladas

    for (int i = 0; i < 3; ++i)
        EXPECT_TRUE(Atendido(s, GetParam().Cliente)) << i;
    // Checked after the client has been served, to show that the place it got was not taken from a
    // connection that had already spoken.
    for (auto& f : falantes)
        EXPECT_FALSE(f->FechadaPeloServidor(100));
}

// Each row fills a particular limit. In the second, four silent connections exhaust the client's
// own address with the total at only 4 of 8; in the third, the total is full and only four of the
// eight may yield; in the last, the choice falls between two that spoke and two silent ones at the
// same address.
INSTANTIATE_TEST_SUITE_P(
    Limites, MudasCedemAVaga,
    ::testing::Values(
        TOcupacao{"TotalCheioDeMudas", {}, {{"127.0.0.2", 4}, {"127.0.0.3", 4}}, "127.0.0.4"},
        TOcupacao{"EnderecoDoClienteCheioDeMudas", {}, {{"127.0.0.1", 4}}, "127.0.0.1"},
        TOcupacao{"FalantesEMudas", {{"127.0.0.2", 4}}, {{"127.0.0.3", 4}}, "127.0.0.4"},
        TOcupacao{"FalantesEMudasNoEnderecoDoCliente",
                  {{"127.0.0.1", 2}},
                  {{"127.0.0.1", 2}},
                  "127.0.0.1"}),
    [](const auto& info) { return std::string(info.param.Nome); });

} // namespace
