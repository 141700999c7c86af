#pragma once

// O motivo de uma edição recusada, mostrado ao lado da célula (não numa caixa que tira o
// foco): um rótulo sobre a grade, à direita da célula, ou abaixo dela quando não cabe. Some
// quando a célula atual muda, a grade rola ou uma nova edição começa.

#include <QLabel>
#include <QPersistentModelIndex>

class QTableView;

namespace velquin {

class TAvisoCelula : public QLabel {
    Q_OBJECT
public:
    explicit TAvisoCelula(QTableView* grade);

    void Mostrar(const QModelIndex& indice, const QString& mensagem);
    void Esconder();

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    void Posicionar();

    QTableView* FGrade;
    QPersistentModelIndex FIndice;
};

} // namespace velquin
