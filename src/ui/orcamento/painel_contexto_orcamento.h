#pragma once

// A faixa do contexto do orçamento: estado, referência, BDI (com o botão da composição), regime
// na grade, o menu dos itens próprios e a origem dos preços. Mostrar só põe nos controles o que
// o orçamento tem, sem que isso volte como escolha do usuário (a guarda de reentrada mora aqui);
// cada escolha do usuário sai num sinal, e quem coordena decide se ela vale.

#include "orcamento/orcamento.h"
#include "orcamento/totais_orcamento.h"

#include <QList>
#include <QStringList>
#include <QWidget>

class QAction;
class QComboBox;
class QLabel;
class QLineEdit;

namespace velquin {

class TPainelContextoOrcamento : public QWidget {
    Q_OBJECT
public:
    // "itensProprios": as ações do menu "Itens próprios", nullptr para um separador.
    TPainelContextoOrcamento(QWidget* pai, QAction* composicaoBdi,
                             const QList<QAction*>& itensProprios);

    // "referencias": as do serviço; a do orçamento aparece mesmo quando elas não a têm.
    void Mostrar(const TContextoOrcamento& contexto, const QStringList& referencias,
                 const TTotaisOrcamento& totais);

signals:
    void EstadoEscolhido(const QString& estado);
    void ReferenciaEscolhida(const QString& referencia);
    void RegimeEscolhido(const QString& regime);
    // O BDI digitado, já lido (um texto que não é BDI volta ao de antes com a mensagem).
    void BdiDigitado(int bdi);

private:
    void edBdiEditingFinished();

    bool FAplicandoContexto = false;
    int FBdiInformado = 0; // o do primeiro regime, para onde o texto volta quando recusado
    QComboBox* cbEstado = nullptr;
    QComboBox* cbReferencia = nullptr;
    QLineEdit* edBdi = nullptr;
    QComboBox* cbRegime = nullptr;
    QLabel* lblPrecos = nullptr;
};

} // namespace velquin
