#pragma once

#include <QString>
#include <functional>

class QUrl;
class QWidget;

namespace velquin {

// Abre a URL no navegador padrão do usuário. Só http e https: uma URL com outro esquema
// (vinda da rede, por exemplo) não é aberta. Em qualquer falha mostra
// "Não foi possível abrir o navegador." e devolve false.
bool AbrirNavegador(const QString& url, QWidget* pai = nullptr);

// Gancho de teste: substitui a chamada ao sistema (nullptr volta ao QDesktopServices).
using AbridorUrl = std::function<bool(const QUrl&)>;
void DefinirAbridorUrlParaTestes(AbridorUrl abridor);

} // namespace velquin
