/*
 * Turns a list of monthly prices into a line chart with two series, with and without tax relief.
 * The layout step computes the scale, grid, labels and points as plain pixel data, or a message
 * when there is nothing to draw. The painting step asks for that layout and only draws it, so
 * positions are decided in one place. A style object selects between the composition and input
 * looks, and both steps must receive the same one.
 */
#include "ui/detail/desenho_historico.h"

#include "ui/comum/aparencia_detalhe.h"
#include "ui/detail/formatos_detalhe.h"

#include <QFontMetrics>
#include <QPainter>
#include <algorithm>
#include <cmath>

namespace velquin {

// Built on the first call and kept for the whole run, so the returned reference stays valid.
// Fields not set here keep the defaults of the struct.
const TEstiloGraficoHistorico& EstiloHistoricoComposicao() {
    static const TEstiloGraficoHistorico estilo = [] {
        TEstiloGraficoHistorico e;
        e.MensagemVazio = QStringLiteral("Não há dados históricos para exibir.");
        e.MensagemSemValores = QStringLiteral("Não há preços válidos para exibir.");
        return e;
    }();
    return estilo;
}

const TEstiloGraficoHistorico& EstiloHistoricoInsumo() {
    static const TEstiloGraficoHistorico estilo = [] {
        TEstiloGraficoHistorico e;
        e.Esquerda = 75;
        e.MargemDireita = 25;
        e.Topo = 40;
        e.MensagemSemValores =
            QStringLiteral("Não há valores disponíveis para desenhar o gráfico.");
        // A negative x asks the layout to place the message relative to the plot: with left 75 and
        // top 40 it lands at (75, 75).
        e.PosicaoMensagem = QPoint(-1, -1);
        e.TamanhoFonteMensagem = 8;
        e.FaixaPercentual = false;
        e.GradeDeBaixo = false;
        e.CorGrade = QColor(0xED, 0xEA, 0xE8);
        e.RotuloValorComMoeda = true;
        // An invalid colour makes the painter fall back to the system grey.
        e.CorRotulos = QColor();
        e.Eixos = true;
        e.CorNaoDesonerado = QColor(0x35, 0x78, 0xC0);
        e.MesesPorPasso = false;
        e.DistanciaMeses = 10;
        e.LegendaNoTopo = true;
        return e;
    }();
    return estilo;
}

// Both series share one range, so their lines are comparable. Absent and non-finite prices are
// skipped; if none is left the result is false and the output arguments are untouched.
bool FaixaDePrecos(const QList<THistoricoPreco>& pontos, double& minimo, double& maximo) {
    bool algum = false;
    auto considerar = [&](bool tem, double v) {
        if (!tem || !std::isfinite(v))
            return;
        if (!algum) {
            minimo = maximo = v;
            algum = true;
        } else {
            minimo = std::min(minimo, v);
            maximo = std::max(maximo, v);
        }
    };
    for (const auto& p : pontos) {
        considerar(p.TemDesonerado, p.PrecoDesonerado);
        considerar(p.TemNaoDesonerado, p.PrecoNaoDesonerado);
    }
    return algum;
}

namespace {

constexpr int kFolgaRotulos = 4; // pixels mínimos entre dois rótulos de mês

bool Presente(bool tem, double v) {
    return tem && std::isfinite(v);
}

// Tira o retângulo para dentro da largura do gráfico, sem mudar o tamanho.
QRect DentroDaLargura(QRect area, int largura) {
    // A label 30 wide at x 380 in a width of 400 moves to 370. The left check comes last, so a
    // label wider than the chart starts at 0 and overflows on the right.
    if (area.right() >= largura)
        area.moveLeft(largura - area.width());
    if (area.left() < 0)
        area.moveLeft(0);
    return area;
}

// Rótulos de mês candidatos (índice do ponto e texto), na ordem do eixo.
QList<QPair<int, QString>> CandidatosMeses(const QList<THistoricoPreco>& pontos,
                                           const TEstiloGraficoHistorico& estilo) {
    QList<QPair<int, QString>> candidatos;
    const int n = int(pontos.size());
    if (n == 0)
        return candidatos;
    if (estilo.MesesPorPasso) {
        // With 12 points the step is 2, giving indices 0, 2, 4, 6, 8, 10 and also 11, since the
        // last point is included even off the step.
        const int passo = std::max(1, n / 5);
        for (int i = 0; i < n; ++i)
            if (i % passo == 0 || i == n - 1)
                candidatos.append({i, pontos[i].Rotulo});
    } else {
        const int k = std::min(n, 5);
        for (int j = 0; j < k; ++j) {
            // Spreads up to five labels evenly from first to last: 12 points give 0, 2.75, 5.5,
            // 8.25 and 11 before rounding. A single point is handled apart to avoid dividing by
            // zero.
            const int i = k == 1 ? 0 : ArredondarPar(double(n - 1) * j / (k - 1));
            const QString& data = pontos[i].Data;
            // "2024-03-01" becomes "03/2024". A shorter date gives an empty text, which the layout
            // later skips.
            const QString texto =
                data.size() >= 7 ? data.mid(5, 2) + QLatin1Char('/') + data.left(4) : QString();
            candidatos.append({i, texto});
        }
    }
    return candidatos;
}

// Mantém só rótulos que não se tocam; o do último ponto sempre fica (tira os anteriores).
QList<TRotuloGrafico> SemSobreposicao(const QList<TRotuloGrafico>& rotulos, bool ultimoFica) {
    QList<TRotuloGrafico> mantidos;
    for (int i = 0; i < rotulos.size(); ++i) {
        const auto& r = rotulos[i];
        const bool forcado = ultimoFica && i == rotulos.size() - 1;
        auto encosta = [&](const TRotuloGrafico& outro) {
            // Only one of the two areas is widened, so the gap is counted once: after a label
            // ending at pixel 100, the next may start at 105.
            return r.Area.adjusted(-kFolgaRotulos, 0, kFolgaRotulos, 0).intersects(outro.Area);
        };
        if (forcado) {
            // A wide last label can touch more than one kept label, hence a loop.
            while (!mantidos.isEmpty() && encosta(mantidos.last()))
                mantidos.removeLast();
            mantidos.append(r);
        } else if (mantidos.isEmpty() || !encosta(mantidos.last())) {
            mantidos.append(r);
        }
    }
    return mantidos;
}

} // namespace

TDesenhoHistorico CalcularDesenhoHistorico(const QList<THistoricoPreco>& pontos,
                                           const TEstiloGraficoHistorico& estilo,
                                           const QSize& tamanho, QPaintDevice* dispositivo) {
    TDesenhoHistorico d;
    const int largura = tamanho.width();
    const int altura = tamanho.height();
    // This comes before the size check, so the empty message appears even in a tiny chart.
    if (pontos.isEmpty() && !estilo.MensagemVazio.isEmpty()) {
        d.Mensagem = estilo.MensagemVazio;
        d.PosicaoMensagem = estilo.PosicaoMensagem;
        return d;
    }
    int L = estilo.Esquerda;
    const int R = largura - estilo.MargemDireita;
    const int T = estilo.Topo;
    // The strip of 45 pixels below the plot holds the month labels and, in the style without a top
    // legend, the legend.
    const int B = altura - 45;
    // With no room for a plot the result has neither message nor chart, and only the white
    // background is painted.
    if (R <= L || B <= T)
        return d;

    double minimo = 0, maximo = 0;
    if (!FaixaDePrecos(pontos, minimo, maximo)) {
        d.Mensagem = estilo.MensagemSemValores;
        d.PosicaoMensagem =
            estilo.PosicaoMensagem.x() < 0 ? QPoint(L, T + 35) : estilo.PosicaoMensagem;
        return d;
    }

    double faixa = 0;
    if (estilo.FaixaPercentual) {
        // A flat series would have zero range and divide by zero later. A price of 100 is opened
        // to 95 and 105.
        if (minimo == maximo) {
            // Para preços negativos os fatores trocam de lado; a faixa continua positiva.
            const double a = minimo * 0.95, b = maximo * 1.05;
            minimo = std::min(a, b);
            maximo = std::max(a, b);
        }
        // Zero prices stay equal after the multiplication, so the range becomes 0 to 1.
        if (minimo == maximo)
            maximo = minimo + 1;
        faixa = maximo - minimo;
        // Adds a tenth of the range below and above: 100 to 200 becomes 90 with a range of 120,
        // ending at 210.
        minimo -= faixa * 0.1;
        faixa *= 1.2;
    } else if (std::fabs(maximo - minimo) < 0.01) {
        // Nearly equal prices get one unit on either side, so 100 is shown between 99 and 101
        // without further padding.
        minimo -= 1;
        maximo += 1;
        faixa = maximo - minimo;
    } else {
        faixa = maximo - minimo;
        minimo -= faixa * 0.1;
        faixa *= 1.2;
    }
    d.Minimo = minimo;
    d.Faixa = faixa;

    // Rótulos de valor: a margem esquerda cresce para caber o maior deles.
    const QFontMetrics metricas =
        dispositivo ? QFontMetrics(FonteDetalhe(8), dispositivo) : QFontMetrics(FonteDetalhe(8));
    QStringList textosValores;
    int maiorTexto = 0;
    for (int k = 0; k < 5; ++k) {
        // The order of the texts must match the grid lines below: k = 0 is the lowest value when
        // counting from the bottom and the highest otherwise.
        const double valor =
            estilo.GradeDeBaixo ? minimo + k * faixa * 0.25 : (minimo + faixa) - k * faixa * 0.25;
        QString texto = FormatarNumeroLocal(valor);
        if (estilo.RotuloValorComMoeda)
            texto = QStringLiteral("R$ ") + texto;
        textosValores << texto;
        maiorTexto = std::max(maiorTexto, metricas.horizontalAdvance(texto));
    }
    // In the currency style labels end 10 pixels before the plot, so 12 leaves the widest one
    // starting at x 2. In the other style labels start at x 2, and 6 leaves 4 pixels before the
    // plot.
    L = std::max(L, estilo.RotuloValorComMoeda ? maiorTexto + 12 : maiorTexto + 6);
    // The left edge may have grown past the right one, so the earlier check is repeated.
    if (R <= L)
        return d;

    d.TemGrafico = true;
    d.AreaGrafico = QRect(QPoint(L, T), QPoint(R, B));
    const int alturaTexto = metricas.height();
    for (int k = 0; k < 5; ++k) {
        const int deslocamento = ArredondarPar((B - T) * k * 0.25);
        const int y = estilo.GradeDeBaixo ? B - deslocamento : T + deslocamento;
        d.LinhasGrade.append(y);
        const int w = metricas.horizontalAdvance(textosValores[k]);
        const int x = estilo.RotuloValorComMoeda ? L - 10 - w : 2;
        QRect area(x, y - 7, w, alturaTexto);
        // Keeps the label inside the image vertically; the inner max keeps the clamp bounds in
        // order when the text is taller than the image.
        area.moveTop(std::clamp(area.top(), 0, std::max(0, altura - alturaTexto)));
        bool livre = true;
        for (const auto& outro : d.RotulosValores)
            livre = livre && !area.intersects(outro.Area);
        // In a low plot a label that would overlap an earlier one is dropped, but its grid line
        // remains.
        if (livre)
            d.RotulosValores.append({area, textosValores[k]});
    }

    const int n = int(pontos.size());
    auto y = [&](double v) {
        // Pixels grow downwards, so the fraction is subtracted from the bottom: with minimum 90
        // and range 120, a price of 150 falls halfway up. A non-finite fraction is replaced first,
        // because clamp would not fix a NaN.
        double fracao = (v - minimo) / faixa;
        if (!std::isfinite(fracao))
            fracao = 0;
        fracao = std::clamp(fracao, 0.0, 1.0);
        return B - ArredondarPar((B - T) * fracao);
    };
    for (int i = 0; i < n; ++i) {
        const auto& p = pontos[i];
        TPontoGrafico g;
        // A single point goes to the middle, which also avoids dividing by n - 1 = 0. Three points
        // between 75 and 475 fall at 75, 275 and 475.
        g.X = n == 1 ? (L + R) / 2 : L + ArredondarPar(double(R - L) * i / (n - 1));
        g.TemDesonerado = Presente(p.TemDesonerado, p.PrecoDesonerado);
        g.TemNaoDesonerado = Presente(p.TemNaoDesonerado, p.PrecoNaoDesonerado);
        // The heights are computed only for prices that exist; the flags must be checked before
        // using them.
        if (g.TemDesonerado)
            g.YDesonerado = y(p.PrecoDesonerado);
        if (g.TemNaoDesonerado)
            g.YNaoDesonerado = y(p.PrecoNaoDesonerado);
        d.Pontos.append(g);
    }

    QList<TRotuloGrafico> meses;
    const auto candidatos = CandidatosMeses(pontos, estilo);
    for (const auto& [indice, texto] : candidatos) {
        if (texto.isEmpty())
            continue;
        const int w = metricas.horizontalAdvance(texto);
        QRect area(d.Pontos[indice].X - w / 2, B + estilo.DistanciaMeses, w, alturaTexto);
        meses.append({DentroDaLargura(area, largura), texto});
    }
    // When the last point has no text, the last label in the list belongs to an earlier point and
    // must not push others out.
    const bool ultimoTemRotulo = !candidatos.isEmpty() && !candidatos.last().second.isEmpty();
    d.RotulosMeses = SemSobreposicao(meses, ultimoTemRotulo);
    return d;
}

namespace {

QColor CorOuCinza(const QColor& cor) {
    return cor.isValid() ? cor : CinzaTextoSistema();
}

// Draws the lines first and the markers in a second pass, so the markers stay on top of their own
// line.
void PintarSerie(QPainter& p, const TDesenhoHistorico& d, bool desonerado, const QColor& cor) {
    p.setPen(QPen(cor, 2));
    const TPontoGrafico* anterior = nullptr;
    for (const auto& g : d.Pontos) {
        const bool tem = desonerado ? g.TemDesonerado : g.TemNaoDesonerado;
        if (!tem) {
            // A missing month breaks the line instead of joining its neighbours; a price isolated
            // between gaps still gets its marker.
            anterior = nullptr;
            continue;
        }
        if (anterior)
            p.drawLine(anterior->X, desonerado ? anterior->YDesonerado : anterior->YNaoDesonerado,
                       g.X, desonerado ? g.YDesonerado : g.YNaoDesonerado);
        anterior = &g;
    }
    p.setBrush(cor);
    for (const auto& g : d.Pontos) {
        const bool tem = desonerado ? g.TemDesonerado : g.TemNaoDesonerado;
        if (tem)
            p.drawEllipse(
                QRect(g.X - 3, (desonerado ? g.YDesonerado : g.YNaoDesonerado) - 3, 7, 7));
    }
    // Clears the fill so that it does not carry over to shapes drawn afterwards.
    p.setBrush(Qt::NoBrush);
}

void PintarLegenda(QPainter& p, const TDesenhoHistorico& d, const TEstiloGraficoHistorico& e,
                   int altura) {
    const int L = d.AreaGrafico.left();
    p.setFont(FonteDetalhe(9));
    const QColor texto = CorTextoGrafico();
    if (e.LegendaNoTopo) {
        p.setPen(QPen(e.CorDesonerado, 3));
        p.drawLine(L, 15, L + 25, 15);
        EscreverLinha(p, QPoint(L + 32, 8), QStringLiteral("Desonerado"));
        p.setPen(QPen(e.CorNaoDesonerado, 3));
        p.drawLine(L + 150, 15, L + 175, 15);
        EscreverLinha(p, QPoint(L + 182, 8), QStringLiteral("Não desonerado"));
    } else {
        p.setPen(QPen(e.CorDesonerado, 3));
        p.drawLine(L + 10, altura - 10, L + 28, altura - 10);
        p.setPen(texto);
        EscreverLinha(p, QPoint(L + 33, altura - 17), QStringLiteral("Desonerado"));
        p.setPen(QPen(e.CorNaoDesonerado, 3));
        p.drawLine(L + 155, altura - 10, L + 173, altura - 10);
        p.setPen(texto);
        EscreverLinha(p, QPoint(L + 178, altura - 17), QStringLiteral("Não desonerado"));
    }
}

} // namespace

void PintarHistorico(QPainter& p, const QSize& tamanho, const QList<THistoricoPreco>& pontos,
                     const TEstiloGraficoHistorico& e) {
    p.save();
    p.fillRect(QRect(QPoint(0, 0), tamanho), Qt::white);
    // The painter's own device is passed so that text is measured at the resolution it will be
    // drawn at.
    const TDesenhoHistorico d = CalcularDesenhoHistorico(pontos, e, tamanho, p.device());
    if (!d.Mensagem.isEmpty()) {
        p.setFont(FonteDetalhe(e.TamanhoFonteMensagem));
        p.setPen(CinzaTextoSistema());
        EscreverLinha(p, d.PosicaoMensagem, d.Mensagem);
    }
    if (!d.TemGrafico) {
        // The early exit must also undo the save above, or the caller's painter state would stay
        // changed.
        p.restore();
        return;
    }
    const QRect& a = d.AreaGrafico;
    for (int y : d.LinhasGrade) {
        p.setPen(QPen(e.CorGrade, 1));
        p.drawLine(a.left(), y, a.right(), y);
    }
    p.setFont(FonteDetalhe(8));
    p.setPen(CorOuCinza(e.CorRotulos));
    for (const auto& r : d.RotulosValores)
        p.drawText(r.Area, Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, r.Texto);
    if (e.Eixos) {
        p.setPen(QPen(e.CorEixos, 1));
        p.drawLine(a.left(), a.top(), a.left(), a.bottom());
        p.drawLine(a.left(), a.bottom(), a.right(), a.bottom());
    }
    auto series = [&] {
        PintarSerie(p, d, true, e.CorDesonerado);
        PintarSerie(p, d, false, e.CorNaoDesonerado);
    };
    auto meses = [&] {
        p.setFont(FonteDetalhe(8));
        p.setPen(CorOuCinza(e.CorRotulos));
        for (const auto& r : d.RotulosMeses)
            p.drawText(r.Area, Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, r.Texto);
    };
    // What is painted later covers what came before: with the legend on top the series go last,
    // otherwise the month labels and legend do.
    if (e.LegendaNoTopo) {
        meses();
        PintarLegenda(p, d, e, tamanho.height());
        series();
    } else {
        series();
        meses();
        PintarLegenda(p, d, e, tamanho.height());
    }
    p.restore();
}

} // namespace velquin
