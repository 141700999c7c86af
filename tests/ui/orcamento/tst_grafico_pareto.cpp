// Gráfico de Pareto da curva ABC renderizado num QImage de tamanho fixo, sem janela: a
// geometria como números (barras proporcionais à participação, o acumulado terminando no topo,
// os limites tracejados na altura certa, as faixas indo até a última barra de cada classe) e
// as cores que de fato saem na imagem. Com VELQUIN_IMAGENS_DOCS, grava a figura do README.

#include "orcamento/curva_insumos.h"
#include "orcamento/fixture_curva_abc.h"
#include "ui/comum/aparencia_detalhe.h"
#include "ui/detail/formatos_detalhe.h"
#include "ui/orcamento/grafico_pareto.h"

#include <QDir>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>
#include <QtTest>

using namespace velquin;

namespace {

const QSize kTamanho(800, 300);

std::vector<TLinhaAbc> CurvaFixture(const TLimitesAbc& limites = {}) {
    return CurvaInsumos(teste::OrcamentoFixture(), teste::ExplosoesFixture(), limites).Linhas;
}

std::vector<TLinhaAbc> Iguais(int n) {
    std::vector<TItemAbc> itens;
    for (int i = 0; i < n; ++i) {
        TItemAbc item;
        item.Codigo = QString::number(i + 1);
        item.Total = 100;
        itens.push_back(item);
    }
    return OrdenarCurva(itens, {});
}

int Contar(const QImage& imagem, const QColor& cor, const QRect& area) {
    int n = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            n += imagem.pixelColor(x, y) == cor;
    return n;
}

} // namespace

class TstGraficoPareto : public QObject {
    Q_OBJECT

private slots:
    void barrasProporcionaisEAcumuladoAteOTopo() {
        const auto linhas = CurvaFixture();
        QImage imagem(kTamanho, QImage::Format_RGB32);
        const TDesenhoPareto d = CalcularDesenhoPareto(linhas, {}, kTamanho, &imagem);
        QVERIFY(d.TemGrafico);
        const QRect& a = d.AreaGrafico;
        QCOMPARE(a.top(), 26);
        QCOMPARE(a.bottom(), kTamanho.height() - 45);
        // Maior participação 27,85%: quatro passos de 8 pontos, o eixo da esquerda vai a 32%.
        QCOMPARE(d.EscalaParticipacao, int64_t(3200));
        QCOMPARE(d.Barras.size(), 7);
        const int altura = a.bottom() - a.top();
        for (int i = 0; i < 7; ++i) {
            const auto& barra = d.Barras[i];
            QCOMPARE(barra.Area.bottom(), a.bottom() - 1);
            QCOMPARE(barra.Area.height(),
                     ArredondarPar(altura * double(linhas[size_t(i)].Participacao) / 3200));
            QCOMPARE(barra.Classe, linhas[size_t(i)].Classe);
            QVERIFY(barra.Area.left() >= a.left() && barra.Area.right() <= a.right());
            if (i > 0) // da esquerda para a direita, sem se tocar
                QVERIFY(barra.Area.left() > d.Barras[i - 1].Area.right());
            QVERIFY(std::abs(d.Acumulado[i].x() - barra.Area.center().x()) <= 1);
        }
        QCOMPARE(d.Acumulado.last().y(), a.top());           // 100%
        QCOMPARE(d.Acumulado[0].y(), YDoAcumulado(a, 2785)); // 27,85%
        QCOMPARE(d.YLimiteA, a.bottom() - ArredondarPar(altura * 0.80));
        QCOMPARE(d.YLimiteB, a.bottom() - ArredondarPar(altura * 0.95));
        QCOMPARE(d.RotulosEsquerda.last().Texto, QStringLiteral("32%"));
        QCOMPARE(d.RotulosEsquerda[1].Texto, QStringLiteral("8%"));
        // As letras das classes ficam na margem de cima, fora da área das barras.
        for (const auto& f : d.Faixas)
            QVERIFY(f.Letra.Area.bottom() < a.top());
        QCOMPARE(d.RotulosDireita.last().Texto, QStringLiteral("100%"));
        QCOMPARE(d.RotulosDireita[1].Texto, QStringLiteral("25%"));
    }

    void faixasAteAUltimaBarraDeCadaClasse() {
        const auto linhas = CurvaFixture(); // A A A A B B C
        const TDesenhoPareto d = CalcularDesenhoPareto(linhas, {}, kTamanho);
        QCOMPARE(d.Faixas.size(), 3);
        QCOMPARE(d.Faixas[0].Classe, EClasseAbc::A);
        QCOMPARE(d.Faixas[1].Classe, EClasseAbc::B);
        QCOMPARE(d.Faixas[2].Classe, EClasseAbc::C);
        QVERIFY(d.Faixas[0].Area.right() >= d.Barras[3].Area.right());
        QVERIFY(d.Faixas[0].Area.right() < d.Barras[4].Area.left());
        QCOMPARE(d.Faixas[1].Area.left(), d.Faixas[0].Area.right() + 1);
        QCOMPARE(d.Faixas[2].Area.right(), d.AreaGrafico.right() - 1);
        QCOMPARE(d.Faixas[2].Letra.Texto, QStringLiteral("C"));

        // Limites 50/90: A só com dois itens; a faixa A encolhe.
        const TDesenhoPareto outro =
            CalcularDesenhoPareto(CurvaFixture({50, 90}), {50, 90}, kTamanho);
        QVERIFY(outro.Faixas[0].Area.right() < outro.Barras[2].Area.left());
        QCOMPARE(outro.YLimiteA, YDoAcumulado(outro.AreaGrafico, 5000));
    }

    void coresNaImagem() {
        const auto linhas = CurvaFixture();
        QImage imagem(kTamanho, QImage::Format_RGB32);
        {
            QPainter p(&imagem);
            PintarPareto(p, kTamanho, linhas, {});
        }
        const TDesenhoPareto d = CalcularDesenhoPareto(linhas, {}, kTamanho, &imagem);
        const QColor barra = EstiloHistoricoComposicao().CorDesonerado;
        const QColor linha = EstiloHistoricoComposicao().CorNaoDesonerado;
        const auto& faixas = CoresFaixasPareto();
        // O meio da primeira barra tem a cor das barras; o vão entre ela e a segunda, o fundo
        // da faixa A.
        const QRect b0 = d.Barras[0].Area;
        QCOMPARE(imagem.pixelColor(b0.center().x() - 3, b0.bottom() - 2), barra);
        QCOMPARE(imagem.pixelColor(b0.right() + 1, d.AreaGrafico.top() + 30), faixas[0]);
        // Acima da barra B (5ª) e da C (7ª), os fundos das faixas B e C.
        const QRect b4 = d.Barras[4].Area;
        QCOMPARE(imagem.pixelColor(b4.left() + 1, b4.top() - 20), faixas[1]);
        QCOMPARE(imagem.pixelColor(d.Barras[6].Area.left() + 1, d.AreaGrafico.top() + 40),
                 faixas[2]);
        // O limite B é tracejado: na sua linha há pixels da cor dos limites e falhas entre eles.
        const QRect linhaB(d.AreaGrafico.left(), d.YLimiteB, d.AreaGrafico.width(), 1);
        const int tracos = Contar(imagem, CorLimitesPareto(), linhaB);
        QVERIFY2(tracos > d.AreaGrafico.width() / 4 && tracos < d.AreaGrafico.width() * 3 / 4,
                 qPrintable(QString::number(tracos)));
        // O último ponto do acumulado, em 100%, tem a cor da linha.
        const QPoint fim = d.Acumulado.last();
        QCOMPARE(imagem.pixelColor(fim), linha);
        QVERIFY(Contar(imagem, linha, QRect(d.AreaGrafico.left(), 0, d.AreaGrafico.width(), 40)) >
                5);
    }

    void muitosItensSemRotulosSobrepostos_data() {
        QTest::addColumn<int>("itens");
        QTest::addColumn<int>("largura");
        QTest::newRow("30 itens") << 30 << 800;
        QTest::newRow("500 itens") << 500 << 800;
        QTest::newRow("5000 itens em 420") << 5000 << 420;
    }
    void muitosItensSemRotulosSobrepostos() {
        QFETCH(int, itens);
        QFETCH(int, largura);
        const QSize tamanho(largura, 260);
        QImage imagem(tamanho, QImage::Format_RGB32);
        const TDesenhoPareto d = CalcularDesenhoPareto(Iguais(itens), {}, tamanho, &imagem);
        QVERIFY(d.TemGrafico);
        QCOMPARE(d.Barras.size(), itens);
        QCOMPARE(d.Marcadores, itens <= 30);
        for (const auto& b : d.Barras)
            QVERIFY(b.Area.width() >= 1 && b.Area.right() <= d.AreaGrafico.right());
        QCOMPARE(d.RotulosPosicoes.last().Texto, QString::number(itens));
        for (int i = 1; i < d.RotulosPosicoes.size(); ++i)
            QVERIFY(!d.RotulosPosicoes[i].Area.intersects(d.RotulosPosicoes[i - 1].Area));
        QVERIFY(!d.RotulosLimites[0].Area.intersects(d.RotulosLimites[1].Area));
        QPainter p(&imagem);
        PintarPareto(p, tamanho, Iguais(itens), {});
    }

    // De 1 a 2.000 itens: o 1, os múltiplos do passo sem falhas (à mesma distância uns dos
    // outros) e o n; nenhum rótulo encosta no vizinho; e o passo é o menor que cabe, para o eixo
    // não ficar só com "1, 47, 96".
    void rotulosDasPosicoesEspacados_data() {
        QTest::addColumn<int>("largura");
        QTest::newRow("800") << 800;
        QTest::newRow("420") << 420;
        QTest::newRow("1180") << 1180;
    }
    void rotulosDasPosicoesEspacados() {
        QFETCH(int, largura);
        const QSize tamanho(largura, 260);
        QImage imagem(tamanho, QImage::Format_RGB32);
        const QFontMetrics m(FonteDetalhe(8), &imagem);
        for (int n = 1; n <= 2000; ++n) {
            const TDesenhoPareto d = CalcularDesenhoPareto(Iguais(n), {}, tamanho, &imagem);
            const auto& rotulos = d.RotulosPosicoes;
            const QString caso = QStringLiteral("n = %1").arg(n);
            QVERIFY2(!rotulos.isEmpty(), qPrintable(caso));
            QCOMPARE(rotulos.first().Texto, QStringLiteral("1"));
            QCOMPARE(rotulos.last().Texto, QString::number(n));
            for (int i = 1; i < rotulos.size(); ++i)
                QVERIFY2(rotulos[i].Area.left() - rotulos[i - 1].Area.right() > 4,
                         qPrintable(caso + QStringLiteral(": ") + rotulos[i - 1].Texto +
                                    QStringLiteral(" e ") + rotulos[i].Texto));
            const double barra = double(d.AreaGrafico.width() - 1) / n;
            const int salto =
                PassoRotulosPareto(n, barra, m.horizontalAdvance(QString::number(n)) + 8);
            // Os do meio são salto, 2·salto, 3·salto... sem falhas; só o que encostaria no n sai.
            int esperado = salto == 1 ? 2 : salto;
            for (int i = 1; i + 1 < rotulos.size(); ++i, esperado += salto)
                QCOMPARE(rotulos[i].Texto, QString::number(esperado));
            if (n > 1)
                QVERIFY2(esperado >= n || esperado + salto >= n,
                         qPrintable(caso + QStringLiteral(": faltam rótulos antes do último")));
            // Um passo redondo menor já não caberia.
            static const QList<int> redondos = {1, 2, 5, 10, 20, 25, 50, 100, 200, 250, 500, 1000};
            const int distancia = m.horizontalAdvance(QString::number(n)) + 8;
            const int i = redondos.indexOf(salto);
            QVERIFY2(i >= 0, qPrintable(caso));
            if (i > 0) {
                const int menor = redondos[i - 1];
                QVERIFY2(menor >= n || (menor == 1 ? 1 : menor - 1) * barra < distancia,
                         qPrintable(caso));
            }
        }
    }

    // As figuras da tela: 96 insumos, como numa curva de verdade, e 486.
    void rotulosDeCurvasReais_data() {
        QTest::addColumn<int>("itens");
        QTest::addColumn<QString>("rotulos");
        QTest::newRow("96 em 800")
            << 96 << QStringLiteral("1 5 10 15 20 25 30 35 40 45 50 55 60 65 70 75 80 85 90 96");
        QTest::newRow("486 em 800")
            << 486
            << QStringLiteral(
                   "1 25 50 75 100 125 150 175 200 225 250 275 300 325 350 375 400 425 450 486");
    }
    void rotulosDeCurvasReais() {
        QFETCH(int, itens);
        QFETCH(QString, rotulos);
        QImage imagem(kTamanho, QImage::Format_RGB32);
        const TDesenhoPareto d = CalcularDesenhoPareto(Iguais(itens), {}, kTamanho, &imagem);
        QStringList textos;
        for (const auto& r : d.RotulosPosicoes)
            textos << r.Texto;
        QCOMPARE(textos.join(QLatin1Char(' ')), rotulos);
    }

    void limitesProximosSemRotulosSobrepostos() {
        const TDesenhoPareto d = CalcularDesenhoPareto(CurvaFixture({93, 95}), {93, 95}, kTamanho);
        QVERIFY(!d.RotulosLimites[0].Area.intersects(d.RotulosLimites[1].Area));
        QCOMPARE(d.RotulosLimites[0].Texto, QStringLiteral("A até 93%"));
    }

    void vazioEPequeno() {
        QImage imagem(kTamanho, QImage::Format_RGB32);
        {
            QPainter p(&imagem);
            PintarPareto(p, kTamanho, {}, {});
        }
        const TDesenhoPareto d = CalcularDesenhoPareto({}, {}, kTamanho);
        QCOMPARE(d.Mensagem, QStringLiteral("Não há itens com custo para exibir."));
        QVERIFY(!d.TemGrafico);
        QCOMPARE(imagem.pixelColor(400, 250), QColor(Qt::white));
        QVERIFY(Contar(imagem, CinzaTextoSistema(), QRect(20, 110, 300, 20)) > 0);
        QVERIFY(!CalcularDesenhoPareto(CurvaFixture(), {}, QSize(60, 40)).TemGrafico);
    }

    void figuraDoReadme() {
        QTemporaryDir temporaria;
        const QString pasta = qEnvironmentVariableIsSet("VELQUIN_IMAGENS_DOCS")
                                  ? qEnvironmentVariable("VELQUIN_IMAGENS_DOCS")
                                  : temporaria.path();
        QDir().mkpath(pasta);
        TGraficoPareto grafico;
        grafico.DefinirCurva(CurvaFixture(), {});
        const QString arquivo = pasta + QStringLiteral("/grafico-pareto.png");
        QVERIFY(grafico.Renderizar(kTamanho).save(arquivo));
        QVERIFY(!QImage(arquivo).isNull());
    }
};

QTEST_MAIN(TstGraficoPareto)
#include "tst_grafico_pareto.moc"
