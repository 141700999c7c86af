// O documento do orçamento em PDF: 1 000 linhas (duas etapas) montadas, diagramadas e pintadas
// num PDF em disco, contra o piso de escrever o mesmo texto (cabeçalho, a tabela das mesmas
// células, o fecho) com o QTextDocument sozinho, como tabela HTML impressa num QPdfWriter. Os
// dois em pares intercalados (pares_ab.h). Meta: menos de 5 s para as 1 000 linhas.

#include "documento/orcamento_exemplo.h"
#include "documento/pintura_documento.h"
#include "orcamento/totais_orcamento.h"
#include "pares_ab.h"
#include "relator_tempos.h"

#include <QGuiApplication>
#include <QPdfWriter>
#include <QTemporaryDir>
#include <QTextDocument>
#include <benchmark/benchmark.h>
#include <cstdio>

using namespace velquin;

namespace {

// O mesmo conteúdo como HTML: o que o QTextDocument faria sem a diagramação própria.
QString HtmlDoDocumento(const TDocumentoOrcamento& d) {
    QString html = QStringLiteral("<h2>") + d.Titulo.toHtmlEscaped() + QStringLiteral("</h2>");
    for (const QString& linha : d.Cabecalho)
        html += QStringLiteral("<p>") + linha.toHtmlEscaped() + QStringLiteral("</p>");
    html += QStringLiteral("<table border=\"1\" cellspacing=\"0\" cellpadding=\"2\"><thead><tr>");
    for (const TColunaDocumento& c : ColunasDocumento())
        html += QStringLiteral("<th>") + c.Titulo.toHtmlEscaped() + QStringLiteral("</th>");
    html += QStringLiteral("</tr></thead>");
    for (const TLinhaDocumento& l : d.Tabela.Linhas) {
        html += QStringLiteral("<tr>");
        for (const QString& celula : l.Celulas)
            html += QStringLiteral("<td>") + celula.toHtmlEscaped() + QStringLiteral("</td>");
        html += QStringLiteral("</tr>");
    }
    html += QStringLiteral("</table>");
    for (const TValorFecho& v : d.Fecho)
        html += QStringLiteral("<p>") + v.Rotulo + QStringLiteral(": ") + v.Valor +
                QStringLiteral("</p>");
    html += QStringLiteral("<p>") + d.TotalPorExtenso.toHtmlEscaped() + QStringLiteral("</p>");
    return html;
}

void BM_Pdf1000Linhas_PisoQTextDocument(benchmark::State& estado) {
    const TOrcamento orcamento = teste::OrcamentoExemplo(1000);
    QTemporaryDir pasta;
    const QString nosso = pasta.filePath(QStringLiteral("orcamento.pdf"));
    const QString piso = pasta.filePath(QStringLiteral("piso.pdf"));
    MedirPar(
        estado,
        [&] {
            const TTotaisOrcamento totais = CalcularTotais(orcamento);
            QString mensagem;
            if (!GravarPdfDocumento(nosso, MontarDocumentoOrcamento(orcamento, totais, {}), {},
                                    mensagem))
                estado.SkipWithError("o PDF não foi gravado");
        },
        [&] {
            const TTotaisOrcamento totais = CalcularTotais(orcamento);
            QTextDocument texto;
            texto.setDefaultFont(FonteDocumento(EFonteDocumento::Normal, 1));
            texto.setHtml(HtmlDoDocumento(MontarDocumentoOrcamento(orcamento, totais, {})));
            QPdfWriter pdf(piso);
            pdf.setResolution(300);
            pdf.setPageLayout(LayoutPaginaDocumento(false));
            texto.print(&pdf);
        });
}
BENCHMARK(BM_Pdf1000Linhas_PisoQTextDocument)
    ->Unit(benchmark::kMillisecond)
    ->MinTime(2.0)
    ->UseManualTime();

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    TArgumentosBancada args(argc, argv);
    benchmark::Initialize(&args.Argc(), args.Argv());
    TRelatorTempos relator;
    benchmark::RunSpecifiedBenchmarks(&relator);
    relator.ImprimirPares();
    std::printf("\nMeta: o PDF de 1 000 linhas em menos de 5 s (%.0f ms, razão %.2f contra o "
                "QTextDocument sozinho)\n",
                relator.Tempo("BM_Pdf1000Linhas_PisoQTextDocument"),
                relator.Razao("BM_Pdf1000Linhas_PisoQTextDocument"));
    return 0;
}
