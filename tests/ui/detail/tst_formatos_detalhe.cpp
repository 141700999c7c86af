// Formatos, leitura das respostas de histórico e comparação, e a variação no período.

#include "domain/dinheiro.h"
#include "ui/detail/formatos_detalhe.h"
#include "ui/detail/grafico_comparacao.h"
#include "ui/detail/historico_dados.h"
#include "ui/detail/painel_comparacao.h"

#include <QLocale>
#include <QRandomGenerator>
#include <QtTest>
#include <limits>

using namespace velquin;
using namespace Qt::StringLiterals;

// Qt Test runs each private slot as a test, and a slot ending in _data fills the table for the
// slot of the same name. The tests call the functions directly, with no window: first the number
// and date formats, then the readers of history and comparison JSON, and last the order of the
// compared states.
class TesteFormatosDetalhe : public QObject {
    Q_OBJECT
private slots:
    // Runs once before the tests. The expected texts use a decimal comma and a point for
    // thousands, so without this they would depend on the machine's own locale.
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil)); }

    void arredondamento_data() {
        QTest::addColumn<double>("valor");
        QTest::addColumn<int>("esperado");
        // A tie goes to the even neighbour: 2.5 lies between 2 and 3 and gives 2, while 3.5 in the
        // next row gives 4. Rounding half up would fail here.
        QTest::newRow("meio para o par abaixo") << 2.5 << 2;
        QTest::newRow("meio para o par acima") << 3.5 << 4;
        QTest::newRow("negativo") << -1.5 << -2;
        QTest::newRow("NaN vira zero") << std::numeric_limits<double>::quiet_NaN() << 0;
        // Values outside the int range stop at its ends, since converting them directly to int is
        // undefined in C++.
        QTest::newRow("infinito preso") << std::numeric_limits<double>::infinity() << INT_MAX;
        QTest::newRow("enorme negativo") << -1e300 << INT_MIN;
    }
    void arredondamento() {
        QFETCH(double, valor);
        QFETCH(int, esperado);
        QCOMPARE(ArredondarPar(valor), esperado);
    }

    void numeros_data() {
        // One table serves four formatters; this column tells numeros() which of them to call.
        QTest::addColumn<QString>("formato");
        QTest::addColumn<double>("valor");
        QTest::addColumn<QString>("esperado");
        QTest::newRow("moeda local") << "moeda" << 1234.56 << "R$ 1.234,56";
        QTest::newRow("moeda local zero") << "moeda" << 0.0 << "R$ 0,00";
        QTest::newRow("moeda sem zero negativo") << "moeda" << -0.001 << "R$ 0,00";
        // A regra das grades e do orçamento (domain/dinheiro.h), com os separadores do locale:
        // do decimal como veio, uma vez, metade para longe do zero.
        QTest::newRow("moeda do decimal, não do binário") << "moeda" << 2.675 << "R$ 2,68";
        // Rounding in steps would give 19.995 and then 20,00. Rounded once, 19.994999 is below the
        // half cent and stays at 19,99.
        QTest::newRow("moeda quase vinte") << "moeda" << 19.994999 << "R$ 19,99";
        // The same trap near zero: 0.00495 taken to three places is 0.005, which would then become
        // 0,01.
        QTest::newRow("moeda meio centavo por pouco") << "moeda" << 0.00495 << "R$ 0,00";
        QTest::newRow("moeda meio centavo") << "moeda" << 0.005 << "R$ 0,01";
        // The half cent moves away from zero for negatives too, so -1234.565 becomes -1.234,57 and
        // not -1.234,56. The minus sign comes after the currency symbol.
        QTest::newRow("moeda negativa") << "moeda" << -1234.565 << "R$ -1.234,57";
        QTest::newRow("coeficiente do decimal") << "coeficiente" << 1.00005 << "1,0001";
        // Infinity has no amount to show, so the text is a lone dash without the currency symbol.
        QTest::newRow("moeda não finita")
            << "moeda" << std::numeric_limits<double>::infinity() << "-";
        QTest::newRow("coeficiente") << "coeficiente" << 1234.56789 << "1.234,5679";
        QTest::newRow("coeficiente negativo") << "coeficiente" << -0.5 << "-0,5000";
        // Unlike the coefficient rows above, this format leaves the thousands ungrouped.
        QTest::newRow("decimal sem milhar") << "decimal" << 1234.5 << "1234,50";
        QTest::newRow("decimal zero") << "decimal" << 0.0 << "0,00";
        QTest::newRow("sinal alta") << "sinal" << 3.0 << "+3,00";
        QTest::newRow("sinal queda") << "sinal" << -2.5 << "-2,50";
        QTest::newRow("sinal zero") << "sinal" << 0.0 << "0,00";
        // The sign follows the rounded value: -0.004 becomes zero at two places and so loses its
        // minus.
        QTest::newRow("sinal quase zero") << "sinal" << -0.004 << "0,00";
        QTest::newRow("sinal milhar") << "sinal" << 1234.5 << "+1.234,50";
    }
    void numeros() {
        QFETCH(QString, formato);
        QFETCH(double, valor);
        QFETCH(QString, esperado);
        QString obtido;
        // Names that match none of the three comparisons end in FormatarPercentualSinal, so a new
        // format needs a branch of its own before its rows mean anything.
        if (formato == u"moeda")
            obtido = FormatarMoedaLocal(valor);
        else if (formato == u"coeficiente")
            obtido = FormatarCoeficiente(valor);
        else if (formato == u"decimal")
            obtido = FormatarDecimalLocal(valor);
        else
            obtido = FormatarPercentualSinal(valor);
        QCOMPARE(obtido, esperado);
    }

    // Both functions turn the first day of a month into its name and year and give back unchanged
    // what they do not recognise. They differ only when more text follows the date, which the
    // prefix version ignores and the exact version refuses.
    void referencias_data() {
        QTest::addColumn<QString>("texto");
        QTest::addColumn<QString>("prefixo");
        QTest::addColumn<QString>("exata");
        QTest::newRow("válida") << "2025-03-01"
                                << "Março/2025"
                                << "Março/2025";
        QTest::newRow("com hora") << "2025-03-01T00:00:00"
                                  << "Março/2025"
                                  << "2025-03-01T00:00:00";
        // Only day 01 stands for a month; another day must stay visible as it came.
        QTest::newRow("dia 15") << "2025-03-15"
                                << "2025-03-15"
                                << "2025-03-15";
        // There is no name for month 13, so the text passes through and no table of months is read
        // out of range.
        QTest::newRow("mês 13") << "2025-13-01"
                                << "2025-13-01"
                                << "2025-13-01";
        // A month with one digit shifts the positions, so this is not taken as a date even though
        // a person could read it.
        QTest::newRow("curta") << "2025-3-01"
                               << "2025-3-01"
                               << "2025-3-01";
        QTest::newRow("vazia") << ""
                               << ""
                               << "";
    }
    void referencias() {
        QFETCH(QString, texto);
        QFETCH(QString, prefixo);
        QFETCH(QString, exata);
        QCOMPARE(FormatarReferenciaPrefixo(texto), prefixo);
        QCOMPARE(FormatarReferenciaExata(texto), exata);
    }

    // Twenty words of nine letters, each word made of a different letter, make the line lengths
    // easy to work out by hand.
    void quebraDeTexto() {
        QStringList palavras;
        for (int i = 0; i < 20; ++i)
            palavras << QString(9, QChar(u'a' + i));
        const QStringList linhas =
            QuebrarTexto(palavras.join(QLatin1Char(' ')), 75).split(u"\r\n"_s);
        // Seven words and six spaces take 7 × 9 + 6 = 69 characters, and an eighth would reach 79,
        // past the limit of 75. That leaves 7, 7 and 6 words, the last line with 6 × 9 + 5 = 59.
        QCOMPARE(linhas.size(), 3);
        QCOMPARE(linhas[0].size(), 69);
        QCOMPARE(linhas[1].size(), 69);
        QCOMPARE(linhas[2].size(), 59);
        const QString longa(90, QLatin1Char('x'));
        // A word longer than the limit is kept whole on its own line, and the blanks around it are
        // dropped.
        QCOMPARE(QuebrarTexto(u"  "_s + longa + u"\t"_s, 75), longa);
        QCOMPARE(QuebrarTexto(u" \r\n\t "_s, 75), QString());
        // Tabs and line breaks in the source count as blanks between words, so the old breaks do
        // not survive in the result.
        QCOMPARE(QuebrarTexto(u"CIMENTO\tPORTLAND\r\nCP II"_s, 75), u"CIMENTO PORTLAND CP II"_s);
    }

    // Entrada ruim nunca derruba: o que não é objeto vira ponto vazio; preço inválido, ausente.
    void leituraDoHistorico() {
        const Json historico = Json::parse(R"([
            {"data": "2025-01-01", "preco_desonerado": 10.5, "preco_naodesonerado": "11.25"},
            {"data": "2025-02-01", "preco_desonerado": "abc", "preco_naodesonerado": null},
            42,
            {"data": "2025-04-01", "preco_desonerado": "  ", "preco_naodesonerado": [1]},
            {"preco_desonerado": -3}
        ])");
        const auto pontos = LerPontosHistorico(historico, FormatarReferenciaExata);
        // Five entries give five points, the stray 42 included, so a point keeps the index of its
        // entry.
        QCOMPARE(pontos.size(), 5);
        QCOMPARE(pontos[0].Rotulo, u"Janeiro/2025"_s);
        QVERIFY(pontos[0].TemDesonerado && pontos[0].TemNaoDesonerado);
        // A price sent as text is read as a number.
        QCOMPARE(pontos[0].PrecoNaoDesonerado, 11.25);
        // Text that is not a number and a null both leave the flag off; blank text and an array do
        // the same in point 3.
        QVERIFY(!pontos[1].TemDesonerado && !pontos[1].TemNaoDesonerado);
        QVERIFY(pontos[2].Data.isEmpty() && !pontos[2].TemDesonerado);
        QVERIFY(!pontos[3].TemDesonerado && !pontos[3].TemNaoDesonerado);
        QVERIFY(pontos[4].TemDesonerado);
        // The reader keeps a negative price as present. It is the period variation that leaves it
        // out, as a later row shows.
        QCOMPARE(pontos[4].PrecoDesonerado, -3.0);
        // A whole answer of the wrong type gives an empty list instead of a failure.
        QVERIFY(LerPontosHistorico(Json::object(), FormatarReferenciaExata).isEmpty());
    }

    void periodos() {
        QCOMPARE(CodigoPeriodo(0), u"3m"_s);
        QCOMPARE(CodigoPeriodo(1), u"6m"_s);
        QCOMPARE(CodigoPeriodo(2), u"1y"_s);
        QCOMPARE(CodigoPeriodo(3), u"2y"_s);
        // An index outside the list, such as the -1 Qt uses for no selection, falls back to one
        // year.
        QCOMPARE(CodigoPeriodo(-1), u"1y"_s);
    }

    void variacaoNoPeriodo_data() {
        QTest::addColumn<QString>("historico");
        QTest::addColumn<QString>("regime");
        QTest::addColumn<QString>("texto");
        QTest::addColumn<QString>("cor");
        // Grey marks both an unavailable variation and a zero one; a rise is red and a fall is
        // green.
        const QString cinza = u"#606060"_s;
        // A variation needs two usable points, and this history has one.
        QTest::newRow("um ponto") << R"([{"data":"2025-01-01","preco_desonerado":10}])"
                                  << "DESONERADO"
                                  << "Variação no período: não disponível" << cinza;
        // Both prices here are usable, so the message comes from the regime and not from the data.
        QTest::newRow("sem encargos")
            << R"([{"data":"2025-01-01","preco_desonerado":10},{"data":"2025-02-01","preco_desonerado":12}])"
            << "SEM_ENCARGOS"
            << "Variação no período: não disponível para o regime sem encargos" << cinza;
        // Sorted by date, and without the zero price, the ends are January at 10 and March at 12:
        // (12 - 10) / 10 = +20%. In order of arrival the ends would be March and February.
        QTest::newRow("alta fora de ordem")
            << R"([{"data":"2025-03-01","preco_desonerado":12},{"data":"2025-01-01","preco_desonerado":10},{"data":"2025-02-01","preco_desonerado":0}])"
            << "DESONERADO"
            << "Variação no período (Desonerado): +20,00%  |  R$ 10,00 → R$ 12,00  |  "
               "Janeiro/2025 a Março/2025"
            << "#cc0000";
        // From 1000 to 975 is -25 / 1000 = -2.5%. The first price arrives as text and the second
        // as a number, and both count.
        QTest::newRow("queda não desonerado")
            << R"([{"data":"2025-01-01","preco_naodesonerado":"1000"},{"data":"2025-02-01","preco_naodesonerado":975}])"
            << "NAO_DESONERADO"
            << "Variação no período (Não desonerado): -2,50%  |  R$ 1.000,00 → R$ 975,00  |  "
               "Janeiro/2025 a Fevereiro/2025"
            << "#526b41";
        // Equal prices at both ends give a zero with no sign and the neutral colour.
        QTest::newRow("estável")
            << R"([{"data":"2025-01-01","preco_desonerado":5},{"data":"2025-02-01","preco_desonerado":5}])"
            << "DESONERADO"
            << "Variação no período (Desonerado): 0,00%  |  R$ 5,00 → R$ 5,00  |  "
               "Janeiro/2025 a Fevereiro/2025"
            << cinza;
        // The second entry for January is dropped, which leaves a single point and nothing to
        // compare.
        QTest::newRow("mesma data: o primeiro fica")
            << R"([{"data":"2025-01-01","preco_desonerado":5},{"data":"2025-01-01","preco_desonerado":6}])"
            << "DESONERADO"
            << "Variação no período: não disponível" << cinza;
        QTest::newRow("preço negativo não conta")
            << R"([{"data":"2025-01-01","preco_desonerado":-5},{"data":"2025-02-01","preco_desonerado":6}])"
            << "DESONERADO"
            << "Variação no período: não disponível" << cinza;
    }
    void variacaoNoPeriodo() {
        QFETCH(QString, historico);
        QFETCH(QString, regime);
        QFETCH(QString, texto);
        QFETCH(QString, cor);
        // The JSON goes through the real reader first, so these rows also cover the way from the
        // answer to the final text.
        const auto pontos =
            LerPontosHistorico(Json::parse(historico.toStdString()), FormatarReferenciaExata);
        const auto v =
            CalcularVariacaoPeriodo(pontos, regime, FormatarMoeda, FormatarReferenciaExata);
        QCOMPARE(v.Texto, texto);
        QCOMPARE(v.Cor.name(), cor);
    }

    // Ordenação por troca (para cada i, para cada j > i, troca se preço[j] < preço[i]): fixa a
    // ordem dos preços iguais, que nem sempre é a da chegada.
    void leituraDaComparacao_data() {
        QTest::addColumn<QByteArray>("comparacao");
        QTest::addColumn<QString>("ordem");
        // Only SP 10, RJ 10 and MG 5 have a usable price. MG is below SP and they trade places,
        // giving MG, RJ, SP; RJ and SP are equal and stay, so RJ ends up before SP.
        QTest::newRow("preços inválidos fora, iguais invertidos por um menor depois")
            << QByteArray(R"([
                {"estado": "SP", "preco_desonerado": 10},
                {"estado": "RJ", "preco_desonerado": "10"},
                {"estado": "MG", "preco_desonerado": 5},
                {"estado": "BA", "preco_desonerado": 0},
                {"estado": "PE", "preco_desonerado": -1},
                {"estado": "AC"},
                "lixo",
                {"estado": "AM", "preco_desonerado": "x"}])")
            << u"MG,RJ,SP"_s;
        // Só dois iguais: nenhuma troca (um "<=" os inverteria).
        QTest::newRow("dois iguais ficam na chegada")
            << QByteArray(R"([{"estado": "SP", "preco_desonerado": 10},
                              {"estado": "RJ", "preco_desonerado": 10}])")
            << u"SP,RJ"_s;
        QTest::newRow("três iguais ficam na chegada")
            << QByteArray(R"([{"estado": "SP", "preco_desonerado": 7},
                              {"estado": "RJ", "preco_desonerado": 7},
                              {"estado": "MG", "preco_desonerado": 7}])")
            << u"SP,RJ,MG"_s;
        // With the smallest price already in front no swap happens, and the equal ones keep their
        // order.
        QTest::newRow("menor antes dos iguais não os mexe")
            << QByteArray(R"([{"estado": "MG", "preco_desonerado": 5},
                              {"estado": "SP", "preco_desonerado": 10},
                              {"estado": "RJ", "preco_desonerado": 10}])")
            << u"MG,SP,RJ"_s;
        // Cada menor que chega depois leva o primeiro dos iguais para o fim.
        QTest::newRow("dois menores giram três iguais duas vezes")
            << QByteArray(R"([{"estado": "SP", "preco_desonerado": 2},
                              {"estado": "RJ", "preco_desonerado": 2},
                              {"estado": "MG", "preco_desonerado": 2},
                              {"estado": "BA", "preco_desonerado": 1},
                              {"estado": "PE", "preco_desonerado": 1}])")
            << u"BA,PE,MG,SP,RJ"_s;
        // MG (1) swaps with SP, giving MG, RJ, SP, BA, PE. Then PE (2) swaps with RJ, giving MG,
        // PE, SP, BA, RJ. The remaining three are equal and stay.
        QTest::newRow("igual que chega entre dois menores")
            << QByteArray(R"([{"estado": "SP", "preco_desonerado": 3},
                              {"estado": "RJ", "preco_desonerado": 3},
                              {"estado": "MG", "preco_desonerado": 1},
                              {"estado": "BA", "preco_desonerado": 3},
                              {"estado": "PE", "preco_desonerado": 2}])")
            << u"MG,PE,SP,BA,RJ"_s;
    }
    void leituraDaComparacao() {
        QFETCH(QByteArray, comparacao);
        QFETCH(QString, ordem);
        // LerComparacao both filters and sorts, so the joined states check the two steps at once.
        const auto lista = LerComparacao(Json::parse(comparacao), u"preco_desonerado"_s);
        QStringList ufs;
        for (const auto& estado : lista)
            ufs << estado.UF;
        QCOMPARE(ufs.join(u','), ordem);
    }

    // Listas sorteadas com muitos empates: a mesma ordem da troca direta, escrita aqui como é.
    void ordenacaoIgualATrocaDireta() {
        // The fixed seed draws the same lists on every run, so a failure can be repeated.
        QRandomGenerator sorteio(20250301);
        for (int caso = 0; caso < 3000; ++caso) {
            // Sizes go from 0 to 39, so empty lists and lists of one are drawn as well.
            const int tamanho = int(sorteio.bounded(40));
            // At most five different prices for up to 39 entries: the ties are what the test is
            // after, because without them every correct sort gives the same order.
            const int precos = 1 + int(sorteio.bounded(5));
            QList<TComparacaoEstado> lista;
            // The starting position serves as the state's name, which tells entries of equal price
            // apart after the sort.
            for (int i = 0; i < tamanho; ++i)
                lista.append({QString::number(i), 1.0 + double(sorteio.bounded(precos))});
            // Copied before OrdenarComparacao changes the list, so both sorts start from the same
            // order.
            QList<TComparacaoEstado> esperada = lista;
            for (qsizetype i = 0; i + 1 < esperada.size(); ++i)
                for (qsizetype j = i + 1; j < esperada.size(); ++j)
                    if (esperada[j].Preco < esperada[i].Preco)
                        std::swap(esperada[i], esperada[j]);
            OrdenarComparacao(lista);
            QStringList obtidas, esperadas;
            for (qsizetype i = 0; i < lista.size(); ++i) {
                obtidas << lista[i].UF;
                esperadas << esperada[i].UF;
            }
            QCOMPARE(obtidas.join(u','), esperadas.join(u','));
        }
    }

    void comparacaoQueNaoELista() {
        QVERIFY(LerComparacao(Json("texto"), u"preco_desonerado"_s).isEmpty());
    }

    void comparacaoEnorme() {
        Json comparacao = Json::array();
        // 10007 is prime and i stays below it, so the remainders do not repeat. Adding 1 keeps the
        // price above zero; a zero would be filtered out and the count of 10000 would fail.
        for (int i = 0; i < 10000; ++i)
            comparacao.push_back({{"estado", "SP"}, {"preco_desonerado", (i * 7919) % 10007 + 1}});
        const auto lista = LerComparacao(comparacao, u"preco_desonerado"_s);
        QCOMPARE(lista.size(), 10000);
        for (int i = 1; i < lista.size(); ++i)
            QVERIFY(lista[i - 1].Preco <= lista[i].Preco);
    }
};

QTEST_MAIN(TesteFormatosDetalhe)
#include "tst_formatos_detalhe.moc"
