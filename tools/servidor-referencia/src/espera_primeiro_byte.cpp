#include "espera_primeiro_byte.h"

#include <boost/asio/post.hpp>

namespace velquin::referencia {

namespace net = boost::asio;

TEsperaPrimeiroByte::TEsperaPrimeiroByte(net::ip::tcp::socket socket, TAoFalar aoFalar)
    : FSocket(std::move(socket)), FPrazo(FSocket.get_executor()), FAoFalar(std::move(aoFalar)) {}

TConexoes::TDespejo
TEsperaPrimeiroByte::DespejoDe(const std::shared_ptr<TEsperaPrimeiroByte>& espera) {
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
    if (FTerminada)
        return;
    FPrazo.expires_after(prazo);
    FPrazo.async_wait([self = shared_from_this()](boost::system::error_code erro) {
        if (!erro)
            self->Fechar();
    });
    FSocket.async_wait(net::socket_base::wait_read,
                       [self = shared_from_this()](boost::system::error_code erro) {
                           if (self->FTerminada)
                               return;
                           self->FTerminada = true;
                           self->FPrazo.cancel();
                           if (erro)
                               return;
                           self->FVaga.Falou();
                           self->FAoFalar(std::move(self->FSocket), std::move(self->FVaga));
                       });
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
    FSocket.close(ignorado);
    FPrazo.cancel();
}

} // namespace velquin::referencia
