// Carga do serviço de referência: N clientes concorrentes × M buscas mistas, cada uma numa
// conexão TLS nova (como o cliente faz), sobre o catálogo completo. Mede p50/p99 e erros, e a
// mesma busca direto no índice em memória, sem HTTP. Uso: carga_servidor [clientes] [requisicoes]

#include "catalogo.h"
#include "domain/caminhos_api.h"
#include "servidor.h"
#include "texto.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <httplib.h>
#include <iomanip>
#include <iostream>
#include <sstream>
#include <string_view>
#include <thread>
#include <vector>

using namespace velquin;
using namespace velquin::referencia;
using Relogio = std::chrono::steady_clock;

namespace {

// Starts a reference server on a temporary folder, logs in once, and lets client threads send a
// fixed mix of searches over HTTPS while each request is timed. The same searches are then
// converted to catalogue filters and run in-process against the database file in that folder, so
// the two sets of figures can be compared. Both phases draw on one list of path and JSON body
// pairs, and one percentile routine summarises both. The exit code reflects the HTTPS error count.
struct TBusca {
    const char* Caminho;
    Json Corpo;
};

std::vector<TBusca> Buscas() {
    auto insumos = [](Json extra) {
        Json c = {{"estado", "PE"},    {"pagina", 1},     {"limite", 20},
                  {"regime", "TODOS"}, {"detail", false}, {"data_ref", "2024-10-01"}};
        // Keys in extra replace the defaults or are added to them: pagina 2 and limite 2 override
        // 1 and 20, while estado stays "PE".
        for (auto& [k, v] : extra.items())
            c[k] = v;
        return c;
    };
    return {
        {CAMINHO_INSUMOS, insumos({{"nome", "cimento"}})},
        {CAMINHO_INSUMOS, insumos({{"nome", "cimento portland"}, {"pagina", 2}, {"limite", 2}})},
        {CAMINHO_INSUMOS, insumos({{"codigo", "1379"}, {"detail", true}})},
        {CAMINHO_INSUMOS,
         insumos({{"nome", ""}, {"estado", "BR"}, {"data_ref", "2021-12-01"}, {"pagina", 50}})},
        {CAMINHO_INSUMOS,
         insumos({{"nome", "tubo pvc"}, {"estado", "SP"}, {"data_ref", "2021-12-01"}})},
        {CAMINHO_COMPOSICOES, insumos({{"nome", "argamassa"}})},
        {CAMINHO_COMPOSICOES,
         insumos({{"nome", "concreto fck"}, {"estado", "MG"}, {"data_ref", "2021-12-01"}})},
        {CAMINHO_COMPOSICOES, insumos({{"codigo", 87292}})},
    };
}

// Rebuilds in-process the filter for a search body. It relies on the defaults from Buscas: estado,
// data_ref, pagina and limite must be present, and data_ref must parse, because the result of
// MesDaReferencia is dereferenced unchecked.
TFiltroBusca FiltroDe(const TBusca& b) {
    TFiltroBusca f;
    const bool insumo = std::string_view(b.Caminho).find("insumos") != std::string_view::npos;
    f.Tipo = std::string(1, insumo ? 'I' : 'C');
    f.Uf = b.Corpo["estado"];
    const std::string referencia = b.Corpo["data_ref"];
    f.Mes = *MesDaReferencia(referencia);
    f.Pagina = b.Corpo["pagina"];
    f.Limite = b.Corpo["limite"];
    // Searches by code carry no nome, so the key is tested before either is read. The code may be
    // text ("1379") or a number (87292), and each form needs its own conversion.
    if (b.Corpo.contains("codigo"))
        f.Codigo = b.Corpo["codigo"].is_string()
                       ? CodigoNumerico(b.Corpo["codigo"].get_ref<const std::string&>())
                       : std::optional<int>(b.Corpo["codigo"].get<int>());
    else
        f.Palavras = PalavrasBusca(b.Corpo["nome"]);
    return f;
}

// Takes the vector by value, so sorting leaves the caller's order alone. The index is p times the
// size, truncated: with 10000 samples, 0.99 picks index 9900, and 1.0 gives 10000, which is
// clamped to 9999, the maximum.
double Percentil(std::vector<double> v, double p) {
    if (v.empty())
        return 0;
    std::sort(v.begin(), v.end());
    return v[std::min(v.size() - 1, static_cast<size_t>(p * static_cast<double>(v.size())))];
}

} // namespace

int main(int argc, char** argv) {
    const int clientes = argc > 1 ? std::atoi(argv[1]) : 50;
    const int porCliente = argc > 2 ? std::atoi(argv[2]) : 200;
    std::string pasta = (std::filesystem::temp_directory_path() / "carga-servidor-XXXXXX").string();
    // mkdtemp replaces the XXXXXX inside the string's own buffer, so pasta holds the real folder
    // name from here on.
    if (!mkdtemp(pasta.data()))
        return 1;

    TOpcoesServidor opcoes;
    // Port 0 leaves the choice to the system; the clients must use the port that Iniciar returns.
    opcoes.Porta = 0;
    opcoes.PastaDados = pasta;
    opcoes.Log = false;
    // Declared before the server, so it outlives it; the options keep only a pointer to this
    // stream.
    std::ostringstream logImportacao;
    opcoes.SaidaLog = &logImportacao;
    TServidorReferencia servidor(opcoes);
    const int porta = servidor.Iniciar();
    servidor.Servico().Contas().DefinirConta("carga@exemplo.com", "senha de carga");
    const std::string ca = servidor.CertificadoCA();
    std::string token;
    {
        httplib::SSLClient cli("127.0.0.1", porta);
        cli.set_ca_cert_path(ca.c_str());
        cli.enable_server_certificate_verification(true);
        const auto r =
            cli.Post(CAMINHO_LOGIN,
                     R"({"email":"carga@exemplo.com","senha":"senha de carga","versao":"1.1.4"})",
                     "application/json");
        token = Json::parse(r->body)["token"];
    }

    const auto buscas = Buscas();
    // Sized before the threads start, and each thread appends only to its own inner vector, so no
    // lock is needed.
    std::vector<std::vector<double>> latencias(static_cast<size_t>(clientes));
    std::atomic<int> erros{0};
    const auto inicio = Relogio::now();
    std::vector<std::thread> threads;
    for (int c = 0; c < clientes; ++c) {
        threads.emplace_back([&, c] {
            for (int i = 0; i < porCliente; ++i) {
                // Adding the client number staggers the mix: client 3 starts at search 3 and wraps
                // to search 0 on its sixth request.
                const TBusca& b = buscas[static_cast<size_t>(c + i) % buscas.size()];
                // The clock starts before the client is built, so the latency covers setup,
                // connection, handshake and response.
                const auto t0 = Relogio::now();
                httplib::SSLClient cli("127.0.0.1", porta);
                cli.set_ca_cert_path(ca.c_str());
                cli.enable_server_certificate_verification(true);
                cli.set_keep_alive(false);
                cli.set_tcp_nodelay(true); // como o libcurl, que liga TCP_NODELAY por padrão
                // Como o cliente do programa: X25519 primeiro.
                SSL_CTX_set1_groups_list(cli.ssl_context(), "X25519:P-256:P-384");
                const auto r = cli.Post(b.Caminho, {{"Authorization", "Bearer " + token}},
                                        b.Corpo.dump(), "application/json");
                // Recorded before the result is checked, so failed requests also count in the
                // percentiles and the throughput.
                latencias[static_cast<size_t>(c)].push_back(
                    std::chrono::duration<double, std::milli>(Relogio::now() - t0).count());
                if (!r || r->status != 200)
                    ++erros;
            }
        });
    }
    for (auto& t : threads)
        t.join();
    const double total = std::chrono::duration<double>(Relogio::now() - inicio).count();
    std::vector<double> todas;
    for (const auto& l : latencias)
        todas.insert(todas.end(), l.begin(), l.end());

    // A mesma busca direto no catálogo (sem TLS, HTTP nem JSON).
    TCatalogo catalogo(pasta + "/catalogo.db");
    std::vector<double> memoria;
    for (int i = 0; i < 2000; ++i) {
        // The filter is built outside the timed section, leaving only Buscar in the measurement.
        // The 2000 rounds run each of the 8 searches 250 times.
        const auto f = FiltroDe(buscas[static_cast<size_t>(i) % buscas.size()]);
        const auto t0 = Relogio::now();
        const auto p = catalogo.Buscar(f);
        memoria.push_back(std::chrono::duration<double, std::micro>(Relogio::now() - t0).count());
        if (p.TotalResultados < 0)
            return 1;
    }

    std::cout
        << std::fixed << std::setprecision(2) << "clientes: " << clientes
        << "  requisições: " << todas.size() << "  erros: " << erros.load()
        << "  vazão: " << static_cast<double>(todas.size()) / total << " req/s\n"
        << "HTTPS (conexão nova por requisição): p50 " << Percentil(todas, 0.50) << " ms  p99 "
        << Percentil(todas, 0.99) << " ms  máx " << Percentil(todas, 1.0) << " ms\n"
        << "Índice em memória (o que o serviço usa; as 8 buscas repetidas, listas no cache): p50 "
        << Percentil(memoria, 0.50) << " µs  p99 " << Percentil(memoria, 0.99) << " µs\n";
    servidor.Parar();
    // With an error_code, a failed removal does not throw and leaves the exit code unchanged.
    std::error_code erro;
    std::filesystem::remove_all(pasta, erro);
    return erros.load() == 0 ? 0 : 1;
}
