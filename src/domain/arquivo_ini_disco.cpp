#include "domain/arquivo_ini.h"
#include "domain/arquivos_privados.h"
#include "domain/configuracoes.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSaveFile>
#include <algorithm>
#include <atomic>

namespace velquin {

namespace {

// Um arquivo de configurações tem poucas linhas; algo muito maior não é um deles.
constexpr qint64 TAMANHO_MAXIMO = 4 * 1024 * 1024;

// Gancho dos testes de falha no meio da gravação; -1 quando desligado.
std::atomic<qint64> FalhaGravacaoTeste{-1};
std::atomic<int> GravacoesFeitas{0};

qint64 Escrever(QSaveFile& destino, const QByteArray& bytes) {
    const qint64 falha = FalhaGravacaoTeste.exchange(-1);
    if (falha < 0)
        return destino.write(bytes);
    destino.write(bytes.left(falha));
    return std::min<qint64>(falha, bytes.size() - 1);
}

} // namespace

void FalharProximaGravacaoIniParaTestes(qint64 bytes) {
    FalhaGravacaoTeste = bytes;
}

int GravacoesIniParaTestes() {
    return GravacoesFeitas;
}

TLeituraIni LerArquivoIni(const QString& caminho, TArquivoIni& arquivo, QString* erro) {
    arquivo = TArquivoIni();
    const QFileInfo info(caminho);
    if (!info.exists() && !info.isSymLink())
        return TLeituraIni::Lido;
    auto falhar = [&](const QString& motivo) {
        if (erro)
            *erro = motivo;
        return TLeituraIni::Ilegivel;
    };
    if (info.isDir())
        return falhar(QStringLiteral("é uma pasta"));
    QFile arquivoDisco(caminho);
    if (!arquivoDisco.open(QIODevice::ReadOnly))
        return falhar(arquivoDisco.errorString());
    const QByteArray bytes = arquivoDisco.read(TAMANHO_MAXIMO + 1);
    if (bytes.size() > TAMANHO_MAXIMO)
        return falhar(QStringLiteral("arquivo grande demais para ser de configurações"));
    if (arquivoDisco.error() != QFileDevice::NoError)
        return falhar(arquivoDisco.errorString());
    if (!TArquivoIni::Interpretar(bytes, arquivo))
        return falhar(QStringLiteral("contém bytes nulos; não é um arquivo de texto"));
    return TLeituraIni::Lido;
}

void RemoverTemporariosIni(const QString& caminho) {
    const QFileInfo info(caminho);
    // O nome que o QSaveFile dá ao temporário quando o sistema de arquivos não tem O_TMPFILE.
    const QRegularExpression temporario(QStringLiteral("^") +
                                        QRegularExpression::escape(info.fileName()) +
                                        QStringLiteral("\\.[A-Za-z0-9]{6}$"));
    QDir pasta = info.absoluteDir();
    for (const QFileInfo& achado : pasta.entryInfoList(QDir::Files | QDir::Hidden | QDir::System)) {
        if (temporario.match(achado.fileName()).hasMatch())
            QFile::remove(achado.absoluteFilePath());
    }
}

void GravarArquivoIni(const QString& caminho, const TArquivoIni& arquivo) {
    const QString pasta = QFileInfo(caminho).absolutePath();
    if (!CriarPastaPrivada(pasta)) {
        throw ErroConfiguracoes(
            QStringLiteral("Não foi possível criar a pasta de configurações: %1")
                .arg(QDir::toNativeSeparators(pasta)));
    }
    auto falhar = [&](const QString& motivo) {
        throw ErroConfiguracoes(
            QStringLiteral("Não foi possível gravar o arquivo de configurações: %1 (%2)")
                .arg(QDir::toNativeSeparators(caminho), motivo));
    };
    if (QFileInfo(caminho).isDir())
        falhar(QStringLiteral("existe uma pasta com esse nome"));

    // Temporário na mesma pasta, gravado em disco e só então posto no lugar do antigo.
    // Sem buffer: uma gravação parcial (disco cheio, limite de tamanho) aparece no write(); com
    // buffer o Qt a engole e o commit() poria no lugar um arquivo truncado.
    QSaveFile destino(caminho);
    if (!destino.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        falhar(destino.errorString());
    // Cada gravação cria o arquivo de novo; ele guarda o e-mail do usuário.
    if (!destino.setPermissions(PERMISSOES_ARQUIVO_PRIVADO)) {
        destino.cancelWriting();
        falhar(destino.errorString());
    }
    const QByteArray bytes = arquivo.Bytes();
    if (Escrever(destino, bytes) != bytes.size()) {
        const QString motivo =
            destino.error() != QFileDevice::NoError
                ? destino.errorString()
                : QStringLiteral("gravação incompleta; o disco pode estar cheio");
        destino.cancelWriting();
        falhar(motivo);
    }
    if (!destino.commit())
        falhar(destino.errorString());
    ++GravacoesFeitas;
}

} // namespace velquin
