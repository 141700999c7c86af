// Lugar de uma janela que acompanha outra (o orçamento ao lado da pesquisa): ao lado, sem cobrir,
// quando a tela tem espaço; senão cobrindo o mínimo, sempre dentro da área livre da tela; e, ao
// alargar, trazida de volta para dentro dela.

#include "ui/comum/posicao_janela.h"

#include <QTest>

using namespace velquin;

namespace {

const QSize PREFERIDO(1180, 740);
const QSize MINIMO(900, 560);

} // namespace

class TstPosicaoJanela : public QObject {
    Q_OBJECT
private slots:
    // "semCobrir": o de GeometriaAoLadoSemCobrir; vazio quando ao lado cobriria a outra (a
    // principal centrada numa tela de 1600): o orçamento vai encaixado nela.
    void aoLado_data() {
        QTest::addColumn<QRect>("area");
        QTest::addColumn<QRect>("outra");
        QTest::addColumn<QRect>("esperado");
        QTest::addColumn<QRect>("semCobrir");
        const QRect tela(0, 0, 1600, 1000);
        QTest::newRow("espaço à direita")
            << tela << QRect(0, 100, 400, 700) << QRect(400, 100, 1180, 740)
            << QRect(400, 100, 1180, 740);
        QTest::newRow("só o mínimo à direita")
            << tela << QRect(0, 140, 700, 720) << QRect(700, 140, 900, 740)
            << QRect(700, 140, 900, 740);
        QTest::newRow("espaço só à esquerda")
            << tela << QRect(1220, 100, 380, 700) << QRect(40, 100, 1180, 740)
            << QRect(40, 100, 1180, 740);
        // A principal no lugar em que abre (centrada): o orçamento na largura mínima, encostado
        // à direita, deixa à vista a pesquisa, o código e a descrição.
        QTest::newRow("principal centrada")
            << tela << QRect(220, 140, 1160, 720) << QRect(700, 140, 900, 740) << QRect();
        QTest::newRow("principal encostada à direita")
            << tela << QRect(440, 140, 1160, 720) << QRect(0, 140, 900, 740) << QRect();
        QTest::newRow("tela larga, principal centrada")
            << QRect(0, 0, 2560, 1400) << QRect(700, 340, 1160, 720) << QRect(1660, 340, 900, 740)
            << QRect();
        QTest::newRow("tela larga, principal à esquerda")
            << QRect(0, 0, 2560, 1400) << QRect(100, 340, 1160, 720) << QRect(1260, 340, 1180, 740)
            << QRect(1260, 340, 1180, 740);
        QTest::newRow("painel do sistema à esquerda e em cima")
            << QRect(64, 32, 1856, 1048) << QRect(64, 32, 1160, 720) << QRect(1020, 32, 900, 740)
            << QRect();
        QTest::newRow("principal acima da tela")
            << tela << QRect(0, -80, 400, 700) << QRect(400, 0, 1180, 740)
            << QRect(400, 0, 1180, 740);
        QTest::newRow("tela menor que o mínimo")
            << QRect(0, 0, 800, 600) << QRect(0, 0, 850, 550) << QRect(0, 0, 800, 600) << QRect();
    }
    void aoLado() {
        QFETCH(QRect, area);
        QFETCH(QRect, outra);
        QFETCH(QRect, esperado);
        QFETCH(QRect, semCobrir);
        const QRect lugar = GeometriaAoLado(outra, PREFERIDO, MINIMO, area);
        QCOMPARE(lugar, esperado);
        QVERIFY(area.contains(lugar));
        // Com espaço para o tamanho preferido ao lado, não cobre nada da outra.
        if (lugar.size() == PREFERIDO)
            QVERIFY(!lugar.intersects(outra));
        const std::optional<QRect> sem = GeometriaAoLadoSemCobrir(outra, PREFERIDO, MINIMO, area);
        QCOMPARE(sem.value_or(QRect()), semCobrir);
        if (sem)
            QVERIFY(!sem->intersects(outra));
    }
    void molduraComEncaixe_data() {
        QTest::addColumn<QRect>("outra");
        QTest::addColumn<int>("aMais");
        QTest::addColumn<int>("alto");
        QTest::addColumn<QRect>("esperado");
        QTest::newRow("cresce para a direita")
            << QRect(0, 140, 1160, 720) << 300 << 0 << QRect(0, 140, 1460, 720);
        QTest::newRow("na borda, volta para a esquerda")
            << QRect(220, 140, 1160, 720) << 440 << 0 << QRect(0, 140, 1600, 720);
        QTest::newRow("mais larga que a tela") << QRect(220, 140, 1160, 720) << 441 << 0 << QRect();
        // A principal no mínimo (550 de alto) não comporta o orçamento: cresce, e sobe na
        // borda de baixo.
        QTest::newRow("cresce para baixo")
            << QRect(375, 225, 850, 550) << 730 << 700 << QRect(20, 225, 1580, 700);
        QTest::newRow("na borda de baixo, sobe")
            << QRect(375, 400, 850, 550) << 730 << 700 << QRect(20, 300, 1580, 700);
        QTest::newRow("mais alta que a tela")
            << QRect(375, 225, 850, 550) << 730 << 1001 << QRect();
    }
    void molduraComEncaixe() {
        QFETCH(QRect, outra);
        QFETCH(int, aMais);
        QFETCH(int, alto);
        QFETCH(QRect, esperado);
        QCOMPARE(MolduraComEncaixe(outra, aMais, alto, QRect(0, 0, 1600, 1000)).value_or(QRect()),
                 esperado);
    }
    void dentroDaArea_data() {
        QTest::addColumn<QRect>("moldura");
        QTest::addColumn<QRect>("esperado");
        QTest::newRow("já dentro") << QRect(974, 140, 626, 740) << QRect(974, 140, 626, 740);
        QTest::newRow("alargou além da direita")
            << QRect(974, 140, 645, 740) << QRect(955, 140, 645, 740);
        QTest::newRow("cresceu além de baixo")
            << QRect(100, 400, 600, 700) << QRect(100, 300, 600, 700);
        QTest::newRow("maior que a tela") << QRect(300, 50, 1700, 900) << QRect(0, 50, 1700, 900);
    }
    void dentroDaArea() {
        QFETCH(QRect, moldura);
        QFETCH(QRect, esperado);
        QCOMPARE(DentroDaArea(moldura, QRect(0, 0, 1600, 1000)), esperado);
    }
};

QTEST_MAIN(TstPosicaoJanela)
#include "tst_posicao_janela.moc"
