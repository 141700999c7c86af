/*
 * Remembers the last export in two settings keys: LembrarExportacao writes folder and format
 * together, and the two readers fall back when a value can't be used.
 */
#include "exportacao/preferencias_exportacao.h"

#include "domain/configuracoes.h"

#include <QFileInfo>
#include <QStandardPaths>

namespace velquin {

namespace {

const QString SECAO_PROGRAMA = QStringLiteral("Programa");
const QString CHAVE_PASTA = QStringLiteral("PastaExportacao");
const QString CHAVE_FORMATO = QStringLiteral("FormatoExportacao");

} // namespace

QString PastaExportacao() {
    QString pasta = LerChave(SECAO_PROGRAMA, CHAVE_PASTA);
    // A remembered folder that has since been deleted or unplugged is ignored in favour of
    // Documents.
    if (!pasta.isEmpty() && QFileInfo(pasta).isDir())
        return pasta;
    return QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
}

std::optional<EFormatoPlanilha> UltimoFormatoExportacao() {
    // The key holds the extension written by ExtensaoPlanilha, so both conversions must agree.
    return FormatoDaExtensao(LerChave(SECAO_PROGRAMA, CHAVE_FORMATO));
}

void LembrarExportacao(const QString& arquivo, EFormatoPlanilha formato) {
    try {
        GravarChaves(
            {TMudancaChave::Texto(SECAO_PROGRAMA, CHAVE_PASTA, QFileInfo(arquivo).absolutePath()),
             TMudancaChave::Texto(SECAO_PROGRAMA, CHAVE_FORMATO, ExtensaoPlanilha(formato))});
    } catch (const ErroConfiguracoes&) {
        // Conveniência: a exportação segue mesmo sem gravar as chaves.
    }
}

} // namespace velquin
