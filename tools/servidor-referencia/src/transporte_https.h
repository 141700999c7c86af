#pragma once

// O transporte HTTPS do serviço: escuta, aceita e entrega cada conexão a uma sessão assíncrona
// (sessao_https.h) que roda em poucas threads de E/S; o PBKDF2 do login vai para uma fila à
// parte. Os limites (limites_http.h) valem para qualquer cliente, confiável ou não.

#include "limites_http.h"
#include "rotas.h"

#include <functional>
#include <memory>
#include <string>

namespace velquin::referencia {

class TTransporteHttps {
public:
    using TLog = std::function<void(const std::string&)>;
    // threads: threads de E/S (0: uma por núcleo, de 2 a 8).
    TTransporteHttps(const TRotas& rotas, const TLimitesHttp& limites, int threads, TLog log);
    ~TTransporteHttps();
    TTransporteHttps(const TTransporteHttps&) = delete;
    TTransporteHttps& operator=(const TTransporteHttps&) = delete;

    // Carrega o certificado e a chave, escuta (porta 0: uma livre) e devolve a porta. Lança
    // std::runtime_error se falhar.
    int Escutar(const std::string& endereco, int porta, const std::string& certificado,
                const std::string& chave);
    void Iniciar();        // as threads de E/S passam a atender
    void PedirParada();    // de qualquer thread; Esperar() termina em seguida
    void PararNosSinais(); // SIGINT e SIGTERM pedem a parada
    void Esperar();
    size_t ConexoesAbertas() const;

private:
    struct TImpl;
    std::unique_ptr<TImpl> F;
};

} // namespace velquin::referencia
