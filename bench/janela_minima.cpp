// O piso da partida: o menor programa Qt Widgets que mostra uma janela do tamanho da de
// acesso. Com "--texto", a janela é um rótulo com uma linha de texto na fonte padrão (o custo
// de carregar fontes, que uma janela vazia não tem). Só o Qt: nenhuma biblioteca do programa.

#include <QApplication>
#include <QLabel>
#include <QWidget>
#include <cstring>
#include <memory>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    const bool texto = argc > 1 && std::strcmp(argv[1], "--texto") == 0;
    std::unique_ptr<QWidget> janela =
        texto ? std::make_unique<QLabel>(QStringLiteral("Acesso ao Velquin Consulta"))
              : std::make_unique<QWidget>();
    janela->setWindowTitle(QStringLiteral("Janela mínima"));
    janela->resize(449, 522);
    janela->show();
    return app.exec();
}
