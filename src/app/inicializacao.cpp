#include "app/inicializacao.h"

#include "app/aquecimento_fontes.h"
#include "app/login_janela.h"
#include "app/tradutor.h"
#include "domain/configuracoes.h"
#include "ui/comum/aplicacao.h"
#include "ui/comum/caixa_mensagem.h"
#include "ui/main/execucao_principal.h"

#include <memory>

namespace velquin {

int ExecutarSessao(QApplication& app, const ExecucaoPrincipal& principal) {
    RemoverTemporariosConfiguracoes();
    int resultado = QDialog::Rejected;
    {
        // A janela de login é destruída ao fim do laço modal, aconteça o que acontecer.
        auto login = std::make_unique<TfrmLogin>();
        resultado = ExecutarModal(login.get());
    }
    if (resultado != QDialog::Accepted)
        return 0;
    return principal(app);
}

void ConfigurarAplicacao(QApplication& app) {
    QApplication::setApplicationName(QStringLiteral("VelquinConsulta"));
    InstalarTraducao(app);
}

int ExecutarPrograma(int argc, char** argv) {
    TAquecimentoFontes fontes;
    // A escala conforme a resolução da tela já vem ligada no Qt 6.
    TAplicacao app(argc, argv);
    fontes.Esperar();
    ConfigurarAplicacao(app);
    return ExecutarSessao(app, [](QApplication& a) { return ExecutarJanelaPrincipal(a); });
}

} // namespace velquin
