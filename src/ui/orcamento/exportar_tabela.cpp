/*
 * Exports an already built table to a file the user picks: it proposes a folder and name, asks for
 * the path, writes through the XLSX or CSV writer and reports the result. The starting folder
 * comes from a settings key, which is updated before the write, so a failed export still leaves
 * the chosen folder remembered.
 */
#include "ui/orcamento/exportar_tabela.h"

#include "domain/configuracoes.h"
#include "exportacao/planilha_xlsx.h"
#include "ui/comum/caixa_mensagem.h"
#include "ui/orcamento/csv_tabela.h"
#include "ui/orcamento/escolha_arquivo.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace velquin {

namespace {

const QString SECAO_PROGRAMA = QStringLiteral("Programa");
const QString CHAVE_PASTA = QStringLiteral("PastaExportacao");

} // namespace

void ExportarTabela(QWidget* dono, const QString& nomeBase, const TTabelaExportacao& tabela,
                    EFormatoPlanilha formato, const QString& concluida) {
    const bool xlsx = formato == EFormatoPlanilha::Xlsx;
    const QString extensao = xlsx ? QStringLiteral("xlsx") : QStringLiteral("csv");
    QString pasta = LerChave(SECAO_PROGRAMA, CHAVE_PASTA);
    // The remembered folder may have been deleted or its drive removed since the last export, so
    // it counts only if it is still a directory.
    if (pasta.isEmpty() || !QFileInfo(pasta).isDir())
        pasta = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    QString caminho = EscolherArquivo(
        dono, {EDialogoArquivo::Salvar,
               xlsx ? QStringLiteral("Exportar para XLSX") : QStringLiteral("Exportar para CSV"),
               QDir(pasta).filePath(nomeBase + QLatin1Char('.') + extensao),
               xlsx ? QStringLiteral("Planilha do Excel (*.xlsx)")
                    : QStringLiteral("Planilha CSV (*.csv)")});
    if (caminho.isEmpty())
        return;
    // A name typed without a suffix gets the one of the format: "curva" becomes "curva.csv", while
    // "curva.v2" already has a suffix and stays as typed.
    if (QFileInfo(caminho).suffix().isEmpty())
        caminho += QLatin1Char('.') + extensao;
    try {
        GravarChave(SECAO_PROGRAMA, CHAVE_PASTA, QFileInfo(caminho).absolutePath());
    } catch (const ErroConfiguracoes&) {
        // Lembrar a pasta é conveniência: a exportação segue mesmo sem gravar a chave.
    }
    QString mensagem;
    const bool gravou = xlsx ? GravarPlanilhaXlsx(tabela, caminho, mensagem)
                             : GravarCsvTabela(tabela, caminho, mensagem);
    if (!gravou) {
        MostrarAviso(dono, mensagem, QMessageBox::Warning);
        return;
    }
    MostrarMensagem(dono, concluida.arg(QDir::toNativeSeparators(caminho)));
}

} // namespace velquin
