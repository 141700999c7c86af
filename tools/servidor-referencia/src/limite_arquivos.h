#pragma once

// O limite de arquivos abertos do processo e os limites de conexão que cabem nele: cada conexão
// é um descritor, e sem descritor o accept falha e a fila do kernel espera sem ninguém atender.

#include "limites_http.h"

#include <cstddef>

namespace velquin::referencia {

// Eleva o limite brando (RLIMIT_NOFILE) ao rígido, onde o sistema deixa, e devolve o brando.
size_t ElevarLimiteDeArquivos();

// Descritores guardados para o resto do serviço (bancos e seus diários, figuras, epoll e
// eventfd das threads, saídas) e para as conexões de passagem (despejadas, ainda fechando).
size_t ReservaDeArquivos(size_t arquivos);

// Os tetos de "limites" reduzidos ao que cabe em "arquivos": recusas educadas e conexões no
// total cabem fora da reserva; reduzido o total, um endereço fica com no máximo um quarto dele.
TLimitesHttp LimitesNoLimiteDeArquivos(TLimitesHttp limites, size_t arquivos);

} // namespace velquin::referencia
