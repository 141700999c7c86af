#include "orcamento/copia_orcamento.h"

#include "domain/codigos.h"
#include "orcamento/colunas_orcamento.h"

#include <QStringList>

namespace velquin {

namespace {

// Número para planilha: vírgula decimal, sem milhar (um Calc em inglês também o lê inteiro).
QString NumeroPlanilha(const QString& formatado) {
    return QString(formatado).remove(QLatin1Char('.'));
}

// Célula numa linha só: tabulação e quebra de linha partiriam a linha da planilha.
QString Celula(const QString& texto) {
    QString t = texto;
    t.replace(QLatin1Char('\t'), QLatin1Char(' '));
    t.replace(QLatin1Char('\r'), QLatin1Char(' '));
    t.replace(QLatin1Char('\n'), QLatin1Char(' '));
    return t;
}

// O subtotal que falta item nunca passa por completo: "12,50 (1 item sem preço)".
QString TextoSubtotal(const TTotalRegime& total) {
    const QString valor = NumeroPlanilha(FormatarCentavos(total.Direto));
    return total.SemPreco == 0
               ? valor
               : QStringLiteral("%1 (%2)").arg(valor, TextoSemPreco(total.SemPreco));
}

// A célula de uma coluna da cópia na linha "i" (uma etapa ou um item): os textos como em toda
// saída, os números sem milhar, a etapa com o subtotal.
QString TextoCelula(const TOrcamento& orcamento, const TTotaisOrcamento& totais, size_t i,
                    const TColunaPosta& coluna) {
    const TLinhaOrcamento& l = orcamento.Linhas[i];
    const int r = coluna.Regime;
    switch (coluna.Coluna) {
    case COL_ORC_QUANTIDADE:
        return NumeroPlanilha(TextoDaLinha(orcamento, totais, i, coluna.Coluna));
    case COL_ORC_PRECO: {
        if (l.EhEtapa())
            return {};
        const auto& preco = l.Precos[size_t(r)];
        return preco ? NumeroPlanilha(FormatarPrecoDecimal(*preco, CASAS_PRECO, 2))
                     : ROTULO_SEM_PRECO;
    }
    case COL_ORC_TOTAL: {
        if (l.EhEtapa()) {
            const int etapa = i < totais.Etapa.size() ? totais.Etapa[i] : -1;
            return etapa >= 0 && size_t(etapa) < totais.Subtotais.size()
                       ? TextoSubtotal(totais.Subtotais[size_t(etapa)][size_t(r)])
                       : QString();
        }
        const auto total = TotalDaLinha(l, r);
        return total ? NumeroPlanilha(FormatarCentavos(*total)) : ROTULO_SEM_PRECO;
    }
    case COL_ORC_FORNECIMENTO:
        return l.Fornecimento && !l.EhEtapa() ? QStringLiteral("Sim") : QString();
    default:
        return Celula(TextoDaLinha(orcamento, totais, i, coluna.Coluna));
    }
}

} // namespace

QString CopiarLinhasOrcamento(const TOrcamento& orcamento, const TTotaisOrcamento& totais,
                              const std::vector<size_t>& linhas) {
    const std::vector<TColunaPosta> colunas = DisporColunas(ESaidaOrcamento::Copia);
    QStringList cabecalho;
    for (const TColunaPosta& coluna : colunas)
        cabecalho << coluna.Titulo;
    QStringList texto = {cabecalho.join(QLatin1Char('\t'))};
    for (const size_t i : linhas) {
        if (i >= orcamento.Linhas.size())
            continue;
        QStringList celulas;
        for (const TColunaPosta& coluna : colunas)
            celulas << TextoCelula(orcamento, totais, i, coluna);
        texto << celulas.join(QLatin1Char('\t'));
    }
    // CRLF, como as planilhas escrevem na área de transferência.
    return texto.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n");
}

} // namespace velquin
