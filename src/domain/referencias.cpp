/*
 * Checks and formats reference dates by splitting the text into year and month. ReferenciaValida
 * and FormatarReferencia share DecomporReferencia, so a date that validates is exactly one that
 * gets reformatted.
 */
#include "domain/referencias.h"

namespace velquin {

const QStringList& NomesMeses() {
    static const QStringList nomes = {
        QStringLiteral("Janeiro"), QStringLiteral("Fevereiro"), QStringLiteral("Março"),
        QStringLiteral("Abril"),   QStringLiteral("Maio"),      QStringLiteral("Junho"),
        QStringLiteral("Julho"),   QStringLiteral("Agosto"),    QStringLiteral("Setembro"),
        QStringLiteral("Outubro"), QStringLiteral("Novembro"),  QStringLiteral("Dezembro"),
    };
    return nomes;
}

const QStringList& NomesMesesMinusculos() {
    // Derived once from NomesMeses, so the two lists keep the same order and index.
    static const QStringList nomes = [] {
        QStringList lista;
        for (const QString& nome : NomesMeses())
            lista << nome.toLower();
        return lista;
    }();
    return nomes;
}

namespace {

// Só dígitos ASCII: "+1", " 3" ou "٣" não são partes de uma data do serviço.
bool LerDigitos(QStringView texto, int& valor) {
    // There is no overflow check: the callers pass at most four digits. On failure valor may hold
    // a partial number.
    valor = 0;
    if (texto.isEmpty())
        return false;
    for (QChar c : texto) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
        valor = valor * 10 + (c.unicode() - '0');
    }
    return true;
}

bool DecomporReferencia(const QString& texto, int& ano, int& mes) {
    // The length goes first because at(4) and at(7) need those positions to exist.
    if (texto.size() != 10)
        return false;
    if (texto.at(4) != QLatin1Char('-') || texto.at(7) != QLatin1Char('-'))
        return false;
    // Only the first of the month passes: "2025-03-15" is refused.
    if (QStringView(texto).mid(8, 2) != QLatin1String("01"))
        return false;
    if (!LerDigitos(QStringView(texto).mid(0, 4), ano))
        return false;
    if (!LerDigitos(QStringView(texto).mid(5, 2), mes))
        return false;
    return mes >= 1 && mes <= 12;
}

} // namespace

bool ReferenciaValida(const QString& texto) {
    int ano = 0;
    int mes = 0;
    return DecomporReferencia(texto, ano, mes);
}

QString FormatarReferencia(const QString& texto) {
    int ano = 0;
    int mes = 0;
    if (!DecomporReferencia(texto, ano, mes))
        return texto;
    // The 1 to 12 check keeps mes - 1 inside the list.
    return NomesMeses().at(mes - 1) + QLatin1Char('/') + QString::number(ano);
}

} // namespace velquin
