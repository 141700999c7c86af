#include "ui/comum/logo.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QImage>
#include <QImageReader>

// Os recursos moram numa biblioteca estática: precisam ser registrados antes do primeiro uso.
static void RegistrarRecursos() {
    static const bool registrados = [] {
        Q_INIT_RESOURCE(recursos);
        return true;
    }();
    (void)registrados;
}

namespace velquin {

namespace {

QString GCaminhoLogoTeste;

// A partir desta razão entre a proporção da figura e a do lugar, a figura não se lê.
constexpr double RAZAO_MAXIMA = 2.0;

} // namespace

QString CaminhoLogo() {
    if (!GCaminhoLogoTeste.isEmpty())
        return GCaminhoLogoTeste;
    return QCoreApplication::applicationDirPath() + QStringLiteral("/logo-velquin.png");
}

void DefinirCaminhoLogoParaTestes(const QString& caminho) {
    GCaminhoLogoTeste = caminho;
}

QPixmap LogoNoLugar(const QString& arquivo, const QSize& lugar) {
    if (!QFileInfo::exists(arquivo) || lugar.isEmpty())
        return {};
    QImageReader leitor(arquivo);
    QImage figura = leitor.read();
    if (figura.isNull())
        return {};
    const double razao =
        (double(figura.width()) / figura.height()) / (double(lugar.width()) / lugar.height());
    if (razao > RAZAO_MAXIMA || razao < 1 / RAZAO_MAXIMA) {
        RegistrarRecursos();
        const QImage marca(QStringLiteral(":/velquin/marca-velquin.png"));
        if (!marca.isNull())
            figura = marca;
    }
    return QPixmap::fromImage(figura.scaled(lugar, Qt::KeepAspectRatio, Qt::SmoothTransformation));
}

} // namespace velquin
