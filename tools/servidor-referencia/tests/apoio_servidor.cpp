/*
 * Runs a real service inside the test process, on its own temporary data folder, and talks to it
 * over HTTPS. The constructor copies the shared catalogue and writes the configuration, and only
 * then does Partir start the service. Entrar defines an account directly in the service and logs
 * in over the network; its token can then go into later Post calls. Requests check the server's
 * certificate against the file from CertificadoCA, and Converter turns the result into status,
 * text and parsed JSON.
 */
#include "apoio_servidor.h"

#include "apoio_pasta.h"
#include "domain/caminhos_api.h"
#include "importacao.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace velquin::referencia::teste {

const std::string& CatalogoDeTestes() {
    static const std::string banco = [] {
        // The lambda runs once per process, and the import is skipped when CatalogoAtual accepts
        // the file already at that path.
        std::string caminho = VELQUIN_REFERENCIA_CATALOGO_TESTES;
        if (!CatalogoAtual(caminho))
            ImportarCatalogo(VELQUIN_REFERENCIA_FONTE_PADRAO, caminho);
        return caminho;
    }();
    return banco;
}

std::string MensagemTetoFavoritos() {
    return "Limite de " + std::to_string(MAXIMO_FAVORITOS_POR_CONTA) +
           " favoritos por conta atingido. Remova algum para adicionar outro.";
}

TServidorTeste& TServidorTeste::Global() {
    static TServidorTeste servidor;
    return servidor;
}

TServidorTeste::TServidorTeste(const Json& configuracao, TAjuste ajuste)
    : FPasta(CriarPastaTemporaria("servidor-referencia")), FAjuste(std::move(ajuste)) {
    // Um catálogo importado por compilação, copiado para a pasta de cada serviço de teste.
    std::filesystem::copy_file(CatalogoDeTestes(), FPasta + "/catalogo.db");
    // An empty configuration writes no file. The temporary stream closes at the end of the
    // statement, so the text is written out before Partir.
    if (!configuracao.empty())
        std::ofstream(FPasta + "/configuracao.json") << configuracao.dump();
    Partir();
}

void TServidorTeste::Partir() {
    TOpcoesServidor opcoes;
    opcoes.Porta = 0;
    opcoes.PastaDados = FPasta;
    opcoes.Log = false;
    opcoes.Threads = 8;
    // Static, so it outlives the services that hold its address, the one in Global included: its
    // construction ends first, so it is destroyed later.
    static std::ostringstream silencio;
    opcoes.SaidaLog = &silencio;
    // Runs last so that it can override the values above; it is kept in FAjuste because Reiniciar
    // applies it again.
    if (FAjuste)
        FAjuste(opcoes);
    FServidor = std::make_unique<TServidorReferencia>(opcoes);
    FServidor->Iniciar();
}

void TServidorTeste::Reiniciar() {
    // The old service is stopped and destroyed before the new one opens the same folder. Porta 0
    // is requested again, so callers must read Porta() anew.
    FServidor->Parar();
    FServidor.reset();
    Partir();
}

TServidorTeste::~TServidorTeste() {
    FServidor->Parar();
    FServidor.reset();
    std::error_code erro;
    std::filesystem::remove_all(FPasta, erro);
}

std::string TServidorTeste::Entrar(const std::string& email, const std::string& senha) {
    FServidor->Servico().Contas().DefinirConta(email, senha);
    const auto r =
        PostJson(CAMINHO_LOGIN, Json{{"email", email}, {"senha", senha}, {"versao", "1.1.4"}}, {});
    if (r.Status != 200)
        throw std::runtime_error("login de teste falhou: " + r.Corpo);
    return r.JsonCorpo.at("token").get<std::string>();
}

namespace {

TRespostaTeste Converter(const httplib::Result& res) {
    // A transport failure throws, whereas an HTTP error status is an ordinary result for the test
    // to examine.
    if (!res)
        throw std::runtime_error("requisição falhou: " + httplib::to_string(res.error()));
    TRespostaTeste r;
    r.Status = res->status;
    r.Corpo = res->body;
    try {
        r.JsonCorpo = Json::parse(res->body);
    } catch (const std::exception&) {
        r.JsonCorpo = nullptr;
    }
    return r;
}

} // namespace

TRespostaTeste TServidorTeste::Post(const std::string& caminho, const std::string& corpo,
                                    const std::string& token) {
    httplib::SSLClient cli("127.0.0.1", Porta());
    cli.set_ca_cert_path(CertificadoCA().c_str());
    cli.enable_server_certificate_verification(true);
    cli.set_read_timeout(30, 0);
    cli.set_tcp_nodelay(true); // como o libcurl do programa: sem Nagle entre cabeçalho e corpo
    httplib::Headers cabecalhos = {{"Accept", "application/json"}};
    if (!token.empty())
        cabecalhos.emplace("Authorization", "Bearer " + token);
    const auto res = cli.Post(caminho.c_str(), cabecalhos, corpo, "application/json");
    return Converter(res);
}

TRespostaTeste TServidorTeste::PostJson(const std::string& caminho, const Json& corpo,
                                        const std::string& token) {
    return Post(caminho, corpo.dump(), token);
}

TRespostaTeste TServidorTeste::Metodo(const std::string& metodo, const std::string& caminho) {
    httplib::SSLClient cli("127.0.0.1", Porta());
    cli.set_ca_cert_path(CertificadoCA().c_str());
    cli.enable_server_certificate_verification(true);
    // A name other than these four ends up as OPTIONS; no token is sent.
    httplib::Result res = metodo == "GET"      ? cli.Get(caminho.c_str())
                          : metodo == "PUT"    ? cli.Put(caminho.c_str(), "{}", "application/json")
                          : metodo == "DELETE" ? cli.Delete(caminho.c_str())
                          : metodo == "POST"   ? cli.Post(caminho.c_str(), "{}", "application/json")
                                               : cli.Options(caminho.c_str());
    return Converter(res);
}

} // namespace velquin::referencia::teste
