#pragma once

// A janela "Sobre": nome, versão, site e a lista de atalhos do teclado (sobre_janela.cpp).

#include <QDialog>

class QLabel;
class QPushButton;

namespace velquin {

// Janela "Sobre": criada uma vez depois da janela principal, mostrada modal pelo botão de ajuda.
// Fechar só a esconde; textos e logo são lidos uma vez, na criação.
class TfrmSobre : public QDialog {
    Q_OBJECT
public:
    explicit TfrmSobre(QWidget* pai = nullptr);

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    void MontarControles();
    void FormCreate();
    void btnFecharClick();
    void btnAtalhosClick();
    void lblSiteClick();

    QLabel* imgLogo = nullptr;
    QLabel* lblNome = nullptr;
    QLabel* lblVersao = nullptr;
    QLabel* lblDescricao = nullptr;
    QLabel* lblDesenvolvedor = nullptr;
    QLabel* lblSite = nullptr;
    QLabel* lblDireitos = nullptr;
    QPushButton* btnFechar = nullptr;
    QPushButton* btnAtalhos = nullptr; // abre a janela "Atalhos de teclado" (também F1)
};

// A instância única criada na partida (nullptr antes disso).
TfrmSobre* JanelaSobre();
void DefinirJanelaSobre(TfrmSobre* janela);

} // namespace velquin
