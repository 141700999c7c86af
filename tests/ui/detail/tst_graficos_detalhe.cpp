// Os dois gráficos, renderizados num QImage de tamanho fixo, sem janela: geometria a partir
// dos dados, casos degenerados e as cores que de fato saem na imagem.
// Com VELQUIN_IMAGENS_DOCS apontando para uma pasta, grava lá as figuras do README.

#include "domain/dinheiro.h"
#include "ui/comum/aparencia_detalhe.h"
#include "ui/detail/desenho_historico.h"
#include "ui/detail/formatos_detalhe.h"
#include "ui/detail/grafico_comparacao.h"
#include "ui/detail/grafico_historico.h"

#include <QDir>
#include <QImage>
#include <QLocale>
#include <QTemporaryDir>
#include <QtTest>
#include <limits>

using namespace velquin;
using namespace Qt::StringLiterals;

namespace {

// Pixel positions and expected coordinates below depend on this size.
const QSize kTamanho(800, 275);

// A missing price is stored as 0 with its flag off, so code that looks at the value and forgets
// the flag would draw a point at zero.
THistoricoPreco Ponto(const QString& data, double des, double nao, bool temDes = true,
                      bool temNao = true) {
    THistoricoPreco p;
    p.Data = data;
    p.Rotulo = FormatarReferenciaPrefixo(data);
    p.TemDesonerado = temDes;
    p.TemNaoDesonerado = temNao;
    p.PrecoDesonerado = temDes ? des : 0;
    p.PrecoNaoDesonerado = temNao ? nao : 0;
    return p;
}

// Um ano de preços parecido com o de um insumo real do SINAPI (cimento, saco de 50 kg).
QList<THistoricoPreco> AnoDeCimento() {
    // January is the lowest value of the list, and maiorPrecoNoTopo relies on that when it expects
    // point 0 to be the lowest of its series.
    const double des[] = {38.12, 38.40, 38.95, 39.10, 39.42, 40.05,
                          40.80, 41.22, 41.05, 41.60, 42.18, 42.75};
    QList<THistoricoPreco> pontos;
    // The month is padded to two digits, as the formatter of the label needs: m = 0 gives
    // 2024-01-01.
    for (int m = 0; m < 12; ++m)
        pontos << Ponto(QStringLiteral("2024-%1-01").arg(m + 1, 2, 10, QLatin1Char('0')), des[m],
                        des[m] * 1.068);
    return pontos;
}

// Builds n months in a row from January 2020 with prices that rise by 1 each month; i = 13 gives
// 2021-02-01. The second series runs 3 above the first, so the two do not coincide.
QList<THistoricoPreco> Meses(int n, double base = 100) {
    QList<THistoricoPreco> pontos;
    for (int i = 0; i < n; ++i)
        pontos << Ponto(
            QStringLiteral("%1-%2-01").arg(2020 + i / 12).arg(i % 12 + 1, 2, 10, QLatin1Char('0')),
            base + i, base + i + 3);
    return pontos;
}

// Menor y de um pixel da cor dentro da área (o ponto desenhado mais alto); -1 se não há.
int TopoDaCor(const QImage& imagem, const QColor& cor, const QRect& area) {
    // The area is cut to the image, so a caller may pass one that reaches past the border. Rows
    // are read from the top and the first match ends the search. The colour must match exactly, so
    // a pixel blended with the background does not count.
    for (int y = std::max(0, area.top()); y <= std::min(imagem.height() - 1, area.bottom()); ++y)
        for (int x = std::max(0, area.left()); x <= std::min(imagem.width() - 1, area.right()); ++x)
            if (imagem.pixelColor(x, y) == cor)
                return y;
    return -1;
}

bool TemCor(const QImage& imagem, const QColor& cor) {
    return TopoDaCor(imagem, cor, imagem.rect()) >= 0;
}

const TEstiloGraficoHistorico& Estilo(bool composicao) {
    return composicao ? EstiloHistoricoComposicao() : EstiloHistoricoInsumo();
}

// Checks that each label lies wholly inside the image and that no two touch, comparing each pair
// once. A failed QVERIFY2 leaves only this helper: the test is marked as failed, but the caller
// goes on with its next line.
void VerificarSemSobreposicao(const QList<TRotuloGrafico>& rotulos, const QSize& tamanho) {
    for (int i = 0; i < rotulos.size(); ++i) {
        QVERIFY2(QRect(QPoint(0, 0), tamanho).contains(rotulos[i].Area),
                 qPrintable(rotulos[i].Texto));
        for (int j = i + 1; j < rotulos.size(); ++j)
            QVERIFY2(!rotulos[i].Area.intersects(rotulos[j].Area),
                     qPrintable(rotulos[i].Texto + u" x "_s + rotulos[j].Texto));
    }
}

} // namespace

// Most tests check a chart in two ways: the geometry comes from a free function, such as
// CalcularDesenhoHistorico or CalcularBarraComparacao, and the pixels come from Renderizar on the
// chart object. Both get the same data and size, so a coordinate from the first can be looked up
// in the second. The history tests run mostly for both styles, composition and input, picked by a
// bool.
class TesteGraficosDetalhe : public QObject {
    Q_OBJECT
private slots:
    // Labels with prices and months follow the default locale, so it is fixed before the first
    // test.
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil)); }

    // Qt Test finds a table by the name of its test, so tests that only need the two styles each
    // declare a small _data slot that calls this one.
    void variantes_data() {
        QTest::addColumn<bool>("composicao");
        QTest::newRow("composição") << true;
        QTest::newRow("insumo") << false;
    }

    // O maior preço é o ponto mais alto, o menor o mais baixo, e tudo fica na área do gráfico.
    void maiorPrecoNoTopo_data() { variantes_data(); }
    void maiorPrecoNoTopo() {
        QFETCH(bool, composicao);
        auto pontos = AnoDeCimento();
        pontos[5].PrecoNaoDesonerado = 60; // pico bem visível no meio
        TGraficoHistorico grafico(Estilo(composicao));
        grafico.DefinirPontos(pontos);
        const QImage imagem = grafico.Renderizar(kTamanho);
        // Worked out again outside the chart, from the same points, style, size and image, so that
        // d describes the picture just rendered.
        const auto d = CalcularDesenhoHistorico(pontos, Estilo(composicao), kTamanho,
                                                const_cast<QImage*>(&imagem));
        QVERIFY(d.TemGrafico);
        int maisAlto = 0;
        for (int i = 0; i < d.Pontos.size(); ++i) {
            QVERIFY(d.AreaGrafico.contains(d.Pontos[i].X, d.Pontos[i].YDesonerado));
            QVERIFY(d.AreaGrafico.contains(d.Pontos[i].X, d.Pontos[i].YNaoDesonerado));
            // Screen y grows downwards, so the smaller y is the higher point.
            if (d.Pontos[i].YNaoDesonerado < d.Pontos[maisAlto].YNaoDesonerado)
                maisAlto = i;
        }
        QCOMPARE(maisAlto, 5);
        // Na imagem: o pixel mais alto da série não desonerada é o círculo do pico.
        const QColor cor = Estilo(composicao).CorNaoDesonerado;
        // Points may sit on the edge of the plot area, and their circles then stick out of it;
        // four pixels more on each side take them in.
        const QRect area = d.AreaGrafico.adjusted(-4, -4, 4, 4);
        // O círculo vai de y − 3 e a caneta de largura 2 passa um pixel acima.
        const int topo = TopoDaCor(imagem, cor, area);
        // For a peak at y = 40 the first pixel of the colour must be on row 36 or 37. A line or
        // circle of the same series any higher would fail as well.
        QVERIFY(topo >= d.Pontos[5].YNaoDesonerado - 4 && topo <= d.Pontos[5].YNaoDesonerado - 3);
        // O menor preço desonerado (janeiro) é o ponto mais baixo da sua série.
        for (const auto& g : d.Pontos)
            QVERIFY(g.YDesonerado <= d.Pontos[0].YDesonerado);
        VerificarSemSobreposicao(d.RotulosMeses, kTamanho);
        VerificarSemSobreposicao(d.RotulosValores, kTamanho);
    }

    void umPontoNoMeio_data() { variantes_data(); }
    void umPontoNoMeio() {
        QFETCH(bool, composicao);
        const auto d = CalcularDesenhoHistorico({Ponto(u"2025-03-01"_s, 12.5, 12.5)},
                                                Estilo(composicao), kTamanho);
        QVERIFY(d.TemGrafico);
        QCOMPARE(d.Pontos.size(), 1);
        // With one point there is no distance to spread over, so it goes to the middle of the
        // area.
        QCOMPARE(d.Pontos[0].X, (d.AreaGrafico.left() + d.AreaGrafico.right()) / 2);
        // Preços iguais: faixa alargada, ponto entre o topo e a base.
        QVERIFY(d.Faixa > 0);
        QVERIFY(d.Pontos[0].YDesonerado > d.AreaGrafico.top());
        QVERIFY(d.Pontos[0].YDesonerado < d.AreaGrafico.bottom());
    }

    void faixaDegenerada_data() {
        QTest::addColumn<bool>("composicao");
        QTest::addColumn<double>("preco");
        QTest::addColumn<double>("minimo");
        QTest::addColumn<double>("faixa");
        // Composição: ±5 % e depois 10 % de folga de cada lado; insumo: ±1, sem folga.
        QTest::newRow("composição 12,5") << true << 12.5 << 11.875 - 0.125 << 1.25 * 1.2;
        // Five per cent of zero is zero, so the percentage cannot open the range. The expected
        // numbers match a span from 0 to 1 with 0.1 added at each end: it starts at -0.1 and
        // measures 1.2.
        QTest::newRow("composição zero") << true << 0.0 << -0.1 << 1.2;
        // For a negative price the widening must still go outwards: -10.5 to -9.5 is a span of 1,
        // and 0.1 more at each end gives -10.6 and 1.2.
        QTest::newRow("composição negativo") << true << -10.0 << -10.5 - 0.1 << 1.2;
        // The fixed margin of 1 gives 11.5 to 13.5, a range of 2 with nothing added.
        QTest::newRow("insumo 12,5") << false << 12.5 << 11.5 << 2.0;
        QTest::newRow("insumo zero") << false << 0.0 << -1.0 << 2.0;
    }
    void faixaDegenerada() {
        QFETCH(bool, composicao);
        QFETCH(double, preco);
        QFETCH(double, minimo);
        QFETCH(double, faixa);
        QList<THistoricoPreco> pontos;
        for (int i = 0; i < 4; ++i)
            pontos << Ponto(QStringLiteral("2025-0%1-01").arg(i + 1), preco, preco);
        const auto d = CalcularDesenhoHistorico(pontos, Estilo(composicao), kTamanho);
        QVERIFY(d.TemGrafico);
        // The expected values are built with other operations than the chart may use, so a small
        // tolerance absorbs the difference in the last digits of a double.
        QVERIFY(qAbs(d.Minimo - minimo) < 1e-9);
        QVERIFY(qAbs(d.Faixa - faixa) < 1e-9);
        for (const auto& g : d.Pontos)
            QVERIFY(d.AreaGrafico.contains(g.X, g.YDesonerado));
    }

    // Mês sem preço não desonerado quebra a linha dessa série; a outra continua.
    void mesFaltandoQuebraLinha() {
        auto pontos = Meses(5);
        // Only the flag is cleared and the price stays in the field, so the chart has to go by the
        // flag to break the line.
        pontos[2].TemNaoDesonerado = false;
        const auto& estilo = EstiloHistoricoComposicao();
        TGraficoHistorico grafico(estilo);
        grafico.DefinirPontos(pontos);
        const QImage imagem = grafico.Renderizar(kTamanho);
        const auto d =
            CalcularDesenhoHistorico(pontos, estilo, kTamanho, const_cast<QImage*>(&imagem));
        // Meio do caminho entre os pontos 1 e 2: tem linha desonerada, não tem a outra.
        auto meio = [&](bool des) {
            const auto& a = d.Pontos[1];
            const auto& b = d.Pontos[2];
            const int x = (a.X + b.X) / 2;
            const int y = des ? (a.YDesonerado + b.YDesonerado) / 2
                              : (a.YNaoDesonerado + d.Pontos[3].YNaoDesonerado) / 2;
            const QColor cor = des ? estilo.CorDesonerado : estilo.CorNaoDesonerado;
            return TopoDaCor(imagem, cor, QRect(x - 1, y - 6, 3, 13)) >= 0;
        };
        QVERIFY(meio(true));
        QVERIFY(!meio(false));
        // The gap belongs to one series only: the same point lacks one price and keeps the other.
        QVERIFY(!d.Pontos[2].TemNaoDesonerado);
        QVERIFY(d.Pontos[2].TemDesonerado);
    }

    // Preços de tamanhos muito diferentes: a margem cresce para os rótulos de valor caberem.
    void precosDeTamanhosDiferentes_data() { variantes_data(); }
    void precosDeTamanhosDiferentes() {
        QFETCH(bool, composicao);
        // From cents to millions: the longest label is far wider than the shortest, and the lowest
        // prices fall almost together at the base.
        QList<THistoricoPreco> pontos{Ponto(u"2025-01-01"_s, 0.01, 0.02),
                                      Ponto(u"2025-02-01"_s, 9876543.21, 12345678.9)};
        // Serves only as the device handed to the calculation; the test does not draw on it or
        // read its pixels.
        QImage imagem(kTamanho, QImage::Format_RGB32);
        const auto d = CalcularDesenhoHistorico(pontos, Estilo(composicao), kTamanho, &imagem);
        QVERIFY(d.TemGrafico);
        VerificarSemSobreposicao(d.RotulosValores, kTamanho);
        for (const auto& r : d.RotulosValores)
            QVERIFY2(r.Area.right() < d.AreaGrafico.left(), qPrintable(r.Texto));
        for (const auto& g : d.Pontos) {
            QVERIFY(d.AreaGrafico.contains(g.X, g.YDesonerado));
            QVERIFY(d.AreaGrafico.contains(g.X, g.YNaoDesonerado));
        }
    }

    // Valores absurdos (faixa que estoura o double) não geram coordenada fora do gráfico.
    void valoresExtremos() {
        // The largest double minus its negative overflows to infinity, so a range computed this
        // way is no longer a finite number. The coordinates must still fall inside the plot area.
        const double enorme = std::numeric_limits<double>::max();
        QList<THistoricoPreco> pontos{Ponto(u"2025-01-01"_s, -enorme, enorme),
                                      Ponto(u"2025-02-01"_s, 0, 1)};
        for (bool composicao : {true, false}) {
            const auto d = CalcularDesenhoHistorico(pontos, Estilo(composicao), kTamanho);
            for (const auto& g : d.Pontos) {
                QVERIFY(d.AreaGrafico.contains(g.X, g.YDesonerado));
                QVERIFY(d.AreaGrafico.contains(g.X, g.YNaoDesonerado));
            }
            TGraficoHistorico grafico(Estilo(composicao));
            grafico.DefinirPontos(pontos);
            // Rendering goes through the same extreme values and must still return an image.
            QVERIFY(!grafico.Renderizar(kTamanho).isNull());
        }
    }

    void rotulosDosMeses_data() {
        QTest::addColumn<bool>("composicao");
        QTest::addColumn<int>("pontos");
        QTest::addColumn<int>("largura");
        QTest::addColumn<QList<int>>("esperados"); // índices dos pontos rotulados
        // Composition labels every second point, and with 13 points the last one, index 12, is
        // already among them.
        QTest::newRow("composição 13") << true << 13 << 1600 << QList<int>{0, 2, 4, 6, 8, 10, 12};
        // With 14 points the steps of two end at 12, so the last month, 13, is added. The two are
        // neighbours, and the wide image leaves room for both labels.
        QTest::newRow("composição 14 larga")
            << true << 14 << 2400 << QList<int>{0, 2, 4, 6, 8, 10, 12, 13};
        // Five labels spread evenly over indices 0 to 23: the steps of 23 / 4 fall at 0, 5.75,
        // 11.5, 17.25 and 23, which round to 0, 6, 12, 17 and 23.
        QTest::newRow("insumo 24") << false << 24 << 800 << QList<int>{0, 6, 12, 17, 23};
        // With fewer points than labels, each point gets one and no index repeats.
        QTest::newRow("insumo 3") << false << 3 << 800 << QList<int>{0, 1, 2};
    }
    void rotulosDosMeses() {
        QFETCH(bool, composicao);
        QFETCH(int, pontos);
        QFETCH(int, largura);
        QFETCH(QList<int>, esperados);
        const auto lista = Meses(pontos);
        const QSize tamanho(largura, 275);
        QImage imagem(tamanho, QImage::Format_RGB32);
        const auto d = CalcularDesenhoHistorico(lista, Estilo(composicao), tamanho, &imagem);
        // Compared before the loop, which then can use the same index on both lists.
        QCOMPARE(d.RotulosMeses.size(), esperados.size());
        for (int j = 0; j < esperados.size(); ++j) {
            const auto& p = lista[esperados[j]];
            // Composition shows the month by name, as in Março/2025; input cuts the date up, so
            // 2025-03-01 becomes 03/2025.
            const QString texto =
                composicao ? p.Rotulo : p.Data.mid(5, 2) + u"/"_s + p.Data.left(4);
            QCOMPARE(d.RotulosMeses[j].Texto, texto);
        }
        VerificarSemSobreposicao(d.RotulosMeses, tamanho);
    }

    // Com pouco espaço, rótulos que se tocariam somem; o do último mês sempre fica.
    void rotulosNuncaSobrepostos_data() {
        QTest::addColumn<bool>("composicao");
        QTest::addColumn<int>("pontos");
        QTest::addColumn<int>("largura");
        // Two styles, four point counts and three widths make 24 rows, from two points with room
        // to spare to 200 points in 120 pixels.
        for (bool c : {true, false})
            for (int n : {2, 14, 24, 200})
                for (int w : {120, 360, 800}) {
                    const QString nome = QStringLiteral("%1 %2 pontos %3 px")
                                             .arg(c ? u"composição"_s : u"insumo"_s)
                                             .arg(n)
                                             .arg(w);
                    QTest::newRow(qPrintable(nome)) << c << n << w;
                }
    }
    void rotulosNuncaSobrepostos() {
        QFETCH(bool, composicao);
        QFETCH(int, pontos);
        QFETCH(int, largura);
        const auto lista = Meses(pontos);
        const QSize tamanho(largura, 275);
        QImage imagem(tamanho, QImage::Format_RGB32);
        const auto d = CalcularDesenhoHistorico(lista, Estilo(composicao), tamanho, &imagem);
        VerificarSemSobreposicao(d.RotulosMeses, tamanho);
        VerificarSemSobreposicao(d.RotulosValores, tamanho);
        // In a narrow image there may be no chart or no month label at all, and last() on an empty
        // list is not allowed.
        if (d.TemGrafico && !d.RotulosMeses.isEmpty()) {
            const auto& ultimo = lista.last();
            const QString texto =
                composicao ? ultimo.Rotulo : ultimo.Data.mid(5, 2) + u"/"_s + ultimo.Data.left(4);
            QCOMPARE(d.RotulosMeses.last().Texto, texto);
        }
    }

    // An empty list and a list without a single price are different cases: composition has a
    // message for each, while input shows the same one for both.
    void estadosVazios_data() {
        QTest::addColumn<bool>("composicao");
        QTest::addColumn<bool>("comPontos");
        QTest::addColumn<QString>("mensagem");
        QTest::addColumn<QPoint>("posicao");
        QTest::newRow("composição vazia")
            << true << false << "Não há dados históricos para exibir." << QPoint(20, 110);
        QTest::newRow("composição sem preços")
            << true << true << "Não há preços válidos para exibir." << QPoint(20, 110);
        QTest::newRow("insumo vazio")
            << false << false << "Não há valores disponíveis para desenhar o gráfico."
            << QPoint(75, 75);
        QTest::newRow("insumo sem preços")
            << false << true << "Não há valores disponíveis para desenhar o gráfico."
            << QPoint(75, 75);
    }
    void estadosVazios() {
        QFETCH(bool, composicao);
        QFETCH(bool, comPontos);
        QFETCH(QString, mensagem);
        QFETCH(QPoint, posicao);
        QList<THistoricoPreco> pontos;
        // The months exist but both flags are off, so the list is not empty and still has nothing
        // to draw.
        if (comPontos)
            pontos << Ponto(u"2025-01-01"_s, 0, 0, false, false)
                   << Ponto(u"2025-02-01"_s, 0, 0, false, false);
        const auto d = CalcularDesenhoHistorico(pontos, Estilo(composicao), kTamanho);
        QCOMPARE(d.Mensagem, mensagem);
        QCOMPARE(d.PosicaoMensagem, posicao);
        QVERIFY(!d.TemGrafico);
        // A imagem mostra só o texto: nenhuma cor de série, fundo branco nos cantos.
        TGraficoHistorico grafico(Estilo(composicao));
        grafico.DefinirPontos(pontos);
        const QImage imagem = grafico.Renderizar(kTamanho);
        QVERIFY(!TemCor(imagem, Estilo(composicao).CorDesonerado));
        QVERIFY(!TemCor(imagem, Estilo(composicao).CorNaoDesonerado));
        QCOMPARE(imagem.pixelColor(0, 0), QColor(Qt::white));
        // The text is looked for in a strip of 400 by 20 pixels that starts at the expected
        // position, so a message drawn elsewhere fails.
        QVERIFY(TopoDaCor(imagem, CinzaTextoSistema(), QRect(posicao, QSize(400, 20))) >= 0);
    }

    // Caixa menor que as margens: nada além do fundo branco, sem divisão por zero.
    void caixaPequena_data() { variantes_data(); }
    void caixaPequena() {
        QFETCH(bool, composicao);
        // The first size is too small both ways, the second only in width and the third only in
        // height, so each limit is tested by itself.
        for (const QSize tamanho : {QSize(10, 10), QSize(1, 300), QSize(300, 40)}) {
            // The three points have valid prices, so only the size can be the reason for having no
            // chart.
            const auto d = CalcularDesenhoHistorico(Meses(3), Estilo(composicao), tamanho);
            QVERIFY(!d.TemGrafico);
            TGraficoHistorico grafico(Estilo(composicao));
            grafico.DefinirPontos(Meses(3));
            QVERIFY(!grafico.Renderizar(tamanho).isNull());
        }
    }

    void historicoEnorme() {
        // Ten thousand points over 800 pixels put many of them on the same column, and the line
        // must still appear.
        const auto pontos = Meses(10000);
        TGraficoHistorico grafico(EstiloHistoricoInsumo());
        grafico.DefinirPontos(pontos);
        const QImage imagem = grafico.Renderizar(kTamanho);
        QVERIFY(TemCor(imagem, EstiloHistoricoInsumo().CorDesonerado));
    }

    // Barras: a mais barata primeiro, verde e a mais curta; a mais cara por último, vermelha.
    void barrasDaComparacao() {
        QList<TComparacaoEstado> lista{{u"SP"_s, 45.90}, {u"RJ"_s, 47.35}, {u"MG"_s, 42.10},
                                       {u"BA"_s, 44.80}, {u"AM"_s, 52.60}, {u"RS"_s, 46.15}};
        // CalcularBarraComparacao works by position in the list, so the list must be sorted before
        // the first bar can be the cheapest and the last the dearest.
        OrdenarComparacao(lista);
        QCOMPARE(lista.first().UF, u"MG"_s);
        QCOMPARE(lista.last().UF, u"AM"_s);
        const QSize tamanho(800, AlturaGraficoComparacao(int(lista.size())));
        // Six states fit 31 pixels each plus 24: 186 + 24 = 210.
        QCOMPARE(tamanho.height(), 210);
        TGraficoComparacao grafico(FormatarMoeda);
        grafico.DefinirEstados(lista);
        const QImage imagem = grafico.Renderizar(tamanho);
        const auto primeira = CalcularBarraComparacao(lista, 0, tamanho.width());
        const auto ultima = CalcularBarraComparacao(lista, int(lista.size()) - 1, tamanho.width());
        QCOMPARE(primeira.Cor, QColor(0x52, 0x6B, 0x41));
        QCOMPARE(ultima.Cor, QColor(0xCC, 0x00, 0x00));
        QCOMPARE(ultima.Barra.width(), 500); // a mais cara enche o trilho
        int anterior = 0;
        for (int i = 0; i < lista.size(); ++i) {
            const auto b = CalcularBarraComparacao(lista, i, tamanho.width());
            // Prices do not fall along the sorted list, so a bar may equal the one before it but
            // not be shorter.
            QVERIFY(b.Barra.width() >= anterior);
            anterior = b.Barra.width();
            // A cor da barra está na imagem até o fim dela, e o trilho cinza depois.
            const int y = b.Barra.center().y();
            QCOMPARE(imagem.pixelColor(b.Barra.left(), y), b.Cor);
            QCOMPARE(imagem.pixelColor(b.Barra.right(), y), b.Cor);
            // The dearest bar reaches the end of the track, where there is no grey left to look
            // for.
            if (b.Barra.right() < b.Trilho.right())
                QCOMPARE(imagem.pixelColor(b.Barra.right() + 1, y), QColor(0xF0, 0xF0, 0xF0));
        }
        // The highest green pixel of the image is the top of the first bar, so nothing green is
        // drawn above it.
        QCOMPARE(TopoDaCor(imagem, QColor(0x52, 0x6B, 0x41), imagem.rect()), primeira.Barra.top());
    }

    void comparacaoCasosDeBorda() {
        // Um estado só: barra cheia e verde.
        QList<TComparacaoEstado> um{{u"DF"_s, 10}};
        // The only state is both the cheapest and the dearest: the width is that of the dearest
        // and the colour that of the cheapest.
        auto b = CalcularBarraComparacao(um, 0, 800);
        QCOMPARE(b.Barra.width(), 500);
        QCOMPARE(b.Cor, QColor(0x52, 0x6B, 0x41));
        // Caixa estreita: trilho de 100, barra mínima de 2.
        QList<TComparacaoEstado> dois{{u"AC"_s, 0.0001}, {u"SP"_s, 1000000}};
        QCOMPARE(CalcularBarraComparacao(dois, 1, 350).Barra.width(), 100);
        // Its share of the track is 0.0001 / 1000000 of 100 pixels, far below one pixel, so
        // without a minimum the bar would vanish.
        QCOMPARE(CalcularBarraComparacao(dois, 0, 350).Barra.width(), 2);
        // 27 × 31 + 24 = 861. Five states would need 179 by the same sum, so they get the least
        // height of 200, and so does an empty list.
        QCOMPARE(AlturaGraficoComparacao(27), 861);
        QCOMPARE(AlturaGraficoComparacao(5), 200);
        QCOMPARE(AlturaGraficoComparacao(0), 200);
        // Vazio: só a mensagem, sem barras.
        TGraficoComparacao grafico(FormatarMoeda);
        // Rendered without DefinirEstados ever being called, which is the state of a chart that
        // has no answer yet.
        const QImage vazio = grafico.Renderizar(QSize(800, 200));
        QVERIFY(!TemCor(vazio, QColor(0x52, 0x6B, 0x41)));
        // A place where a track would run if there were bars; it must be plain background.
        QCOMPARE(vazio.pixelColor(kInicioBarras + 300, 40), QColor(Qt::white));
        QVERIFY(TopoDaCor(vazio, QColor(0x60, 0x60, 0x60), QRect(16, 18, 400, 20)) >= 0);
    }

    // As figuras do README: renderizadas de dados parecidos com os reais.
    void figurasDoReadme() {
        // Deleted with its contents at the end of the test, so without the variable the figures
        // leave nothing behind. It must live until the file is read back below.
        QTemporaryDir temporaria;
        const QString pasta = qEnvironmentVariableIsSet("VELQUIN_IMAGENS_DOCS")
                                  ? qEnvironmentVariable("VELQUIN_IMAGENS_DOCS")
                                  : temporaria.path();
        // The folder named by the variable may not exist yet, and saving an image does not create
        // it.
        QDir().mkpath(pasta);
        TGraficoHistorico historico(EstiloHistoricoInsumo());
        historico.DefinirPontos(AnoDeCimento());
        QVERIFY(historico.Renderizar(kTamanho).save(pasta + u"/grafico-historico.png"_s));
        QList<TComparacaoEstado> estados;
        const char* ufs[] = {"AC", "AL", "AP", "AM", "BA", "CE", "DF", "ES", "GO",
                             "MA", "MT", "MS", "MG", "PA", "PB", "PR", "PE", "PI",
                             "RJ", "RN", "RS", "RO", "RR", "SC", "SP", "SE", "TO"};
        // 37 and 27 have no common factor, so (i × 37) % 27 goes through 0 to 26 without
        // repeating: 27 different prices from 38.00 to 53.86, out of order. For i = 1 the
        // remainder is 10 and the price 44.10.
        for (int i = 0; i < 27; ++i)
            estados.append({QString::fromLatin1(ufs[i]), 38.0 + ((i * 37) % 27) * 0.61});
        OrdenarComparacao(estados);
        TGraficoComparacao comparacao(FormatarMoeda);
        comparacao.DefinirEstados(estados);
        QVERIFY(comparacao.Renderizar(QSize(800, AlturaGraficoComparacao(27)))
                    .save(pasta + u"/grafico-comparacao.png"_s));
        // Reading the file back shows that it holds an image that can be decoded, beyond the
        // success reported by save.
        QVERIFY(!QImage(pasta + u"/grafico-historico.png"_s).isNull());
    }
};

QTEST_MAIN(TesteGraficosDetalhe)
#include "tst_graficos_detalhe.moc"
