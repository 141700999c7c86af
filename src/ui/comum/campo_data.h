#pragma once

// Campo de data (dd/MM/yyyy) que aceita a data digitada como se escreve no Brasil, com ou sem
// as barras ("15/12/2026", "15122026", "5/3/2026"). O QDateEdit pula sozinho para o mês quando
// o dia está completo, e a barra digitada logo depois pularia também o mês: aqui ela só
// confirma o pulo que já houve.

#include <QDateEdit>

namespace velquin {

class TCampoData : public QDateEdit {
public:
    explicit TCampoData(QWidget* pai = nullptr);

protected:
    void keyPressEvent(QKeyEvent* evento) override;
    void focusInEvent(QFocusEvent* evento) override;

private:
    bool FPulou = false; // o último dígito completou a parte e o cursor já foi para a seguinte
};

} // namespace velquin
