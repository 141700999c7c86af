#pragma once

// Limites do transporte HTTPS do serviço de referência. Um cliente hostil (ocioso, lento,
// cabeçalhos enormes, muitas conexões) segura no máximo estes recursos e por este tempo.

#include <chrono>
#include <cstddef>

namespace velquin::referencia {

struct TLimitesHttp {
    // Primeiro byte depois do accept: um cliente de verdade manda o ClientHello junto com o
    // fim do aperto de mão TCP; uma conexão TCP muda cai aqui.
    std::chrono::milliseconds TempoPrimeiroByte = std::chrono::seconds(1);
    // Cheio um limite de conexões, a muda calada há isto já pode ser despejada. Curto: um
    // atacante que reabre cada conexão fechada renova as mudas em rajadas, e com 10 ms quem
    // chegasse logo depois de uma rajada recebia 503. Quem fala não corre risco: a fila é da
    // mais antiga à mais nova, e uma muda com bytes já no socket não é fechada.
    std::chrono::milliseconds TempoMudaDespejavel = std::chrono::milliseconds(1);
    // Aperto de mão TLS, a partir do primeiro byte.
    std::chrono::milliseconds TempoHandshake = std::chrono::seconds(5);
    // A requisição inteira, cabeçalhos e corpo, a partir do primeiro byte dela.
    std::chrono::milliseconds TempoRequisicao = std::chrono::seconds(5);
    // Conexão mantida aberta sem nenhum byte de uma nova requisição.
    std::chrono::milliseconds TempoOcioso = std::chrono::seconds(5);
    // Escrita da resposta inteira.
    std::chrono::milliseconds TempoEscrita = std::chrono::seconds(10);
    // Encerramento: close_notify do TLS ou a drenagem do que o cliente ainda manda.
    std::chrono::milliseconds TempoEncerramento = std::chrono::seconds(2);

    size_t BytesCabecalho = 16 * 1024;  // linha da requisição e campos, juntos: além, 431
    size_t CamposCabecalho = 100;       // além, 431
    size_t BytesCorpo = 64 * 1024;      // além, 413
    size_t BytesDrenagem = 1024 * 1024; // lidos e descartados antes de fechar depois de um erro

    // Tetos; na partida, reduzidos ao que cabe no limite de arquivos (limite_arquivos.h).
    size_t ConexoesPorEndereco = 256; // além, despeja uma muda do endereço ou 503 e fecha
    size_t ConexoesTotal = 2048;      // além, despeja uma muda ou 503 e fecha
    size_t RecusasSimultaneas = 64;   // recusas educadas em curso; além, fecha sem resposta
    int RequisicoesPorConexao = 100;

    int ThreadsSenha = 0;   // PBKDF2 fora das threads de E/S; 0: um quarto dos núcleos, mínimo 2
    size_t FilaSenha = 256; // logins à espera; além, 429
};

} // namespace velquin::referencia
