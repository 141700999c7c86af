#include "support/perfil_temporario.h"

#include "domain/configuracoes.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <cstdlib>

namespace velquin::teste {

PerfilTemporario::PerfilTemporario() {
    FHomeAntigo = qgetenv("HOME");
    FXdgAntigo = qgetenv("XDG_DATA_HOME");
    qputenv("HOME", FPasta.path().toUtf8());
    qputenv("XDG_DATA_HOME", (FPasta.path() + QStringLiteral("/share")).toUtf8());
    QStandardPaths::setTestModeEnabled(true);
}

PerfilTemporario::~PerfilTemporario() {
    qputenv("HOME", FHomeAntigo);
    if (FXdgAntigo.isEmpty())
        qunsetenv("XDG_DATA_HOME");
    else
        qputenv("XDG_DATA_HOME", FXdgAntigo);
}

QString PerfilTemporario::PastaPrograma() const {
    return PastaAplicacao();
}

QString PerfilTemporario::ArquivoConfiguracoes() const {
    return CaminhoConfiguracoes();
}

QByteArray PerfilTemporario::LerArquivo(const QString& caminho) {
    QFile f(caminho);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return f.readAll();
}

void PerfilTemporario::EscreverArquivo(const QString& caminho, const QByteArray& conteudo) {
    QDir().mkpath(QFileInfo(caminho).absolutePath());
    QFile f(caminho);
    if (f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        f.write(conteudo);
}

} // namespace velquin::teste
