#include "domain/arquivo_ini.h"
#include "domain/configuracoes.h"
#include "domain/gravacao_atomica.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace velquin {

namespace {

// Um arquivo de configurações tem poucas linhas; algo muito maior não é um deles.
constexpr qint64 TAMANHO_MAXIMO = 4 * 1024 * 1024;

} // namespace

void FalharProximaGravacaoIniParaTestes(qint64 bytes) {
    FalharProximaGravacaoParaTestes(bytes);
}

TLeituraIni LerArquivoIni(const QString& caminho, TArquivoIni& arquivo, QString* erro) {
    arquivo = TArquivoIni();
    const QFileInfo info(caminho);
    if (!info.exists() && !info.isSymLink())
        return TLeituraIni::Lido;
    auto falhar = [&](const QString& motivo, TLeituraIni resultado = TLeituraIni::Ilegivel) {
        if (erro)
            *erro = motivo;
        return resultado;
    };
    if (info.isDir())
        return falhar(QStringLiteral("é uma pasta"));
    QFile arquivoDisco(caminho);
    if (!arquivoDisco.open(QIODevice::ReadOnly))
        return falhar(arquivoDisco.errorString());
    const QByteArray bytes = arquivoDisco.read(TAMANHO_MAXIMO + 1);
    if (bytes.size() > TAMANHO_MAXIMO)
        return falhar(QStringLiteral("arquivo grande demais"), TLeituraIni::NaoTexto);
    if (arquivoDisco.error() != QFileDevice::NoError)
        return falhar(arquivoDisco.errorString());
    if (!TArquivoIni::Interpretar(bytes, arquivo))
        return falhar(QStringLiteral("não é um texto UTF-8"), TLeituraIni::NaoTexto);
    return TLeituraIni::Lido;
}

void GravarArquivoIni(const QString& caminho, const TArquivoIni& arquivo) {
    const QString pasta = QFileInfo(caminho).absolutePath();
    if (!QDir().mkpath(pasta) || !QFileInfo(pasta).isDir()) {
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

    QString motivo;
    if (!GravarArquivoAtomico(caminho, arquivo.Bytes(), motivo))
        falhar(motivo);
}

} // namespace velquin
