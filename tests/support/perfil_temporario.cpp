/*
 * Points the process environment at a temporary folder for the life of one object and puts the old
 * values back at the end. The environment belongs to the whole process, so two objects alive
 * together must be destroyed in reverse order of creation.
 */
#include "support/perfil_temporario.h"

#include "domain/configuracoes.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <cstdlib>
#include <sys/stat.h>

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
    // qgetenv gives an empty value for an unset variable too, so empty is restored as unset.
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

unsigned PerfilTemporario::Permissoes(const QString& caminho) {
    struct stat info {};
    if (::stat(QFile::encodeName(caminho).constData(), &info) != 0)
        return 0;
    // Drops the file type bits: a regular file with mode 0100600 gives 0600.
    return info.st_mode & 07777;
}

} // namespace velquin::teste
