#include "orcamento/copia_orcamento.h"

#include "domain/codigos.h"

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

} // namespace

QString CopiarLinhasOrcamento(const TOrcamento& orcamento, const TTotaisOrcamento& totais,
                              const std::vector<size_t>& linhas) {
    QStringList cabecalho = {QStringLiteral("Item"),    QStringLiteral("Tipo"),
                             QStringLiteral("Código"),  QStringLiteral("Descrição"),
                             QStringLiteral("Unidade"), QStringLiteral("Quantidade")};
    for (const TRegime& regime : Regimes()) {
        cabecalho << QStringLiteral("Preço unitário %1 (R$)").arg(regime.Texto);
        cabecalho << QStringLiteral("Total %1 (R$)").arg(regime.Texto);
    }
    cabecalho << QStringLiteral("Memória de cálculo") << QStringLiteral("Observação")
              << QStringLiteral("Fornecimento");

    QStringList texto = {cabecalho.join(QLatin1Char('\t'))};
    for (const size_t i : linhas) {
        if (i >= orcamento.Linhas.size())
            continue;
        const TLinhaOrcamento& l = orcamento.Linhas[i];
        QStringList celulas = {NumeroLinha(totais, i)};
        if (l.EhEtapa()) {
            celulas << QStringLiteral("Etapa") << QString() << Celula(l.Descricao) << QString()
                    << QString();
            const int etapa = i < totais.Etapa.size() ? totais.Etapa[i] : -1;
            for (int r = 0; r < QUANTIDADE_REGIMES; ++r) {
                celulas << QString();
                celulas << (etapa >= 0 && size_t(etapa) < totais.Subtotais.size()
                                ? TextoSubtotal(totais.Subtotais[size_t(etapa)][size_t(r)])
                                : QString());
            }
            celulas << QString() << QString() << QString();
        } else {
            celulas << TextoTipoLinha(l) << l.Codigo << Celula(l.Descricao) << Celula(l.Unidade)
                    << NumeroPlanilha(FormatarDecimal(l.Quantidade, CASAS_QUANTIDADE, 2));
            for (int r = 0; r < QUANTIDADE_REGIMES; ++r) {
                const auto& preco = l.Precos[size_t(r)];
                const auto total = TotalDaLinha(l, r);
                celulas << (preco ? NumeroPlanilha(FormatarPrecoDecimal(*preco, CASAS_PRECO, 2))
                                  : QStringLiteral("sem preço"));
                celulas << (total ? NumeroPlanilha(FormatarCentavos(*total))
                                  : QStringLiteral("sem preço"));
            }
            celulas << Celula(l.Expressao) << Celula(l.Observacao)
                    << (l.Fornecimento ? QStringLiteral("Sim") : QString());
        }
        texto << celulas.join(QLatin1Char('\t'));
    }
    // CRLF, como as planilhas escrevem na área de transferência.
    return texto.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n");
}

} // namespace velquin
