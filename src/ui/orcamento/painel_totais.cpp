/*
 * Builds the budget footer once, with a framed box for each regime, and from then on rewrites
 * texts and styles inside those boxes. The constructor and Mostrar both walk FQuadros by index, so
 * position r must mean the same regime in the boxes, in Regimes() and in the comparison received.
 * Mostrar can be repeated at will: texts are set again, while styles pass through a filter that
 * skips unchanged ones. The situation sentence comes from a free function that depends on the
 * comparison alone, not on widgets.
 */
#include "ui/orcamento/painel_totais.h"

#include "domain/codigos.h"

#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>

namespace velquin {

namespace {

// These strings are spliced into style sheets with arg, so they must stay complete CSS colour
// values.
const QString CINZA_TITULO = QStringLiteral("rgb(68,80,82)");
const QString VERDE_PRECO = QStringLiteral("rgb(69,95,48)");
const QString CINZA_INCOMPLETO = QStringLiteral("rgb(119,119,119)");

// A folha de estilo só quando muda: trocá-la refaz o estilo e as medidas do widget, e o rodapé
// é mostrado de novo a cada quantidade digitada.
void DefinirEstilo(QWidget* widget, const QString& estilo) {
    // The widget's own style sheet serves as the memory of the last state, so callers must build
    // an identical string for an identical state.
    if (widget->styleSheet() != estilo)
        widget->setStyleSheet(estilo);
}
const QString SEM_PRECO = QStringLiteral("sem preço");

// The label belongs to its parent widget. Captions that Mostrar does not touch get an empty object
// name.
QLabel* Rotulo(QWidget* pai, const QString& nome, const QString& texto, const QString& estilo) {
    auto* rotulo = new QLabel(texto, pai);
    rotulo->setObjectName(nome);
    rotulo->setStyleSheet(estilo);
    return rotulo;
}

} // namespace

// The order of the tests is the rule: a regime with missing prices leaves before the comparison is
// looked at, so an incomplete total cannot be announced as the cheapest.
QString TextoSituacao(const TComparacaoRegime& regime, const TComparacaoRegimes& comparacao) {
    if (regime.SemNenhumPreco)
        return QStringLiteral("Nenhum item com preço: sem total");
    if (regime.SemPreco > 0)
        return TextoSemPreco(regime.SemPreco) + QStringLiteral(": total incompleto");
    if (regime.MaisBarato)
        return QStringLiteral("Mais barato");
    // The percentage is optional on its own, so the amount can appear without the parentheses.
    if (regime.Diferenca) {
        QString texto = FormatarDinheiro(*regime.Diferenca) + QStringLiteral(" a mais");
        if (regime.DiferencaPercentual)
            texto += QStringLiteral(" (") + TextoPercentual(*regime.DiferencaPercentual) +
                     QLatin1Char(')');
        return texto;
    }
    // Reached by a complete regime that is neither cheapest nor has a difference; the reason
    // depends on the other regimes, hence the whole comparison as a parameter.
    return TextoComparacaoIncompleta(comparacao);
}

TPainelTotais::TPainelTotais(QWidget* pai) : QWidget(pai) {
    setObjectName(QStringLiteral("pnlTotais"));
    auto* linha = new QHBoxLayout(this);
    linha->setContentsMargins(10, 8, 10, 8);
    linha->setSpacing(10);
    const auto& regimes = Regimes();
    // The bound comes from FQuadros, so Regimes() must have at least that many entries.
    for (size_t r = 0; r < FQuadros.size(); ++r) {
        const QString codigo = regimes.at(qsizetype(r)).Codigo;
        TQuadro& q = FQuadros[r];
        q.Moldura = new QFrame(this);
        // Mostrar reuses this name as a style selector, so the regime code must be valid inside a
        // CSS identifier.
        q.Moldura->setObjectName(QStringLiteral("pnlRegime_") + codigo);
        auto* grade = new QGridLayout(q.Moldura);
        grade->setContentsMargins(12, 8, 12, 8);
        grade->setHorizontalSpacing(16);
        grade->setVerticalSpacing(2);
        q.Nome = Rotulo(
            q.Moldura, QStringLiteral("lblRegime_") + codigo, regimes.at(qsizetype(r)).Texto,
            QStringLiteral("font-weight: bold; font-size: 13px; color: %1;").arg(CINZA_TITULO));
        grade->addWidget(q.Nome, 0, 0, 1, 2);
        const QString comum = QStringLiteral("color: rgb(51,51,51);");
        grade->addWidget(Rotulo(q.Moldura, {}, QStringLiteral("Custo direto"), comum), 1, 0);
        q.RotuloBdi = Rotulo(q.Moldura, QStringLiteral("lblRotuloBdi_") + codigo,
                             QStringLiteral("BDI"), comum);
        grade->addWidget(q.RotuloBdi, 2, 0);
        grade->addWidget(Rotulo(q.Moldura, {}, QStringLiteral("Total com BDI"),
                                QStringLiteral("font-weight: bold; color: rgb(51,51,51);")),
                         3, 0);
        // The amounts start empty: until the first Mostrar the box has captions and no values.
        q.Direto = Rotulo(q.Moldura, QStringLiteral("lblDireto_") + codigo, {}, comum);
        q.Bdi = Rotulo(q.Moldura, QStringLiteral("lblBdi_") + codigo, {}, comum);
        q.Total = Rotulo(
            q.Moldura, QStringLiteral("lblTotal_") + codigo, {},
            QStringLiteral("font-weight: bold; font-size: 14px; color: %1;").arg(VERDE_PRECO));
        for (QLabel* valor : {q.Direto, q.Bdi, q.Total})
            valor->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        grade->addWidget(q.Direto, 1, 1);
        grade->addWidget(q.Bdi, 2, 1);
        grade->addWidget(q.Total, 3, 1);
        q.Situacao = Rotulo(q.Moldura, QStringLiteral("lblSituacao_") + codigo, {}, {});
        // A situação é o texto mais longo do quadro: numa janela estreita ela quebra.
        q.Situacao->setWordWrap(true);
        grade->addWidget(q.Situacao, 4, 0, 1, 2);
        // The value column takes the spare width, which keeps the captions together on the left
        // and the amounts against the right edge.
        grade->setColumnStretch(1, 1);
        linha->addWidget(q.Moldura, 1);
    }
}

// A code in regimeDaGrade that matches no regime simply leaves every box unmarked.
void TPainelTotais::Mostrar(const TComparacaoRegimes& comparacao, const QString& regimeDaGrade) {
    const auto& regimes = Regimes();
    for (size_t r = 0; r < FQuadros.size(); ++r) {
        const TComparacaoRegime& c = comparacao[r];
        TQuadro& q = FQuadros[r];
        q.RotuloBdi->setText(TextoRotuloBdi(c));
        // Nenhum item com preço: não há total, e "R$ 0,00" diria que o regime nada custa.
        const auto valor = [&](TCentavos centavos) {
            return c.SemNenhumPreco ? SEM_PRECO : FormatarDinheiro(centavos);
        };
        q.Direto->setText(valor(c.Direto));
        q.Bdi->setText(valor(c.Bdi));
        q.Total->setText(valor(c.ComBdi));
        // Incompleto, o total fica à vista mas sem o verde de um preço fechado.
        DefinirEstilo(q.Total, QStringLiteral("font-weight: bold; font-size: 14px; color: %1;")
                                   .arg(c.SemPreco > 0 ? CINZA_INCOMPLETO : VERDE_PRECO));
        // The empty string removes a tooltip left by an earlier incomplete total.
        q.Total->setToolTip(c.SemPreco > 0
                                ? QStringLiteral("Total incompleto: ") + TextoFaltaRegime(c)
                                : QString());
        // These two turn grey only when no item has a price; with just some prices missing they
        // stay dark and the total alone loses its colour.
        for (QLabel* rotulo : {q.Direto, q.Bdi})
            DefinirEstilo(
                rotulo, c.SemNenhumPreco
                            ? QStringLiteral("color: %1; font-style: italic;").arg(CINZA_INCOMPLETO)
                            : QStringLiteral("color: rgb(51,51,51);"));
        q.Situacao->setText(TextoSituacao(c, comparacao));
        // Faltas em vermelho; o mais barato com a moldura e o texto no verde do preço.
        DefinirEstilo(q.Situacao,
                      c.SemPreco > 0 ? QStringLiteral("color: rgb(176,58,46); font-weight: bold;")
                      : c.MaisBarato
                          ? QStringLiteral("color: %1; font-weight: bold;").arg(VERDE_PRECO)
                          : QStringLiteral("color: rgb(119,119,119);"));
        const bool daGrade = regimes.at(qsizetype(r)).Codigo == regimeDaGrade;
        // The selector by name keeps the border and background on the frame, since a style sheet
        // without one would also reach the labels inside. The first arg call fills %1 and %2, the
        // next ones %3 and %4: the cheapest regime ends up with "2px solid rgb(69,95,48)", the
        // others with "1px solid #d8d0c8".
        DefinirEstilo(
            q.Moldura,
            QStringLiteral("#%1 { background: %2; border: %3px solid %4; border-radius: 4px; }")
                .arg(q.Moldura->objectName(),
                     daGrade ? QStringLiteral("#FAF7F5") : QStringLiteral("white"))
                .arg(c.MaisBarato ? 2 : 1)
                .arg(c.MaisBarato ? VERDE_PRECO : QStringLiteral("#d8d0c8")));
        // Rebuilt from the regime's text, so the suffix does not pile up and disappears when the
        // grid moves to another regime.
        q.Nome->setText(daGrade ? regimes.at(qsizetype(r)).Texto + QStringLiteral(" (na grade)")
                                : regimes.at(qsizetype(r)).Texto);
    }
}

} // namespace velquin
