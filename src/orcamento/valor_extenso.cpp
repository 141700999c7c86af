// Valor em reais por extenso: grupos de três algarismos, cada um com as suas palavras, e a
// escala (mil, milhão, bilhão...) com singular e plural.

#include "orcamento/valor_extenso.h"

#include <QStringList>
#include <array>
#include <vector>

namespace velquin {

namespace {

const std::array<const char*, 20> UNIDADES = {
    "zero",    "um",     "dois",      "três",      "quatro",  "cinco",   "seis",
    "sete",    "oito",   "nove",      "dez",       "onze",    "doze",    "treze",
    "catorze", "quinze", "dezesseis", "dezessete", "dezoito", "dezenove"};
const std::array<const char*, 10> DEZENAS = {"",         "",          "vinte",    "trinta",
                                             "quarenta", "cinquenta", "sessenta", "setenta",
                                             "oitenta",  "noventa"};
const std::array<const char*, 10> CENTENAS = {
    "",           "cento",      "duzentos",   "trezentos",  "quatrocentos",
    "quinhentos", "seiscentos", "setecentos", "oitocentos", "novecentos"};

struct TEscala {
    const char* Singular;
    const char* Plural;
};
// Índice = posição do grupo de três algarismos (0 = unidades).
const std::array<TEscala, 7> ESCALAS = {{{"", ""},
                                         {"mil", "mil"},
                                         {"milhão", "milhões"},
                                         {"bilhão", "bilhões"},
                                         {"trilhão", "trilhões"},
                                         {"quatrilhão", "quatrilhões"},
                                         {"quintilhão", "quintilhões"}}};

// 1 a 999 por extenso.
QString EscreverGrupo(int n) {
    if (n == 100)
        return QStringLiteral("cem");
    QStringList partes;
    if (n >= 100)
        partes << QString::fromUtf8(CENTENAS[n / 100]);
    const int resto = n % 100;
    if (resto >= 20) {
        partes << QString::fromUtf8(DEZENAS[resto / 10]);
        if (resto % 10 != 0)
            partes << QString::fromUtf8(UNIDADES[resto % 10]);
    } else if (resto > 0) {
        partes << QString::fromUtf8(UNIDADES[resto]);
    }
    return partes.join(QStringLiteral(" e "));
}

// Inteiro não negativo por extenso; "redondoEmMilhao" diz se acaba em milhão, bilhão... sem
// nada abaixo (pede "de reais").
QString EscreverInteiro(TCentavos n, bool& redondoEmMilhao) {
    redondoEmMilhao = false;
    if (n == 0)
        return QStringLiteral("zero");
    std::vector<int> grupos; // do menos para o mais significativo
    while (n > 0) {
        grupos.push_back(static_cast<int>(n % 1000));
        n /= 1000;
    }
    if (grupos.size() > ESCALAS.size()) // além de quintilhões: algarismos
        return QString();

    QStringList partes;
    int ultimoNaoNulo = -1;
    for (int i = 0; i < static_cast<int>(grupos.size()); ++i) {
        if (grupos[i] != 0) {
            ultimoNaoNulo = i;
            break;
        }
    }
    for (int i = static_cast<int>(grupos.size()) - 1; i >= 0; --i) {
        const int g = grupos[i];
        if (g == 0)
            continue;
        QString texto;
        if (i == 1 && g == 1)
            texto = QStringLiteral("mil"); // nunca "um mil"
        else if (i == 0)
            texto = EscreverGrupo(g);
        else
            texto = EscreverGrupo(g) + QLatin1Char(' ') +
                    QString::fromUtf8(g == 1 ? ESCALAS[i].Singular : ESCALAS[i].Plural);
        // "e" antes do último grupo só quando ele é menor que cem ou centena redonda.
        if (!partes.isEmpty() && i == ultimoNaoNulo && (g < 100 || g % 100 == 0))
            partes << QStringLiteral("e");
        partes << texto;
    }
    redondoEmMilhao = ultimoNaoNulo >= 2;
    return partes.join(QLatin1Char(' '));
}

} // namespace

QString EscreverReaisPorExtenso(TCentavos valor) {
    const bool negativo = valor < 0;
    if (negativo)
        valor = -valor;
    const TCentavos reais = valor / 100;
    const int centavos = static_cast<int>(valor % 100);

    bool redondo = false;
    const QString textoReais = EscreverInteiro(reais, redondo);
    if (textoReais.isEmpty()) // fora da escala: o número como se escreve
        return FormatarDinheiro(negativo ? -valor : valor);

    QString texto;
    if (reais > 0 || centavos == 0) {
        texto = textoReais;
        if (redondo)
            texto += QStringLiteral(" de");
        texto += reais == 1 ? QStringLiteral(" real") : QStringLiteral(" reais");
    }
    if (centavos > 0) {
        if (!texto.isEmpty())
            texto += QStringLiteral(" e ");
        texto += EscreverGrupo(centavos) +
                 (centavos == 1 ? QStringLiteral(" centavo") : QStringLiteral(" centavos"));
    }
    return negativo ? QStringLiteral("menos ") + texto : texto;
}

} // namespace velquin
