#pragma once

// Uma tela do tamanho dado no modo offscreen (a dele tem 800×600), para testar janelas como na
// tela do usuário: o arquivo de configuração do offscreen vai numa pasta temporária que vive
// enquanto o objeto viver. Criado antes do QApplication; VELQUIN_TESTE_COM_TELA o faz no main.

#include <QApplication>
#include <QSize>
#include <QTemporaryDir>
#include <QTest>

namespace velquin::teste {

class TTelaVirtual {
public:
    explicit TTelaVirtual(QSize tamanho);

private:
    QTemporaryDir FPasta;
};

} // namespace velquin::teste

// Como QTEST_MAIN, numa tela de "largura" × "alto".
#define VELQUIN_TESTE_COM_TELA(Classe, largura, alto)                                              \
    int main(int argc, char** argv) {                                                              \
        const velquin::teste::TTelaVirtual tela(QSize(largura, alto));                             \
        QApplication app(argc, argv);                                                              \
        app.setAttribute(Qt::AA_Use96Dpi, true);                                                   \
        Classe teste;                                                                              \
        QTEST_SET_MAIN_SOURCE_PATH                                                                 \
        return QTest::qExec(&teste, argc, argv);                                                   \
    }
