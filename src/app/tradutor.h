#pragma once

// O catálogo pt_BR do Qt: onde procurá-lo e a instalação dele na aplicação (tradutor.cpp).

#include <QStringList>

class QCoreApplication;

namespace velquin {

// Pastas onde o catálogo do Qt em pt_BR é procurado, em ordem: "languages" ao lado do
// executável e depois a pasta de traduções do próprio Qt.
QStringList PastasCatalogoQt();

// Instala o catálogo "qtbase_pt_BR" (botões "Sim"/"Não", títulos dos diálogos padrão) da
// primeira pasta que o tiver. Sem catálogo, os textos do Qt ficam em inglês, sem aviso.
bool InstalarTraducao(QCoreApplication& app, const QStringList& pastas = PastasCatalogoQt());

} // namespace velquin
