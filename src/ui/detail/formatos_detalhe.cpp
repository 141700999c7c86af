/*
 * Turns raw numbers, reference dates and free text into the strings shown by the detail windows,
 * and doubles into whole coordinates. The local number formats go through FormatarValor with
 * separators taken from QLocale at the moment of the call, while the signed percentage uses that
 * function's default separators. A reference that fails validation comes back unchanged instead of
 * raising an error.
 */
#include "ui/detail/formatos_detalhe.h"

#include "domain/dinheiro.h"
#include "domain/referencias.h"

#include <QLocale>
#include <QRegularExpression>
#include <QStringList>
#include <climits>
#include <cmath>

namespace velquin {

int ArredondarPar(double valor) {
    // NaN is tested first because it fails both range comparisons below and its conversion to int
    // is undefined.
    if (std::isnan(valor))
        return 0;
    if (valor >= double(INT_MAX))
        return INT_MAX;
    if (valor <= double(INT_MIN))
        return INT_MIN;
    // nearbyint segue o modo de arredondamento corrente, que é o do meio para o par.
    return int(std::nearbyint(valor));
}

// Os números passam pela regra do dinheiro (domain/dinheiro.h: arredondados uma vez, metade
// para longe do zero, sem "-0,00"); daqui vêm só os separadores do locale.
QString FormatarNumeroLocal(double valor, int casas) {
    const QLocale local;
    return FormatarValor(valor, casas, local.decimalPoint(), local.groupSeparator());
}

QString FormatarMoedaLocal(double valor) {
    if (!std::isfinite(valor))
        return QStringLiteral("-");
    return QStringLiteral("R$ ") + FormatarNumeroLocal(valor, 2);
}

QString FormatarCoeficiente(double valor) {
    return FormatarNumeroLocal(valor, 4);
}

QString FormatarDecimalLocal(double valor) {
    return FormatarValor(valor, 2, QLocale().decimalPoint(), QString());
}

QString FormatarPercentualSinal(double valor) {
    QString texto = FormatarValor(valor, 2);
    // The zero test looks at the rounded text, so 0.004 becomes "0,00" and gets no plus sign.
    if (!std::isfinite(valor) || texto.startsWith(QLatin1Char('-')) ||
        texto == QLatin1String("0,00"))
        return texto;
    return QStringLiteral("+") + texto;
}

QString FormatarReferenciaPrefixo(const QString& texto) {
    if (texto.size() < 10)
        return texto;
    const QString inicio = texto.left(10);
    if (!ReferenciaValida(inicio))
        return texto;
    return FormatarReferencia(inicio);
}

QString FormatarReferenciaExata(const QString& texto) {
    if (texto.size() != 10 || !ReferenciaValida(texto))
        return texto;
    return FormatarReferencia(texto);
}

QString QuebrarTexto(const QString& texto, int largura) {
    static const QRegularExpression separadores(QStringLiteral("[ \\t\\r\\n]+"));
    const QStringList palavras = texto.split(separadores, Qt::SkipEmptyParts);
    QStringList linhas;
    QString linha;
    for (const QString& palavra : palavras) {
        // The 1 is the joining space: with a width of 10, "cimento CP II" gives "cimento CP" (7 +
        // 1 + 2 = 10 still fits) and "II" opens the next line.
        if (!linha.isEmpty() && linha.size() + 1 + palavra.size() > largura) {
            linhas << linha;
            linha.clear();
        }
        if (!linha.isEmpty())
            linha += QLatin1Char(' ');
        linha += palavra;
    }
    if (!linha.isEmpty())
        linhas << linha;
    return linhas.join(QStringLiteral("\r\n"));
}

} // namespace velquin
