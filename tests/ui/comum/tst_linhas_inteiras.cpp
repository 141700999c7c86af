// Texto em linhas inteiras: só as linhas que cabem inteiras na altura, cada uma na largura, e a
// última terminando em "…" quando sobra texto, sem perder nem trocar palavras do começo.

#include "ui/comum/linhas_inteiras.h"

#include <QFont>
#include <QFontMetrics>
#include <QTest>

using namespace velquin;
using namespace Qt::StringLiterals;

namespace {

// O insumo de nome mais longo do SINAPI (39355, 323 caracteres).
const QString NOME_LONGO =
    u"KIT CHASSI TANQUE COM MAQUINA LAVAR ROUPA PARA INSTALACAO PEX, QUADRO METALICO COM "
    "TRAVESSA COM FURO PARA ESGOTO DN 50 MM, FURO LATERAL PARA MAQUINA E FUROS SUPERIORES "
    "PARA AGUA, LARGURA *344* MM X ALTURA *442* MM, PARA CONEXAO COM ANEL DESLIZANTE (INCLUI "
    "TUBOS E CONEXOES PEX E TUBO E CONEXAO ESGOTO, NAO INCLUI CARENAGEM)"_s;

QFont Fonte() {
    QFont fonte(u"Segoe UI"_s, 10);
    fonte.setBold(true);
    return fonte;
}

} // namespace

class TstLinhasInteiras : public QObject {
    Q_OBJECT
private slots:
    // Altura em linhas da fonte (a medida real varia com a fonte do sistema).
    void linhas_data() {
        QTest::addColumn<QString>("texto");
        QTest::addColumn<int>("largura");
        QTest::addColumn<double>("linhasDeAltura");
        QTest::addColumn<bool>("cortado");
        QTest::newRow("curto, cabe")
            << u"CIMENTO PORTLAND COMPOSTO CP II-32"_s << 620 << 3.4 << false;
        QTest::newRow("nome longo em três linhas") << NOME_LONGO << 620 << 3.4 << true;
        QTest::newRow("nome longo, altura de sobra") << NOME_LONGO << 620 << 20.0 << false;
        QTest::newRow("menos de uma linha: uma") << NOME_LONGO << 300 << 0.5 << true;
        QTest::newRow("parágrafos quebrados a 75")
            << u"KIT CHASSI TANQUE COM MAQUINA LAVAR ROUPA PARA INSTALACAO PEX, QUADRO\r\n"
               "METALICO COM TRAVESSA COM FURO PARA ESGOTO DN 50 MM, FURO LATERAL PARA\r\n"
               "MAQUINA E FUROS SUPERIORES PARA AGUA, LARGURA *344* MM X ALTURA *442* MM,\r\n"
               "PARA CONEXAO COM ANEL DESLIZANTE"_s
            << 1000 << 2.5 << true;
        QTest::newRow("palavra maior que a largura")
            << u"AAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAA"_s
            << 200 << 2.2 << true;
    }
    void linhas() {
        QFETCH(QString, texto);
        QFETCH(int, largura);
        QFETCH(double, linhasDeAltura);
        QFETCH(bool, cortado);
        const QFontMetrics medida(Fonte());
        const int altura = int(linhasDeAltura * medida.lineSpacing());
        const TLinhasInteiras r = LinhasInteiras(texto, Fonte(), largura, altura);

        QCOMPARE(r.Cortado, cortado);
        QVERIFY(!r.Linhas.isEmpty());
        QVERIFY2(r.Linhas.size() <= std::max(1, altura / medida.lineSpacing()),
                 qPrintable(r.Linhas.join(u" | "_s)));
        for (const QString& linha : r.Linhas)
            QVERIFY2(medida.horizontalAdvance(linha) <= largura, qPrintable(linha));
        // Sem brancos: uma palavra maior que a largura é partida entre linhas.
        const QString inteiro = texto.simplified().remove(u' ');
        const QString mostrado = r.Linhas.join(QString()).remove(u' ');
        if (!cortado) {
            QCOMPARE(mostrado, inteiro);
            return;
        }
        QVERIFY2(mostrado.endsWith(u'…'), qPrintable(mostrado));
        const QString comeco = mostrado.chopped(1);
        QVERIFY2(inteiro.startsWith(comeco), qPrintable(comeco));
        QVERIFY(comeco.size() < inteiro.size());
    }
};

QTEST_MAIN(TstLinhasInteiras)
#include "tst_linhas_inteiras.moc"
