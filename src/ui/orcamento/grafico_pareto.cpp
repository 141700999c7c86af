/*
 * Turns a classified ABC curve into a Pareto chart in two stages: the plot geometry is computed
 * first as plain rectangles, points and labels, and the painter then draws that result from back
 * to front, adding the legend itself. The widget only keeps a copy of the rows and limits and
 * hands them to the painter on each repaint. Shares are integers in hundredths of a percentage
 * point, while the class limits are whole points. The rows must arrive grouped by class with their
 * accumulated share already filled in, since nothing here sorts or sums them.
 */
#include "ui/orcamento/grafico_pareto.h"

#include "orcamento/totais_orcamento.h"
#include "ui/comum/aparencia_detalhe.h"
#include "ui/detail/formatos_detalhe.h"

#include <QFontMetrics>
#include <QPainter>
#include <algorithm>
#include <cmath>

namespace velquin {

namespace {

constexpr int ESQUERDA = 65;
constexpr int MARGEM_DIREITA = 20;
constexpr int TOPO = 26;   // as letras das classes ficam acima
constexpr int ABAIXO = 45; // rótulos das posições e legenda
// 100% in hundredths of a point; on this scale 12.50% is 1250.
constexpr int64_t CEM = 10000;
constexpr int FOLGA_ROTULOS = 4;

// O estilo do gráfico de histórico da composição: as mesmas cores de grade, rótulos e séries.
const TEstiloGraficoHistorico& Estilo() {
    return EstiloHistoricoComposicao();
}

// Teto do eixo da esquerda: quatro passos redondos que cubram a maior participação, para que
// as cinco linhas da grade caiam em pontos inteiros ("8%", "16%"...).
int64_t EscalaDe(const std::vector<TLinhaAbc>& linhas) {
    int64_t maior = 0;
    for (const TLinhaAbc& l : linhas)
        maior = std::max(maior, l.Participacao);
    // The top is four steps of whole points, in hundredths. With a largest share of 1730 (17.30%),
    // step 4 reaches only 1600, so step 5 wins with 2000 and the grid reads 0%, 5%, 10%, 15%, 20%.
    for (const int64_t passo : {1, 2, 3, 4, 5, 6, 8, 10, 12, 15, 20, 25})
        if (4 * passo * 100 >= maior)
            return 4 * passo * 100;
    // Step 25 already reaches 10000, so only a share above 100% gets here; its bar is then clamped
    // to the full height.
    return CEM;
}

QString Porcento(int64_t centesimos) {
    // Os eixos mostram pontos inteiros quando dá ("25%"); senão com as casas ("12,50%").
    return centesimos % 100 == 0 ? QString::number(centesimos / 100) + QLatin1Char('%')
                                 : TextoPercentual(centesimos);
}

QRect RotuloEm(const QFontMetrics& m, const QString& texto, int x, int y) {
    return QRect(x, y, m.horizontalAdvance(texto) + 2, m.height());
}

} // namespace

int PassoRotulosPareto(int itens, double larguraBarra, int distanciaMinima) {
    // The candidates are 1, 2, 5, then 10, 20, 25, 50 and so on; for base 1 the integer division
    // turns 2.5 into a second 2, which changes nothing. With 100 items, bars 7 pixels wide and a
    // distance of 24, steps 1 and 2 give 7 pixels, and step 5 gives 4 × 7 = 28 and is returned.
    for (int base = 1;; base *= 10)
        for (const int passo : {base, 2 * base, base * 5 / 2, 5 * base}) {
            // Entre o 1 e o primeiro múltiplo cabem passo − 1 barras.
            const int barras = passo == 1 ? 1 : passo - 1;
            // Accepting a step that reaches the item count is what ends the loop however narrow
            // the bars are; the caller then finds no multiple to label between the first and last
            // positions.
            if (passo >= itens || barras * larguraBarra >= distanciaMinima)
                return passo;
        }
}

const std::array<QColor, 3>& CoresFaixasPareto() {
    static const std::array<QColor, 3> cores = {QColor(0xE4, 0xEE, 0xDC), QColor(0xFB, 0xF0, 0xD5),
                                                QColor(0xF7, 0xE2, 0xDF)};
    return cores;
}

QColor CorLimitesPareto() {
    return QColor(0x8A, 0x5A, 0x3C);
}

// The bottom of the area is 0% and the top 100%: with an area from y 26 to y 226, 8000 gives 226 −
// 160 = 66. The clamp keeps values outside 0 to 100% on the edges.
int YDoAcumulado(const QRect& area, int64_t centesimos) {
    const double fracao = std::clamp(double(centesimos) / CEM, 0.0, 1.0);
    return area.bottom() - ArredondarPar((area.bottom() - area.top()) * fracao);
}

TDesenhoPareto CalcularDesenhoPareto(const std::vector<TLinhaAbc>& linhas,
                                     const TLimitesAbc& limites, const QSize& tamanho,
                                     QPaintDevice* dispositivo) {
    TDesenhoPareto d;
    const int largura = tamanho.width();
    const int altura = tamanho.height();
    if (linhas.empty()) {
        d.Mensagem = QStringLiteral("Não há itens com custo para exibir.");
        d.PosicaoMensagem = Estilo().PosicaoMensagem;
        return d;
    }
    // The metrics come from the device being painted, because text widths vary with its
    // resolution; measuring for another one could make labels overlap or be cut.
    const QFontMetrics m =
        dispositivo ? QFontMetrics(FonteDetalhe(8), dispositivo) : QFontMetrics(FonteDetalhe(8));
    d.EscalaParticipacao = EscalaDe(linhas);
    QStringList esquerda, direita;
    int maiorEsquerda = 0, maiorDireita = 0;
    for (int k = 0; k < 5; ++k) {
        // Both scales are multiples of 400, so the division by 4 is exact and the labels come out
        // as whole points.
        esquerda << Porcento(d.EscalaParticipacao * k / 4);
        direita << Porcento(CEM * k / 4);
        maiorEsquerda = std::max(maiorEsquerda, m.horizontalAdvance(esquerda.last()));
        maiorDireita = std::max(maiorDireita, m.horizontalAdvance(direita.last()));
    }
    // Margins grow when the labels need more than the fixed minimum. The 12 covers the 8-pixel gap
    // left of the axis, or the 6-pixel one on the right, plus a little space before the edge.
    const int L = std::max(ESQUERDA, maiorEsquerda + 12);
    const int R = largura - std::max(MARGEM_DIREITA, maiorDireita + 12);
    const int T = TOPO;
    const int B = altura - ABAIXO;
    // Too small for a plot: the result has neither a chart nor a message, so only the white
    // background is painted.
    if (R <= L || B <= T)
        return d;
    d.TemGrafico = true;
    // Built from two corners so that right() and bottom() are exactly R and B; with a width and
    // height, QRect would report one pixel less.
    d.AreaGrafico = QRect(QPoint(L, T), QPoint(R, B));

    for (int k = 0; k < 5; ++k) {
        const int y = B - ArredondarPar((B - T) * k * 0.25);
        d.LinhasGrade.append(y);
        const int topo = std::clamp(y - 7, 0, std::max(0, altura - m.height()));
        d.RotulosEsquerda.append(
            {RotuloEm(m, esquerda[k], L - 8 - m.horizontalAdvance(esquerda[k]), topo),
             esquerda[k]});
        d.RotulosDireita.append({RotuloEm(m, direita[k], R + 6, topo), direita[k]});
    }

    const int n = int(linhas.size());
    const double passo = double(R - L) / n;
    // Markers are 7 pixels wide, so they are used only when each item has at least 8.
    d.Marcadores = passo >= 8;
    // Bars leave 12% of their slot free on each side, 3 pixels for a slot of 25; below 6 pixels
    // per slot there is no gap.
    const int folga = passo >= 6 ? std::max(1, ArredondarPar(passo * 0.12)) : 0;
    // Each slot start is computed from its index instead of adding up widths, so rounding errors
    // do not build up and the end of the last slot falls exactly on R.
    auto inicio = [&](int i) { return L + ArredondarPar(passo * i); };
    for (int i = 0; i < n; ++i) {
        const TLinhaAbc& l = linhas[size_t(i)];
        const int x0 = inicio(i) + folga;
        // With more items than pixels a slot can be empty; the maximum still gives its bar one
        // pixel of width.
        const int x1 = std::max(x0, inicio(i + 1) - 1 - folga);
        // A share that rounds to zero height yields an empty rectangle, from B to B − 1, and
        // paints nothing.
        const int h = ArredondarPar(
            (B - T) * std::clamp(double(l.Participacao) / d.EscalaParticipacao, 0.0, 1.0));
        d.Barras.append({QRect(QPoint(x0, B - h), QPoint(x1, B - 1)), l.Classe});
        d.Acumulado.append(
            QPoint(L + ArredondarPar(passo * (i + 0.5)), YDoAcumulado(d.AreaGrafico, l.Acumulado)));
    }

    // Faixas: da primeira à última barra de cada classe (as classes vêm em ordem).
    for (int i = 0; i < n;) {
        // Extends j to the last consecutive row of the same class. For classes A A B C C C the
        // bands cover rows 0 to 1, 2, and 3 to 5. A class without rows gets no band, and rows out
        // of class order would split a class into several bands.
        int j = i;
        while (j + 1 < n && linhas[size_t(j + 1)].Classe == linhas[size_t(i)].Classe)
            ++j;
        TFaixaPareto f;
        f.Classe = linhas[size_t(i)].Classe;
        f.Area = QRect(QPoint(inicio(i), T), QPoint(inicio(j + 1) - 1, B - 1));
        // A letra fica acima da faixa, na margem de cima, onde nada mais é desenhado.
        const QString letra = TextoClasse(f.Classe);
        const QFontMetrics negrito = dispositivo ? QFontMetrics(FonteDetalhe(9, true), dispositivo)
                                                 : QFontMetrics(FonteDetalhe(9, true));
        const int w = negrito.horizontalAdvance(letra) + 2;
        // In a narrower band the letter text stays empty, which is how the painter knows to skip
        // it.
        if (f.Area.width() >= w + 4)
            f.Letra = {QRect(f.Area.center().x() - w / 2, std::max(0, T - negrito.height() - 5), w,
                             negrito.height()),
                       letra};
        d.Faixas.append(f);
        i = j + 1;
    }

    d.YLimiteA = YDoAcumulado(d.AreaGrafico, int64_t(limites.A) * 100);
    d.YLimiteB = YDoAcumulado(d.AreaGrafico, int64_t(limites.B) * 100);
    const QString a = QStringLiteral("A até %1%").arg(limites.A);
    const QString b = QStringLiteral("B até %1%").arg(limites.B);
    // Logo abaixo de cada linha, encostados à direita: ali o acumulado já passou dos dois
    // limites (termina em 100%), e a linha não passa por cima do texto. Com os limites perto
    // um do outro, o de A desce para baixo do de B.
    auto abaixo = [&](const QString& texto, int y) {
        return RotuloEm(m, texto, R - 6 - m.horizontalAdvance(texto), y + 2);
    };
    const QRect rb = abaixo(b, d.YLimiteB);
    QRect ra = abaixo(a, d.YLimiteA);
    if (ra.intersects(rb))
        ra.moveTop(rb.bottom() + 1);
    d.RotulosLimites = {{ra, a}, {rb, b}};

    // Posições sob as barras: 1, os múltiplos de um passo redondo (1, 2, 5, 10, 20, 25, 50...)
    // e n. O passo é o menor em que dois rótulos vizinhos, centrados nas barras, não se tocam
    // nem com a folga — também entre o 1 e o primeiro múltiplo, que ficam a passo − 1 barras;
    // o múltiplo que encostaria no n sai, o n fica sempre.
    const int larguraRotulo = m.horizontalAdvance(QString::number(n)) + 2;
    // The last position has the most digits, so its width is enough for any of the labels.
    const int salto = PassoRotulosPareto(n, passo, larguraRotulo + FOLGA_ROTULOS + 2);
    auto rotulo = [&](int posicao) {
        const QString texto = QString::number(posicao);
        const int w = m.horizontalAdvance(texto) + 2;
        return TRotuloGrafico{QRect(d.Acumulado[posicao - 1].x() - w / 2, B + 6, w, m.height()),
                              texto};
    };
    // Computed before the others because the loop needs its left edge to know where to stop. With
    // a single item it is the only label.
    const TRotuloGrafico ultimo = rotulo(n);
    if (n > 1)
        d.RotulosPosicoes.append(rotulo(1));
    for (int posicao = salto; posicao < n; posicao += salto) {
        if (posicao == 1)
            continue;
        const TRotuloGrafico r = rotulo(posicao);
        if (r.Area.right() + FOLGA_ROTULOS >= ultimo.Area.left())
            break;
        d.RotulosPosicoes.append(r);
    }
    d.RotulosPosicoes.append(ultimo);
    return d;
}

namespace {

void Rotulos(QPainter& p, const QList<TRotuloGrafico>& rotulos) {
    for (const auto& r : rotulos)
        p.drawText(r.Area, Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, r.Texto);
}

// The entries sit at fixed offsets from the left edge of the plot, so a longer text in one of them
// requires moving those that follow.
void PintarLegenda(QPainter& p, const TDesenhoPareto& d, int altura) {
    const TEstiloGraficoHistorico& e = Estilo();
    const int L = d.AreaGrafico.left();
    const int y = altura - 10;
    p.setFont(FonteDetalhe(9));
    const QFontMetrics m = p.fontMetrics();
    const QColor texto(0x33, 0x33, 0x33);
    auto escrever = [&](int x, const QString& t) {
        p.setPen(texto);
        p.drawText(QRect(x, altura - 17, m.horizontalAdvance(t) + 2, m.height()),
                   Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, t);
    };
    p.fillRect(QRect(L + 10, y - 5, 18, 10), e.CorDesonerado);
    escrever(L + 33, QStringLiteral("Participação"));
    p.setPen(QPen(e.CorNaoDesonerado, 3));
    p.drawLine(L + 155, y, L + 173, y);
    escrever(L + 178, QStringLiteral("Acumulado"));
    p.setPen(QPen(CorLimitesPareto(), 1, Qt::DashLine));
    p.drawLine(L + 285, y, L + 303, y);
    escrever(L + 308, QStringLiteral("Limites das classes"));
}

} // namespace

// The drawing order decides what stays visible: bands, grid, bars, dashed limits, accumulated
// line, markers and finally the texts. The painter state is saved on entry and must be restored on
// both ways out.
void PintarPareto(QPainter& p, const QSize& tamanho, const std::vector<TLinhaAbc>& linhas,
                  const TLimitesAbc& limites) {
    const TEstiloGraficoHistorico& e = Estilo();
    p.save();
    p.fillRect(QRect(QPoint(0, 0), tamanho), Qt::white);
    const TDesenhoPareto d = CalcularDesenhoPareto(linhas, limites, tamanho, p.device());
    if (!d.Mensagem.isEmpty()) {
        p.setFont(FonteDetalhe(e.TamanhoFonteMensagem));
        p.setPen(CinzaTextoSistema());
        p.drawText(QRect(d.PosicaoMensagem, tamanho), Qt::AlignLeft | Qt::AlignTop, d.Mensagem);
    }
    if (!d.TemGrafico) {
        p.restore();
        return;
    }
    const QRect& a = d.AreaGrafico;
    const auto& cores = CoresFaixasPareto();
    // The class is used as an index, so the colours must be listed in the order of the enum.
    for (const TFaixaPareto& f : d.Faixas)
        p.fillRect(f.Area, cores[size_t(f.Classe)]);
    p.setPen(QPen(e.CorGrade, 1));
    for (int y : d.LinhasGrade)
        p.drawLine(a.left(), y, a.right(), y);
    for (const TBarraPareto& b : d.Barras)
        p.fillRect(b.Area, e.CorDesonerado);

    p.setPen(QPen(CorLimitesPareto(), 1, Qt::DashLine));
    p.drawLine(a.left(), d.YLimiteA, a.right(), d.YLimiteA);
    p.drawLine(a.left(), d.YLimiteB, a.right(), d.YLimiteB);

    p.setRenderHint(QPainter::Antialiasing, false);
    p.setPen(QPen(e.CorNaoDesonerado, 2));
    // Starts at the second point because each segment joins a point to the one before it; a single
    // item has no line.
    for (int i = 1; i < d.Acumulado.size(); ++i)
        p.drawLine(d.Acumulado[i - 1], d.Acumulado[i]);
    if (d.Marcadores) {
        p.setBrush(e.CorNaoDesonerado);
        for (const QPoint& ponto : d.Acumulado)
            p.drawEllipse(QRect(ponto.x() - 3, ponto.y() - 3, 7, 7));
        p.setBrush(Qt::NoBrush);
    }

    p.setFont(FonteDetalhe(8));
    p.setPen(e.CorRotulos);
    Rotulos(p, d.RotulosEsquerda);
    Rotulos(p, d.RotulosDireita);
    Rotulos(p, d.RotulosPosicoes);
    p.setPen(CorLimitesPareto());
    Rotulos(p, d.RotulosLimites);
    p.setFont(FonteDetalhe(9, true));
    p.setPen(QColor(0x55, 0x44, 0x33));
    for (const TFaixaPareto& f : d.Faixas)
        if (!f.Letra.Texto.isEmpty())
            p.drawText(f.Letra.Area, Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine,
                       f.Letra.Texto);
    PintarLegenda(p, d, tamanho.height());
    p.restore();
}

TGraficoPareto::TGraficoPareto(QWidget* pai) : TGraficoPintado(pai) {
    setMinimumSize(420, 220);
}

// Keeps copies, so the caller's curve may change or go away afterwards. No geometry is stored: it
// is recomputed at each paint, and a resize therefore leaves nothing stale.
void TGraficoPareto::DefinirCurva(const std::vector<TLinhaAbc>& linhas,
                                  const TLimitesAbc& limites) {
    FLinhas = linhas;
    FLimites = limites;
    update();
}

void TGraficoPareto::Pintar(QPainter& pintor, const QSize& tamanho, const QRect&) const {
    PintarPareto(pintor, tamanho, FLinhas, FLimites);
}

} // namespace velquin
