#include "domain/formatos.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string>

namespace velquin {

namespace {

// Soma 1 na última casa de um texto de dígitos ("199" → "200", "99" → "100").
void Incrementar(std::string& digitos) {
    for (auto it = digitos.rbegin(); it != digitos.rend(); ++it) {
        if (*it != '9') {
            ++*it;
            return;
        }
        *it = '0';
    }
    digitos.insert(digitos.begin(), '1');
}

} // namespace

QString FormatarValor(double valor, int casas) {
    if (!std::isfinite(valor))
        return QStringLiteral("-");
    casas = std::clamp(casas, 0, 15);

    // O arredondamento parte da menor escrita decimal que reproduz o double: 2.675 é lido como
    // "2.675" e vira 2,68, como quem digitou o preço espera (o binário seria 2.67499...).
    char buffer[400];
    const auto resultado =
        std::to_chars(buffer, buffer + sizeof buffer, std::fabs(valor), std::chars_format::fixed);
    std::string texto(buffer, resultado.ptr);
    const auto ponto = texto.find('.');
    std::string inteiros = texto.substr(0, ponto);
    std::string fracao = ponto == std::string::npos ? std::string() : texto.substr(ponto + 1);

    const bool sobe = fracao.size() > static_cast<size_t>(casas) && fracao[casas] >= '5';
    fracao.resize(casas, '0');
    if (sobe) {
        std::string tudo = inteiros + fracao;
        Incrementar(tudo);
        inteiros = tudo.substr(0, tudo.size() - casas);
        fracao = tudo.substr(tudo.size() - casas);
    }
    if (inteiros.empty())
        inteiros.assign(1, '0');

    std::string agrupado;
    for (size_t i = 0; i < inteiros.size(); ++i) {
        if (i > 0 && (inteiros.size() - i) % 3 == 0)
            agrupado += '.';
        agrupado += inteiros[i];
    }
    // Um negativo que arredonda para zero não ganha sinal ("-0,00" não é um preço).
    const bool zero =
        std::all_of(inteiros.begin(), inteiros.end(), [](char c) { return c == '0'; }) &&
        std::all_of(fracao.begin(), fracao.end(), [](char c) { return c == '0'; });
    std::string saida = (valor < 0 && !zero) ? "-" : "";
    saida += agrupado;
    if (casas > 0) {
        saida += ',';
        saida += fracao;
    }
    return QString::fromLatin1(saida.data(), static_cast<qsizetype>(saida.size()));
}

QString FormatarMoeda(double valor) {
    if (!std::isfinite(valor))
        return QStringLiteral("-");
    return QStringLiteral("R$ ") + FormatarValor(valor, 2);
}

} // namespace velquin
