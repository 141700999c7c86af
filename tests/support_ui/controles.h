#pragma once

// O controle filho de nome dado numa janela montada; sem ele o teste para na hora, com o nome
// (um ponteiro nulo adiante só daria uma falha de segmentação sem dizer o quê).

#include <QObject>
#include <QString>
#include <QtGlobal>

namespace velquin::teste {

template <typename T> T* ControleDe(const QObject* janela, const char* nome) {
    T* controle = janela->findChild<T*>(QString::fromLatin1(nome));
    if (!controle)
        qFatal("controle ausente: %s", nome);
    return controle;
}

} // namespace velquin::teste
