/*
 * Moves INI text between disk and memory. Reading reports trouble through its return value and
 * leaves the result empty, while writing throws ErroConfiguracoes. A write prepares the private
 * folder, rejects a folder sitting at the target path, then hands the complete bytes to the atomic
 * writer. A process-wide counter records the writes that succeeded.
 */
#include "domain/arquivo_ini.h"
#include "domain/arquivos_privados.h"
#include "domain/configuracoes.h"
#include "domain/gravacao_atomica.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <atomic>

namespace velquin {

namespace {

// Um arquivo de configurações tem poucas linhas; algo muito maior não é um deles.
constexpr qint64 TAMANHO_MAXIMO = 4 * 1024 * 1024;

std::atomic<int> GravacoesFeitas{0};

} // namespace

void FalharProximaGravacaoIniParaTestes(qint64 bytes) {
    FalharProximaGravacaoParaTestes(bytes);
}

int GravacoesIniParaTestes() {
    return GravacoesFeitas;
}

ELeituraIni LerArquivoIni(const QString& caminho, TArquivoIni& arquivo, QString* erro) {
    arquivo = TArquivoIni();
    const QFileInfo info(caminho);
    // exists() follows links, so a broken link looks absent; the second test sends it on to
    // open(), whose failure makes it unreadable rather than an empty configuration.
    if (!info.exists() && !info.isSymLink())
        return ELeituraIni::Lido;
    auto falhar = [&](const QString& motivo) {
        if (erro)
            *erro = motivo;
        return ELeituraIni::Ilegivel;
    };
    if (info.isDir())
        return falhar(QStringLiteral("é uma pasta"));
    QFile arquivoDisco(caminho);
    if (!arquivoDisco.open(QIODevice::ReadOnly))
        return falhar(arquivoDisco.errorString());
    // One byte beyond the limit is enough to detect excess without loading a huge file: 4194304
    // bytes pass, 4194305 are refused.
    const QByteArray bytes = arquivoDisco.read(TAMANHO_MAXIMO + 1);
    if (bytes.size() > TAMANHO_MAXIMO)
        return falhar(QStringLiteral("arquivo grande demais para ser de configurações"));
    // A read can fail midway and still return some bytes; without this check a truncated text
    // would be accepted as the whole file.
    if (arquivoDisco.error() != QFileDevice::NoError)
        return falhar(arquivoDisco.errorString());
    if (!TArquivoIni::Interpretar(bytes, arquivo))
        return falhar(QStringLiteral("contém bytes nulos; não é um arquivo de texto"));
    return ELeituraIni::Lido;
}

void RemoverTemporariosIni(const QString& caminho) {
    // The name is escaped so its dots match literally. For "a.ini", "a.ini.Xy12Zw" matches, but
    // "a.ini.bak" does not, having three characters after the last dot instead of six.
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
    // Always throws, so nothing after a call to it runs and the callers need no return.
    auto falhar = [&](const QString& motivo) {
        throw ErroConfiguracoes(
            QStringLiteral("Não foi possível gravar o arquivo de configurações: %1 (%2)")
                .arg(QDir::toNativeSeparators(caminho), motivo));
    };
    if (QFileInfo(caminho).isDir())
        falhar(QStringLiteral("existe uma pasta com esse nome"));

    // Cada gravação cria o arquivo de novo; ele guarda o e-mail do usuário.
    QString motivo;
    if (!GravarArquivoAtomico(caminho, arquivo.Bytes(), motivo, PERMISSOES_ARQUIVO_PRIVADO))
        falhar(motivo);
    // Reached only when the write succeeded, so failed attempts are not counted.
    ++GravacoesFeitas;
}

} // namespace velquin
