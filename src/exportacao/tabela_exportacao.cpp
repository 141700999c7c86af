/*
 * Factories that keep a cell's type and its value fields consistent, plus the conversion of
 * zero-based positions into spreadsheet references.
 */
#include "exportacao/tabela_exportacao.h"

namespace velquin {

TCelula TCelula::DeTexto(const QString& texto) {
    TCelula c;
    // Empty text becomes an empty cell, not a text cell with nothing in it.
    c.Tipo = texto.isEmpty() ? ETipo::Vazia : ETipo::Texto;
    c.Texto = texto;
    return c;
}

TCelula TCelula::DeNumero(double numero, EFormatoCelula formato) {
    TCelula c;
    c.Tipo = ETipo::Numero;
    c.Numero = numero;
    c.Formato = formato;
    return c;
}

TCelula TCelula::DeFormula(const QString& formula, double resultado, EFormatoCelula formato) {
    TCelula c;
    c.Tipo = ETipo::Formula;
    c.Formula = formula;
    c.Numero = resultado;
    c.Formato = formato;
    return c;
}

TCelula TCelula::DeFormulaTexto(const QString& formula, const QString& resultado) {
    TCelula c;
    c.Tipo = ETipo::Formula;
    c.Formula = formula;
    c.Texto = resultado;
    c.ResultadoTexto = true;
    return c;
}

QString LetraColuna(int coluna) {
    QString letras;
    // Base 26 without a zero digit, hence the c - 1: column 27 starts as 28, gives "B", then 1
    // gives "A", so "AB".
    for (int c = coluna + 1; c > 0; c = (c - 1) / 26)
        letras.prepend(QLatin1Char(char('A' + (c - 1) % 26)));
    return letras;
}

// Row 8, column 5 gives "F9", or "$F$9" when absolute.
QString ReferenciaCelula(int linha, int coluna, bool absoluta) {
    const QString cifrao = absoluta ? QStringLiteral("$") : QString();
    return cifrao + LetraColuna(coluna) + cifrao + QString::number(linha + 1);
}

} // namespace velquin
