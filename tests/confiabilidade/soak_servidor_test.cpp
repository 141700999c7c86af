// O serviço de referência (o executável de verdade, num processo próprio) sob carga: N clientes
// concorrentes em 127.0.0.1, endpoints misturados e uma parte de corpos ruins aleatórios, por
// um tempo limitado. Números: requisições, falhas de transporte, respostas 5xx, p50/p99 e o RSS
// do serviço depois do aquecimento e no fim. O serviço não cai, não responde 5xx a corpo ruim,
// não derruba conexões e não cresce além do ruído.
//
// Curto no CI (VELQUIN_SOAK_SEGUNDOS=4, 100 clientes). Sob demanda, por exemplo:
//   VELQUIN_SOAK_SEGUNDOS=300 VELQUIN_SOAK_CLIENTES=100 build/debug/bin/soak_servidor_test

#include "domain/caminhos_api.h"
#include "domain/json.h"
#include "service/transporte_http.h"
#include "support/memoria_processo.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <gtest/gtest.h>
#include <mutex>
#include <random>
#include <thread>
#include <vector>

using namespace velquin;

namespace {

#ifdef VELQUIN_BINARIO_SERVIDOR
// An unset or empty variable gives the default. Anything else goes through atoi and is raised to
// at least 1, so "300" gives 300, while "0", "-5" or "abc" give 1 and not the default.
int Ambiente(const char* nome, int padrao) {
    const char* v = std::getenv(nome);
    return v && *v ? std::max(1, std::atoi(v)) : padrao;
}

// Declaration order matters: members are destroyed in reverse, so QProcess kills the service and
// waits for it before QTemporaryDir removes the data folder it was using. Partir fills in every
// field before the client threads exist and they only read them, which is why there is no lock.
struct TServico {
    QTemporaryDir Pasta;
    QProcess Processo;
    QString Origem;
    QString Ca;
    std::string Token;
};

const char* const EMAIL = "soak@exemplo.com.br";
const char* const SENHA = "senha-do-soak-123";

// Cria a conta, parte o serviço numa porta livre e entra.
bool Partir(TServico& s) {
    const QString bin = QStringLiteral(VELQUIN_BINARIO_SERVIDOR);
    const QString dados = s.Pasta.path() + QStringLiteral("/dados");
    QProcess conta;
    // Account creation is a separate run of the same executable on the same data folder, and must
    // finish before the service starts there. The password goes in through standard input, closed
    // right after so that the reader sees the end of it.
    conta.start(bin, {QStringLiteral("--dados"), dados, QStringLiteral("--criar-usuario"),
                      QString::fromLatin1(EMAIL)});
    conta.write(QByteArray(SENHA) + "\n");
    conta.closeWriteChannel();
    if (!conta.waitForFinished(60000) || conta.exitCode() != 0)
        return false;
    // With port 0 the number is only known once the service prints it, so the loop below watches
    // its standard output for "porta: ".
    s.Processo.start(bin, {QStringLiteral("--dados"), dados, QStringLiteral("--porta"),
                           QStringLiteral("0"), QStringLiteral("--sem-log")});
    QByteArray saida;
    // A primeira partida importa o catálogo (alguns segundos).
    for (int i = 0; i < 1200 && !saida.contains("porta: "); ++i) {
        // Output accumulates because the marker may arrive split between two reads. 1200 waits of
        // up to 100 ms give about two minutes at most, and a process that stops running ends the
        // wait at once.
        s.Processo.waitForReadyRead(100);
        saida += s.Processo.readAllStandardOutput();
        if (s.Processo.state() != QProcess::Running)
            return false;
    }
    const int p = saida.indexOf("porta: ");
    if (p < 0)
        return false;
    // Skips the 7 characters of the marker and takes the rest of that line: "porta: 43210\n" gives
    // 43210.
    const int porta = saida.mid(p + 7).split('\n').value(0).trimmed().toInt();
    s.Origem = QStringLiteral("https://127.0.0.1:%1").arg(porta);
    s.Ca = dados + QStringLiteral("/certificados/ca.pem");
    TRequisicaoHttp login;
    login.Url = s.Origem + QLatin1String(CAMINHO_LOGIN);
    login.CertificadoCA = s.Ca;
    login.Cabecalhos = {"Content-Type: application/json", "User-Agent: VelquinConsulta/1.1.4"};
    login.Corpo = QByteArray::fromStdString(
        Json{{"email", EMAIL}, {"senha", SENHA}, {"versao", "1.1.4"}}.dump());
    const TRespostaHttp r = ExecutarHttp(login);
    // Parsing with exceptions off turns an invalid body into a discarded value, which is not an
    // object, so a failed login ends in false here. The status is not consulted: only a text token
    // counts as success.
    const Json j = Json::parse(r.Corpo.toStdString(), nullptr, false);
    if (!j.is_object() || !j.contains("token") || !j["token"].is_string())
        return false;
    s.Token = j["token"].get<std::string>();
    return true;
}

// Get false means a POST with Corpo. Ruim only feeds the count of bad bodies; a bad request is
// held to the same expectations as a good one.
struct TPedido {
    QString Caminho;
    QByteArray Corpo;
    bool Get = false;
    bool Ruim = false;
};

// Um pedido sorteado: endpoints do cliente com argumentos plausíveis, ou um corpo ruim.
TPedido Sortear(std::mt19937_64& g) {
    // Gives 0 to n-1, and n must be greater than zero. As every choice comes from g, the same seed
    // repeats the same sequence of requests.
    auto um = [&](int n) { return int(g() % unsigned(n)); };
    const char* buscas[] = {"CIMENTO", "AREIA", "", "12", "CHAPISCO", "tubo pvc", "çãõ"};
    const char* estados[] = {"SP", "RJ", "MG", "BA", "BR"};
    const std::string ref = um(2) ? "2021-12-01" : "2024-10-01";
    const std::string uf = estados[um(5)];
    TPedido p;
    Json c;
    // Twelve equal outcomes: 1 and 2 share a branch, so that endpoint gets twice the weight of the
    // others, and 11 falls into default.
    switch (um(12)) {
    case 0:
        p.Caminho = QLatin1String(CAMINHO_REFERENCIAS);
        c = Json::object();
        break;
    case 1:
    case 2:
        p.Caminho = QLatin1String(CAMINHO_INSUMOS);
        c = {{"nome", buscas[um(7)]}, {"estado", uf},        {"regime", "NAO_DESONERADO"},
             {"data_ref", ref},       {"pagina", 1 + um(5)}, {"limite", 20},
             {"detail", false}};
        break;
    case 3:
        p.Caminho = QLatin1String(CAMINHO_COMPOSICOES);
        c = {{"nome", buscas[um(7)]}, {"estado", uf}, {"regime", "NAO_DESONERADO"},
             {"data_ref", ref},       {"pagina", 1},  {"limite", 50}};
        break;
    case 4:
        p.Caminho = QLatin1String(CAMINHO_COMPOSICAO);
        c = {{"codigo", "87886"}, {"estado", uf}, {"regime", "TODOS"}, {"data_ref", ref}};
        break;
    case 5:
        p.Caminho = QLatin1String(CAMINHO_COMPOSICAO_EXPLODIDA);
        c = {{"codigo", "87886"}, {"estado", uf}, {"regime", "NAO_DESONERADO"}, {"data_ref", ref}};
        break;
    case 6:
        p.Caminho = QLatin1String(CAMINHO_HISTORICO);
        c = {{"codigo", "1379"}, {"estado", uf}, {"item", "insumo"}, {"periodo", "2y"}};
        break;
    case 7:
        p.Caminho = QLatin1String(CAMINHO_COMPARAR);
        c = {{"codigo", "1379"},
             {"estados", "AC,AL,AP,AM,BA,CE,DF,ES,GO,MA,MT,MS,MG,PA,PB,PR,PE,PI,RJ,RN,RS,RO,RR,"
                         "SC,SP,SE,TO"},
             {"item", "insumo"},
             {"data_ref", ref}};
        break;
    case 8:
        p.Caminho = QLatin1String(CAMINHO_FAVORITOS_VERIFICAR);
        c = {{"tipo", "insumo"},
             {"item_id", 1379 + um(3)},
             {"estado_id", 26},
             {"data_referencia", ref}};
        break;
    case 9:
        p.Caminho = QLatin1String(CAMINHO_FAVORITOS_LISTAR_INSUMOS);
        c = {{"data_referencia", ref}, {"regime", "NAO_DESONERADO"},
             {"pesquisa", ""},         {"pagina", 1},
             {"limite", 20},           {"contexto_nao_definido", false}};
        break;
    case 10:
        p.Caminho = QStringLiteral("/img/1379.jpg");
        p.Get = true;
        // Returns before the corruption step, so a GET never carries a body nor counts as bad.
        return p;
    default:
        p.Caminho = QLatin1String(CAMINHO_FAVORITOS_ADICIONAR);
        // Only the date varies, between two values, and all clients use one token, so the same
        // addition arrives over and over, often at the same time.
        c = {{"tipo", "insumo"}, {"item_id", 1379}, {"estado_id", 26}, {"data_referencia", ref}};
        break;
    }
    p.Corpo = QByteArray::fromStdString(c.dump());
    // Um em cada cinco vai estragado.
    if (um(5) == 0) {
        // Since GETs have already left, bad bodies are about 11/12 × 1/5, or 18% of all requests.
        p.Ruim = true;
        switch (um(7)) {
        case 0:
            // Removes from 1 byte up to the whole body, so the JSON object always loses its
            // closing brace and may end up empty. The body is never empty before this, which um
            // needs.
            p.Corpo.chop(1 + um(int(p.Corpo.size())));
            break;
        case 1:
            // Each byte has one chance in eight of being replaced, possibly by itself, so a short
            // body can occasionally go out intact and still count as bad.
            for (char& b : p.Corpo)
                if (um(8) == 0)
                    b = char(g());
            break;
        case 2:
            p.Corpo = "[1,2,3]";
            break;
        case 3:
            p.Corpo = QByteArray(1 << 20, 'x');
            break;
        case 4:
            // Well-formed JSON nested 5000 levels deep: what it strains is the parser's depth, not
            // its syntax checks.
            p.Corpo = QByteArray(5000, '[') + QByteArray(5000, ']');
            break;
        case 5:
            // Well-formed too, but with wrong types and a negative limit, so it gets past the
            // parser and reaches the field validation.
            p.Corpo = QByteArray::fromStdString(Json{
                {"codigo", Json::array({1})},
                {"estado", 7},
                {"pagina", "x"},
                {"limite", -5},
                {"data_ref", nullptr}}.dump());
            break;
        default:
            // Written by hand because dump() throws on text that is not valid UTF-8, as these two
            // bytes are not.
            p.Corpo = "{\"nome\":\"\xff\xfe\"}";
            break;
        }
    }
    return p;
}

// The counters are atomic because clients bump them on each request; Mutex guards only the two
// vectors. After Carga joins the threads, the test reads everything without locking.
struct TNumeros {
    std::atomic<long> Requisicoes{0}, FalhasTransporte{0}, Status5xx{0}, Ruins{0};
    std::mutex Mutex;
    std::vector<double> LatenciasMs;
    std::vector<std::string> Exemplos5xx;
};

// Sends one request at a time until the deadline, which is checked only between requests: one
// already under way runs to its end. Latencies stay in a local vector and are merged once, so
// clients don't contend for the mutex while measuring.
void Cliente(const TServico& s, unsigned semente, std::chrono::steady_clock::time_point fim,
             TNumeros& n) {
    std::mt19937_64 g(semente);
    std::vector<double> minhas;
    while (std::chrono::steady_clock::now() < fim) {
        const TPedido p = Sortear(g);
        TRequisicaoHttp r;
        r.Url = s.Origem + p.Caminho;
        r.CertificadoCA = s.Ca;
        r.Post = !p.Get;
        r.Corpo = p.Corpo;
        r.TempoLimiteMs = 30000;
        if (!p.Get)
            r.Cabecalhos = {"Content-Type: application/json", "Accept: application/json",
                            "Authorization: Bearer " + QByteArray::fromStdString(s.Token)};
        const auto t0 = std::chrono::steady_clock::now();
        try {
            const TRespostaHttp h = ExecutarHttp(r);
            // Only 5xx counts against the service; a 4xx is an acceptable answer, above all to a
            // bad body. At most five examples are kept, with 80 bytes of body each, so the report
            // stays readable.
            if (h.Status >= 500) {
                ++n.Status5xx;
                std::lock_guard trava(n.Mutex);
                if (n.Exemplos5xx.size() < 5)
                    n.Exemplos5xx.push_back(p.Caminho.toStdString() + " " +
                                            std::to_string(h.Status) + " " +
                                            p.Corpo.left(80).toStdString());
            }
        } catch (const ErroComunicacao&) {
            // Caught here because an exception escaping a thread would terminate the whole test
            // process.
            ++n.FalhasTransporte;
        }
        // Failed requests enter the latencies as well, so timeouts push p99 up.
        minhas.push_back(
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0)
                .count());
        ++n.Requisicoes;
        n.Ruins += p.Ruim;
    }
    std::lock_guard trava(n.Mutex);
    n.LatenciasMs.insert(n.LatenciasMs.end(), minhas.begin(), minhas.end());
}

// Roda "segundos" de carga com "clientes" threads.
void Carga(const TServico& s, int clientes, int segundos, TNumeros& n, unsigned sal) {
    // One deadline for all threads, set before they are created. Seeds are sal * 1000 + i, so with
    // 100 clients the warm-up uses 1000 to 1099 and the measured run 2000 to 2099, with no
    // sequence shared.
    const auto fim = std::chrono::steady_clock::now() + std::chrono::seconds(segundos);
    std::vector<std::thread> threads;
    for (int i = 0; i < clientes; ++i)
        threads.emplace_back([&, i] { Cliente(s, sal * 1000u + unsigned(i), fim, n); });
    // The threads hold references to s, n and fim, so they must all finish before this returns.
    for (auto& t : threads)
        t.join();
}

// Takes a copy because it sorts. With 200 values, p = 0.99 reads index 198; the min keeps p = 1
// inside the vector.
double Percentil(std::vector<double> v, double p) {
    if (v.empty())
        return 0;
    std::sort(v.begin(), v.end());
    return v[std::min(v.size() - 1, size_t(p * double(v.size())))];
}
#endif

TEST(SoakServidorReferencia, CargaMisturadaComCorposRuins) {
#ifndef VELQUIN_BINARIO_SERVIDOR
    GTEST_SKIP() << "serviço de referência ausente";
#else
    const int segundos = Ambiente("VELQUIN_SOAK_SEGUNDOS", 4);
    const int clientes = Ambiente("VELQUIN_SOAK_CLIENTES", 100);
    TServico s;
    ASSERT_TRUE(Partir(s)) << s.Processo.readAllStandardError().toStdString();
    const qint64 pid = s.Processo.processId();

    // Aquecimento (caches do SQLite, arenas do malloc), depois a medida.
    TNumeros aquecimento;
    // A quarter of the measured time, at least 1 s: 4 gives 1, 300 gives 75. Its numbers go to a
    // separate object and stay out of the report and the expectations.
    Carga(s, clientes, std::max(1, segundos / 4), aquecimento, 1);
    const long rssInicio = teste::ResidenteKb(pid);
    TNumeros n;
    const auto t0 = std::chrono::steady_clock::now();
    Carga(s, clientes, segundos, n, 2);
    const double duracao =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    // The larger tolerance applies below: starting from 100000 KB the growth must stay under 65536
    // KB, and from 400000 KB under 100000 KB.
    const long rssFim = teste::ResidenteKb(pid);

    // Printed before the checks, so the numbers are there when an expectation fails.
    std::printf("[ soak     ] %d clientes, %.1f s: %ld requisições (%ld com corpo ruim), "
                "%.0f req/s\n",
                clientes, duracao, n.Requisicoes.load(), n.Ruins.load(),
                double(n.Requisicoes) / duracao);
    std::printf(
        "[ soak     ] falhas de transporte %ld, respostas 5xx %ld, p50 %.1f ms, p99 %.1f ms\n",
        n.FalhasTransporte.load(), n.Status5xx.load(), Percentil(n.LatenciasMs, 0.50),
        Percentil(n.LatenciasMs, 0.99));
    std::printf(
        "[ soak     ] RSS do serviço: %ld KB depois do aquecimento, %ld KB no fim (%+ld KB)\n",
        rssInicio, rssFim, rssFim - rssInicio);
    for (const auto& e : n.Exemplos5xx)
        std::printf("[ soak 5xx ] %s\n", e.c_str());

    EXPECT_EQ(s.Processo.state(), QProcess::Running) << "o serviço caiu";
    EXPECT_GT(n.Requisicoes.load(), 0);
    EXPECT_EQ(n.FalhasTransporte.load(), 0);
    EXPECT_EQ(n.Status5xx.load(), 0);
    // Ruído: o RSS oscila com as arenas do malloc; 64 MB ou 25% é crescimento de verdade.
    EXPECT_LT(rssFim - rssInicio, std::max(64L * 1024, rssInicio / 4));
    // Comes after the state check, which requires the service to be still running. If it has not
    // exited within 10 s, the QProcess destructor kills it.
    s.Processo.terminate();
    s.Processo.waitForFinished(10000);
#endif
}

} // namespace
