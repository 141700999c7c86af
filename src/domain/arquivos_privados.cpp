#include "domain/arquivos_privados.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace velquin {

namespace {

constexpr QFileDevice::Permissions PERMISSOES_PASTA_PRIVADA =
    QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner;

} // namespace

bool CriarPastaPrivada(const QString& caminho) {
    const QFileInfo info(caminho);
    if (info.isDir())
        return true;
    // Um arquivo (ou um link quebrado) no lugar da pasta não é substituído.
    if (info.exists() || info.isSymLink())
        return false;
    const QString mae = info.absolutePath();
    if (mae != info.absoluteFilePath() && !CriarPastaPrivada(mae))
        return false;
    if (!QDir().mkdir(caminho, PERMISSOES_PASTA_PRIVADA))
        return QFileInfo(caminho).isDir();
    // O mkdir já passa pela umask; uma umask que tire os bits do dono também não vale aqui.
    QFile::setPermissions(caminho, PERMISSOES_PASTA_PRIVADA);
    return true;
}

bool PrepararPastaPrivada(const QString& caminho) {
    if (!CriarPastaPrivada(caminho))
        return false;
    if (!QFileInfo(caminho).isSymLink())
        QFile::setPermissions(caminho, PERMISSOES_PASTA_PRIVADA);
    return true;
}

void CriarArquivoPrivadoSeFaltar(const QString& caminho) {
    QFile arquivo(caminho);
    if (arquivo.exists())
        return;
    // NewOnly: um link ou arquivo que apareça no caminho não é aberto nem truncado.
    if (arquivo.open(QIODevice::WriteOnly | QIODevice::NewOnly, PERMISSOES_ARQUIVO_PRIVADO))
        arquivo.setPermissions(PERMISSOES_ARQUIVO_PRIVADO);
}

} // namespace velquin
