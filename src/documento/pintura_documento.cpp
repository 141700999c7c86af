/*
 * Draws a laid-out document onto a paged Qt device, and can produce the same drawing as a PDF
 * file. The PDF path sets resolution and page layout on a writer, then the painting step reads
 * both back, has the layout computed for that very device and draws page after page. Because the
 * layout depends on those settings, they must be in place before painting starts.
 */
#include "documento/pintura_documento.h"

#include "domain/gravacao_atomica.h"

#include <QBuffer>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPdfWriter>

namespace velquin {

void PintarPagina(QPainter& pintor, const TDiagramacao& diagramacao, int pagina) {
    const TPaginaDesenho& p = diagramacao.Paginas.at(size_t(pagina));
    // Dots per millimetre: at 300 dpi this is about 11.8, so the 0.2 mm pen below comes out near
    // 2.4 dots wide.
    const double mm = pintor.device()->logicalDpiX() / 25.4;
    pintor.save();
    pintor.setPen(Qt::NoPen);
    pintor.setBrush(QColor(232, 232, 232));
    // Fills go first because later drawing covers earlier: lines and text must land on top of the
    // grey.
    for (const QRectF& fundo : p.Fundos)
        pintor.drawRect(fundo);
    pintor.setBrush(Qt::NoBrush);
    for (const TFiguraPosta& figura : p.Figuras)
        pintor.drawImage(figura.Caixa, figura.Imagem);
    pintor.setPen(QPen(QColor(90, 90, 90), 0.2 * mm));
    pintor.drawLines(p.Tracos.data(), int(p.Tracos.size()));
    pintor.setPen(Qt::black);
    std::array<QFont, 4> fontes;
    for (int f = 0; f < 4; ++f)
        fontes[size_t(f)] = FonteDocumento(EFonteDocumento(f), diagramacao.EscalaFonte);
    // No style has the value -1, so the first text sets its font; after that the font changes only
    // when the style does.
    int fonteAtual = -1;
    for (const TTextoPosto& t : p.Textos) {
        if (int(t.Fonte) != fonteAtual) {
            fonteAtual = int(t.Fonte);
            pintor.setFont(fontes[size_t(fonteAtual)]);
        }
        pintor.drawText(t.Caixa, int(t.Alinhamento | Qt::AlignVCenter | Qt::TextSingleLine),
                        t.Texto);
    }
    pintor.restore();
}

bool PintarDocumento(QPagedPaintDevice& dispositivo, const TDocumentoOrcamento& documento,
                     QString& mensagem) {
    mensagem.clear();
    const QRectF area = dispositivo.pageLayout().paintRectPixels(dispositivo.logicalDpiX());
    const TDiagramacao diagramacao = DiagramarDocumento(documento, area.size(), &dispositivo);
    QPainter pintor;
    if (!pintor.begin(&dispositivo)) {
        mensagem = QStringLiteral("Não foi possível começar a impressão do orçamento.");
        return false;
    }
    for (int p = 0; p < int(diagramacao.Paginas.size()); ++p) {
        // begin() already opens the first page, so a new one is requested only from the second on;
        // otherwise the output would start with a blank page.
        if (p > 0 && !dispositivo.newPage()) {
            mensagem =
                QStringLiteral("Não foi possível passar à página %1 do orçamento.").arg(p + 1);
            pintor.end();
            return false;
        }
        PintarPagina(pintor, diagramacao, p);
    }
    return pintor.end();
}

bool GravarPdfDocumento(const QString& caminho, const TDocumentoOrcamento& documento,
                        const TOpcoesDocumento& opcoes, QString& mensagem) {
    // The PDF is built in memory, so a painting failure returns before the destination path is
    // touched.
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    {
        QPdfWriter pdf(&buffer);
        pdf.setResolution(300);
        pdf.setPageLayout(LayoutPaginaDocumento(opcoes.Retrato));
        pdf.setTitle(documento.Titulo);
        pdf.setCreator(QStringLiteral("Velquin Consulta " VELQUIN_VERSAO));
        if (!PintarDocumento(pdf, documento, mensagem))
            return false;
    }
    QString motivo;
    if (GravarArquivoAtomico(caminho, buffer.data(), motivo))
        return true;
    mensagem = MensagemFalhaGravacao(caminho);
    return false;
}

} // namespace velquin
