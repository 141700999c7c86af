#include "app/aquecimento_fontes.h"

#include <dlfcn.h>
#include <system_error>

namespace velquin {

TAquecimentoFontes::TAquecimentoFontes() {
    // O fontconfig já está no processo (o QtGui depende dele): basta achar a função, sem ligar
    // o programa a ele.
    using TFcInit = int (*)();
    const auto iniciar = reinterpret_cast<TFcInit>(dlsym(RTLD_DEFAULT, "FcInit"));
    if (!iniciar)
        return;
    try {
        FThread = std::thread(iniciar);
    } catch (const std::system_error&) {
        // Sem thread, o Qt carrega as fontes como sempre.
    }
}

TAquecimentoFontes::~TAquecimentoFontes() {
    Esperar();
}

void TAquecimentoFontes::Esperar() {
    if (FThread.joinable())
        FThread.join();
}

} // namespace velquin
