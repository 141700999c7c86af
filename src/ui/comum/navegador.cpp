#include "ui/comum/navegador.h"

#include "ui/comum/caixa_mensagem.h"

#include <QPointer>
#include <QProcess>
#include <QStandardPaths>
#include <QUrl>
#include <QWidget>

namespace velquin {

namespace {

const QString TEXTO_FALHA = QStringLiteral("Não foi possível abrir o navegador.");
const QString ABRIDOR_SISTEMA = QStringLiteral("xdg-open");

AbridorUrl& Abridor() {
    static AbridorUrl abridor;
    return abridor;
}

int GEmAndamento = 0;

// Uma URL de download vem da resposta do serviço: nada de file:, javascript: ou esquemas
// que o sistema entregaria a outro programa.
bool EsquemaPermitido(const QUrl& url) {
    const QString esquema = url.scheme().toLower();
    return url.isValid() && !url.host().isEmpty() &&
           (esquema == QLatin1String("https") || esquema == QLatin1String("http"));
}

void AvisarFalha(QWidget* pai) {
    MostrarMensagem(pai, TEXTO_FALHA);
}

// O abridor do sistema roda sem que a janela espere por ele; o resultado chega pelo laço de
// eventos. Sem pai de propósito: o QProcess mata o filho ao ser destruído, e o xdg-open pode
// estar segurando o navegador que abriu; um abridor que ainda roda quando o programa termina
// fica rodando.
bool IniciarAbridorDoSistema(const QUrl& url, QWidget* pai) {
    const QString programa = QStandardPaths::findExecutable(ABRIDOR_SISTEMA);
    if (programa.isEmpty())
        return false;
    auto* processo = new QProcess;
    processo->setProgram(programa);
    processo->setArguments({url.toString(QUrl::FullyEncoded)});
    processo->setStandardInputFile(QProcess::nullDevice());
    processo->setStandardOutputFile(QProcess::nullDevice());
    processo->setProcessChannelMode(QProcess::ForwardedErrorChannel);
    QPointer<QWidget> dono(pai);
    auto terminar = [processo, dono](bool falhou) {
        --GEmAndamento;
        processo->deleteLater();
        if (falhou)
            AvisarFalha(dono);
    };
    QObject::connect(processo, &QProcess::errorOccurred, processo,
                     [terminar](QProcess::ProcessError erro) {
                         // Depois de iniciado, as falhas chegam pelo "finished".
                         if (erro == QProcess::FailedToStart)
                             terminar(true);
                     });
    QObject::connect(processo, &QProcess::finished, processo,
                     [terminar](int codigo, QProcess::ExitStatus status) {
                         terminar(status != QProcess::NormalExit || codigo != 0);
                     });
    ++GEmAndamento;
    processo->start();
    return true;
}

} // namespace

bool AbrirNavegador(const QString& url, QWidget* pai) {
    const QUrl endereco(url.trimmed(), QUrl::StrictMode);
    bool iniciado = false;
    if (EsquemaPermitido(endereco))
        iniciado = Abridor() ? Abridor()(endereco) : IniciarAbridorDoSistema(endereco, pai);
    if (!iniciado)
        AvisarFalha(pai);
    return iniciado;
}

int AbridoresEmAndamento() {
    return GEmAndamento;
}

void DefinirAbridorUrlParaTestes(AbridorUrl abridor) {
    Abridor() = std::move(abridor);
}

} // namespace velquin
