#pragma once

#include <QApplication>

namespace velquin {

// A aplicação do programa: todo erro que escapa de um tratador de evento chega ao relatório
// geral de erros (caixa com a mensagem em português), em vez de encerrar o programa calado.
class TAplicacao : public QApplication {
    Q_OBJECT
public:
    TAplicacao(int& argc, char** argv);
    bool notify(QObject* receptor, QEvent* evento) override;
};

} // namespace velquin
