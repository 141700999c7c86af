// Exportação do orçamento: a planilha de trabalho (exportacao_orcamento.h) gravada como XLSX,
// com números e fórmulas, ou como CSV nas convenções do programa, e a planilha da obra para o
// cliente (exportacao_obra.h), só em XLSX, pelo caminho de toda exportação
// (exportacao_planilha.h). O nome sugerido e o título da planilha saem do arquivo do orçamento.

#include "orcamento/exportacao_obra.h"
#include "orcamento/exportacao_orcamento.h"
#include "ui/comum/exportacao_planilha.h"
#include "ui/orcamento/janela_orcamento.h"

#include <QFileInfo>

namespace velquin {

namespace {

QString NomeBase(const QString& caminho) {
    return caminho.isEmpty() ? QStringLiteral("orcamento") : QFileInfo(caminho).completeBaseName();
}

QString Titulo(const QString& caminho) {
    return caminho.isEmpty() ? QStringLiteral("Orçamento sem título")
                             : QFileInfo(caminho).completeBaseName();
}

// O diálogo abre na pasta do orçamento salvo; sem arquivo, na última usada.
QString PastaDocumento(const QString& caminho) {
    return caminho.isEmpty() ? QString() : QFileInfo(caminho).absolutePath();
}

} // namespace

void TfrmOrcamento::Exportar(EFormatoPlanilha formato) {
    ExportarTabela(this,
                   {QStringLiteral("Exportar orçamento"),
                    NomeBase(FCiclo.Caminho()),
                    {formato},
                    PastaDocumento(FCiclo.Caminho())},
                   TabelaOrcamento(FEdicao.Orcamento(), FEdicao.Totais(), Titulo(FCiclo.Caminho())),
                   QStringLiteral("Orçamento exportado para %1."));
}

void TfrmOrcamento::ExportarObra() {
    ExportarTabela(this,
                   {QStringLiteral("Exportar planilha da obra"),
                    NomeBase(FCiclo.Caminho()) + QStringLiteral("-planilha-da-obra"),
                    {EFormatoPlanilha::Xlsx},
                    PastaDocumento(FCiclo.Caminho())},
                   TabelaObra(FEdicao.Orcamento(), FEdicao.Totais(), Titulo(FCiclo.Caminho())),
                   QStringLiteral("Planilha da obra exportada para %1."));
}

void TfrmOrcamento::ExportarXlsx() {
    Exportar(EFormatoPlanilha::Xlsx);
}

void TfrmOrcamento::ExportarCsv() {
    Exportar(EFormatoPlanilha::Csv);
}

} // namespace velquin
