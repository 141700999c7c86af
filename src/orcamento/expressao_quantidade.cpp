/*
 * Turns a typed calculation into an integer quantity scaled to 4 decimals. The text loses its
 * outer spaces and one leading "=", then a recursive descent parser computes while it reads, using
 * exact fractions over 128-bit integers, so rounding happens once, at the end. A syntax error, an
 * overflow or a division by zero throws an internal failure from whatever depth it occurs at, and
 * the public evaluator turns it into a message. A lone number bypasses the parser and goes to the
 * plain quantity reader.
 */
#include "orcamento/expressao_quantidade.h"

#include "domain/dinheiro.h"

namespace velquin {

namespace {

using TInteiro = __int128;

// Casas e tamanho de cada número escrito na conta (o resultado tem os limites da quantidade).
constexpr int CASAS_NUMERO = 6;
constexpr int64_t MAXIMO_NUMERO = 1'000'000'000'000LL * 1'000'000; // 1 trilhão, com 6 casas

// Falha da avaliação, com a mensagem ao usuário.
struct TFalha {
    QString Mensagem;
};

[[noreturn]] void Falhar(const QString& mensagem) {
    throw TFalha{mensagem};
}

[[noreturn]] void Estourar() {
    Falhar(QStringLiteral("A conta passa do maior número que o programa calcula."));
}

// Euclid's algorithm. Callers pass a positive denominator as b, so the result is at least 1; with
// a = 0 it is b, which is how zero reduces to 0/1.
TInteiro Mdc(TInteiro a, TInteiro b) {
    if (a < 0)
        a = -a;
    while (b != 0) {
        const TInteiro r = a % b;
        a = b;
        b = r;
    }
    return a;
}

// Signed overflow would be undefined behaviour, so the product is checked and an oversized one
// becomes a message to the user. The integer Somar does the same.
TInteiro Multiplicar(TInteiro a, TInteiro b) {
    TInteiro r = 0;
    if (__builtin_mul_overflow(a, b, &r))
        Estourar();
    return r;
}

TInteiro Somar(TInteiro a, TInteiro b) {
    TInteiro r = 0;
    if (__builtin_add_overflow(a, b, &r))
        Estourar();
    return r;
}

// Fração exata, sempre reduzida e com o denominador positivo.
struct TFracao {
    TInteiro Num = 0;
    TInteiro Den = 1;
};

// Moves the sign to the numerator and cancels the common divisor: 4/-6 becomes -2/3. den must not
// be zero; Dividir checks that before inverting.
TFracao Reduzir(TInteiro num, TInteiro den) {
    if (den < 0) {
        num = -num;
        den = -den;
    }
    const TInteiro d = Mdc(num, den);
    return d > 1 ? TFracao{num / d, den / d} : TFracao{num, den};
}

// Uses the least common denominator to keep the integers small: for 1/4 + 1/6, d is 2 and fa is 3,
// giving (1*3 + 1*2)/12 = 5/12.
TFracao Somar(const TFracao& a, const TFracao& b) {
    const TInteiro d = Mdc(a.Den, b.Den);
    const TInteiro fa = b.Den / d;
    return Reduzir(Somar(Multiplicar(a.Num, fa), Multiplicar(b.Num, a.Den / d)),
                   Multiplicar(a.Den, fa));
}

TFracao Multiplicar(const TFracao& a, const TFracao& b) {
    // Cruzar antes de multiplicar mantém os números pequenos.
    const TInteiro d1 = Mdc(a.Num, b.Den);
    const TInteiro d2 = Mdc(b.Num, a.Den);
    // For 2/3 * 3/4, d1 is 2 and d2 is 3, so the products left are 1*1 and 1*2, giving 1/2.
    const TInteiro s1 = d1 > 1 ? d1 : 1;
    const TInteiro s2 = d2 > 1 ? d2 : 1;
    return Reduzir(Multiplicar(a.Num / s1, b.Num / s2), Multiplicar(a.Den / s2, b.Den / s1));
}

TFracao Dividir(const TFracao& a, const TFracao& b) {
    if (b.Num == 0)
        Falhar(QStringLiteral("Expressão inválida: divisão por zero."));
    // The inverse goes through Reduzir because a negative divisor would otherwise leave the sign
    // in the denominator.
    return Multiplicar(a, Reduzir(b.Den, b.Num));
}

bool EhMais(QChar c) {
    return c == QLatin1Char('+');
}

bool EhMenos(QChar c) {
    return c == QLatin1Char('-') || c == QChar(0x2212);
}

bool EhVezes(QChar c) {
    return c == QLatin1Char('*') || c == QChar(0x00D7);
}

bool EhDividir(QChar c) {
    return c == QLatin1Char('/') || c == QChar(0x00F7);
}

bool EhParteDeNumero(QChar c) {
    return (c >= QLatin1Char('0') && c <= QLatin1Char('9')) || c == QLatin1Char(',') ||
           c == QLatin1Char('.');
}

QString Trecho(const QString& texto) {
    return texto.size() > 20 ? texto.left(20) + QStringLiteral("...") : texto;
}

// Descida recursiva: expressão := termo (± termo)*; termo := fator (×/÷ fator)*;
// fator := ± fator | número | ( expressão ).
class TAvaliador {
public:
    // Keeps a reference, so the string must outlive the evaluator. The position is never rewound:
    // one instance serves one Avaliar call.
    explicit TAvaliador(const QString& texto) : FTexto(texto) {}

    // Expressao stops at the first character it can't use, so anything left is an error: "2)"
    // fails at position 2 and "2 3" at position 3, counting from 1.
    TFracao Avaliar() {
        const TFracao valor = Expressao();
        Pular();
        if (FPos < FTexto.size()) {
            if (FTexto.at(FPos) == QLatin1Char(')'))
                Falhar(QStringLiteral("Expressão inválida: há um \")\" sem o \"(\" que ele "
                                      "fecha (posição %1).")
                           .arg(FPos + 1));
            Falhar(QStringLiteral("Expressão inválida: falta uma operação antes de \"%1\" "
                                  "(posição %2).")
                       .arg(FTexto.at(FPos))
                       .arg(FPos + 1));
        }
        return valor;
    }

private:
    void Pular() {
        while (FPos < FTexto.size() && FTexto.at(FPos).isSpace())
            ++FPos;
    }

    // Skips spaces first, so FPos sits on the returned character and the caller consumes it with
    // ++FPos. A null QChar marks the end and matches no operator.
    QChar Atual() {
        Pular();
        return FPos < FTexto.size() ? FTexto.at(FPos) : QChar();
    }

    // Folds from left to right, so 10-4-3 is (10-4)-3 = 3. Termo takes each whole product first,
    // which gives * and / their precedence.
    TFracao Expressao() {
        TFracao valor = Termo();
        for (QChar c = Atual(); EhMais(c) || EhMenos(c); c = Atual()) {
            ++FPos;
            TFracao outro = Termo();
            if (EhMenos(c))
                outro.Num = -outro.Num;
            valor = Somar(valor, outro);
        }
        return valor;
    }

    TFracao Termo() {
        TFracao valor = Fator();
        for (QChar c = Atual(); EhVezes(c) || EhDividir(c); c = Atual()) {
            ++FPos;
            const TFracao outro = Fator();
            valor = EhVezes(c) ? Multiplicar(valor, outro) : Dividir(valor, outro);
        }
        return valor;
    }

    // The recursion passes through here at each level, so the counter bounds the stack depth. A
    // failure skips the decrement, which doesn't matter because the throw ends the evaluation.
    TFracao Fator() {
        // Cada nível de parêntese ou de sinal conta: "((((…" e "----…" param no mesmo limite.
        if (++FProfundidade > PROFUNDIDADE_MAXIMA_EXPRESSAO)
            Falhar(QStringLiteral("A expressão tem parênteses ou sinais aninhados demais (no "
                                  "máximo %1).")
                       .arg(PROFUNDIDADE_MAXIMA_EXPRESSAO));
        const TFracao valor = FatorSemLimite();
        --FProfundidade;
        return valor;
    }

    TFracao FatorSemLimite() {
        const QChar c = Atual();
        if (c.isNull()) {
            Falhar(FPos == 0 || FTexto.trimmed().isEmpty()
                       ? QStringLiteral("Informe a quantidade.")
                       : QStringLiteral("Expressão inválida: falta um número no fim da conta."));
        }
        // The sign applies to the next factor only, so -2*3 is (-2)*3, and 2*-3 is accepted
        // because Termo also calls Fator after an operator.
        if (EhMais(c) || EhMenos(c)) {
            ++FPos;
            TFracao valor = Fator();
            if (EhMenos(c))
                valor.Num = -valor.Num;
            return valor;
        }
        if (c == QLatin1Char('(')) {
            const qsizetype abre = FPos++;
            const TFracao valor = Expressao();
            if (Atual() != QLatin1Char(')'))
                Falhar(QStringLiteral("Expressão inválida: falta fechar o parêntese aberto na "
                                      "posição %1.")
                           .arg(abre + 1));
            ++FPos;
            return valor;
        }
        if (EhParteDeNumero(c))
            return Numero();
        if (c == QLatin1Char(')') || EhVezes(c) || EhDividir(c))
            Falhar(QStringLiteral("Expressão inválida: falta um número antes de \"%1\" (posição "
                                  "%2).")
                       .arg(c)
                       .arg(FPos + 1));
        Falhar(QStringLiteral("Expressão inválida: \"%1\" (posição %2) não é número nem "
                              "operação. Use números com vírgula decimal, + - * / e parênteses.")
                   .arg(c)
                   .arg(FPos + 1));
    }

    TFracao Numero() {
        const qsizetype inicio = FPos;
        while (FPos < FTexto.size() && EhParteDeNumero(FTexto.at(FPos)))
            ++FPos;
        const QString numero = FTexto.mid(inicio, FPos - inicio);
        int64_t valor = 0;
        switch (LerNumeroBrasileiro(numero, CASAS_NUMERO, MAXIMO_NUMERO, valor)) {
        case ELeituraNumero::Ok:
            break;
        case ELeituraNumero::PontoDecimal:
            Falhar(QStringLiteral("Expressão inválida: \"%1\". O separador decimal é a vírgula "
                                  "(por exemplo, 12,5).")
                       .arg(Trecho(numero)));
        case ELeituraNumero::CasasDemais:
            Falhar(QStringLiteral("Expressão inválida: \"%1\" tem mais de %2 casas decimais.")
                       .arg(Trecho(numero))
                       .arg(CASAS_NUMERO));
        case ELeituraNumero::Grande:
            Falhar(QStringLiteral("Expressão inválida: \"%1\" passa de 1.000.000.000.000.")
                       .arg(Trecho(numero)));
        default:
            Falhar(
                QStringLiteral("Expressão inválida: \"%1\" não é um número.").arg(Trecho(numero)));
        }
        // valor counts millionths: 12,5 is read as 12500000, and 12500000/1000000 reduces to 25/2.
        TInteiro escala = 1;
        for (int i = 0; i < CASAS_NUMERO; ++i)
            escala *= 10;
        return Reduzir(valor, escala);
    }

    const QString& FTexto;
    qsizetype FPos = 0;
    int FProfundidade = 0;
};

// Sem o "=" de planilha na frente, aparado.
QString SemIgual(const QString& texto) {
    QString t = texto.trimmed();
    if (t.startsWith(QLatin1Char('=')))
        t = t.mid(1).trimmed();
    return t;
}

} // namespace

// A "-" in first place is taken as a sign, so "-5" stays a plain number while "3-5" is an
// expression. "=5" has no operator left after SemIgual and is recognised by the last line.
bool EhExpressao(const QString& texto) {
    const QString t = SemIgual(texto);
    for (qsizetype i = 0; i < t.size(); ++i) {
        const QChar c = t.at(i);
        if (EhMais(c) || EhVezes(c) || EhDividir(c) || c == QLatin1Char('(') ||
            c == QLatin1Char(')') || (EhMenos(c) && i > 0))
            return true;
    }
    return texto.trimmed().startsWith(QLatin1Char('='));
}

bool AvaliarExpressao(const QString& texto, int64_t& quantidade, QString& mensagem) {
    quantidade = 0;
    mensagem.clear();
    if (texto.size() > TAMANHO_MAXIMO_EXPRESSAO) {
        mensagem = QStringLiteral("A expressão pode ter no máximo 1.000 caracteres.");
        return false;
    }
    try {
        const QString t = SemIgual(texto);
        const TFracao valor = TAvaliador(t).Avaliar();
        // Arredonda a 4 casas, metade para longe do zero.
        const TInteiro escalado = Multiplicar(valor.Num, UNIDADE_QUANTIDADE);
        const TInteiro absoluto = escalado < 0 ? -escalado : escalado;
        // Adding half the denominator before the integer division rounds the absolute value: 2/3
        // gives 20000/3, then (20000 + 1)/3 = 6667, that is 0,6667.
        const TInteiro arredondado = Somar(absoluto, valor.Den / 2) / valor.Den;
        // Tested after rounding, so a tiny negative such as -0,00001 becomes 0 and is accepted.
        if (escalado < 0 && arredondado != 0)
            Falhar(QStringLiteral("A quantidade não pode ser negativa."));
        if (arredondado > QUANTIDADE_MAXIMA)
            Falhar(QStringLiteral("A quantidade máxima é 1.000.000.000."));
        quantidade = int64_t(arredondado);
        return true;
    } catch (const TFalha& falha) {
        mensagem = falha.Mensagem;
        return false;
    }
}

// expressao is filled only on success and keeps a typed leading "=", since just the outer spaces
// are trimmed.
bool LerQuantidadeOuExpressao(const QString& texto, int64_t& quantidade, QString& expressao,
                              QString& mensagem) {
    expressao.clear();
    if (!EhExpressao(texto))
        return LerQuantidade(texto, quantidade, mensagem);
    if (!AvaliarExpressao(texto, quantidade, mensagem))
        return false;
    expressao = texto.trimmed();
    return true;
}

} // namespace velquin
