#pragma once

// O serviço de referência sobre HTTPS: prepara a pasta de trabalho, escuta e encaminha.

#include "limites_http.h"
#include "servico.h"

#include <iosfwd>
#include <memory>
#include <string>

namespace velquin::referencia {

class TRotas;
class TTransporteHttps;

struct TOpcoesServidor {
    std::string Endereco = "127.0.0.1";
    int Porta = 8443; // 0 escolhe uma porta livre
    std::string PastaDados = "dados-servidor";
    std::string PastaCertificados; // vazia: <dados>/certificados, gerados se faltarem
    std::string PastaFonte = VELQUIN_REFERENCIA_FONTE_PADRAO;
    std::string PastaFiguras = VELQUIN_REFERENCIA_FIGURAS_PADRAO;
    bool ForcarImportacao = false;
    int Threads = 0; // threads de E/S; 0: uma por núcleo, de 2 a 8
    TLimitesHttp Limites;
    bool Log = true;
    std::ostream* SaidaLog = nullptr;         // nulo: erro padrão
    TBloqueioLogin::TRelogio RelogioBloqueio; // nulo: o do sistema (os testes o adiantam)
};

// Cria a pasta de trabalho e importa o catálogo quando falta ou é de outra versão.
// Devolve o caminho do banco do catálogo. Mensagens de progresso vão para `log`.
std::string PrepararCatalogo(const TOpcoesServidor& opcoes, std::ostream& log);

class TServidorReferencia {
public:
    explicit TServidorReferencia(TOpcoesServidor opcoes);
    ~TServidorReferencia();
    TServidorReferencia(const TServidorReferencia&) = delete;
    TServidorReferencia& operator=(const TServidorReferencia&) = delete;

    // Prepara tudo, escuta e atende em threads próprias. Devolve a porta; lança se falhar.
    int Iniciar();
    void Esperar();
    void Parar();
    // Só pede a parada, de qualquer thread; Esperar() termina em seguida.
    void PedirParada();
    // SIGINT e SIGTERM pedem a parada (o tratamento do sinal é do Asio, seguro).
    void PararNosSinais();

    TServico& Servico() { return *FServico; }
    int Porta() const { return FPorta; }
    std::string Origem() const;
    std::string CertificadoCA() const;
    size_t ConexoesAbertas() const;
    // Depois de Iniciar: os limites em vigor (os tetos de conexão cabem no limite de arquivos).
    const TLimitesHttp& Limites() const { return FOpcoes.Limites; }
    size_t LimiteDeArquivos() const { return FArquivos; }

private:
    void Logar(const std::string& linha);

    TOpcoesServidor FOpcoes;
    std::string FPastaCertificados;
    std::unique_ptr<TServico> FServico;
    std::unique_ptr<TRotas> FRotas;
    std::unique_ptr<TTransporteHttps> FTransporte;
    int FPorta = 0;
    size_t FArquivos = 0;
};

} // namespace velquin::referencia
