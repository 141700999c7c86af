// Exportação do orçamento: a mesma planilha (exportacao_orcamento.h) gravada como XLSX, com
// números e fórmulas, ou como CSV nas convenções do programa, pelo caminho de toda exportação
// (exportacao_planilha.h). O nome sugerido e o título da planilha saem do arquivo do orçamento.

#include "orcamento/exportacao_orcamento.h"
#include "ui/comum/exportacao_planilha.h"
#include "ui/orcamento/janela_orcamento.h"

#include <QFileInfo>

namespace velquin {

void TfrmOrcamento::Exportar(EFormatoPlanilha formato) {
    const QString nome =
        FCaminho.isEmpty() ? QStringLiteral("orcamento") : QFileInfo(FCaminho).completeBaseName();
    ExportarTabela(
        this,
        {QStringLiteral("Exportar orçamento"),
         nome,
         {formato},
         FCaminho.isEmpty() ? QString() : QFileInfo(FCaminho).absolutePath()},
        TabelaOrcamento(FEdicao.Orcamento(), FEdicao.Totais(),
                        FCaminho.isEmpty() ? QStringLiteral("Orçamento sem título") : nome),
        QStringLiteral("Orçamento exportado para %1."));
}

void TfrmOrcamento::ExportarXlsx() {
    Exportar(EFormatoPlanilha::Xlsx);
}

void TfrmOrcamento::ExportarCsv() {
    Exportar(EFormatoPlanilha::Csv);
}

} // namespace velquin
