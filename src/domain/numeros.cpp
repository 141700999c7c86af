/*
 * Converts text to a double or an int regardless of locale, returning false with the value at 0
 * when the text is refused. For doubles, FormaValida checks the shape by hand and std::from_chars
 * computes the value; the magnitude from the first step settles what an out-of-range answer from
 * the second means. The integer path is stricter: it takes an optional sign and digits, with no
 * trimming.
 */
#include "domain/numeros.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <string>

namespace velquin {

namespace {

bool EhDigito(char c) {
    return c >= '0' && c <= '9';
}

// Confere a forma [sinal] dígitos [. dígitos] [e [sinal] dígitos] e calcula a ordem de grandeza
// aproximada, para distinguir estouro de número pequeno demais quando o from_chars recusa.
bool FormaValida(const std::string& s, long long& grandeza, bool& tudoZero) {
    size_t i = 0;
    if (i < s.size() && (s[i] == '+' || s[i] == '-'))
        ++i;
    long long digitosInteiros = 0;
    long long zerosAntesDoPrimeiro = 0; // zeros da parte fracionária antes do 1º dígito útil
    bool achouUtil = false;
    size_t digitos = 0;
    while (i < s.size() && EhDigito(s[i])) {
        if (s[i] != '0')
            achouUtil = true;
        if (achouUtil)
            ++digitosInteiros;
        ++digitos;
        ++i;
    }
    if (i < s.size() && s[i] == '.') {
        ++i;
        while (i < s.size() && EhDigito(s[i])) {
            if (s[i] != '0')
                achouUtil = true;
            else if (!achouUtil)
                ++zerosAntesDoPrimeiro;
            ++digitos;
            ++i;
        }
    }
    if (digitos == 0)
        return false;
    long long expoente = 0;
    if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
        ++i;
        bool negativo = false;
        if (i < s.size() && (s[i] == '+' || s[i] == '-'))
            negativo = s[i++] == '-';
        if (i >= s.size() || !EhDigito(s[i]))
            return false;
        while (i < s.size() && EhDigito(s[i])) {
            // The cap keeps a very long exponent from overflowing; further digits are still
            // consumed, so the shape check reaches the end of the text.
            if (expoente < 1000000)
                expoente = expoente * 10 + (s[i] - '0');
            ++i;
        }
        if (negativo)
            expoente = -expoente;
    }
    if (i != s.size())
        return false;
    tudoZero = !achouUtil;
    // The value lies below ten to this power: "123.4e5" gives 3 + 5 = 8, and "0.00123" gives -2.
    grandeza = (digitosInteiros > 0 ? digitosInteiros : -zerosAntesDoPrimeiro) + expoente;
    return true;
}

} // namespace

bool LerNumeroDecimal(const QString& texto, double& valor) {
    valor = 0;
    const QString aparado = texto.trimmed();
    if (aparado.isEmpty())
        return false;
    for (QChar c : aparado) {
        if (c.unicode() > 0x7F)
            return false;
    }
    const std::string s = aparado.toStdString();
    long long grandeza = 0;
    bool tudoZero = false;
    if (!FormaValida(s, grandeza, tudoZero))
        return false;
    const char* inicio = s.data();
    // std::from_chars takes a leading minus but not a plus. FormaValida has already refused a
    // second sign, "inf" and "nan".
    if (*inicio == '+')
        ++inicio;
    double lido = 0;
    const auto [fim, erro] = std::from_chars(inicio, s.data() + s.size(), lido);
    if (erro == std::errc::result_out_of_range) {
        // "1e400" has magnitude 401 and is refused; "1e-400" has -399 and becomes zero, keeping
        // its sign.
        if (grandeza > 0)
            return false; // estourou
        lido = s[0] == '-' ? -0.0 : 0.0;
    } else if (erro != std::errc() || fim != s.data() + s.size()) {
        return false;
    }
    if (!std::isfinite(lido))
        return false;
    // A written zero such as "-0.0" loses its minus here.
    valor = tudoZero ? 0.0 : lido;
    return true;
}

bool LerInteiroDecimal(const QString& texto, int& valor) {
    valor = 0;
    if (texto.isEmpty())
        return false;
    qsizetype i = 0;
    bool negativo = false;
    if (texto.at(0) == QLatin1Char('+') || texto.at(0) == QLatin1Char('-')) {
        negativo = texto.at(0) == QLatin1Char('-');
        ++i;
    }
    if (i >= texto.size())
        return false;
    long long acumulado = 0;
    for (; i < texto.size(); ++i) {
        const QChar c = texto.at(i);
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
        acumulado = acumulado * 10 + (c.unicode() - '0');
        // Testing after each digit keeps the accumulator far from overflow. The extra 1 lets
        // "-2147483648" through, whose digits exceed the int maximum before the sign is applied;
        // the range test after the loop refuses the same digits without a minus.
        if (acumulado > static_cast<long long>(std::numeric_limits<int>::max()) + 1)
            return false;
    }
    if (negativo)
        acumulado = -acumulado;
    if (acumulado < std::numeric_limits<int>::min() || acumulado > std::numeric_limits<int>::max())
        return false;
    valor = static_cast<int>(acumulado);
    return true;
}

} // namespace velquin
