/*
 * Reads the price history from JSON into points and sums up the change between the oldest and
 * newest usable prices as a coloured line of text. Each price travels with a flag that tells a
 * missing value from a real zero, and the variation uses that flag to skip gaps. The period texts
 * and codes are two parallel lists joined by index, so a new period needs an entry at the same
 * position in both.
 */
#include "ui/detail/historico_dados.h"

#include "domain/codigos.h"
#include "domain/leitores_json.h"
#include "ui/detail/formatos_detalhe.h"

#include <cmath>

namespace velquin {

namespace {
bool LerPreco(const Json& elemento, const char* chave, double& valor) {
    valor = 0;
    // A failed or non-finite read resets the value, so nothing left behind by the reader goes out
    // next to a false flag.
    if (!TentarLerNumero(elemento, chave, valor) || !std::isfinite(valor)) {
        valor = 0;
        return false;
    }
    return true;
}
} // namespace

QList<THistoricoPreco> LerPontosHistorico(const Json& historico, const FormatoTexto& referencia) {
    QList<THistoricoPreco> pontos;
    if (!historico.is_array())
        return pontos;
    pontos.reserve(qsizetype(historico.size()));
    for (const Json& elemento : historico) {
        THistoricoPreco p;
        if (elemento.is_object()) {
            p.Data = LerTexto(elemento, "data");
            // The label uses only the first ten characters, which drops a time part; Data keeps
            // the full text.
            p.Rotulo = referencia ? referencia(p.Data.left(10)) : p.Data.left(10);
            p.TemDesonerado = LerPreco(elemento, "preco_desonerado", p.PrecoDesonerado);
            p.TemNaoDesonerado = LerPreco(elemento, "preco_naodesonerado", p.PrecoNaoDesonerado);
        }
        pontos.append(p);
    }
    return pontos;
}

const QStringList& TextosPeriodos() {
    static const QStringList textos{
        QStringLiteral("Últimos 3 meses"), QStringLiteral("Últimos 6 meses"),
        QStringLiteral("Últimos 12 meses"), QStringLiteral("Últimos 24 meses")};
    return textos;
}

QString CodigoPeriodo(int indice) {
    static const QStringList codigos{QStringLiteral("3m"), QStringLiteral("6m"),
                                     QStringLiteral("1y"), QStringLiteral("2y")};
    return indice >= 0 && indice < codigos.size() ? codigos[indice] : QStringLiteral("1y");
}

TVariacaoPeriodo CalcularVariacaoPeriodo(const QList<THistoricoPreco>& pontos,
                                         const QString& regime, const FormatoValor& moeda,
                                         const FormatoTexto& referencia) {
    TVariacaoPeriodo v;
    v.Texto = QStringLiteral("Variação no período: não disponível");
    // The default text and grey colour serve every early return here except the one for the regime
    // without charges.
    if (pontos.size() < 2)
        return v;
    if (regime == REGIME_SEM_ENCARGOS) {
        v.Texto = QStringLiteral("Variação no período: não disponível para o regime sem encargos");
        return v;
    }
    const bool nao = regime == REGIME_NAO_DESONERADO;
    const QString rotulo = nao ? QStringLiteral("Não desonerado") : QStringLiteral("Desonerado");
    int primeiro = -1, ultimo = -1;
    QString chavePrimeiro, chaveUltimo;
    for (int i = 0; i < pontos.size(); ++i) {
        const auto& p = pontos[i];
        const bool tem = nao ? p.TemNaoDesonerado : p.TemDesonerado;
        const double preco = nao ? p.PrecoNaoDesonerado : p.PrecoDesonerado;
        if (!tem || !(preco > 0) || p.Data.trimmed().isEmpty())
            continue;
        const QString chave = p.Data.left(10);
        // Dates are compared as text, which follows the calendar for year-month-day strings, so
        // the points may arrive in any order. The comparisons are strict: among equal dates the
        // first one found stays.
        if (primeiro < 0 || chave < chavePrimeiro) {
            primeiro = i;
            chavePrimeiro = chave;
        }
        if (ultimo < 0 || chave > chaveUltimo) {
            ultimo = i;
            chaveUltimo = chave;
        }
    }
    // Both indexes meet when there is just one usable point or when all usable points share one
    // date, and then there is no period to measure.
    if (primeiro < 0 || ultimo < 0 || primeiro == ultimo)
        return v;
    const auto preco = [&](int i) {
        return nao ? pontos[i].PrecoNaoDesonerado : pontos[i].PrecoDesonerado;
    };
    const double p0 = preco(primeiro), p1 = preco(ultimo);
    if (!(p0 > 0))
        return v;
    // From 50 to 55 this gives (55 - 50) / 50 * 100 = 10, written as "+10,00%".
    const double variacao = (p1 - p0) / p0 * 100;
    if (!std::isfinite(variacao))
        return v;
    v.Cor = variacao > 0   ? QColor(0xCC, 0x00, 0x00)
            : variacao < 0 ? QColor(0x52, 0x6B, 0x41)
                           : QColor(0x60, 0x60, 0x60);
    // Both formatters are called without a test, so the caller must supply them.
    v.Texto = QStringLiteral("Variação no período (") + rotulo + QStringLiteral("): ") +
              FormatarPercentualSinal(variacao) + QStringLiteral("%  |  ") + moeda(p0) +
              QStringLiteral(" → ") + moeda(p1) + QStringLiteral("  |  ") +
              referencia(chavePrimeiro) + QStringLiteral(" a ") + referencia(chaveUltimo);
    return v;
}

} // namespace velquin
