#pragma once

// Os testes do documento medem fontes: precisam de um QGuiApplication (em "offscreen").

#include <QGuiApplication>
#include <gtest/gtest.h>

namespace velquin::teste {

// O QGuiApplication que as fontes pedem (em "offscreen"), criado uma vez por processo e
// destruído quando os testes acabam, antes das variáveis estáticas do Qt.
inline void GarantirAplicacao() {
    static int argc = 1;
    static char nome[] = "teste";
    static char* argv[] = {nome, nullptr};
    if (QGuiApplication::instance())
        return;
    struct TAmbiente : testing::Environment {
        void TearDown() override { delete QGuiApplication::instance(); }
    };
    new QGuiApplication(argc, argv);
    testing::AddGlobalTestEnvironment(new TAmbiente);
}

} // namespace velquin::teste
