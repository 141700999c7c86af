#pragma once

// Rótulo que, quando o texto não cabe, mostra só linhas inteiras e termina a última em "…"
// (sem quebra de linha: uma linha só). text() continua o texto inteiro, para a dica e para quem
// lê o rótulo; quando o texto cabe, o rótulo se pinta como qualquer QLabel.

#include <QLabel>

namespace velquin {

class TRotuloElidido : public QLabel {
    Q_OBJECT
public:
    explicit TRotuloElidido(const QString& texto, QWidget* pai = nullptr);

protected:
    void paintEvent(QPaintEvent* evento) override;
};

} // namespace velquin
