#pragma once

// O que está na tela de uma janela enquanto ela espera o serviço. A janela fica bloqueada na
// chamada (nenhum evento roda): a captura é tirada pela thread do servidor de teste, com a
// requisição já recebida e ainda sem resposta, da área que a plataforma mostra. Só o que foi
// pintado antes da chamada aparece nela.

#include "support/servidor_https_teste.h"

#include <QImage>
#include <mutex>
#include <string>

class QScreen;
class QWidget;

namespace velquin::teste {

class TTelaDuranteEspera {
public:
    // A janela precisa estar mostrada.
    TTelaDuranteEspera(ServidorHttpsTeste& servidor, const std::string& caminho, QWidget* janela);
    ~TTelaDuranteEspera();
    TTelaDuranteEspera(const TTelaDuranteEspera&) = delete;
    TTelaDuranteEspera& operator=(const TTelaDuranteEspera&) = delete;

    bool Capturada() const;
    // A parte da captura sob o controle (o miolo, sem os cantos).
    QImage Parte(const QWidget* controle) const;

private:
    ServidorHttpsTeste& FServidor;
    std::string FCaminho;
    QWidget* FJanela;
    mutable std::mutex FMutex;
    QImage FTela;
};

// O miolo do controle pintado agora, no estado em que está (para comparar com a captura).
QImage ComoSePinta(QWidget* controle);

} // namespace velquin::teste
