/*
 * Holds an accepted connection until its first byte arrives, the deadline passes or an eviction
 * closes it. Iniciar arms the timer and the read wait; AoPoderLer hands the socket and the slot to
 * the callback, while Fechar ends the wait. FTerminada is set by whichever comes first and turns
 * late handlers into no-ops. It is a plain bool, so the handlers must run on the connection's own
 * executor.
 */
#include "espera_primeiro_byte.h"

#include <boost/asio/post.hpp>

namespace velquin::referencia {

namespace net = boost::asio;

TEsperaPrimeiroByte::TEsperaPrimeiroByte(net::ip::tcp::socket socket, TAoFalar aoFalar)
    : FSocket(std::move(socket)), FPrazo(FSocket.get_executor()), FAoFalar(std::move(aoFalar)) {}

TConexoes::TDespejo
TEsperaPrimeiroByte::DespejoDe(const std::shared_ptr<TEsperaPrimeiroByte>& espera) {
    // The weak pointer keeps the eviction callback from prolonging the life of a finished wait.
    return [fraca = std::weak_ptr<TEsperaPrimeiroByte>(espera),
            executor = espera->FSocket.get_executor()] {
        net::post(executor, [fraca] {
            if (const auto e = fraca.lock())
                e->Despejar();
        });
    };
}

void TEsperaPrimeiroByte::Iniciar(TConexoes::TVaga vaga, std::chrono::milliseconds prazo) {
    FVaga = std::move(vaga);
    // A posted eviction may have closed the socket before this call, in which case no timer or
    // wait must start.
    if (FTerminada)
        return;
    FPrazo.expires_after(prazo);
    FPrazo.async_wait([self = shared_from_this()](boost::system::error_code erro) {
        if (!erro)
            self->Fechar();
    });
    Esperar();
}

void TEsperaPrimeiroByte::Esperar() {
    FSocket.async_wait(net::socket_base::wait_read,
                       [self = shared_from_this()](boost::system::error_code erro) {
                           if (self->FTerminada)
                               return;
                           if (erro)
                               return self->Fechar();
                           self->AoPoderLer();
                       });
}

void TEsperaPrimeiroByte::AoPoderLer() {
    // Pronto para ler e sem byte: o cliente fechou (um atacante que larga milhares de mudas
    // de uma vez não monta uma sessão TLS para cada uma), ou foi um aviso sem dado.
    boost::system::error_code erro;
    if (FSocket.available(erro) == 0) {
        char byte;
        FSocket.non_blocking(true, erro);
        FSocket.receive(net::buffer(&byte, 1), net::socket_base::message_peek, erro);
        if (erro == net::error::would_block)
            return Esperar();
        return Fechar();
    }
    // Set before the socket is moved out: a timer handler already queued without an error still
    // calls Fechar, which must not touch the moved socket.
    FTerminada = true;
    FPrazo.cancel();
    FVaga.Falou();
    FAoFalar(std::move(FSocket), std::move(FVaga));
}

void TEsperaPrimeiroByte::Despejar() {
    boost::system::error_code erro;
    if (!FTerminada && FSocket.available(erro) == 0)
        Fechar();
}

void TEsperaPrimeiroByte::Fechar() {
    if (FTerminada)
        return;
    FTerminada = true;
    boost::system::error_code ignorado;
    // Closing also aborts the pending read wait; its handler sees FTerminada and releases its
    // reference to this object.
    FSocket.close(ignorado);
    FPrazo.cancel();
}

} // namespace velquin::referencia
