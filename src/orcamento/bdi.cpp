/*
 * Computes, validates and words the BDI of a budget, using integers throughout. A definition
 * either carries a ready percentage per regime or is composed from its components; BdisDaDefinicao
 * hides that choice and yields one BDI per regime, which PrecoComBdi and TotalComBdi then take as
 * a plain number. The validators clear the message first and fill it only on refusal, so callers
 * can show it as it comes. The reference interval plays no part in the calculation, only in the
 * text that places a BDI against it.
 */
#include "orcamento/bdi.h"

#include "orcamento/totais_orcamento.h"

namespace velquin {

namespace {

constexpr int64_t UM = 10000; // 100%, em centésimos de ponto percentual

} // namespace

// Built once, on the first call. The position in the array is the EComponenteBdi value, so a row
// moved here without the enum would attach the wrong name and field to a component.
const std::array<TDescricaoComponenteBdi, COMPONENTES_BDI>& ComponentesBdi() {
    static const std::array<TDescricaoComponenteBdi, COMPONENTES_BDI> componentes = {{
        {"administracao_central", QStringLiteral("AC"), QStringLiteral("Administração central")},
        {"seguro", QStringLiteral("S"), QStringLiteral("Seguro")},
        {"risco", QStringLiteral("R"), QStringLiteral("Risco")},
        {"garantia", QStringLiteral("G"), QStringLiteral("Garantia")},
        {"despesas_financeiras", QStringLiteral("DF"), QStringLiteral("Despesas financeiras")},
        {"lucro", QStringLiteral("L"), QStringLiteral("Lucro")},
        {"pis", QStringLiteral("PIS"), QStringLiteral("PIS")},
        {"cofins", QStringLiteral("COFINS"), QStringLiteral("COFINS")},
        {"iss", QStringLiteral("ISS"), QStringLiteral("ISS")},
        {"cprb", QStringLiteral("CPRB"), QStringLiteral("CPRB (só no regime desonerado)")},
    }};
    return componentes;
}

QString RotuloComponenteBdi(int componente) {
    const TDescricaoComponenteBdi& d = ComponentesBdi()[size_t(componente)];
    // The space after the abbreviation matters: "Seguro" starts with "S" but still becomes "Seguro
    // (S)", while "CPRB (só no regime desonerado)" already opens with its own abbreviation and
    // stays as it is.
    const bool comSigla = d.Nome == d.Sigla || d.Nome.startsWith(d.Sigla + QLatin1Char(' '));
    return comSigla ? d.Nome : QStringLiteral("%1 (%2)").arg(d.Nome, d.Sigla);
}

TComponentesBdi ComponentesBdiIniciais() {
    TComponentesBdi c{};
    c[BDI_CPRB] = CPRB_PADRAO;
    return c;
}

TFaixaBdi FaixaBdiPadrao() {
    return {QStringLiteral("Construção de edifícios"), 2034, 2212, 2500};
}

bool ValidarFaixaBdi(const TFaixaBdi& faixa, QString& mensagem) {
    mensagem.clear();
    // Trimming serves the check only: the name in the interval keeps its outer spaces.
    const QString nome = faixa.Nome.trimmed();
    if (nome.isEmpty() || nome.size() > 80 || nome.contains(QLatin1Char(';')) ||
        nome.contains(QLatin1Char('\n')) || nome.contains(QLatin1Char('\r'))) {
        mensagem = QStringLiteral("Dê ao intervalo de referência um nome de até 80 caracteres, "
                                  "sem \";\".");
        return false;
    }
    // Checking the two ends and the order between neighbours is enough to keep all three values
    // within range.
    if (faixa.PrimeiroQuartil < 0 || faixa.PrimeiroQuartil > faixa.Medio ||
        faixa.Medio > faixa.TerceiroQuartil || faixa.TerceiroQuartil > BDI_MAXIMO) {
        mensagem = QStringLiteral("No intervalo de referência, o 1.º quartil não passa do médio "
                                  "nem o médio do 3.º quartil, todos de 0 a 100%.");
        return false;
    }
    return true;
}

// Composto stays false, so these percentages are the ones used; components and interval keep their
// defaults.
TBdiOrcamento BdiInformado(int bdi) {
    TBdiOrcamento b;
    b.Principal.Informado = {bdi, bdi, bdi};
    b.Fornecimento.Informado = {bdi, bdi, bdi};
    return b;
}

int TributosDoRegime(const TComponentesBdi& c, int regime) {
    return c[BDI_PIS] + c[BDI_COFINS] + c[BDI_ISS] + (regime == REGIME_COM_CPRB ? c[BDI_CPRB] : 0);
}

bool CalcularBdi(const TComponentesBdi& c, int regime, int& bdi, QString& mensagem) {
    mensagem.clear();
    // Every component is checked, even the CPRB in a regime that ignores it.
    for (size_t i = 0; i < c.size(); ++i)
        if (c[i] < 0 || c[i] > COMPONENTE_BDI_MAXIMO) {
            mensagem =
                QStringLiteral("%1 deve ficar entre 0 e 100%.").arg(RotuloComponenteBdi(int(i)));
            return false;
        }
    const int64_t tributos = TributosDoRegime(c, regime);
    // Keeps the divisor below at 1 or more; at exactly 100% the formula would divide by zero.
    if (tributos >= UM) {
        mensagem = QStringLiteral("Os tributos (I = PIS + COFINS + ISS%1) somam %2: precisam "
                                  "ficar abaixo de 100% para haver BDI.")
                       .arg(regime == REGIME_COM_CPRB ? QStringLiteral(" + CPRB") : QString(),
                            TextoPercentual(tributos));
        return false;
    }
    // ((1 + AC + S + R + G)(1 + DF)(1 + L)) / (1 − I) − 1, com cada fator multiplicado por
    // 10 000: o BDI em centésimos é (A·B·C − D·10^8) / (D·10^4), arredondado. O maior caso
    // (tudo 100%, I = 99,99%) dá 1 999 990 000, dentro de um int.
    const TCentavos a = UM + c[BDI_AC] + c[BDI_S] + c[BDI_R] + c[BDI_G];
    const TCentavos b = UM + c[BDI_DF];
    const TCentavos l = UM + c[BDI_L];
    const TCentavos d = UM - tributos;
    // With every component at zero except a CPRB of 450, the regime that pays it has d = 9550:
    // (10^12 − 9550·10^8) / (9550·10^4) = 471.2, so the BDI is 471, or 4.71%. The other regimes
    // give 0. The result cannot be negative, since the three factors are at least 10000 each and d
    // is at most 10000.
    bdi = int(DividirArredondando(a * b * l - d * UM * UM, d * UM));
    return true;
}

bool ValidarDefinicaoBdi(const TDefinicaoBdi& definicao, QString& mensagem) {
    mensagem.clear();
    if (!ValidarFaixaBdi(definicao.Faixa, mensagem))
        return false;
    // Only the mode in use is checked: components left over in an informed definition do not make
    // it invalid, nor do informed values in a composed one.
    if (!definicao.Composto) {
        for (const int bdi : definicao.Informado)
            if (bdi < 0 || bdi > BDI_MAXIMO) {
                mensagem = QStringLiteral("O BDI informado deve ficar entre 0 e 100%.");
                return false;
            }
        return true;
    }
    int bdi = 0;
    // Each regime has to pass, because the tax sum differs: PIS, COFINS and ISS adding up to 9600
    // are accepted alone, but a CPRB of 450 takes them to 10050 and the definition is refused.
    for (int r = 0; r < QUANTIDADE_REGIMES; ++r)
        if (!CalcularBdi(definicao.Componentes, r, bdi, mensagem))
            return false;
    return true;
}

TBdisRegimes BdisDaDefinicao(const TDefinicaoBdi& definicao) {
    TBdisRegimes bdis{};
    QString mensagem;
    for (int r = 0; r < QUANTIDADE_REGIMES; ++r) {
        int& bdi = bdis[size_t(r)];
        if (!definicao.Composto)
            bdi = definicao.Informado[size_t(r)];
        else if (!CalcularBdi(definicao.Componentes, r, bdi, mensagem))
            bdi = 0;
    }
    return bdis;
}

TBdisOrcamento BdisDoOrcamento(const TBdiOrcamento& bdi) {
    return {BdisDaDefinicao(bdi.Principal), BdisDaDefinicao(bdi.Fornecimento)};
}

// A price of 10.00 is 10^10 billionths; with a BDI of 2500 the product is 10^10 × 12500 =
// 1.25·10^14, and dividing by 10^11 gives 1250 cents.
TCentavos PrecoComBdi(TPreco precoUnitario, int bdi) {
    // Preço em bilionésimos × (1 + BDI) em décimos de milésimo: 10^-13 real.
    return DividirArredondando(TCentavos(precoUnitario.Bilionesimos()) * (UM + bdi),
                               TCentavos(100'000'000'000LL));
}

// The unit price is rounded before the multiplication, which changes totals: 3 units at 0.333 with
// no BDI give 3 × 0.33 = 0.99, not the 1.00 that rounding only at the end would give.
TCentavos TotalComBdi(int64_t quantidade, TPreco precoUnitario, int bdi) {
    return DividirArredondando(TCentavos(quantidade) * PrecoComBdi(precoUnitario, bdi),
                               TCentavos(UNIDADE_QUANTIDADE));
}

bool LerPercentualBdi(const QString& texto, const QString& nome, int& valor, QString& mensagem) {
    mensagem.clear();
    if (texto.trimmed().isEmpty()) {
        valor = 0;
        return true;
    }
    int64_t lido = 0;
    // Two decimal places make the number read come out in hundredths of a point: "4,50" gives 450.
    // On failure valor is left untouched.
    if (LerNumeroBrasileiro(texto, 2, BDI_MAXIMO, lido) == ELeituraNumero::Ok) {
        valor = int(lido);
        return true;
    }
    mensagem = QStringLiteral("%1 inválido: \"%2\". Informe uma porcentagem de 0 a 100, com até "
                              "duas casas decimais (por exemplo, 4,50).")
                   .arg(nome, texto.trimmed().left(40));
    return false;
}

EPosicaoFaixa PosicaoNaFaixa(int bdi, const TFaixaBdi& faixa) {
    if (bdi < faixa.PrimeiroQuartil)
        return EPosicaoFaixa::Abaixo;
    if (bdi > faixa.TerceiroQuartil)
        return EPosicaoFaixa::Acima;
    return EPosicaoFaixa::Dentro;
}

QString TextoPosicaoFaixa(int bdi, const TFaixaBdi& faixa) {
    switch (PosicaoNaFaixa(bdi, faixa)) {
    case EPosicaoFaixa::Abaixo:
        return QStringLiteral("Abaixo do 1.º quartil de %1 (%2)")
            .arg(faixa.Nome, TextoPercentual(faixa.PrimeiroQuartil));
    case EPosicaoFaixa::Acima:
        return QStringLiteral("Acima do 3.º quartil de %1 (%2)")
            .arg(faixa.Nome, TextoPercentual(faixa.TerceiroQuartil));
    // Leaves the switch for the return below, which words the inside case.
    case EPosicaoFaixa::Dentro:
        break;
    }
    return QStringLiteral("Dentro do intervalo de %1 (%2 a %3, médio %4)")
        .arg(faixa.Nome, TextoPercentual(faixa.PrimeiroQuartil),
             TextoPercentual(faixa.TerceiroQuartil), TextoPercentual(faixa.Medio));
}

} // namespace velquin
