/*
 * Creates a uniquely named temporary directory and removes it with its contents when the owning
 * object is destroyed.
 */
#include "apoio_pasta.h"

#include <cstdlib>
#include <stdexcept>

namespace velquin::referencia::teste {

std::string CriarPastaTemporaria(const std::string& prefixo) {
    std::string modelo = (std::filesystem::temp_directory_path() / (prefixo + "-XXXXXX")).string();
    if (!mkdtemp(modelo.data()))
        throw std::runtime_error("mkdtemp");
    return modelo;
}

TPastaTemporaria::TPastaTemporaria(const std::string& prefixo)
    : FCaminho(CriarPastaTemporaria(prefixo)) {}

TPastaTemporaria::~TPastaTemporaria() {
    // The error_code overload keeps a failed removal from throwing out of the destructor.
    std::error_code erro;
    std::filesystem::remove_all(FCaminho, erro);
}

} // namespace velquin::referencia::teste
