/*
 * Turns the open budget into a spreadsheet, or into a document that is previewed, printed or saved
 * as PDF. Spreadsheets are built as tables and handed to the common export routine. The document
 * routes first ask for options, then gather the chart and the analytic compositions those options
 * call for, and open the printer or file dialog only once the document is ready. An empty optional
 * along the way ends the action. The chosen options stay in the object, so the page layout, the
 * PDF and the next options dialog all start from them.
 */
#include "ui/orcamento/saidas_orcamento.h"

#include "cache/composicoes_com_cache.h"
#include "documento/pintura_documento.h"
#include "orcamento/curva_servicos.h"
#include "orcamento/exportacao_obra.h"
#include "orcamento/exportacao_orcamento.h"
#include "orcamento/limites_curva_abc.h"
#include "ui/comum/caixa_mensagem.h"
#include "ui/comum/escolha_arquivo.h"
#include "ui/comum/exportacao_planilha.h"
#include "ui/comum/progresso.h"
#include "ui/orcamento/grafico_pareto.h"
#include "ui/orcamento/opcoes_documento_dialogo.h"

#include <QDir>
#include <QFileInfo>
#include <QPainter>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QProgressDialog>
#include <memory>

namespace velquin {

// The cycle is held by reference and the owner by plain pointer, so both must outlive this object.
// FStatus is called without checking, so it must hold a function.
TSaidasOrcamento::TSaidasOrcamento(QWidget* dono, const TCicloOrcamento& ciclo,
                                   std::function<void(const QString&)> status)
    : FDono(dono), FCiclo(ciclo), FStatus(std::move(status)) {}

namespace {

// Only the last extension is dropped: a file called "obra.v2.x" gives "obra.v2".
QString NomeBase(const QString& caminho) {
    return caminho.isEmpty() ? QStringLiteral("orcamento") : QFileInfo(caminho).completeBaseName();
}

// Differs from NomeBase only for an unsaved budget, where a readable heading is wanted instead of
// a file name.
QString Titulo(const QString& caminho) {
    return caminho.isEmpty() ? QStringLiteral("Orçamento sem título")
                             : QFileInfo(caminho).completeBaseName();
}

// O diálogo abre na pasta do orçamento salvo; sem arquivo, na última usada.
QString PastaDocumento(const QString& caminho) {
    return caminho.isEmpty() ? QString() : QFileInfo(caminho).absolutePath();
}

} // namespace

namespace {

// O gráfico de Pareto da curva dos serviços como figura do anexo: no tamanho em que as letras
// do gráfico, esticado na largura da folha, ficam do corpo do texto.
QImage GraficoParetoServicos(const TOrcamento& orcamento, const TLimitesAbc& limites) {
    const QSize tamanho(1200, 480);
    QImage imagem(tamanho, QImage::Format_RGB32);
    // A new QImage has undefined pixels, so the background must be filled before painting.
    imagem.fill(Qt::white);
    QPainter pintor(&imagem);
    // The curve and the painting receive the same limits, so the classes and the chart agree.
    PintarPareto(pintor, tamanho, CurvaServicos(orcamento, limites).Linhas, limites);
    return imagem;
}

// A pintura numa impressora; a falha é dita ao usuário.
void Pintar(QWidget* dono, QPrinter& impressora, const TDocumentoOrcamento& documento) {
    QString mensagem;
    if (!PintarDocumento(impressora, documento, mensagem))
        MostrarAviso(dono, mensagem, QMessageBox::Warning);
}

} // namespace

std::optional<TDocumentoOrcamento> TSaidasOrcamento::DocumentoAtual() {
    // Reloaded for every document, so limits saved since the last one take effect; it has to come
    // before the chart, which already uses them.
    FOpcoesDocumento.LimitesAbc = CarregarLimitesAbc();
    const TOrcamento& orcamento = FCiclo.Orcamento();
    TExtrasDocumento extras;
    if (FOpcoesDocumento.CurvaAbc)
        extras.GraficoAbc = GraficoParetoServicos(orcamento, FOpcoesDocumento.LimitesAbc);
    if (FOpcoesDocumento.ComposicoesAnaliticas) {
        // With minimum and maximum both zero the bar shows plain activity, until the search
        // reports a total.
        QProgressDialog progresso(QStringLiteral("Consultando as composições analíticas..."),
                                  QStringLiteral("Cancelar"), 0, 0, FDono);
        PrepararProgresso(progresso, QStringLiteral("Documento do orçamento"));
        TResultadoAnaliticas r =
            BuscarAnaliticas(orcamento, ObterAnalitica, [&progresso](int feitas, int total) {
                // The value returned here is how "Cancelar" reaches the search loop.
                return AvancarProgresso(
                    progresso,
                    QStringLiteral("Composição analítica %1 de %2...").arg(feitas).arg(total),
                    feitas, total);
            });
        progresso.close();
        // Cancelling discards even the compositions already obtained, so no document comes out
        // with part of them.
        if (r.Cancelada) {
            FStatus(QStringLiteral("Consulta das composições analíticas cancelada; o "
                                   "documento não foi montado."));
            return std::nullopt;
        }
        QString texto = QStringLiteral("Composições analíticas: %1 do cache, %2 do serviço")
                            .arg(r.DoCache)
                            .arg(r.DoServico);
        // Failures do not stop the document, they are just counted. With 10 from the cache, 2 from
        // the service and 1 failure the status reads "Composições analíticas: 10 do cache, 2 do
        // serviço, 1 com falha."
        if (r.Falhas > 0)
            texto += QStringLiteral(", %1 com falha").arg(r.Falhas);
        FStatus(texto + QLatin1Char('.'));
        extras.Analiticas = std::move(r.Composicoes);
    }
    // Extras the options did not ask for arrive here empty.
    return MontarDocumentoOrcamento(orcamento, FCiclo.Edicao().Totais(), FOpcoesDocumento, extras);
}

// The dialog edits FOpcoesDocumento in place, so it must run before DocumentoAtual, which reads
// the choices from there.
std::optional<TDocumentoOrcamento> TSaidasOrcamento::PedirDocumento(const QString& acao) {
    if (!EscolherOpcoesDocumento(FDono, acao, FOpcoesDocumento))
        return std::nullopt;
    return DocumentoAtual();
}

namespace {

// QPrinter cannot be copied, hence the pointer. The layout is set before any dialog opens, so the
// dialog starts in the chosen orientation.
std::unique_ptr<QPrinter> NovaImpressora(const TOpcoesDocumento& opcoes, const QString& titulo) {
    auto impressora = std::make_unique<QPrinter>(QPrinter::HighResolution);
    impressora->setPageLayout(LayoutPaginaDocumento(opcoes.Retrato));
    impressora->setDocName(titulo);
    return impressora;
}

} // namespace

void TSaidasOrcamento::VisualizarImpressao() {
    const std::optional<TDocumentoOrcamento> documento =
        PedirDocumento(QStringLiteral("Visualizar impressão"));
    if (!documento)
        return;
    // Declared before the dialog, which uses it by pointer, so that it is destroyed after it.
    const auto impressora = NovaImpressora(FOpcoesDocumento, documento->Titulo);
    QPrintPreviewDialog dialogo(impressora.get(), FDono);
    dialogo.setObjectName(QStringLiteral("dlgVisualizarImpressao"));
    dialogo.setWindowTitle(QStringLiteral("Visualizar impressão"));
    // The preview emits this again whenever it needs the pages, for instance after an orientation
    // change. The document is built once and captured by reference, which holds because the modal
    // call does not return before the dialog closes; repainting therefore triggers no new query.
    QObject::connect(&dialogo, &QPrintPreviewDialog::paintRequested, FDono,
                     [this, &documento](QPrinter* p) { Pintar(FDono, *p, *documento); });
    ExecutarModal(&dialogo);
}

void TSaidasOrcamento::Imprimir() {
    const std::optional<TDocumentoOrcamento> documento = PedirDocumento(QStringLiteral("Imprimir"));
    if (!documento)
        return;
    const auto impressora = NovaImpressora(FOpcoesDocumento, documento->Titulo);
    // The dialog writes the user's choices into this same printer, which is then the one painted
    // on.
    QPrintDialog dialogo(impressora.get(), FDono);
    dialogo.setObjectName(QStringLiteral("dlgImprimir"));
    dialogo.setWindowTitle(QStringLiteral("Imprimir orçamento"));
    if (ExecutarModal(&dialogo) != QDialog::Accepted)
        return;
    Pintar(FDono, *impressora, *documento);
    FStatus(QStringLiteral("Orçamento enviado para a impressora."));
}

void TSaidasOrcamento::SalvarPdf() {
    const std::optional<TDocumentoOrcamento> documento =
        PedirDocumento(QStringLiteral("Salvar PDF"));
    if (!documento)
        return;
    const QString base = FCiclo.Caminho().isEmpty()
                             ? QStringLiteral("orcamento")
                             : QFileInfo(FCiclo.Caminho()).completeBaseName();
    TPedidoArquivo pedido;
    pedido.Titulo = QStringLiteral("Salvar orçamento em PDF");
    // A budget named "casa" is suggested as "casa.pdf" in the cycle's folder.
    pedido.Sugestao = QDir(FCiclo.PastaSugerida()).filePath(base + QStringLiteral(".pdf"));
    pedido.Filtro = QStringLiteral("Documento PDF (*.pdf)");
    const QString caminho = EscolherArquivo(FDono, pedido);
    // Giving up at this point only drops the document in memory.
    if (caminho.isEmpty())
        return;
    QString mensagem;
    // The success sentence below depends on this write, so a failed one shows its message and
    // leaves the status alone.
    if (!GravarPdfDocumento(caminho, *documento, FOpcoesDocumento, mensagem)) {
        MostrarAviso(FDono, mensagem, QMessageBox::Warning);
        return;
    }
    FStatus(QStringLiteral("Orçamento salvo em PDF em %1.").arg(QDir::toNativeSeparators(caminho)));
}

// The format goes both to the file choice and to the table, because the table's contents differ
// between XLSX and CSV. The %1 is left for the export routine to fill.
void TSaidasOrcamento::Exportar(EFormatoPlanilha formato) {
    ExportarTabela(FDono,
                   {QStringLiteral("Exportar orçamento"),
                    NomeBase(FCiclo.Caminho()),
                    {formato},
                    PastaDocumento(FCiclo.Caminho())},
                   TabelaOrcamento(FCiclo.Orcamento(), FCiclo.Edicao().Totais(),
                                   Titulo(FCiclo.Caminho()), formato),
                   QStringLiteral("Orçamento exportado para %1."));
}

// The suffix keeps the client's file apart from the working spreadsheet, which is suggested in the
// same folder: "casa-planilha-da-obra" beside "casa".
void TSaidasOrcamento::ExportarObra() {
    ExportarTabela(
        FDono,
        {QStringLiteral("Exportar planilha da obra"),
         NomeBase(FCiclo.Caminho()) + QStringLiteral("-planilha-da-obra"),
         {EFormatoPlanilha::Xlsx},
         PastaDocumento(FCiclo.Caminho())},
        TabelaObra(FCiclo.Orcamento(), FCiclo.Edicao().Totais(), Titulo(FCiclo.Caminho())),
        QStringLiteral("Planilha da obra exportada para %1."));
}

void TSaidasOrcamento::ExportarXlsx() {
    Exportar(EFormatoPlanilha::Xlsx);
}

void TSaidasOrcamento::ExportarCsv() {
    Exportar(EFormatoPlanilha::Csv);
}

} // namespace velquin
