#include "domain/gravacao_atomica.h"

#include <QDir>
#include <QSaveFile>
#include <algorithm>
#include <atomic>

namespace velquin {

namespace {

// Gancho dos testes de falha no meio da gravação; -1 quando desligado.
std::atomic<qint64> FalhaGravacaoTeste{-1};

qint64 Escrever(QSaveFile& destino, const QByteArray& bytes) {
    const qint64 falha = FalhaGravacaoTeste.exchange(-1);
    if (falha < 0)
        return destino.write(bytes);
    destino.write(bytes.left(falha));
    return std::min<qint64>(falha, bytes.size() - 1);
}

} // namespace

void FalharProximaGravacaoParaTestes(qint64 bytes) {
    FalhaGravacaoTeste = bytes;
}

QString MensagemFalhaGravacao(const QString& caminho) {
    return QStringLiteral("Não foi possível gravar o arquivo %1. Verifique se a pasta existe, se "
                          "há permissão de escrita e espaço em disco; o arquivo anterior continua "
                          "como estava.")
        .arg(QDir::toNativeSeparators(caminho));
}

bool GravarArquivoAtomico(const QString& caminho, const QByteArray& bytes, QString& motivo) {
    motivo.clear();
    QSaveFile destino(caminho);
    if (!destino.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) {
        motivo = destino.errorString();
        return false;
    }
    if (Escrever(destino, bytes) != bytes.size()) {
        motivo = destino.error() != QFileDevice::NoError
                     ? destino.errorString()
                     : QStringLiteral("gravação incompleta; o disco pode estar cheio");
        destino.cancelWriting();
        return false;
    }
    if (!destino.commit()) {
        motivo = destino.errorString();
        return false;
    }
    return true;
}

} // namespace velquin
