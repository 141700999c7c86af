#include "ui/comum/linhas_inteiras.h"

#include <QFont>
#include <QFontMetrics>
#include <QTextLayout>
#include <QTextOption>
#include <algorithm>

namespace velquin {

namespace {

// Cada parágrafo (separado por \r\n, \r ou \n) quebrado na largura, como um QLabel com quebra
// de linha ou uma caixa de texto quebrariam.
QStringList Quebrar(const QString& texto, const QFont& fonte, int largura) {
    QString normalizado = texto;
    normalizado.replace(QStringLiteral("\r\n"), QStringLiteral("\n"))
        .replace(QLatin1Char('\r'), QLatin1Char('\n'));
    QTextOption opcao;
    opcao.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    QStringList linhas;
    for (const QString& paragrafo : normalizado.split(QLatin1Char('\n'))) {
        QTextLayout layout(paragrafo, fonte);
        layout.setTextOption(opcao);
        layout.beginLayout();
        for (QTextLine linha = layout.createLine(); linha.isValid(); linha = layout.createLine()) {
            linha.setLineWidth(largura);
            linhas << paragrafo.mid(linha.textStart(), linha.textLength()).trimmed();
        }
        layout.endLayout();
        if (paragrafo.isEmpty())
            linhas << QString();
    }
    return linhas;
}

} // namespace

TLinhasInteiras LinhasInteiras(const QString& texto, const QFont& fonte, int largura, int altura) {
    const QFontMetrics medida(fonte);
    const int cabem = std::max(1, altura / std::max(1, medida.lineSpacing()));
    TLinhasInteiras resultado;
    resultado.Linhas = Quebrar(texto, fonte, largura);
    if (resultado.Linhas.size() <= cabem)
        return resultado;
    // A última linha leva o resto do texto, cortado na largura com "…" (os parágrafos que
    // sobram, se couberem juntos nela, vão inteiros).
    const QString resto = resultado.Linhas.mid(cabem - 1).join(QLatin1Char(' ')).simplified();
    resultado.Linhas = resultado.Linhas.mid(0, cabem - 1);
    resultado.Cortado = true;
    const QString ultima = medida.elidedText(resto, Qt::ElideRight, largura);
    resultado.Linhas << ultima;
    return resultado;
}

} // namespace velquin
