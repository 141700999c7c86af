#pragma once

// A configuração e os caches do fontconfig carregados numa thread enquanto a QApplication se
// conecta à tela. A primeira fonte que a janela de acesso usa esperava por eles (~6 ms); o Qt
// chama o mesmo FcInit depois, que então volta na hora. Sem o fontconfig no processo (outra
// plataforma do Qt), nada acontece.

#include <thread>

namespace velquin {

class TAquecimentoFontes {
public:
    TAquecimentoFontes();
    ~TAquecimentoFontes();
    TAquecimentoFontes(const TAquecimentoFontes&) = delete;
    TAquecimentoFontes& operator=(const TAquecimentoFontes&) = delete;

    // Espera a carga terminar (se ela ainda não terminou, o Qt faria o mesmo trabalho).
    void Esperar();

private:
    std::thread FThread;
};

} // namespace velquin
