// O orçamento que sai do escritório: os dados da obra (diálogo próprio) e o documento
// (documento/), visto antes de imprimir, impresso ou salvo em PDF, sempre no regime do
// orçamento e com as opções do diálogo de opções (a curva ABC com o gráfico pintado aqui).

#include "documento/pintura_documento.h"
#include "orcamento/curva_servicos.h"
#include "orcamento/limites_curva_abc.h"
#include "ui/comum/caixa_mensagem.h"
#include "ui/comum/escolha_arquivo.h"
#include "ui/orcamento/dados_obra_dialogo.h"
#include "ui/orcamento/grafico_pareto.h"
#include "ui/orcamento/janela_orcamento.h"
#include "ui/orcamento/opcoes_documento_dialogo.h"

#include <QDir>
#include <QFileInfo>
#include <QPainter>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>

namespace velquin {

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
    const QSize tamanho(1200, 480);
    QImage imagem(tamanho, QImage::Format_RGB32);
    imagem.fill(Qt::white);
    QPainter pintor(&imagem);
    PintarPareto(pintor, tamanho, CurvaServicos(orcamento, limites).Linhas, limites);
    return imagem;
}

void PrepararImpressora(QPrinter& impressora, const TOpcoesDocumento& opcoes,
                        const QString& titulo) {
    impressora.setPageLayout(LayoutPaginaDocumento(opcoes.Retrato));
    impressora.setDocName(titulo);
}

// A pintura numa impressora; a falha é dita ao usuário.
void Pintar(QWidget* dono, QPrinter& impressora, const TDocumentoOrcamento& documento) {
    QString mensagem;
    if (!PintarDocumento(impressora, documento, mensagem))
        MostrarAviso(dono, mensagem, QMessageBox::Warning);
}

} // namespace

TDocumentoOrcamento TfrmOrcamento::DocumentoAtual() {
    FOpcoesDocumento.LimitesAbc = CarregarLimitesAbc();
    const TOrcamento& orcamento = FEdicao.Orcamento();
    return MontarDocumentoOrcamento(
        orcamento, FEdicao.Totais(), FOpcoesDocumento,
        FOpcoesDocumento.CurvaAbc ? GraficoParetoServicos(orcamento, FOpcoesDocumento.LimitesAbc)
                                  : QImage());
}

void TfrmOrcamento::VisualizarImpressao() {
    if (!EscolherOpcoesDocumento(this, QStringLiteral("Visualizar impressão"), FOpcoesDocumento))
        return;
    const TDocumentoOrcamento documento = DocumentoAtual();
    QPrinter impressora(QPrinter::HighResolution);
    PrepararImpressora(impressora, FOpcoesDocumento, documento.Titulo);
    QPrintPreviewDialog dialogo(&impressora, this);
    dialogo.setObjectName(QStringLiteral("dlgVisualizarImpressao"));
    dialogo.setWindowTitle(QStringLiteral("Visualizar impressão"));
    connect(&dialogo, &QPrintPreviewDialog::paintRequested, this,
            [this, &documento](QPrinter* p) { Pintar(this, *p, documento); });
    ExecutarModal(&dialogo);
}

void TfrmOrcamento::Imprimir() {
    if (!EscolherOpcoesDocumento(this, QStringLiteral("Imprimir"), FOpcoesDocumento))
        return;
    const TDocumentoOrcamento documento = DocumentoAtual();
    QPrinter impressora(QPrinter::HighResolution);
    PrepararImpressora(impressora, FOpcoesDocumento, documento.Titulo);
    QPrintDialog dialogo(&impressora, this);
    dialogo.setObjectName(QStringLiteral("dlgImprimir"));
    dialogo.setWindowTitle(QStringLiteral("Imprimir orçamento"));
    if (ExecutarModal(&dialogo) != QDialog::Accepted)
        return;
    Pintar(this, impressora, documento);
    MostrarStatus(QStringLiteral("Orçamento enviado para a impressora."));
}

void TfrmOrcamento::SalvarPdf() {
    if (!EscolherOpcoesDocumento(this, QStringLiteral("Salvar PDF"), FOpcoesDocumento))
        return;
    const QString base =
        FCaminho.isEmpty() ? QStringLiteral("orcamento") : QFileInfo(FCaminho).completeBaseName();
    TPedidoArquivo pedido;
    pedido.Titulo = QStringLiteral("Salvar orçamento em PDF");
    pedido.Sugestao = QDir(PastaSugerida()).filePath(base + QStringLiteral(".pdf"));
    pedido.Filtro = QStringLiteral("Documento PDF (*.pdf)");
    const QString caminho = EscolherArquivo(this, pedido);
    if (caminho.isEmpty())
        return;
    QString mensagem;
    if (!GravarPdfDocumento(caminho, DocumentoAtual(), FOpcoesDocumento, mensagem)) {
        MostrarAviso(this, mensagem, QMessageBox::Warning);
        return;
    }
    MostrarStatus(
        QStringLiteral("Orçamento salvo em PDF em %1.").arg(QDir::toNativeSeparators(caminho)));
}

} // namespace velquin
