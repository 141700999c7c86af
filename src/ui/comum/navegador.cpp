#include "ui/comum/navegador.h"

#include "ui/comum/caixa_mensagem.h"

#include <QDesktopServices>
#include <QUrl>

namespace velquin {

namespace {

AbridorUrl& Abridor() {
    static AbridorUrl abridor;
    return abridor;
}

// Uma URL de download vem da resposta do serviço: nada de file:, javascript: ou esquemas
// que o sistema entregaria a outro programa.
bool EsquemaPermitido(const QUrl& url) {
    const QString esquema = url.scheme().toLower();
    return url.isValid() && !url.host().isEmpty() &&
           (esquema == QLatin1String("https") || esquema == QLatin1String("http"));
}

} // namespace

bool AbrirNavegador(const QString& url, QWidget* pai) {
    const QUrl endereco(url.trimmed(), QUrl::StrictMode);
    bool aberto = false;
    if (EsquemaPermitido(endereco))
        aberto = Abridor() ? Abridor()(endereco) : QDesktopServices::openUrl(endereco);
    if (!aberto)
        MostrarMensagem(pai, QStringLiteral("Não foi possível abrir o navegador."));
    return aberto;
}

void DefinirAbridorUrlParaTestes(AbridorUrl abridor) {
    Abridor() = std::move(abridor);
}

} // namespace velquin
