/*
 * Takes a finished table to a file on disk: choose the destination, write the sheet, then report
 * the result. EscolherDestinoExportacao settles path and format together, so that the extension
 * and the content agree, and ExportarTabela stops silently if no destination comes back.
 */
#include "ui/comum/exportacao_planilha.h"

#include "exportacao/preferencias_exportacao.h"
#include "ui/comum/caixa_mensagem.h"
#include "ui/comum/escolha_arquivo.h"

#include <QDir>
#include <QFileInfo>
#include <QStringList>
#include <algorithm>

namespace velquin {

namespace {

// The same text serves as list entry and as initial choice, so the two match exactly; the dialog
// also reads the extension out of it.
QString FiltroDoFormato(EFormatoPlanilha formato) {
    return formato == EFormatoPlanilha::Csv ? QStringLiteral("CSV (*.csv)")
                                            : QStringLiteral("Planilha do Excel (*.xlsx)");
}

bool Oferecido(const TPedidoExportacao& pedido, EFormatoPlanilha formato) {
    return std::find(pedido.Formatos.begin(), pedido.Formatos.end(), formato) !=
           pedido.Formatos.end();
}

} // namespace

std::optional<TDestinoExportacao> EscolherDestinoExportacao(QWidget* dono,
                                                            const TPedidoExportacao& pedido) {
    // With no format offered there is no front() to fall back on, so no dialog opens.
    if (pedido.Formatos.empty())
        return std::nullopt;
    const std::optional<EFormatoPlanilha> ultimo = UltimoFormatoExportacao();
    // If CSV was used last but only XLSX is offered, the default is XLSX.
    const EFormatoPlanilha padrao =
        ultimo && Oferecido(pedido, *ultimo) ? *ultimo : pedido.Formatos.front();
    QStringList filtros;
    for (const EFormatoPlanilha formato : pedido.Formatos)
        filtros << FiltroDoFormato(formato);
    QString caminho = EscolherArquivo(
        dono, {EDialogoArquivo::Salvar, pedido.Titulo,
               QDir(PastaInicialDialogo(pedido.PastaDocumento))
                   .filePath(pedido.NomeBase + QLatin1Char('.') + ExtensaoPlanilha(padrao)),
               filtros.join(QStringLiteral(";;")), FiltroDoFormato(padrao)});
    if (caminho.isEmpty())
        return std::nullopt;
    TDestinoExportacao destino{caminho, padrao};
    const std::optional<EFormatoPlanilha> daExtensao =
        FormatoDaExtensao(QFileInfo(caminho).suffix());
    // With both formats offered and XLSX as default, "obra.csv" is written as CSV under the name
    // typed.
    if (daExtensao && Oferecido(pedido, *daExtensao))
        destino.Formato = *daExtensao;
    else
        // "obra" vira "obra.xlsx"; "obra.csv" num diálogo só de XLSX vira "obra.csv.xlsx", em
        // vez de um XLSX com nome de CSV.
        destino.Caminho += QLatin1Char('.') + ExtensaoPlanilha(padrao);
    // This runs before the file is written, so the choice is remembered even when writing fails.
    LembrarExportacao(destino.Caminho, destino.Formato);
    return destino;
}

void ExportarTabela(QWidget* dono, const TPedidoExportacao& pedido, const TTabelaExportacao& tabela,
                    const QString& concluida) {
    const std::optional<TDestinoExportacao> destino = EscolherDestinoExportacao(dono, pedido);
    if (!destino)
        return;
    QString mensagem;
    if (!GravarPlanilha(tabela, destino->Caminho, destino->Formato, mensagem)) {
        MostrarAviso(dono, mensagem, QMessageBox::Warning);
        return;
    }
    MostrarMensagem(dono, concluida.arg(QDir::toNativeSeparators(destino->Caminho)));
}

} // namespace velquin
