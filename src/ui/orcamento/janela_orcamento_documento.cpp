// O orçamento que sai do escritório: os dados da obra (diálogo próprio) e o documento
// (documento/), visto antes de imprimir, impresso ou salvo em PDF, sempre no regime do
// orçamento e com as opções do diálogo de opções (a curva ABC com o gráfico pintado aqui; as
// composições analíticas consultadas aqui, cache primeiro, com progresso e "Cancelar").

#include "documento/pintura_documento.h"
#include "orcamento/curva_servicos.h"
#include "orcamento/limites_curva_abc.h"
#include "ui/comum/caixa_mensagem.h"
#include "ui/comum/escolha_arquivo.h"
#include "ui/comum/progresso.h"
#include "ui/orcamento/dados_obra_dialogo.h"
#include "ui/orcamento/grafico_pareto.h"
#include "ui/orcamento/janela_orcamento.h"
#include "ui/orcamento/opcoes_documento_dialogo.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QPainter>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QProgressDialog>
#include <memory>

namespace velquin {

// The dialog works on a copy of the budget's data, so dismissing it leaves the budget as it was.
// The status phrase appears only when DefinirDadosObra returns true.
void TfrmOrcamento::EditarDadosDaObra() {
    TDadosObra obra = FEdicao.Orcamento().Obra;
    if (!EditarDadosObra(this, obra))
        return;
    if (FEdicao.DefinirDadosObra(obra))
        MostrarStatus(QStringLiteral("Dados da obra alterados."));
}

namespace {

// O gráfico de Pareto da curva dos serviços como figura do anexo: no tamanho em que as letras
// do gráfico, esticado na largura da folha, ficam do corpo do texto.
QImage GraficoParetoServicos(const TOrcamento& orcamento, const TLimitesAbc& limites) {
    // The size is 5:2. PintarPareto receives the same size as the image, so the chart covers it
    // exactly; change one and the other has to follow.
    const QSize tamanho(1200, 480);
    QImage imagem(tamanho, QImage::Format_RGB32);
    // A QImage created from a size starts with undefined pixels, so the white background has to be
    // laid down before the painter starts.
    imagem.fill(Qt::white);
    QPainter pintor(&imagem);
    // The same limits feed the curve calculation and the drawing. With different ones, the lines
    // would be classified by one rule and the chart painted by another.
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

// Builds the document from the budget as it stands now and from FOpcoesDocumento. It returns
// nullopt in a single case, when the user cancels the query of the analytic compositions. Failed
// compositions don't stop it.
std::optional<TDocumentoOrcamento> TfrmOrcamento::DocumentoAtual() {
    // The limits are loaded again for every document and overwrite those in the stored options, so
    // the chart below and MontarDocumentoOrcamento work with the same values.
    FOpcoesDocumento.LimitesAbc = CarregarLimitesAbc();
    const TOrcamento& orcamento = FEdicao.Orcamento();
    TExtrasDocumento extras;
    if (FOpcoesDocumento.CurvaAbc)
        extras.GraficoAbc = GraficoParetoServicos(orcamento, FOpcoesDocumento.LimitesAbc);
    if (FOpcoesDocumento.ComposicoesAnaliticas) {
        // With minimum and maximum both 0, Qt shows a busy bar. It becomes a real one when the
        // first callback supplies the total.
        QProgressDialog progresso(QStringLiteral("Consultando as composições analíticas..."),
                                  QStringLiteral("Cancelar"), 0, 0, this);
        PrepararProgresso(progresso, QStringLiteral("Documento do orçamento"));
        // The callback both reports progress and answers whether to go on: returning false asks
        // BuscarAnaliticas to stop. It captures the dialog by reference, which holds because the
        // dialog outlives this call.
        TResultadoAnaliticas r = BuscarAnaliticas(orcamento, [&progresso](int feitas, int total) {
            progresso.setMaximum(total);
            progresso.setLabelText(
                QStringLiteral("Composição analítica %1 de %2...").arg(feitas).arg(total));
            progresso.setValue(feitas);
            // Lets Qt handle a pending click on "Cancelar" and repaint the dialog, so that
            // wasCanceled on the next line gives an up-to-date answer.
            QCoreApplication::processEvents();
            return !progresso.wasCanceled();
        });
        progresso.close();
        // Cancelling discards the compositions already fetched along with the document, so no
        // document comes out with only part of its annex.
        if (r.Cancelada) {
            MostrarStatus(QStringLiteral("Consulta das composições analíticas cancelada; o "
                                         "documento não foi montado."));
            return std::nullopt;
        }
        QString texto = QStringLiteral("Composições analíticas: %1 do cache, %2 do serviço")
                            .arg(r.DoCache)
                            .arg(r.DoServico);
        // Failures are added to the sentence only when there are some. With 12 from the cache, 3
        // from the service and 1 failed, it reads "Composições analíticas: 12 do cache, 3 do
        // serviço, 1 com falha."
        if (r.Falhas > 0)
            texto += QStringLiteral(", %1 com falha").arg(r.Falhas);
        MostrarStatus(texto + QLatin1Char('.'));
        extras.Analiticas = std::move(r.Composicoes);
    }
    return MontarDocumentoOrcamento(orcamento, FEdicao.Totais(), FOpcoesDocumento, extras);
}

// The dialog receives FOpcoesDocumento itself, so the choices stay in the window for the next
// document, and the callers read them again for the page layout. For a caller, nullopt means the
// user gave up, either in the options or during the query, and it just returns.
std::optional<TDocumentoOrcamento> TfrmOrcamento::PedirDocumento(const QString& acao) {
    if (!EscolherOpcoesDocumento(this, acao, FOpcoesDocumento))
        return std::nullopt;
    return DocumentoAtual();
}

namespace {

std::unique_ptr<QPrinter> NovaImpressora(const TOpcoesDocumento& opcoes, const QString& titulo) {
    auto impressora = std::make_unique<QPrinter>(QPrinter::HighResolution);
    // The orientation comes from the same options the document was built with, so the callers have
    // to pass FOpcoesDocumento after PedirDocumento and not a copy taken earlier.
    impressora->setPageLayout(LayoutPaginaDocumento(opcoes.Retrato));
    impressora->setDocName(titulo);
    return impressora;
}

} // namespace

void TfrmOrcamento::VisualizarImpressao() {
    const std::optional<TDocumentoOrcamento> documento =
        PedirDocumento(QStringLiteral("Visualizar impressão"));
    if (!documento)
        return;
    // Declared before the dialog, which holds only a raw pointer to it, so the printer is
    // destroyed after the dialog.
    const auto impressora = NovaImpressora(FOpcoesDocumento, documento->Titulo);
    QPrintPreviewDialog dialogo(impressora.get(), this);
    dialogo.setObjectName(QStringLiteral("dlgVisualizarImpressao"));
    dialogo.setWindowTitle(QStringLiteral("Visualizar impressão"));
    // Qt emits paintRequested whenever the preview has to be generated, for instance after a
    // change of page setup. Each time the same finished document is painted again, without asking
    // for options or querying compositions. The captured reference is valid because documento
    // lives until the end of this method.
    connect(&dialogo, &QPrintPreviewDialog::paintRequested, this,
            [this, &documento](QPrinter* p) { Pintar(this, *p, *documento); });
    ExecutarModal(&dialogo);
}

void TfrmOrcamento::Imprimir() {
    const std::optional<TDocumentoOrcamento> documento = PedirDocumento(QStringLiteral("Imprimir"));
    if (!documento)
        return;
    const auto impressora = NovaImpressora(FOpcoesDocumento, documento->Titulo);
    // The dialog writes the chosen printer, copies and page range into this same QPrinter, which
    // is why Pintar below has to receive it and not a new one.
    QPrintDialog dialogo(impressora.get(), this);
    dialogo.setObjectName(QStringLiteral("dlgImprimir"));
    dialogo.setWindowTitle(QStringLiteral("Imprimir orçamento"));
    if (ExecutarModal(&dialogo) != QDialog::Accepted)
        return;
    Pintar(this, *impressora, *documento);
    MostrarStatus(QStringLiteral("Orçamento enviado para a impressora."));
}

void TfrmOrcamento::SalvarPdf() {
    const std::optional<TDocumentoOrcamento> documento =
        PedirDocumento(QStringLiteral("Salvar PDF"));
    if (!documento)
        return;
    // completeBaseName removes only the last extension: a budget saved as "obra.v2.ext" suggests
    // "obra.v2.pdf". An unsaved budget has no path and falls back to "orcamento".
    const QString base = FCiclo.Caminho().isEmpty()
                             ? QStringLiteral("orcamento")
                             : QFileInfo(FCiclo.Caminho()).completeBaseName();
    TPedidoArquivo pedido;
    pedido.Titulo = QStringLiteral("Salvar orçamento em PDF");
    pedido.Sugestao = QDir(PastaSugerida()).filePath(base + QStringLiteral(".pdf"));
    pedido.Filtro = QStringLiteral("Documento PDF (*.pdf)");
    const QString caminho = EscolherArquivo(this, pedido);
    // An empty path means the choice was cancelled. The document has already been built by then
    // and is simply dropped.
    if (caminho.isEmpty())
        return;
    QString mensagem;
    if (!GravarPdfDocumento(caminho, *documento, FOpcoesDocumento, mensagem)) {
        MostrarAviso(this, mensagem, QMessageBox::Warning);
        return;
    }
    MostrarStatus(
        QStringLiteral("Orçamento salvo em PDF em %1.").arg(QDir::toNativeSeparators(caminho)));
}

} // namespace velquin
