/*
 * Turns a spreadsheet into a PDF and measures the result by running three external programs in
 * sequence: soffice converts, pdftotext gives page sizes and word positions, and pdfimages lists
 * the figures. Each step needs the one before it, since the figures are counted into pages already
 * read from the text. The first failure ends the reading and leaves its reason in the error field,
 * so callers must look at that field before trusting the pages.
 */
#include "support/conversao_pdf.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QUrl>
#include <algorithm>

namespace velquin::teste {

namespace {

// Runs a program to its end and succeeds only with a normal exit and code 0. The output is written
// only on success and the error only on failure, so the caller's earlier values survive otherwise.
bool Executar(const QString& programa, const QStringList& argumentos, QByteArray& saida,
              QString& erro) {
    QProcess processo;
    processo.start(programa, argumentos);
    // The wait also returns false when the program could not be started, so a missing tool ends up
    // here like a 120-second timeout.
    if (!processo.waitForFinished(120000) || processo.exitStatus() != QProcess::NormalExit ||
        processo.exitCode() != 0) {
        // Ends a process that is still running after the timeout and waits for it, so that the
        // object is not destroyed with a live child.
        processo.kill();
        processo.waitForFinished();
        erro = programa + QStringLiteral(" falhou: ") +
               QString::fromUtf8(processo.readAllStandardError());
        return false;
    }
    saida = processo.readAllStandardOutput();
    return true;
}

// The ampersand has to come last: "&amp;lt;" must become "&lt;", and undoing it first would turn
// it into "<".
QString SemEntidades(QString texto) {
    return texto.replace(QStringLiteral("&lt;"), QStringLiteral("<"))
        .replace(QStringLiteral("&gt;"), QStringLiteral(">"))
        .replace(QStringLiteral("&quot;"), QStringLiteral("\""))
        .replace(QStringLiteral("&amp;"), QStringLiteral("&"));
}

} // namespace

TPdfLido ImprimirComLibreOffice(const QString& planilha) {
    TPdfLido lido;
    QTemporaryDir perfil;
    const QFileInfo origem(planilha);
    QByteArray saida;
    if (!Executar(QStringLiteral("soffice"),
                  {QStringLiteral("-env:UserInstallation=") +
                       QUrl::fromLocalFile(perfil.path()).toString(),
                   QStringLiteral("--headless"), QStringLiteral("--convert-to"),
                   QStringLiteral("pdf"), QStringLiteral("--outdir"), origem.absolutePath(),
                   origem.absoluteFilePath()},
                  saida, lido.Erro))
        return lido;
    // Only the last extension is replaced, as in "a.b.xlsx" giving "a.b.pdf".
    const QString pdf =
        origem.absoluteDir().filePath(origem.completeBaseName() + QStringLiteral(".pdf"));
    // An exit code of 0 is not taken as proof of conversion; the file itself has to exist.
    if (!QFileInfo::exists(pdf)) {
        lido.Erro = QStringLiteral("o LibreOffice não gerou o PDF: ") + QString::fromUtf8(saida);
        return lido;
    }
    if (!Executar(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), pdf, QStringLiteral("-")},
                  saida, lido.Erro))
        return lido;
    // <page width="841.89" height="595.28"> ... <word xMin="..." yMin="..." xMax="..." ...>x</word>
    static const QRegularExpression pagina(
        QString::fromLatin1(R"re(<page width="([\d.]+)" height="([\d.]+)">(.*?)</page>)re"),
        QRegularExpression::DotMatchesEverythingOption);
    static const QRegularExpression palavra(QString::fromLatin1(
        R"re(<word xMin="[\d.]+" yMin="[\d.]+" xMax="([\d.]+)" yMax="[\d.]+">(.*?)</word>)re"));
    const QString html = QString::fromUtf8(saida);
    for (auto p = pagina.globalMatch(html); p.hasNext();) {
        const auto m = p.next();
        TPaginaPdf lida;
        lida.Largura = m.captured(1).toDouble();
        lida.Altura = m.captured(2).toDouble();
        QStringList palavras;
        for (auto w = palavra.globalMatch(m.captured(3)); w.hasNext();) {
            const auto mw = w.next();
            // Keeps the largest right edge seen on the page; a page without words stays at 0.
            lida.DireitaDoTexto = std::max(lida.DireitaDoTexto, mw.captured(1).toDouble());
            palavras << SemEntidades(mw.captured(2));
        }
        lida.Texto = palavras.join(QLatin1Char(' '));
        lido.Paginas.push_back(lida);
    }
    if (lido.Paginas.empty()) {
        lido.Erro = QStringLiteral("PDF sem páginas");
        return lido;
    }
    // Duas linhas de cabeçalho, depois uma por imagem, começando pelo número da página.
    if (!Executar(QStringLiteral("pdfimages"), {QStringLiteral("-list"), pdf}, saida, lido.Erro))
        return lido;
    const QList<QByteArray> linhas = saida.trimmed().split('\n');
    for (qsizetype i = 2; i < linhas.size(); ++i) {
        // The columns are padded with blanks, so they are collapsed before the split. A line
        // starting with "   2" gives page 2, counted at index 1. Text that is not a number gives
        // 0, which the range check below discards.
        const int pagina = linhas[i].simplified().split(' ').value(0).toInt();
        if (pagina >= 1 && pagina <= int(lido.Paginas.size()))
            ++lido.Paginas[size_t(pagina - 1)].Figuras;
    }
    return lido;
}

} // namespace velquin::teste
