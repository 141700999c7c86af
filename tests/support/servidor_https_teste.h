#pragma once

// Servidor HTTPS mínimo, no próprio processo, para testar o cliente do serviço contra TLS de
// verdade. Escuta em 127.0.0.1 numa porta livre e guarda cada requisição como chegou no fio
// (cabeçalhos na ordem enviada), o que o cpp-httplib não mostra. Cada conexão atende uma
// requisição e responde com "Connection: close", como o cliente espera.

#include <QString>
#include <QTemporaryDir>
#include <atomic>
#include <condition_variable>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace velquin::teste {

// Par CA/folha gerado na hora (chaves EC P-256). A folha vale para 127.0.0.1 e localhost.
struct TCertificadosTeste {
    QString CA;         // PEM do certificado da CA
    QString Folha;      // PEM do certificado do servidor
    QString ChaveFolha; // PEM da chave privada do servidor
};
// Grava ca.pem, servidor.pem e servidor.key em "pasta". Com folhaForaDaCA, a folha é autoassinada
// e não passa na verificação contra a CA gravada. Lança std::runtime_error se falhar.
TCertificadosTeste GerarCertificadosTeste(const QString& pasta, bool folhaForaDaCA = false);

class ServidorHttpsTeste {
public:
    enum class ModoCertificado { Confiavel, NaoConfiavel };

    ServidorHttpsTeste() : ServidorHttpsTeste(ModoCertificado::Confiavel) {}
    explicit ServidorHttpsTeste(ModoCertificado modo);
    ~ServidorHttpsTeste();
    ServidorHttpsTeste(const ServidorHttpsTeste&) = delete;
    ServidorHttpsTeste& operator=(const ServidorHttpsTeste&) = delete;

    QString Origem() const;        // "https://127.0.0.1:PORTA"
    QString CertificadoCA() const; // caminho do PEM da CA (arquivo temporário)
    int Porta() const { return FPorta; }

    struct Resposta {
        int Status = 200;
        std::string Corpo;
        int AtrasoMs = 0; // espera antes de responder (interrompida na destruição)
        // Acrescentados depois dos de praxe; "Content-Type" aqui substitui o padrão JSON.
        std::vector<std::pair<std::string, std::string>> Cabecalhos;
        bool FecharNoMeio = false; // anuncia o corpo inteiro e fecha depois da metade

        // Atalho sem aviso de campos faltando: Resposta::Com(422, R"({"success":false})").
        static Resposta Com(int status, std::string corpo, int atrasoMs = 0) {
            Resposta r;
            r.Status = status;
            r.Corpo = std::move(corpo);
            r.AtrasoMs = atrasoMs;
            return r;
        }
    };
    // Resposta fixa para o caminho (sem a consulta "?..."), ex.: CAMINHO_LOGIN
    // (domain/caminhos_api.h).
    void Responder(const std::string& caminho, const Resposta& r);
    // Uma por requisição ao caminho; a última se repete.
    void ResponderSequencia(const std::string& caminho, std::vector<Resposta> rs);
    // Para caminhos sem resposta definida (padrão: 404 "{}").
    void ResponderPadrao(const Resposta& r);
    // Roda na thread do servidor a cada requisição ao caminho, já recebida e ainda sem
    // resposta: o cliente está esperando (a janela que pediu, bloqueada na chamada). Serve para
    // ver o que está na tela durante a espera. Vazia: nada.
    void DuranteEspera(const std::string& caminho, std::function<void()> acao);

    struct Requisicao {
        std::string Metodo, Caminho, Versao;
        std::vector<std::pair<std::string, std::string>> Cabecalhos; // ordem do fio
        std::string Corpo;
        std::string Bruta; // bytes recebidos, cabeçalho e corpo

        // Valor do primeiro cabeçalho com esse nome (sem diferença de maiúsculas); "" se não há.
        std::string Cabecalho(const std::string& nome) const;
    };
    std::vector<Requisicao> Requisicoes() const; // na ordem de chegada
    size_t QuantidadeRequisicoes() const;
    // Quantas chegaram a este caminho.
    size_t QuantidadeRequisicoes(const std::string& caminho) const;
    // A última requisição recebida; lança std::runtime_error se não houve nenhuma.
    Requisicao UltimaRequisicao() const;
    void LimparRequisicoes();

    // Aponta o cliente do serviço para este servidor (desfeito na destruição).
    void Usar();

private:
    void Aceitar();
    void Atender(int socket);
    Resposta RespostaPara(const std::string& caminho);
    bool EsperarOuParar(int milissegundos);

    QTemporaryDir FPasta;
    TCertificadosTeste FCertificados;
    struct ContextoTls;
    std::unique_ptr<ContextoTls> FTls;
    int FSocketEscuta = -1;
    int FPorta = 0;
    int FAcordar[2] = {-1, -1}; // pipe que tira a thread de aceitação do poll
    std::atomic<bool> FParar{false};
    bool FEmUso = false;

    mutable std::mutex FMutex;
    std::condition_variable FCondicao;
    std::map<std::string, std::vector<Resposta>> FRoteiro;
    std::map<std::string, size_t> FAtendidas;
    std::map<std::string, std::function<void()>> FDuranteEspera;
    Resposta FPadrao;
    std::vector<Requisicao> FRequisicoes;
    std::set<int> FConexoesAbertas;
    std::vector<std::thread> FConexoes;
    std::set<std::thread::id> FTerminadas; // já saíram de Atender; a aceitação as junta
    std::thread FAceitacao;
};

} // namespace velquin::teste
