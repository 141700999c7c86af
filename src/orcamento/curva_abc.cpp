/*
 * Turns aggregated cost items into an ABC curve and writes the sentences shown with it.
 * OrdenarCurva sorts the items, derives each share from the running total and passes the rows to
 * ClassificarCurva, which sets the class from the accumulated percentage stored in each row.
 * ResumirClasses then adds those rows up by class, so it needs them classified first. The
 * functions share no state, and percentages travel as integers in hundredths of a point, where
 * 10000 is 100%.
 */
#include "orcamento/curva_abc.h"

#include "domain/codigos.h"
#include "domain/referencias.h"
#include "orcamento/totais_orcamento.h"

#include <algorithm>

namespace velquin {

namespace {

constexpr int64_t CEM_POR_CENTO = 10000; // em centésimos de ponto percentual

// Only ASCII 0 to 9 count, and an empty text is not a number, so CodigoAntes orders an empty code
// among the texts.
bool SoDigitos(const QString& texto) {
    if (texto.isEmpty())
        return false;
    for (const QChar c : texto)
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    return true;
}

} // namespace

QString TextoItens(int itens) {
    return itens == 1 ? QStringLiteral("1 item") : QStringLiteral("%1 itens").arg(itens);
}

// Checking the floor on A and the ceiling on B is enough: with A < B, neither can leave the range
// 1 to 99.
bool LimitesAbcValidos(const TLimitesAbc& limites) {
    return limites.A >= LIMITE_ABC_MINIMO && limites.B <= LIMITE_ABC_MAXIMO &&
           limites.A < limites.B;
}

QString TextoClasse(EClasseAbc classe) {
    switch (classe) {
    case EClasseAbc::A:
        return QStringLiteral("A");
    case EClasseAbc::B:
        return QStringLiteral("B");
    case EClasseAbc::C:
        break;
    }
    return QStringLiteral("C");
}

// Digits-only codes come before other texts: "99", then "1234", then "A1". Plain text order would
// put "1234" before "99".
bool CodigoAntes(const QString& a, const QString& b) {
    const bool na = SoDigitos(a), nb = SoDigitos(b);
    if (na != nb)
        return na;
    if (na && a.size() != b.size())
        return a.size() < b.size(); // sem zeros à esquerda: mais curto é menor
    // Two numbers of equal length sort the same way as text and as values, so one comparison
    // serves both cases.
    return a < b;
}

// Limits are whole percentages and the accumulated value is in hundredths, hence the factor of
// 100. With A = 80, an item starting at 7999 (79.99%) is A and one starting at exactly 8000 is
// already B.
EClasseAbc ClasseAbc(int64_t acumuladoAntes, const TLimitesAbc& limites) {
    if (acumuladoAntes < int64_t(limites.A) * 100)
        return EClasseAbc::A;
    if (acumuladoAntes < int64_t(limites.B) * 100)
        return EClasseAbc::B;
    return EClasseAbc::C;
}

// Reads nothing but AcumuladoAntes, so it can run again on a finished curve with other limits
// without sorting or recalculating.
void ClassificarCurva(std::vector<TLinhaAbc>& linhas, const TLimitesAbc& limites) {
    for (TLinhaAbc& linha : linhas)
        linha.Classe = ClasseAbc(linha.AcumuladoAntes, limites);
}

std::vector<TLinhaAbc> OrdenarCurva(std::vector<TItemAbc> itens, const TLimitesAbc& limites) {
    std::stable_sort(itens.begin(), itens.end(), [](const TItemAbc& a, const TItemAbc& b) {
        if (a.Total != b.Total)
            return a.Total > b.Total;
        return CodigoAntes(a.Codigo, b.Codigo);
    });
    // The full total has to be known before the second pass, since each accumulated percentage is
    // a fraction of it.
    TCentavos total = 0;
    for (const TItemAbc& item : itens)
        total += item.Total;

    std::vector<TLinhaAbc> linhas;
    linhas.reserve(itens.size());
    TCentavos acumulado = 0;
    int64_t anterior = 0;
    for (TItemAbc& item : itens) {
        // Rounding the accumulated value, not each share, keeps the sum exact. Three items of 1.00
        // accumulate 3333, 6667 and 10000, giving shares of 3333, 3334 and 3333; rounding each
        // share alone would add up to 9999.
        acumulado += item.Total;
        // Total zero (só itens de custo zero): nada a repartir, tudo fica em 0%.
        const int64_t agora =
            total > 0 ? int64_t(DividirArredondando(acumulado * CEM_POR_CENTO, total)) : 0;
        TLinhaAbc linha;
        linha.Item = std::move(item);
        linha.Posicao = int(linhas.size()) + 1;
        linha.AcumuladoAntes = anterior;
        linha.Acumulado = agora;
        linha.Participacao = agora - anterior;
        linhas.push_back(std::move(linha));
        anterior = agora;
    }
    ClassificarCurva(linhas, limites);
    return linhas;
}

// The vector always has three entries, indexed by the enum's value, so the order A, B, C in
// EClasseAbc must hold. A class without rows stays at zero.
std::vector<TResumoClasse> ResumirClasses(const std::vector<TLinhaAbc>& linhas) {
    std::vector<TResumoClasse> resumo(3);
    for (const TLinhaAbc& linha : linhas) {
        TResumoClasse& r = resumo[size_t(linha.Classe)];
        ++r.Itens;
        r.Total += linha.Item.Total;
        r.Participacao += linha.Participacao;
    }
    return resumo;
}

QString TextoRegraAbc(const TLimitesAbc& limites) {
    return QStringLiteral("Classe A: itens até %1% do custo acumulado; classe B: até %2%; "
                          "classe C: o restante. O item que atravessa um limite fica na classe "
                          "de antes dele (o maior item é sempre A).")
        .arg(limites.A)
        .arg(limites.B);
}

// A regime code that RegimePorCodigo does not find is shown as it came, so the reason still names
// something.
QString MotivoSemPreco(const TContextoOrcamento& contexto) {
    const TRegime* regime = RegimePorCodigo(contexto.Regime);
    return QStringLiteral("sem preço no regime %1 em %2, %3")
        .arg(regime ? regime->Texto : contexto.Regime, contexto.Estado,
             FormatarReferencia(contexto.Referencia));
}

// The percentage is covered cost over priced cost, and 0 when nothing has a price, which avoids
// dividing by zero. The closing sentence counts items that are not whole: 30 items with 28 whole
// gives "2 itens".
QString TextoCoberturaAbc(const TCoberturaAbc& c) {
    const int64_t fracao =
        c.ValorOrcamento > 0
            ? int64_t(DividirArredondando(c.ValorInteiro * CEM_POR_CENTO, c.ValorOrcamento))
            : 0;
    QString texto = QStringLiteral("Cobertura: %1 de %2 do orçamento por inteiro, %3 de %4 do "
                                   "custo direto com preço (%5).")
                        .arg(c.ItensInteiros)
                        .arg(TextoItens(c.Itens), FormatarDinheiro(c.ValorInteiro),
                             FormatarDinheiro(c.ValorOrcamento), TextoPercentual(fracao));
    const int fora = c.Itens - c.ItensInteiros;
    if (fora > 0)
        texto += QStringLiteral(" %1 fora da análise ou só em parte: veja \"Fora da análise\".")
                     .arg(TextoItens(fora));
    return texto;
}

QString TextoDiferencaComposicoesAbc(const TCurvaAbc& curva) {
    if (!curva.DiferencaComposicoes)
        return {};
    const TDiferencaComposicoesAbc& d = *curva.DiferencaComposicoes;
    QString partes =
        QStringLiteral("%1 cobertos por inteiro, %2 em insumos")
            .arg(FormatarDinheiro(curva.Cobertura.ValorInteiro), FormatarDinheiro(curva.Total));
    // The partial amount is mentioned only when it exists, because it is then included in the
    // curve's total but not in the covered cost.
    if (d.InsumosEmParte != 0)
        partes += QStringLiteral(", dos quais %1 de itens só em parte")
                      .arg(FormatarDinheiro(d.InsumosEmParte));
    return QStringLiteral("Nas composições, diferença entre o preço da composição e a soma dos "
                          "seus insumos: %1 (%2).")
        .arg(FormatarDinheiro(d.Diferenca), partes);
}

} // namespace velquin
