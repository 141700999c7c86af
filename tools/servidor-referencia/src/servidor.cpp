/*
 * Brings the reference server up and takes it down. Startup runs in a strict order: catalogue,
 * service, certificates, connection limits, routes, listening socket and finally the transport's
 * start, each step using results of earlier ones. The service, the routes and the transport belong
 * to the server object, and the later ones work on the earlier ones. Waiting and stopping are
 * passed on to the transport and do nothing until it exists.
 */
#include "servidor.h"

#include "gerador_certificados.h"
#include "importacao_filho.h"
#include "limite_arquivos.h"
#include "permissoes.h"
#include "rotas.h"
#include "transporte_https.h"

#include <iomanip>
#include <iostream>
#include <mutex>

namespace velquin::referencia {

// The folder must exist before the import, since the database is written inside it. An up-to-date
// catalogue is reused without touching the source tables, unless the import is forced.
std::string PrepararCatalogo(const TOpcoesServidor& opcoes, std::ostream& log) {
    CriarPastaPrivada(opcoes.PastaDados);
    std::string banco = opcoes.PastaDados + "/catalogo.db";
    if (opcoes.ForcarImportacao || !CatalogoAtual(banco)) {
        log << "Importando as tabelas SINAPI de " << opcoes.PastaFonte << "..." << std::endl;
        const auto r = ImportarCatalogoNumFilho(opcoes.PastaFonte, banco);
        log << "Catálogo importado: " << r.Itens << " textos, " << r.Ofertas << " preços, "
            << r.ItensEstrutura << " itens analíticos em " << std::fixed << std::setprecision(1)
            << r.Segundos << " s." << std::endl;
    }
    return banco;
}

TServidorReferencia::TServidorReferencia(TOpcoesServidor opcoes) : FOpcoes(std::move(opcoes)) {}

// Stops and waits before any member is destroyed, because the transport uses the routes, and they
// use the service. It also works when Iniciar never ran or threw midway.
TServidorReferencia::~TServidorReferencia() {
    Parar();
}

// Gives port 0 until Iniciar has stored the real port.
std::string TServidorReferencia::Origem() const {
    return "https://" + FOpcoes.Endereco + ":" + std::to_string(FPorta);
}

std::string TServidorReferencia::CertificadoCA() const {
    return FPastaCertificados + "/ca.pem";
}

void TServidorReferencia::Logar(const std::string& linha) {
    if (!FOpcoes.Log)
        return;
    // A linha inteira numa escrita só: o erro padrão não tem buffer, e a linha e o '\n' à
    // parte eram duas chamadas ao sistema por requisição, com a trava segura entre elas.
    std::string texto;
    texto.reserve(linha.size() + 1);
    texto.append(linha).push_back('\n');
    // Static, so all servers in the process share it; several of them may be writing to the same
    // error stream.
    static std::mutex trava;
    std::lock_guard<std::mutex> t(trava);
    std::ostream& saida = FOpcoes.SaidaLog ? *FOpcoes.SaidaLog : std::cerr;
    saida << texto << std::flush;
}

int TServidorReferencia::Iniciar() {
    std::ostream& log = FOpcoes.SaidaLog ? *FOpcoes.SaidaLog : std::cerr;
    const std::string banco = PrepararCatalogo(FOpcoes, log);
    const auto configuracao =
        CarregarConfiguracaoServico(FOpcoes.PastaDados + "/configuracao.json");
    FServico = std::make_unique<TServico>(FOpcoes.PastaDados, banco, configuracao,
                                          FOpcoes.RelogioBloqueio);

    FPastaCertificados = FOpcoes.PastaCertificados.empty() ? FOpcoes.PastaDados + "/certificados"
                                                           : FOpcoes.PastaCertificados;
    // Certificates are generated only in the default folder. A folder chosen by the caller must
    // already hold them, otherwise startup fails instead of writing there.
    if (!certificados::CertificadosExistem(FPastaCertificados)) {
        if (!FOpcoes.PastaCertificados.empty())
            throw std::runtime_error("certificados ausentes em " + FPastaCertificados);
        certificados::GerarCertificados(FPastaCertificados);
    }
    // Cada conexão é um descritor: os tetos cabem no limite de arquivos, elevado ao rígido.
    FArquivos = ElevarLimiteDeArquivos();
    // Overwrites the requested limits with the ones that fit, before the transport receives them;
    // Limites() then reports these values.
    FOpcoes.Limites = LimitesNoLimiteDeArquivos(FOpcoes.Limites, FArquivos);
    auto logar = [this](const std::string& linha) { Logar(linha); };
    FRotas = std::make_unique<TRotas>(*FServico, FOpcoes.PastaFiguras, logar);
    FTransporte =
        std::make_unique<TTransporteHttps>(*FRotas, FOpcoes.Limites, FOpcoes.Threads, logar);
    // The returned port is kept rather than the requested one, because a request for port 0 lets a
    // free one be chosen.
    FPorta =
        FTransporte->Escutar(FOpcoes.Endereco, FOpcoes.Porta, FPastaCertificados + "/servidor.pem",
                             FPastaCertificados + "/servidor.key");
    // Needs the real port, so it comes after Escutar, and before the transport starts so that
    // download links have an origin from the first request.
    FServico->DefinirOrigem(Origem());
    FTransporte->Iniciar();
    return FPorta;
}

void TServidorReferencia::Esperar() {
    if (FTransporte)
        FTransporte->Esperar();
}

void TServidorReferencia::PedirParada() {
    if (FTransporte)
        FTransporte->PedirParada();
}

void TServidorReferencia::PararNosSinais() {
    if (FTransporte)
        FTransporte->PararNosSinais();
}

// The request has to come first, as waiting alone would block until someone else asked for the
// stop. The destructor repeats both steps after an explicit call, so they must tolerate being run
// twice.
void TServidorReferencia::Parar() {
    PedirParada();
    Esperar();
}

size_t TServidorReferencia::ConexoesAbertas() const {
    return FTransporte ? FTransporte->ConexoesAbertas() : 0;
}

} // namespace velquin::referencia
