/*
 * Raises the process's soft descriptor limit as far as the system lets it and fits the HTTP
 * connection ceilings to a given descriptor count. A reserve comes off first, refusals take their
 * share of the rest, and connections get what remains. The fitting is plain arithmetic on its
 * arguments, so the raise must run earlier for its gain to count.
 */
#include "limite_arquivos.h"

#include <algorithm>
#include <fstream>
#include <sys/resource.h>

namespace velquin::referencia {

namespace {

// Teto do kernel para o limite de arquivos (um rígido "infinito" não vale para o brando).
rlim_t TetoDoSistema() {
    std::ifstream arquivo("/proc/sys/fs/nr_open");
    rlim_t teto = 0;
    if (arquivo >> teto && teto > 0)
        return teto;
    return 1 << 20;
}

} // namespace

size_t ElevarLimiteDeArquivos() {
    rlimit limite{};
    if (::getrlimit(RLIMIT_NOFILE, &limite) != 0)
        return 1024;
    const rlim_t alvo = limite.rlim_max == RLIM_INFINITY ? TetoDoSistema() : limite.rlim_max;
    if (limite.rlim_cur != RLIM_INFINITY && limite.rlim_cur < alvo) {
        rlimit elevado = limite;
        elevado.rlim_cur = alvo;
        // A refused raise leaves the old values in place, so the function returns the limit really
        // in force.
        if (::setrlimit(RLIMIT_NOFILE, &elevado) == 0)
            limite = elevado;
    }
    return limite.rlim_cur == RLIM_INFINITY ? static_cast<size_t>(TetoDoSistema())
                                            : static_cast<size_t>(limite.rlim_cur);
}

size_t ReservaDeArquivos(size_t arquivos) {
    return std::clamp<size_t>(arquivos / 8, 32, 128);
}

TLimitesHttp LimitesNoLimiteDeArquivos(TLimitesHttp limites, size_t arquivos) {
    const size_t reserva = ReservaDeArquivos(arquivos);
    const size_t livres = arquivos > reserva + 2 ? arquivos - reserva : 2;
    // With 1024 files the reserve is 128, leaving 896: refusals drop from 64 to 56, connections
    // from 2048 to 840, and one address from 256 to 210.
    limites.RecusasSimultaneas = std::min(limites.RecusasSimultaneas, livres / 16);
    const size_t cabem = livres - limites.RecusasSimultaneas;
    if (limites.ConexoesTotal <= cabem)
        return limites;
    limites.ConexoesTotal = std::max<size_t>(1, cabem);
    limites.ConexoesPorEndereco =
        std::max<size_t>(1, std::min(limites.ConexoesPorEndereco, limites.ConexoesTotal / 4));
    return limites;
}

} // namespace velquin::referencia
