#include "orcamento/totais_orcamento.h"

#include <algorithm>

namespace velquin {

std::optional<TCentavos> TotalDaLinha(const TLinhaOrcamento& linha, int regime) {
    if (linha.EhEtapa() || regime < 0 || regime >= QUANTIDADE_REGIMES)
        return std::nullopt;
    const auto& preco = linha.Precos[size_t(regime)];
    if (!preco)
        return std::nullopt;
    return TotalLinha(linha.Quantidade, *preco);
}

TTotaisOrcamento CalcularTotais(const TOrcamento& orcamento) {
    const auto& linhas = orcamento.Linhas;
    TTotaisOrcamento totais;
    totais.Numero.resize(linhas.size());
    totais.SubNumero.resize(linhas.size());
    totais.Etapa.resize(linhas.size());
    int numero = 0;
    int subNumero = 0;
    int etapa = -1;
    for (size_t i = 0; i < linhas.size(); ++i) {
        const TLinhaOrcamento& linha = linhas[i];
        if (linha.EhEtapa()) {
            totais.Subtotais.emplace_back();
            etapa = int(totais.Subtotais.size()) - 1;
            totais.Numero[i] = ++numero;
            subNumero = 0;
            totais.Etapa[i] = etapa;
            continue;
        }
        ++totais.Itens;
        totais.Etapa[i] = etapa;
        if (etapa >= 0) {
            totais.Numero[i] = numero;
            totais.SubNumero[i] = ++subNumero;
        } else {
            totais.Numero[i] = ++numero;
        }
        for (int r = 0; r < QUANTIDADE_REGIMES; ++r) {
            const auto& preco = linha.Precos[size_t(r)];
            TTotalRegime* alvos[2] = {&totais.Regimes[size_t(r)],
                                      etapa >= 0 ? &totais.Subtotais[size_t(etapa)][size_t(r)]
                                                 : nullptr};
            for (TTotalRegime* alvo : alvos) {
                if (!alvo)
                    continue;
                if (preco)
                    alvo->Direto += TotalLinha(linha.Quantidade, *preco);
                else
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

TComparacaoRegimes CompararRegimes(const TTotaisRegimes& totais, int bdi) {
    TComparacaoRegimes comparacao;
    int completos = 0;
    std::optional<TCentavos> menor;
    for (size_t r = 0; r < comparacao.size(); ++r) {
        TComparacaoRegime& c = comparacao[r];
        c.Direto = totais[r].Direto;
        c.SemPreco = totais[r].SemPreco;
        c.Bdi = ValorBdi(c.Direto, bdi);
        c.ComBdi = c.Direto + c.Bdi;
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
    for (TComparacaoRegime& c : comparacao) {
        if (c.SemPreco != 0)
            continue;
        c.MaisBarato = c.ComBdi == *menor;
        c.Diferenca = c.ComBdi - *menor;
        if (*menor > 0)
            c.DiferencaPercentual = int64_t(DividirArredondando(*c.Diferenca * 10000, *menor));
    }
    return comparacao;
}

QString TextoSemPreco(int itens) {
    return itens == 1 ? QStringLiteral("1 item sem preço")
                      : QStringLiteral("%1 itens sem preço").arg(itens);
}

QString TextoTotal(const TTotalRegime& total) {
    QString texto = FormatarDinheiro(total.Direto);
    if (total.SemPreco > 0)
        texto += QStringLiteral(" (") + TextoSemPreco(total.SemPreco) + QLatin1Char(')');
    return texto;
}

QString TextoPercentual(int64_t centesimos) {
    return FormatarDecimal(centesimos, 2, 2) + QLatin1Char('%');
}

} // namespace velquin
