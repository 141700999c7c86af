#include "ui/detail/formatos_detalhe.h"

#include "domain/formatos.h"
#include "domain/referencias.h"

#include <QLocale>
#include <QRegularExpression>
#include <QStringList>
#include <climits>
#include <cmath>

namespace velquin {

int ArredondarPar(double valor) {
    if (std::isnan(valor))
        return 0;
    if (valor >= double(INT_MAX))
        return INT_MAX;
    if (valor <= double(INT_MIN))
        return INT_MIN;
    // nearbyint segue o modo de arredondamento corrente, que é o do meio para o par.
    return int(std::nearbyint(valor));
}

namespace {

// Zero negativo ("-0,00") vira zero comum, como o usuário espera ler.
double SemZeroNegativo(double valor, int casas) {
    const double escala = std::pow(10.0, casas);
    return std::round(valor * escala) == 0.0 ? 0.0 : valor;
}

QString NaoFinito() {
    return QStringLiteral("-");
}

} // namespace

QString FormatarNumeroLocal(double valor, int casas) {
    if (!std::isfinite(valor))
        return NaoFinito();
    return QLocale().toString(SemZeroNegativo(valor, casas), 'f', casas);
}

QString FormatarMoedaLocal(double valor) {
    if (!std::isfinite(valor))
        return NaoFinito();
    return QStringLiteral("R$ ") + FormatarNumeroLocal(valor, 2);
}

QString FormatarCoeficiente(double valor) {
    return FormatarNumeroLocal(valor, 4);
}

QString FormatarDecimalLocal(double valor) {
    if (!std::isfinite(valor))
        return NaoFinito();
    QLocale local;
    local.setNumberOptions(local.numberOptions() | QLocale::OmitGroupSeparator);
    return local.toString(SemZeroNegativo(valor, 2), 'f', 2);
}

QString FormatarPercentualSinal(double valor) {
    if (!std::isfinite(valor))
        return NaoFinito();
    const double v = SemZeroNegativo(valor, 2);
    const QString corpo = FormatarValor(std::fabs(v), 2);
    if (v > 0)
        return QStringLiteral("+") + corpo;
    if (v < 0)
        return QStringLiteral("-") + corpo;
    return corpo;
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
