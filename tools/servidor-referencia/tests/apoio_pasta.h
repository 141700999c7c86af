#pragma once

// Uma pasta própria do teste em $TMPDIR, apagada com tudo o que tiver no fim.

#include <filesystem>
#include <string>

namespace velquin::referencia::teste {

// Cria "<prefixo>-XXXXXX" em $TMPDIR; lança std::runtime_error se não conseguir.
std::string CriarPastaTemporaria(const std::string& prefixo);

class TPastaTemporaria {
public:
    explicit TPastaTemporaria(const std::string& prefixo);
    ~TPastaTemporaria();
    TPastaTemporaria(const TPastaTemporaria&) = delete;
    TPastaTemporaria& operator=(const TPastaTemporaria&) = delete;

    const std::filesystem::path& Caminho() const { return FCaminho; }
    std::string Arquivo(const std::string& nome) const { return (FCaminho / nome).string(); }

private:
    std::filesystem::path FCaminho;
};

} // namespace velquin::referencia::teste
