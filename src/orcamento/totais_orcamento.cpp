/*
 * Turns the budget's lines into numbering, per-regime sums and the Portuguese texts that present
 * them. CalcularTotais walks the lines once and fills a TTotaisOrcamento; NumeroLinha and
 * CompararRegimes read only that result, and the comparison texts read what CompararRegimes
 * derived from it. The per-line functions need no totals: they take a single line and get its
 * price through PrecoNoRegime, so a missing price comes out as an empty optional instead of zero.
 * Nothing is kept between calls, so after the lines change the totals have to be computed again
 * before the numbering or comparison is read.
 */
#include "orcamento/totais_orcamento.h"

#include "domain/codigos.h"

#include <QStringList>
#include <algorithm>

namespace velquin {

namespace {

// O preço do item no regime; vazio nas etapas, em regime desconhecido e sem preço.
std::optional<TPreco> PrecoNoRegime(const TLinhaOrcamento& linha, int regime) {
    // The range check comes before the cast: a negative regime turned into size_t would index far
    // past the array.
    if (linha.EhEtapa() || regime < 0 || regime >= QUANTIDADE_REGIMES)
        return std::nullopt;
    return linha.Precos[size_t(regime)];
}

} // namespace

std::optional<TCentavos> TotalDaLinha(const TLinhaOrcamento& linha, int regime) {
    const auto preco = PrecoNoRegime(linha, regime);
    return preco ? std::optional<TCentavos>(TotalLinha(linha.Quantidade, *preco)) : std::nullopt;
}

int BdiDaLinha(const TLinhaOrcamento& linha, const TBdisOrcamento& bdis, int regime) {
    if (regime < 0 || regime >= QUANTIDADE_REGIMES)
        return 0;
    // The flag picks the whole set of BDIs first, then the regime picks the percentage inside it.
    return (linha.Fornecimento ? bdis.Fornecimento : bdis.Principal)[size_t(regime)];
}

std::optional<TCentavos> PrecoComBdiDaLinha(const TLinhaOrcamento& linha,
                                            const TBdisOrcamento& bdis, int regime) {
    const auto preco = PrecoNoRegime(linha, regime);
    // The BDI is looked up only once a price exists, so the 0 that BdiDaLinha gives for an unknown
    // regime never reaches the calculation here.
    return preco ? std::optional<TCentavos>(PrecoComBdi(*preco, BdiDaLinha(linha, bdis, regime)))
                 : std::nullopt;
}

std::optional<TCentavos> TotalComBdiDaLinha(const TLinhaOrcamento& linha,
                                            const TBdisOrcamento& bdis, int regime) {
    const auto preco = PrecoNoRegime(linha, regime);
    return preco ? std::optional<TCentavos>(
                       TotalComBdi(linha.Quantidade, *preco, BdiDaLinha(linha, bdis, regime)))
                 : std::nullopt;
}

TTotaisOrcamento CalcularTotais(const TOrcamento& orcamento) {
    const auto& linhas = orcamento.Linhas;
    TTotaisOrcamento totais;
    // Must be filled before the loop, which reads it for each priced item; CompararRegimes later
    // takes its percentages from the same copy.
    totais.Bdis = BdisDoOrcamento(orcamento.Contexto.Bdi);
    totais.Numero.resize(linhas.size());
    totais.SubNumero.resize(linhas.size());
    totais.Etapa.resize(linhas.size());
    // Stages and items outside a stage share the first counter. Item, stage, item, item, stage
    // gives 1, 2, 2.1, 2.2, 3. Once a stage appears etapa never returns to -1, so loose items
    // exist only before the first one.
    int numero = 0;
    int subNumero = 0;
    int etapa = -1;
    for (size_t i = 0; i < linhas.size(); ++i) {
        const TLinhaOrcamento& linha = linhas[i];
        if (linha.EhEtapa()) {
            // Each stage opens its own zeroed subtotal, even if no item follows; its position
            // there is what Etapa stores for the stage and its items.
            totais.Subtotais.emplace_back();
            etapa = int(totais.Subtotais.size()) - 1;
            totais.Numero[i] = ++numero;
            subNumero = 0;
            totais.Etapa[i] = etapa;
            continue;
        }
        ++totais.Itens;
        totais.TemFornecimento = totais.TemFornecimento || linha.Fornecimento;
        totais.Etapa[i] = etapa;
        if (etapa >= 0) {
            totais.Numero[i] = numero;
            totais.SubNumero[i] = ++subNumero;
        } else {
            totais.Numero[i] = ++numero;
        }
        for (int r = 0; r < QUANTIDADE_REGIMES; ++r) {
            const auto& preco = linha.Precos[size_t(r)];
            const TCentavos direto = preco ? TotalLinha(linha.Quantidade, *preco) : 0;
            const TCentavos comBdi =
                preco ? TotalComBdi(linha.Quantidade, *preco, BdiDaLinha(linha, totais.Bdis, r))
                      : 0;
            // The same amounts go to the grand total and, inside a stage, to its subtotal, so the
            // grand total equals the subtotals plus the loose items. The pointers last for one
            // pass only, because a later stage may reallocate Subtotais.
            TTotalRegime* alvos[2] = {&totais.Regimes[size_t(r)],
                                      etapa >= 0 ? &totais.Subtotais[size_t(etapa)][size_t(r)]
                                                 : nullptr};
            for (TTotalRegime* alvo : alvos) {
                if (!alvo)
                    continue;
                // What counts is whether a price is present: one that is present but zero adds 0
                // and does not raise SemPreco.
                if (preco) {
                    alvo->Direto += direto;
                    alvo->ComBdi += comBdi;
                } else
                    ++alvo->SemPreco;
            }
        }
    }
    return totais;
}

QString NumeroLinha(const TTotaisOrcamento& totais, size_t linha) {
    if (linha >= totais.Numero.size())
        return {};
    const int sub = totais.SubNumero[linha];
    QString texto = QString::number(totais.Numero[linha]);
    if (sub > 0)
        texto += QLatin1Char('.') + QString::number(sub);
    return texto;
}

TComparacaoRegimes CompararRegimes(const TTotaisOrcamento& totais) {
    TComparacaoRegimes comparacao;
    int completos = 0;
    std::optional<TCentavos> menor;
    for (size_t r = 0; r < comparacao.size(); ++r) {
        TComparacaoRegime& c = comparacao[r];
        const TTotalRegime& t = totais.Regimes[r];
        c.Direto = t.Direto;
        c.SemPreco = t.SemPreco;
        // Without the Itens > 0 test an empty budget would qualify, since 0 >= 0.
        c.SemNenhumPreco = totais.Itens > 0 && t.SemPreco >= totais.Itens;
        c.ComBdi = t.ComBdi;
        // Taken by subtraction rather than from the percentage, so Direto plus Bdi matches ComBdi
        // to the cent despite per-line rounding.
        c.Bdi = t.ComBdi - t.Direto;
        c.PercentualBdi = totais.Bdis.Principal[r];
        if (totais.TemFornecimento)
            c.PercentualReduzido = totais.Bdis.Fornecimento[r];
        // A regime with missing prices adds up to less than its real cost, so it cannot compete
        // for the lowest total.
        if (c.SemPreco == 0) {
            ++completos;
            if (!menor || c.ComBdi < *menor)
                menor = c.ComBdi;
        }
    }
    // Orçamento sem custo (vazio, ou só com quantidades zero): não há o que escolher.
    if (completos < 2 ||
        std::none_of(comparacao.begin(), comparacao.end(),
                     [](const TComparacaoRegime& c) { return c.SemPreco == 0 && c.ComBdi != 0; }))
        return comparacao;
    // From here at least two regimes are complete, so menor holds a value. Tied regimes are all
    // marked cheapest, with a difference of 0.
    for (TComparacaoRegime& c : comparacao) {
        if (c.SemPreco != 0)
            continue;
        c.MaisBarato = c.ComBdi == *menor;
        c.Diferenca = c.ComBdi - *menor;
        // Scaled by 10000 to give hundredths of a percent: 10235 against 10000 differs by 235,
        // which yields 235, or 2,35%. With a lowest total of 0 the percentage stays empty,
        // avoiding a division by zero.
        if (*menor > 0)
            c.DiferencaPercentual = int64_t(DividirArredondando(*c.Diferenca * 10000, *menor));
    }
    return comparacao;
}

QString TextoComparacaoIncompleta(const TComparacaoRegimes& comparacao) {
    QStringList faltas;
    bool comparou = false;
    bool temCusto = false;
    const auto& regimes = Regimes();
    for (size_t r = 0; r < comparacao.size(); ++r) {
        const TComparacaoRegime& c = comparacao[r];
        // Diferenca is filled only when CompararRegimes got as far as choosing, so it tells
        // whether a comparison exists.
        comparou = comparou || c.Diferenca.has_value();
        temCusto = temCusto || c.ComBdi != 0 || c.SemPreco > 0;
        if (c.SemNenhumPreco)
            faltas << QStringLiteral("%1 não tem nenhum item com preço")
                          .arg(regimes.at(qsizetype(r)).Texto);
        else if (c.SemPreco > 0)
            faltas << QStringLiteral("%1 tem %2")
                          .arg(regimes.at(qsizetype(r)).Texto, TextoSemPreco(c.SemPreco));
    }
    if (comparou || !temCusto || faltas.isEmpty())
        return {};
    // Joins the gaps as a Portuguese list: two become "a e b", three become "a, b e c".
    QString texto = QStringLiteral("Comparação incompleta: ");
    for (qsizetype i = 0; i < faltas.size(); ++i)
        texto += (i == 0                   ? QString()
                  : i + 1 == faltas.size() ? QStringLiteral(" e ")
                                           : QStringLiteral(", ")) +
                 faltas[i];
    return texto + QLatin1Char('.');
}

QString TextoFaltaRegime(const TComparacaoRegime& regime) {
    // Tested first because such a regime also has SemPreco above zero and would otherwise get the
    // second text.
    if (regime.SemNenhumPreco)
        return QStringLiteral("nenhum item com preço");
    if (regime.SemPreco > 0)
        return TextoSemPreco(regime.SemPreco) + QStringLiteral(": total incompleto");
    return {};
}

QString TextoRotuloBdi(const TComparacaoRegime& regime) {
    QString texto = QStringLiteral("BDI (") + TextoPercentual(regime.PercentualBdi);
    if (regime.PercentualReduzido)
        texto += QStringLiteral("; fornecimento ") + TextoPercentual(*regime.PercentualReduzido);
    return texto + QLatin1Char(')');
}

QString TextoSemPreco(int itens) {
    return itens == 1 ? QStringLiteral("1 item sem preço")
                      : QStringLiteral("%1 itens sem preço").arg(itens);
}

QString TextoTotal(const TTotalRegime& total, bool comBdi) {
    QString texto = FormatarDinheiro(comBdi ? total.ComBdi : total.Direto);
    if (total.SemPreco > 0)
        texto += QStringLiteral(" (") + TextoSemPreco(total.SemPreco) + QLatin1Char(')');
    return texto;
}

QString TextoPercentual(int64_t centesimos) {
    return FormatarDecimal(centesimos, 2, 2) + QLatin1Char('%');
}

} // namespace velquin
