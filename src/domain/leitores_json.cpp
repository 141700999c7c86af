/*
 * Reads one named member of a JSON object as text, number, integer or price text, and gives an
 * empty or fallback result where the member is absent, null or unreadable. The lookups start from
 * Membro; the integer and price readers go through TentarLerNumero, which falls back on LerTexto
 * and the decimal parser when the member is not a JSON number.
 */
#include "domain/leitores_json.h"

#include "domain/dinheiro.h"
#include "domain/numeros.h"

#include <cmath>

namespace velquin {

namespace {

// The pointer goes into "objeto" itself, so it must not outlive that object. A null member gives
// the same nullptr as a missing one.
const Json* Membro(const Json& objeto, const char* nome) {
    if (!objeto.is_object() || nome == nullptr)
        return nullptr;
    const auto it = objeto.find(nome);
    if (it == objeto.end() || it->is_null())
        return nullptr;
    return &*it;
}

QString TextoDoNumero(const Json& valor) {
    if (valor.is_number_float()) {
        const double d = valor.get<double>();
        // Um expoente que estoura vira infinito no leitor JSON; não há texto honesto para ele.
        if (!std::isfinite(d))
            return {};
        QString texto = QString::fromStdString(valor.dump());
        // 3.0 é mostrado como 3, como o serviço o escreveria.
        if (texto.endsWith(QLatin1String(".0")))
            texto.chop(2);
        return texto;
    }
    return QString::fromStdString(valor.dump());
}

} // namespace

QString LerTexto(const Json& objeto, const char* nome) {
    const Json* valor = Membro(objeto, nome);
    if (valor == nullptr)
        return {};
    if (valor->is_string())
        return QString::fromStdString(valor->get_ref<const std::string&>());
    if (valor->is_number())
        return TextoDoNumero(*valor);
    if (valor->is_boolean())
        return valor->get<bool>() ? QStringLiteral("true") : QStringLiteral("false");
    // Objetos e listas não têm um texto para a grade.
    return {};
}

bool TentarLerNumero(const Json& objeto, const char* nome, double& valor) {
    valor = 0;
    const Json* membro = Membro(objeto, nome);
    if (membro == nullptr)
        return false;
    double lido = 0;
    // A text such as "12.5" counts as a number too; a boolean arrives as "true" or "false" and
    // LerNumeroDecimal refuses it.
    if (membro->is_number()) {
        lido = membro->get<double>();
        if (!std::isfinite(lido))
            return false;
    } else if (!LerNumeroDecimal(LerTexto(objeto, nome), lido)) {
        return false;
    }
    valor = lido;
    return true;
}

double LerNumero(const Json& objeto, const char* nome) {
    double valor = 0;
    TentarLerNumero(objeto, nome, valor);
    return valor;
}

bool LerInteiro(const Json& objeto, const char* nome, int& valor) {
    double lido = 0;
    // The range is tested before the cast, because converting a double that int can't hold is
    // undefined behaviour. The cast then truncates towards zero: -2.7 becomes -2.
    if (!TentarLerNumero(objeto, nome, lido) || lido < -2147483648.0 || lido > 2147483647.0)
        return false;
    valor = int(lido);
    return true;
}

QString FormatarPreco(const Json& objeto, const char* nome) {
    double valor = 0;
    if (!TentarLerNumero(objeto, nome, valor))
        return QStringLiteral("-");
    return FormatarMoeda(valor);
}

} // namespace velquin
