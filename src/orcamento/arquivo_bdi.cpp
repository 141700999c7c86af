/*
 * Turns the BDI of a budget into JSON and back. Writing gives each of the two definitions an
 * object with its mode, the values per regime, the components and the reference range, and reading
 * looks for the same members. The helpers that read report a defect by throwing, and LerBdiJson
 * catches it and turns it into false plus a reason. Regime and component names come from Regimes()
 * and ComponentesBdi() in both directions, matched by position.
 */
#include "orcamento/arquivo_bdi.h"

#include "domain/codigos.h"

namespace velquin {

namespace {

const char* const MODO_COMPOSTO = "COMPOSTO";
const char* const MODO_INFORMADO = "INFORMADO";

// Lets the nested readers give up from any depth with a reason ready to show; LerBdiJson catches
// it, so it does not leave this unit.
struct TDefeitoBdi {
    QString Motivo;
};

// The informed values and the components are both written whatever the mode, so the set not in use
// survives a save.
Json DefinicaoParaJson(const TDefinicaoBdi& d) {
    Json j = Json::object();
    j["modo"] = d.Composto ? MODO_COMPOSTO : MODO_INFORMADO;
    Json informado = Json::object();
    for (int r = 0; r < QUANTIDADE_REGIMES; ++r)
        informado[Regimes().at(r).Codigo.toStdString()] =
            DecimalParaJson(d.Informado[size_t(r)], 2);
    j["informado"] = std::move(informado);
    Json componentes = Json::object();
    for (size_t i = 0; i < d.Componentes.size(); ++i)
        componentes[ComponentesBdi()[i].Campo] = DecimalParaJson(d.Componentes[i], 2);
    j["componentes"] = std::move(componentes);
    j["faixa"] = {{"nome", d.Faixa.Nome.toStdString()},
                  {"primeiro_quartil", DecimalParaJson(d.Faixa.PrimeiroQuartil, 2)},
                  {"medio", DecimalParaJson(d.Faixa.Medio, 2)},
                  {"terceiro_quartil", DecimalParaJson(d.Faixa.TerceiroQuartil, 2)}};
    return j;
}

// The reference points into "pai", so it holds only while that tree is alive and unchanged.
const Json& Objeto(const Json& pai, const char* nome, const QString& onde) {
    const auto it = pai.find(nome);
    if (it == pai.end() || !it->is_object())
        throw TDefeitoBdi{QStringLiteral("%1sem o objeto \"%2\"").arg(onde, QLatin1String(nome))};
    return *it;
}

// Percentages are held as whole hundredths: 22.12 in the file becomes 2212. A missing member fails
// just like one out of range.
int Percentual(const Json& pai, const char* nome, const QString& onde) {
    const auto it = pai.find(nome);
    int64_t valor = 0;
    if (it == pai.end() || !LerDecimalJson(*it, 2, BDI_MAXIMO, valor))
        throw TDefeitoBdi{QStringLiteral("%1\"%2\" inválido").arg(onde, QString::fromUtf8(nome))};
    return int(valor);
}

TDefinicaoBdi LerDefinicao(const Json& pai, const char* nome) {
    const QString onde = QStringLiteral("BDI %1: ").arg(QLatin1String(nome));
    // The prefix is shorter here because Objeto adds the missing name itself, as in: BDI sem o
    // objeto "principal".
    const Json& j = Objeto(pai, nome, QStringLiteral("BDI "));
    TDefinicaoBdi d;
    const auto modo = j.find("modo");
    if (modo == j.end() || !modo->is_string() ||
        (*modo != MODO_COMPOSTO && *modo != MODO_INFORMADO))
        throw TDefeitoBdi{onde + QStringLiteral("modo desconhecido")};
    d.Composto = *modo == MODO_COMPOSTO;
    const Json& informado = Objeto(j, "informado", onde);
    for (int r = 0; r < QUANTIDADE_REGIMES; ++r)
        d.Informado[size_t(r)] =
            Percentual(informado, Regimes().at(r).Codigo.toUtf8().constData(), onde);
    // Required in both modes, like the informed values above.
    const Json& componentes = Objeto(j, "componentes", onde);
    for (size_t i = 0; i < d.Componentes.size(); ++i)
        d.Componentes[i] = Percentual(componentes, ComponentesBdi()[i].Campo, onde);
    const Json& faixa = Objeto(j, "faixa", onde);
    const auto faixaNome = faixa.find("nome");
    if (faixaNome == faixa.end() || !faixaNome->is_string())
        throw TDefeitoBdi{onde + QStringLiteral("intervalo de referência sem nome")};
    d.Faixa.Nome = QString::fromStdString(faixaNome->get<std::string>());
    d.Faixa.PrimeiroQuartil = Percentual(faixa, "primeiro_quartil", onde);
    d.Faixa.Medio = Percentual(faixa, "medio", onde);
    d.Faixa.TerceiroQuartil = Percentual(faixa, "terceiro_quartil", onde);
    QString mensagem;
    // Runs last because it judges the definition as a whole, with every field already filled in.
    if (!ValidarDefinicaoBdi(d, mensagem))
        throw TDefeitoBdi{onde + mensagem.left(120)};
    return d;
}

} // namespace

Json BdiParaJson(const TBdiOrcamento& bdi) {
    return {{"principal", DefinicaoParaJson(bdi.Principal)},
            {"fornecimento", DefinicaoParaJson(bdi.Fornecimento)}};
}

bool LerBdiJson(const Json& valor, TBdiOrcamento& bdi, QString& motivo) {
    motivo.clear();
    if (valor.is_number() || valor.is_string()) {
        int64_t unico = 0;
        if (!LerDecimalJson(valor, 2, BDI_MAXIMO, unico)) {
            motivo = QStringLiteral("BDI inválido");
            return false;
        }
        // A lone 25 or "25" is read as 2500 hundredths.
        bdi = BdiInformado(int(unico));
        return true;
    }
    if (!valor.is_object()) {
        motivo = QStringLiteral("BDI inválido");
        return false;
    }
    try {
        // Filled apart from "bdi", so a defect in "fornecimento" does not leave the caller with
        // only a new "principal".
        TBdiOrcamento lido;
        lido.Principal = LerDefinicao(valor, "principal");
        lido.Fornecimento = LerDefinicao(valor, "fornecimento");
        bdi = lido;
        return true;
    } catch (const TDefeitoBdi& defeito) {
        motivo = defeito.Motivo;
        return false;
    }
}

} // namespace velquin
