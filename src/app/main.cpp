/*
 * Hands the process arguments to ExecutarPrograma and returns its exit code.
 */
#include "app/inicializacao.h"

int main(int argc, char** argv) {
    return velquin::ExecutarPrograma(argc, argv);
}
