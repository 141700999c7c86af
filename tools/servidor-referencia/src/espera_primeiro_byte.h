#pragma once

// Uma conexão aceita e ainda muda espera o primeiro byte só com o socket e um prazo curto: sem
// os buffers do TLS (dezenas de KiB por conexão) e sem segurar a vaga pelo prazo inteiro do
// aperto de mão. Chegando o byte, o socket e a vaga vão para quem monta a sessão; no prazo ou
// despejada (TConexoes), a conexão fecha.

#include "conexoes.h"

#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/steady_timer.hpp>
#include <chrono>
#include <functional>
#include <memory>

namespace velquin::referencia {

class TEsperaPrimeiroByte : public std::enable_shared_from_this<TEsperaPrimeiroByte> {
public:
    using TAoFalar = std::function<void(boost::asio::ip::tcp::socket, TConexoes::TVaga)>;

    TEsperaPrimeiroByte(boost::asio::ip::tcp::socket socket, TAoFalar aoFalar);

    // O despejo a entregar a TConexoes::Admitir: leva Despejar à thread da conexão.
    static TConexoes::TDespejo DespejoDe(const std::shared_ptr<TEsperaPrimeiroByte>& espera);

    // Na thread da conexão.
    void Iniciar(TConexoes::TVaga vaga, std::chrono::milliseconds prazo);

private:
    void Esperar();
    void AoPoderLer();
    // Fecha, a não ser que um byte já tenha chegado (ele está no socket, a caminho).
    void Despejar();
    void Fechar();

    boost::asio::ip::tcp::socket FSocket;
    boost::asio::steady_timer FPrazo;
    TAoFalar FAoFalar;
    TConexoes::TVaga FVaga;
    bool FTerminada = false;
};

} // namespace velquin::referencia
