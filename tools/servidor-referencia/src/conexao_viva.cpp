#include "conexao_viva.h"

#include <poll.h>

namespace velquin::referencia {

bool ClienteAindaEspera(int soquete) {
    pollfd p{};
    p.fd = soquete;
    p.events = POLLRDHUP;
    if (poll(&p, 1, 0) < 0)
        return true; // sem resposta do sistema, quem decide é a leitura de depois
    return (p.revents & (POLLRDHUP | POLLHUP | POLLERR | POLLNVAL)) == 0;
}

} // namespace velquin::referencia
