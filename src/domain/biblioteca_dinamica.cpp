/*
 * Loads a shared library on construction and resolves functions in it by name.
 */
#include "domain/biblioteca_dinamica.h"

#include <dlfcn.h>

namespace velquin {

TBibliotecaDinamica::TBibliotecaDinamica(const char* nome)
    : FBiblioteca(dlopen(nome, RTLD_NOW | RTLD_LOCAL)) {
    if (!FBiblioteca)
        FFalha = QString::fromLocal8Bit(dlerror());
}

void* TBibliotecaDinamica::Simbolo(const char* nome) {
    // Without a handle the lookup stops here, so FFalha keeps the load error.
    if (!FBiblioteca)
        return nullptr;
    void* endereco = dlsym(FBiblioteca, nome);
    if (!endereco)
        FFalha = QString::fromLocal8Bit(dlerror());
    return endereco;
}

} // namespace velquin
