#include "ui/main/execucao_principal.h"

#include "cache/cache_consultas.h"
#include "ui/dialogs/sobre_janela.h"
#include "ui/main/principal_janela.h"

#include <QApplication>

namespace velquin {

int ExecutarJanelaPrincipal(QApplication& app) {
    TfrmPrincipal principal;
    // A janela "Sobre" é única: criada uma vez, mostrada quantas vezes o usuário pedir.
    TfrmSobre sobre(&principal);
    DefinirJanelaSobre(&sobre);
    principal.show();
    const int resultado = app.exec();
    DefinirJanelaSobre(nullptr);
    FecharCache();
    return resultado;
}

} // namespace velquin
