#include "domain/gravacao_atomica.h"

#include <QDir>
#include <QSaveFile>
#include <atomic>

namespace velquin {

namespace {

// Gancho dos testes de falha no meio da gravação; -1 quando desligado.
std::atomic<qint64> FalhaGravacaoTeste{-1};

// Escreve um pedaço. Com o gancho dos testes ligado ("falha" ≥ 0), só os primeiros "falha" bytes
// da gravação inteira chegam ao arquivo, e ela falha como um disco cheio.
bool Escrever(QSaveFile& destino, const QByteArray& bytes, qint64& escritos, qint64 falha) {
    if (falha >= 0 && escritos + bytes.size() > falha) {
        destino.write(bytes.left(falha - escritos));
        escritos = falha;
        return false;
    }
    escritos += bytes.size();
    return destino.write(bytes) == bytes.size();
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

bool GravarArquivoAtomico(const QString& caminho, const QByteArray& bytes, QString& motivo,
                          QFileDevice::Permissions permissoes) {
    return GravarArquivoAtomico(
        caminho, [&](const TGravarPedaco& gravar) { return gravar(bytes); }, motivo, permissoes);
}

bool GravarArquivoAtomico(const QString& caminho,
                          const std::function<bool(const TGravarPedaco&)>& escrever,
                          QString& motivo, QFileDevice::Permissions permissoes) {
    motivo.clear();
    QSaveFile destino(caminho);
    if (!destino.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) {
        motivo = destino.errorString();
        return false;
    }
    if (permissoes && !destino.setPermissions(permissoes)) {
        motivo = destino.errorString();
        destino.cancelWriting();
        return false;
    }
    // O gancho vale para uma gravação; uma que caberia inteira nele também falha.
    const qint64 falha = FalhaGravacaoTeste.exchange(-1);
    qint64 escritos = 0;
    const bool escreveu = escrever(
        [&](const QByteArray& pedaco) { return Escrever(destino, pedaco, escritos, falha); });
    if (!escreveu || falha >= 0) {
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
