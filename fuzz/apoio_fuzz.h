#pragma once

// Apoio dos alvos de fuzz: uma falha de invariante para o processo com a mensagem, para que o
// libFuzzer guarde a entrada.

#include <cstdio>
#include <cstdlib>

#define VELQUIN_GARANTIR(condicao, ...)                                                            \
    do {                                                                                           \
        if (!(condicao)) {                                                                         \
            std::fprintf(stderr, "invariante violado: %s: ", #condicao);                           \
            std::fprintf(stderr, __VA_ARGS__);                                                     \
            std::fprintf(stderr, "\n");                                                            \
            std::abort();                                                                          \
        }                                                                                          \
    } while (0)
