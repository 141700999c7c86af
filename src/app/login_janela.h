#pragma once

// Janela de acesso (unidade uLogin): confere e-mail e senha, autentica no serviço, trata a
// oferta de atualização, lembra o e-mail se pedido e guarda a sessão.

#include <QDialog>
#include <QImage>
#include <future>
#include <memory>

namespace Ui {
class TfrmLogin;
}

namespace velquin {

struct TResultadoLogin;

// Texto da pergunta de atualização, com a versão instalada e as notas (quando houver).
QString TextoOfertaAtualizacao(const QString& versaoDisponivel, const QString& notasVersao);

class TfrmLogin : public QDialog {
    Q_OBJECT
public:
    explicit TfrmLogin(QWidget* pai = nullptr);
    ~TfrmLogin() override;

private slots:
    void btnEntrarClick();
    void lblEsqueciSenhaClick();
    void lblCadastroClick();

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;
    void keyPressEvent(QKeyEvent* evento) override;

private:
    void FormCreate();
    void AjustarTextosLongos();
    void CarregarLogo();
    void CarregarEmailLembrado();
    void SalvarEmailLembrado();
    void RestaurarBotaoEntrar();
    // true: o usuário escolheu a página de download, o login é abandonado.
    bool OferecerAtualizacao(const TResultadoLogin& resultado);
    void InformarRecusa(const TResultadoLogin& resultado);

    // A figura do logo, lida do disco enquanto a janela é montada.
    std::future<QImage> FLogo;
    std::unique_ptr<Ui::TfrmLogin> ui;
};

} // namespace velquin
