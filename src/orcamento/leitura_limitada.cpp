#include "orcamento/leitura_limitada.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace velquin {

bool LerArquivoLimitado(const QString& caminho, qint64 limite, const QString& grandeDemais,
                        QByteArray& bytes, QString& mensagem) {
    const QString nome = QFileInfo(caminho).fileName();
    const QFileInfo info(caminho);
    if (!info.exists()) {
        mensagem =
            QStringLiteral("O arquivo %1 não existe mais.").arg(QDir::toNativeSeparators(caminho));
        return false;
    }
    QFile arquivo(caminho);
    if (info.isDir() || !arquivo.open(QIODevice::ReadOnly)) {
        mensagem = QStringLiteral("Não foi possível abrir o arquivo %1.").arg(nome);
        return false;
    }
    // Lê no máximo o limite mais um byte: um arquivo que cresce durante a leitura não passa.
    bytes = arquivo.size() > limite ? QByteArray() : arquivo.read(limite + 1);
    if (arquivo.size() > limite || bytes.size() > limite) {
        bytes.clear();
        mensagem = grandeDemais;
        return false;
    }
    return true;
}

} // namespace velquin
