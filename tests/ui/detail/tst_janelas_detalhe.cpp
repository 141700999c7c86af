// As duas janelas de detalhe contra o servidor HTTPS local: cabeçalhos, abas preguiçosas,
// troca de período, resumo da comparação, figura do insumo e respostas malformadas.

#include "domain/codigos.h"
#include "service/api_cliente.h"
#include "support/perfil_temporario.h"
#include "support/servidor_https_teste.h"
#include "support_ui/caixas_teste.h"
#include "support_ui/figuras_teste.h"
#include "ui/detail/abrir_detalhe.h"
#include "ui/detail/apoio_detalhe.h"
#include "ui/detail/detalhe_composicao.h"
#include "ui/detail/detalhe_insumo.h"
#include "ui/detail/painel_comparacao.h"
#include "ui/detail/painel_historico.h"

#include <QBuffer>
#include <QComboBox>
#include <QImage>
#include <QLabel>
#include <QLocale>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QtTest>
#include <memory>

using namespace velquin;
using namespace velquin::teste;
using namespace Qt::StringLiterals;

// Drives the composition and input detail windows against a local HTTPS server that returns canned
// replies, then checks labels, grids, charts, message boxes and the requests sent. A typical case
// registers replies, builds a window, calls its load method and switches tabs, comparing what is
// shown and how many requests were made. The environment and its server last for the whole run,
// while the message box recorder is rebuilt for each test. The assertions directly follow the
// calls that trigger a query, so a query must have finished by the time its load method, tab
// change or period change returns.
class TesteJanelasDetalhe : public QObject {
    Q_OBJECT
private slots:
    // Qt Test runs this once before the other slots. The default locale is set before any window
    // exists, so text formatted through the default QLocale agrees with the decimal commas
    // expected below.
    void initTestCase() {
        QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
        FAmbiente = std::make_unique<TAmbienteDetalhe>();
        // Borrowed pointer: the server belongs to FAmbiente and must not be used after FAmbiente
        // is destroyed.
        FServidor = &FAmbiente->Servidor();
        // Precondition for the whole run: building the environment must leave a session token in
        // place. A failure here stops the run before any window is tested.
        QVERIFY(!TokenSessao().isEmpty());
    }
    // Runs before each test and each data row. The tests compare absolute request counts, such as
    // exactly 1 after loading a composition, so requests left over from an earlier row would break
    // them.
    void init() {
        FAmbiente->Reiniciar();
        FCaixas = std::make_unique<CaixasDeTeste>();
    }
    // Qt Test also calls this after a failed QCOMPARE, which returns early from the test, so the
    // recorder never carries over into the next row.
    void cleanup() { FCaixas.reset(); }
    void cleanupTestCase() {
        // The borrowed pointer is cleared before its owner goes away, so it never dangles.
        FServidor = nullptr;
        FAmbiente.reset();
    }

    // Each row runs composicaoCabecalho once. The labour amount is the percentage applied to the
    // price shown: 62.50% of 4.70 is 2.9375, shown as R$ 2,94, and 64% of 5.05 is 3.232, shown as
    // R$ 3,23. The partial cost total is a separate figure from the price, 4.30 against 4.70.
    void composicaoCabecalho_data() {
        QTest::addColumn<QString>("regime");
        QTest::addColumn<QString>("preco");
        QTest::addColumn<QString>("contexto");
        QTest::addColumn<QString>("status");
        QTest::newRow("desonerado")
            << u"DESONERADO"_s << u"Preço Desonerado: R$ 4,70"_s
            << u"ESTADO: SP     |     REFERÊNCIA: Março/2025     |     MÃO DE OBRA: 62,50% (R$ 2,94)"_s
            << u"Itens: 3    |    Total dos custos parciais (Desonerado): R$ 4,30"_s;
        QTest::newRow("não desonerado")
            << u"NAO_DESONERADO"_s << u"Preço Não desonerado: R$ 5,05"_s
            << u"ESTADO: SP     |     REFERÊNCIA: Março/2025     |     MÃO DE OBRA: 64,00% (R$ 3,23)"_s
            << u"Itens: 3    |    Total dos custos parciais (Não desonerado): R$ 4,75"_s;
        // A composition has no price of its own for this regime, so the expected texts are the
        // same as in the first row. The input window differs: there SEM_ENCARGOS has its own
        // price.
        QTest::newRow("sem encargos vira desonerado")
            << u"SEM_ENCARGOS"_s << u"Preço Desonerado: R$ 4,70"_s
            << u"ESTADO: SP     |     REFERÊNCIA: Março/2025     |     MÃO DE OBRA: 62,50% (R$ 2,94)"_s
            << u"Itens: 3    |    Total dos custos parciais (Desonerado): R$ 4,30"_s;
    }
    void composicaoCabecalho() {
        QFETCH(QString, regime);
        QFETCH(QString, preco);
        QFETCH(QString, contexto);
        QFETCH(QString, status);
        FServidor->Responder(kComposicao, Ok(ComposicaoExemplo()));
        // The code is given with spaces around it on purpose. Both the header label and the
        // request body below must show it trimmed, as 87878.
        TfrmDetalheComposicao janela(nullptr, u" 87878 "_s, u"SP"_s, regime, u"2025-03-01"_s);
        janela.CarregarComposicao();
        QCOMPARE(janela.windowTitle(), u"Detalhamento da composição SINAPI"_s);
        QCOMPARE(Texto(&janela, "lblCodigo"), u"COMPOSIÇÃO SINAPI 87878"_s);
        QCOMPARE(Texto(&janela, "lblNome"),
                 u"CHAPISCO APLICADO EM ALVENARIAS E ESTRUTURAS DE CONCRETO"_s);
        QCOMPARE(Texto(&janela, "lblInfo"),
                 u"Grupo: REVESTIMENTO    |    Classe: CHAP    |    Unidade: M2"_s);
        QCOMPARE(Texto(&janela, "lblPreco"), preco);
        QCOMPARE(Texto(&janela, "lblContexto"), contexto);
        QCOMPARE(Texto(&janela, "lblStatus"), status);
        QVERIFY(ControleDe<QPushButton>(&janela, "btnFechar")->isEnabled());
        // Só a composição foi pedida, com o regime "TODOS".
        QCOMPARE(FServidor->QuantidadeRequisicoes(), size_t(1));
        const Json corpo = CorpoDe(FServidor->UltimaRequisicao());
        // Comparing the serialized text fixes the order of the members as well as their values,
        // with data_ref last. Reordering the request fields breaks this line even if the content
        // stays equal.
        QCOMPARE(QString::fromStdString(corpo.dump()),
                 uR"({"codigo":"87878","estado":"SP","regime":"TODOS","data_ref":"2025-03-01"})"_s);
        // Grade: coeficiente, preço, custo parcial; linha de coeficiente negativo e preço ilegível.
        QCOMPARE(ControleDe<QTableWidget>(&janela, "grdItens")->rowCount(), 3);
        QCOMPARE(Celula(&janela, "grdItens", 0, 0), u"COMPOSICAO"_s);
        QCOMPARE(Celula(&janela, "grdItens", 0, 4), u"0,0042"_s);
        QCOMPARE(Celula(&janela, "grdItens", 1, 1), u"88316"_s);
        // A negative coefficient is kept with its sign and four decimals, neither rejected nor
        // clamped to zero.
        QCOMPARE(Celula(&janela, "grdItens", 2, 4), u"-2,0000"_s);
        QCOMPARE(Celula(&janela, "grdItens", 2, 2), QString());
        // The money cells are checked for the two rows that show the Desonerado price. Partial
        // cost is coefficient times unit price: 0.0042 × 512.30 = 2.15166, shown as R$ 2,15. Row 2
        // has an unreadable price, so its partial cost is R$ 0,00 and the line still appears.
        if (regime != u"NAO_DESONERADO"_s) {
            QCOMPARE(Celula(&janela, "grdItens", 0, 5), u"R$ 512,30"_s);
            QCOMPARE(Celula(&janela, "grdItens", 0, 6), u"R$ 2,15"_s);
            QCOMPARE(Celula(&janela, "grdItens", 2, 6), u"R$ 0,00"_s);
        }
    }

    // On an HTTP error with a JSON body, the server's own message goes to both the message box and
    // the status label. The header labels keep their initial captions, so the code label has no
    // number after it, and the close button must be enabled again.
    void composicaoFalha() {
        FServidor->Responder(
            kComposicao, Bruta(404, R"({"success":false,"message":"Composição não encontrada."})"));
        TfrmDetalheComposicao janela(nullptr, u"1"_s, u"SP"_s, u"DESONERADO"_s, u"2025-03-01"_s);
        janela.CarregarComposicao();
        // Exactly one box: a second one for the same failure would also break the test.
        QCOMPARE(FCaixas->Quantidade(), 1);
        QCOMPARE(FCaixas->Ultima().Titulo, u"Consulta"_s);
        QCOMPARE(FCaixas->Ultima().Icone, QMessageBox::Critical);
        QCOMPARE(FCaixas->Ultima().Texto, u"Composição não encontrada."_s);
        QCOMPARE(Texto(&janela, "lblStatus"), u"Composição não encontrada."_s);
        QCOMPARE(Texto(&janela, "lblCodigo"), u"COMPOSIÇÃO SINAPI"_s);
        QCOMPARE(Texto(&janela, "lblPreco"), u"Preço da composição"_s);
        QVERIFY(ControleDe<QPushButton>(&janela, "btnFechar")->isEnabled());
    }

    // Cada aba pede o seu dado só na primeira exibição; trocar o período pede o histórico de novo.
    void composicaoAbasPreguicosas() {
        FServidor->Responder(kComposicao, Ok(ComposicaoExemplo()));
        FServidor->Responder(kExplodida,
                             Ok(Json::parse(R"({"insumos":[{"tipo":"INSUMO","codigo":"370",
                                "nome":"AREIA MEDIA","unidade":"M3","quantidade":0.005,
                                "preco_unitario":150,"valor_total":0.75}],"valor_total":4.7})")));
        FServidor->Responder(kHistorico, Ok(HistoricoExemplo()));
        FServidor->Responder(kComparar, Ok(ComparacaoExemplo()));
        TfrmDetalheComposicao janela(nullptr, u"87878"_s, u"SP"_s, u"NAO_DESONERADO"_s,
                                     u"2025-03-01"_s);
        janela.CarregarComposicao();
        auto* abas = ControleDe<QTabWidget>(&janela, "pgDetalhe");
        QCOMPARE(abas->currentIndex(), 0);
        // Until the tab is first shown, its grid holds one placeholder row.
        QCOMPARE(Celula(&janela, "grdExplodida", 0, 0), u"Aguardando consulta..."_s);

        // Showing the tab makes request number 2, after the composition itself.
        abas->setCurrentIndex(1);
        QCOMPARE(FServidor->QuantidadeRequisicoes(), size_t(2));
        QCOMPARE(FServidor->UltimaRequisicao().Caminho, kExplodida);
        QCOMPARE(CorpoDe(FServidor->UltimaRequisicao())["regime"], "NAO_DESONERADO");
        QCOMPARE(Celula(&janela, "grdExplodida", 0, 2), u"AREIA MEDIA"_s);
        QCOMPARE(Celula(&janela, "grdExplodida", 0, 6), u"R$ 0,75"_s);
        // The total comes from valor_total in the reply, 4.7, and is not a sum of the lines, since
        // the only line is worth 0.75. The regime appears here as its raw code, not as the display
        // name used in the header.
        QCOMPARE(Texto(&janela, "lblStatus"),
                 u"Insumos: 1    |    Custo total dos insumos (NAO_DESONERADO): R$ 4,70"_s);
        // Leaving and coming back must not query again: the count stays at 2.
        abas->setCurrentIndex(0);
        abas->setCurrentIndex(1);
        QCOMPARE(FServidor->QuantidadeRequisicoes(), size_t(2));

        abas->setCurrentIndex(2);
        QCOMPARE(FServidor->QuantidadeRequisicoes(), size_t(3));
        // The first history request uses the one year period, and carries neither regime nor
        // reference date.
        QCOMPARE(QString::fromStdString(CorpoDe(FServidor->UltimaRequisicao()).dump()),
                 uR"({"codigo":"87878","estado":"SP","item":"composicao","periodo":"1y"})"_s);
        QCOMPARE(Texto(&janela, "lblHistoricoTitulo"), u"Histórico de preços | 4 referências"_s);
        QCOMPARE(Texto(&janela, "lblStatus"), u"Histórico da composição carregado."_s);
        QCOMPARE(Celula(&janela, "grdHistorico", 0, 0), u"Setembro/2024"_s);
        // The composition history shows bare numbers, while the input window's history grid adds
        // the R$ prefix.
        QCOMPARE(Celula(&janela, "grdHistorico", 0, 1), u"0,80"_s);
        auto* periodo = ControleDe<QComboBox>(&janela, "cbPeriodo");
        QCOMPARE(periodo->currentText(), u"Últimos 12 meses"_s);
        // With the history tab visible, changing the period queries at once. Index 0 maps to 3m;
        // insumoHistorico checks index 1 as 6m and index 3 as 2y.
        periodo->setCurrentIndex(0);
        QCOMPARE(FServidor->QuantidadeRequisicoes(), size_t(4));
        QCOMPARE(CorpoDe(FServidor->UltimaRequisicao())["periodo"], "3m");
        // The new period counts as loaded too, so returning to the tab leaves the count at 4.
        abas->setCurrentIndex(0);
        abas->setCurrentIndex(2);
        QCOMPARE(FServidor->QuantidadeRequisicoes(), size_t(4));
        // Trocar o período com a aba escondida não consulta.
        abas->setCurrentIndex(0);
        periodo->setCurrentIndex(3);
        QCOMPARE(FServidor->QuantidadeRequisicoes(), size_t(4));

        // The history tab is not revisited after the hidden period change, so request number 5 can
        // only be the comparison. Unlike the history request, it carries the reference date.
        abas->setCurrentIndex(3);
        QCOMPARE(FServidor->QuantidadeRequisicoes(), size_t(5));
        const Json comparar = CorpoDe(FServidor->UltimaRequisicao());
        QCOMPARE(comparar["item"], "composicao");
        QCOMPARE(comparar["data_ref"], "2025-03-01");
        abas->setCurrentIndex(0);
        abas->setCurrentIndex(3);
        QCOMPARE(FServidor->QuantidadeRequisicoes(), size_t(5));
    }

    // A tab counts as loaded only after a usable reply. Each failed visit leaves it unloaded, so
    // the next visit asks again, and each visit here consumes the next reply of the sequence.
    void composicaoExplodidaFalhaTentaDeNovo() {
        FServidor->Responder(kComposicao, Ok(ComposicaoExemplo()));
        // In order: an HTTP error with a body that is not JSON, a 200 whose insumos is text
        // instead of a list, and a valid empty list.
        FServidor->ResponderSequencia(kExplodida,
                                      {Bruta(500, "erro"), Ok(Json{{"insumos", "nada"}}),
                                       Ok(Json{{"insumos", Json::array()}})});
        TfrmDetalheComposicao janela(nullptr, u"87878"_s, u"SP"_s, u"DESONERADO"_s,
                                     u"2025-03-01"_s);
        janela.CarregarComposicao();
        auto* abas = ControleDe<QTabWidget>(&janela, "pgDetalhe");
        abas->setCurrentIndex(1);
        QCOMPARE(Celula(&janela, "grdExplodida", 0, 0), u"Falha na consulta."_s);
        QCOMPARE(Texto(&janela, "lblStatus"),
                 u"Erro ao consultar a composição explodida. Verifique sua conexão."_s);
        abas->setCurrentIndex(0);
        abas->setCurrentIndex(1);
        QCOMPARE(Celula(&janela, "grdExplodida", 0, 0),
                 u"A API não retornou a lista de insumos."_s);
        abas->setCurrentIndex(0);
        abas->setCurrentIndex(1);
        // An empty list is a valid answer, not a failure: it gets its own message and marks the
        // tab as loaded.
        QCOMPARE(Celula(&janela, "grdExplodida", 0, 0), u"Nenhum insumo encontrado."_s);
        QVERIFY(janela.ExplodidaCarregada());
        // One composition request plus three attempts at the exploded list.
        QCOMPARE(FServidor->QuantidadeRequisicoes(), size_t(4));
    }

    void comparacaoResumo_data() {
        QTest::addColumn<bool>("insumo");
        QTest::newRow("composição") << false;
        QTest::newRow("insumo") << true;
    }
    // Runs the same checks on both windows, which must present the comparison identically and
    // differ only in the item value sent.
    void comparacaoResumo() {
        QFETCH(bool, insumo);
        FServidor->Responder(kComposicao, Ok(ComposicaoExemplo()));
        FServidor->Responder(kInsumos, Ok(InsumoExemplo()));
        FServidor->Responder(kComparar, Ok(ComparacaoExemplo()));
        // Held through the common base because only the type differs between the rows; QDialog has
        // a virtual destructor, so deleting through it is correct. The concrete pointer j is still
        // needed, since each window has its own load method.
        std::unique_ptr<QDialog> janela;
        if (insumo) {
            auto* j = new TfrmDetalheInsumo(nullptr, u"1379"_s, u"SP"_s, u"DESONERADO"_s,
                                            u"2025-03-01"_s);
            // Ownership is handed over before loading, so the window is freed even if a later
            // QCOMPARE returns early.
            janela.reset(j);
            j->CarregarInsumo();
        } else {
            auto* j = new TfrmDetalheComposicao(nullptr, u"87878"_s, u"SP"_s, u"DESONERADO"_s,
                                                u"2025-03-01"_s);
            janela.reset(j);
            j->CarregarComposicao();
        }
        auto* abas = ControleDe<QTabWidget>(janela.get(), "pgDetalhe");
        QCOMPARE(Texto(janela.get(), "lblComparacaoInfo"),
                 u"Abra esta aba para consultar os preços por estado."_s);
        // Comparison is the last tab in both windows, but at different positions: index 3 for a
        // composition and 2 for an input.
        abas->setCurrentIndex(abas->count() - 1);
        QCOMPARE(CorpoDe(FServidor->UltimaRequisicao())["item"], insumo ? "insumo" : "composicao");
        QCOMPARE(CorpoDe(FServidor->UltimaRequisicao())["estados"],
                 ESTADOS_COMPARACAO.toStdString());
        QCOMPARE(Texto(janela.get(), "lblComparacaoTitulo"),
                 u"6 estados com preço disponível  |  Regime: Desonerado"_s);
        // The difference is relative to the lowest price: (52.60 − 42.10) / 42.10 = 0.2494, shown
        // as 24,94%. Dividing by the highest price would give about 19,96% instead.
        QCOMPARE(Texto(janela.get(), "lblComparacaoInfo"),
                 u"Menor: MG (R$ 42,10)  |  Maior: AM (R$ 52,60)  |  Diferença: 24,94%"_s);
        QCOMPARE(Texto(janela.get(), "lblStatus"), u"Comparação por estado atualizada."_s);
        auto* grafico = ControleDe<TGraficoComparacao>(janela.get(), "pbComparacao");
        QCOMPARE(grafico->height(), 210);
        // The chart gets its states ordered from cheapest to dearest, so the first and last must
        // match the lowest and highest named in the label.
        QCOMPARE(grafico->Estados().first().UF, u"MG"_s);
        QCOMPARE(grafico->Estados().last().UF, u"AM"_s);
        QVERIFY(ControleDe<QPushButton>(janela.get(), "btnFechar")->isEnabled());
    }

    // Three ways to end up without a chart: comparacao is an object instead of a list, the server
    // refuses with its own message, or the list has no usable entry. In the last row one price is
    // text and the other element is a bare number.
    void comparacaoFalhas_data() {
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("corpo");
        QTest::addColumn<QString>("titulo");
        QTest::newRow("sem lista") << 200 << uR"({"comparacao": {"SP": 1}})"_s
                                   << u"A API não retornou a lista de preços por estado."_s;
        QTest::newRow("recusada") << 400 << uR"({"message": "Item inválido."})"_s
                                  << u"Item inválido."_s;
        QTest::newRow("nenhum preço")
            << 200 << uR"({"comparacao": [{"estado": "SP", "preco_desonerado": "x"}, 7]})"_s
            << u"Não há preços disponíveis para este item na referência selecionada."_s;
    }
    // Whatever the cause, the explanation goes into the comparison title, the chart stays empty
    // and the window can still be closed.
    void comparacaoFalhas() {
        QFETCH(int, status);
        QFETCH(QString, corpo);
        QFETCH(QString, titulo);
        FServidor->Responder(kComposicao, Ok(ComposicaoExemplo()));
        FServidor->Responder(kComparar, Bruta(status, corpo.toStdString()));
        TfrmDetalheComposicao janela(nullptr, u"87878"_s, u"SP"_s, u"DESONERADO"_s,
                                     u"2025-03-01"_s);
        janela.CarregarComposicao();
        ControleDe<QTabWidget>(&janela, "pgDetalhe")->setCurrentIndex(3);
        QCOMPARE(Texto(&janela, "lblComparacaoTitulo"), titulo);
        QVERIFY(ControleDe<TGraficoComparacao>(&janela, "pbComparacao")->Estados().isEmpty());
        QVERIFY(ControleDe<QPushButton>(&janela, "btnFechar")->isEnabled());
    }

    // The sign of the monthly change picks the colour: +3,00% is red, because a rise is bad news
    // for a cost, and -2,50% is green. SEM_ENCARGOS has a price but no monthly change, so its
    // label uses the neutral grey.
    void insumoCabecalho_data() {
        QTest::addColumn<QString>("regime");
        QTest::addColumn<QString>("preco");
        QTest::addColumn<QString>("variacao");
        QTest::addColumn<QString>("cor");
        QTest::newRow("desonerado: alta em vermelho")
            << u"DESONERADO"_s << u"Preço Desonerado: R$ 0,85"_s
            << u"Variação mensal: +3,00%   |   Referência anterior: Fevereiro/2025"_s
            << u"#cc0000"_s;
        QTest::newRow("não desonerado: queda em verde")
            << u"NAO_DESONERADO"_s << u"Preço Não desonerado: R$ 0,86"_s
            << u"Variação mensal: -2,50%   |   Referência anterior: Fevereiro/2025"_s
            << u"#526b41"_s;
        QTest::newRow("sem encargos")
            << u"SEM_ENCARGOS"_s << u"Preço Sem encargos: R$ 0,84"_s
            << u"Variação mensal: não disponível para este regime"_s << u"#606060"_s;
    }
    void insumoCabecalho() {
        QFETCH(QString, regime);
        QFETCH(QString, preco);
        QFETCH(QString, variacao);
        QFETCH(QString, cor);
        FServidor->Responder(kInsumos, Ok(InsumoExemplo()));
        // The path ends in .jpg but the bytes are a PNG, so the picture has to be decoded by
        // content and not by extension.
        FServidor->Responder("/img/1379.jpg",
                             Bruta(200, PngDeCor(QSize(40, 30), Qt::red).toStdString()));
        // Three forms of the same code: given with spaces, shown padded to eight digits as
        // 00001379, and sent trimmed but without padding as 1379.
        TfrmDetalheInsumo janela(nullptr, u" 1379 "_s, u"SP"_s, regime, u"2025-03-01"_s);
        janela.CarregarInsumo();
        QCOMPARE(janela.windowTitle(), u"Detalhamento do insumo SINAPI"_s);
        QCOMPARE(Texto(&janela, "lblCodigo"), u"INSUMO SINAPI 00001379"_s);
        QCOMPARE(ControleDe<QPlainTextEdit>(&janela, "memNome")->toPlainText(),
                 u"CIMENTO PORTLAND COMPOSTO CP II-32"_s);
        QCOMPARE(
            Texto(&janela, "lblInfo"),
            u"TIPO: MATERIAL    |    UNIDADE: KG    |    FAMÍLIA: CIMENTO    |    Representativo"_s);
        QCOMPARE(Texto(&janela, "lblPreco"), preco);
        QCOMPARE(Texto(&janela, "lblVariacao"), variacao);
        // Only the colour has to appear in the style sheet, so other styling can change freely. On
        // failure the whole sheet is printed.
        QVERIFY2(ControleDe<QLabel>(&janela, "lblVariacao")->styleSheet().contains(cor),
                 qPrintable(ControleDe<QLabel>(&janela, "lblVariacao")->styleSheet()));
        QCOMPARE(Texto(&janela, "lblContexto"),
                 u"ESTADO: SP     |     REFERÊNCIA: Março/2025     |     ORIGEM DO PREÇO: C"_s);
        QCOMPARE(ControleDe<QPlainTextEdit>(&janela, "memDescricao")->toPlainText(),
                 u"Cimento em sacos de 50 kg."_s);
        QCOMPARE(Texto(&janela, "lblStatus"), u"Detalhamento do insumo carregado."_s);
        QVERIFY(janela.TemImagem());
        // lblImagem holds the placeholder text, so it must be hidden once the picture exists.
        // isHidden() is used because the window is never shown here, and isVisible() would be
        // false in either case.
        QVERIFY(ControleDe<QLabel>(&janela, "lblImagem")->isHidden());
        // O insumo e a figura; a figura sem o cabeçalho de autorização.
        const auto requisicoes = FServidor->Requisicoes();
        QCOMPARE(requisicoes.size(), size_t(2));
        // Only the code is checked, so other members of this body may change without breaking the
        // test.
        QCOMPARE(QString::fromStdString(CorpoDe(requisicoes[0]).dump())
                     .contains(uR"("codigo":"1379")"_s),
                 true);
        QCOMPARE(requisicoes[1].Metodo, "GET");
        QCOMPARE(requisicoes[1].Cabecalho("Authorization"), "");
    }

    // Qualquer problema com a figura só deixa "Imagem não disponível", calado.
    void insumoFiguraRuim_data() {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("corpo");
        QTest::newRow("404") << 404 << QByteArray("{}");
        QTest::newRow("não é imagem") << 200 << QByteArray("isto não é um JPEG");
        // 30 bytes keep the PNG signature but stop inside the header chunk, which ends at byte 33.
        // The data is recognised as a PNG, yet cannot be decoded.
        QTest::newRow("PNG cortado") << 200 << PngDeCor(QSize(40, 30), Qt::blue).left(30);
        QTest::newRow("erro do servidor") << 500 << QByteArray("x");
    }
    // The picture is optional: the status label still reports a successful load and no message box
    // may open.
    void insumoFiguraRuim() {
        QFETCH(int, status);
        QFETCH(QByteArray, corpo);
        FServidor->Responder(kInsumos, Ok(InsumoExemplo()));
        FServidor->Responder("/img/1379.jpg", Bruta(status, corpo.toStdString()));
        TfrmDetalheInsumo janela(nullptr, u"1379"_s, u"SP"_s, u"DESONERADO"_s, u"2025-03-01"_s);
        janela.CarregarInsumo();
        QVERIFY(!janela.TemImagem());
        QVERIFY(!ControleDe<QLabel>(&janela, "lblImagem")->isHidden());
        QCOMPARE(Texto(&janela, "lblImagem"), u"Imagem não disponível"_s);
        QCOMPARE(Texto(&janela, "lblStatus"), u"Detalhamento do insumo carregado."_s);
        QCOMPARE(FCaixas->Quantidade(), 0);
    }

    // Two outcomes are kept apart. A reply with dados absent or not a list is malformed and gets
    // the critical icon; an empty list is a valid answer meaning the input does not exist, and
    // gets a warning.
    void insumoSemDados_data() {
        QTest::addColumn<QString>("corpo");
        QTest::addColumn<QString>("mensagem");
        QTest::addColumn<int>("icone");
        QTest::newRow("sem dados")
            << uR"({"estado":"SP"})"_s << u"A resposta da API não contém os dados do insumo."_s
            << int(QMessageBox::Critical);
        QTest::newRow("dados não é lista")
            << uR"({"dados":{"codigo":1}})"_s
            << u"A resposta da API não contém os dados do insumo."_s << int(QMessageBox::Critical);
        QTest::newRow("dados vazio") << uR"({"dados":[]})"_s << u"O insumo não foi encontrado."_s
                                     << int(QMessageBox::Warning);
    }
    // In each row the message box and the status label carry the same text, and the header keeps
    // its initial captions.
    void insumoSemDados() {
        QFETCH(QString, corpo);
        QFETCH(QString, mensagem);
        QFETCH(int, icone);
        FServidor->Responder(kInsumos, Bruta(200, corpo.toStdString()));
        TfrmDetalheInsumo janela(nullptr, u"1379"_s, u"SP"_s, u"DESONERADO"_s, u"2025-03-01"_s);
        janela.CarregarInsumo();
        QCOMPARE(FCaixas->Quantidade(), 1);
        QCOMPARE(FCaixas->Ultima().Texto, mensagem);
        QCOMPARE(FCaixas->Ultima().Titulo, u"Consulta"_s);
        QCOMPARE(int(FCaixas->Ultima().Icone), icone);
        QCOMPARE(Texto(&janela, "lblStatus"), mensagem);
        QCOMPARE(Texto(&janela, "lblCodigo"), u"INSUMO SINAPI"_s);
        QCOMPARE(Texto(&janela, "lblVariacao"), u"Variação mensal: não disponível"_s);
        QVERIFY(ControleDe<QPushButton>(&janela, "btnFechar")->isEnabled());
        QCOMPARE(FServidor->QuantidadeRequisicoes(), size_t(1)); // nenhuma figura pedida
    }

    void insumoHistorico() {
        FServidor->Responder(kInsumos, Ok(InsumoExemplo()));
        // One reply for each period queried below: 1y on first display gets data, 6m gets an empty
        // list, and 2y gets a JSON array where an object is required.
        FServidor->ResponderSequencia(
            kHistorico,
            {Ok(HistoricoExemplo()), Ok(Json{{"historico", Json::array()}}), Bruta(200, "[1]")});
        TfrmDetalheInsumo janela(nullptr, u"1379"_s, u"SP"_s, u"DESONERADO"_s, u"2025-03-01"_s);
        janela.CarregarInsumo();
        // Discards the requests of the initial load, leaving only the history queries on record.
        FServidor->LimparRequisicoes();
        auto* abas = ControleDe<QTabWidget>(&janela, "pgDetalhe");
        QCOMPARE(Texto(&janela, "lblVariacaoPeriodo"),
                 u"Variação no período: aguardando histórico"_s);
        abas->setCurrentIndex(1);
        QCOMPARE(QString::fromStdString(CorpoDe(FServidor->UltimaRequisicao()).dump()),
                 uR"({"codigo":"1379","estado":"SP","item":"insumo","periodo":"1y"})"_s);
        QCOMPARE(Texto(&janela, "lblHistoricoTitulo"),
                 u"Evolução mensal dos preços - Últimos 12 meses"_s);
        // The change runs from the first to the last month of the series: 0.85 / 0.80 − 1 =
        // 0.0625, shown as +6,25%. The prices are those of the window's own regime.
        QCOMPARE(Texto(&janela, "lblVariacaoPeriodo"),
                 u"Variação no período (Desonerado): +6,25%  |  R$ 0,80 → R$ 0,85  |  "
                 u"Setembro/2024 a Dezembro/2024"_s);
        QCOMPARE(Celula(&janela, "grdHistorico", 3, 2), u"R$ 0,87"_s);
        QCOMPARE(Texto(&janela, "lblStatus"), u"Histórico de preços carregado."_s);
        // Período de 6 meses: resposta vazia mostra "Sem dados" e o estado vazio do gráfico.
        ControleDe<QComboBox>(&janela, "cbPeriodo")->setCurrentIndex(1);
        QCOMPARE(CorpoDe(FServidor->UltimaRequisicao())["periodo"], "6m");
        QCOMPARE(Texto(&janela, "lblHistoricoTitulo"),
                 u"Não há histórico disponível para este insumo no período selecionado."_s);
        // The grid shows a placeholder row while the chart gets no points at all; the two are
        // checked separately.
        QCOMPARE(Celula(&janela, "grdHistorico", 0, 0), u"Sem dados"_s);
        QVERIFY(ControleDe<TGraficoHistorico>(&janela, "pbHistorico")->Pontos().isEmpty());
        // Resposta que não é objeto: falha de "Resposta inválida", grade e gráfico vazios.
        ControleDe<QComboBox>(&janela, "cbPeriodo")->setCurrentIndex(3);
        QCOMPARE(CorpoDe(FServidor->UltimaRequisicao())["periodo"], "2y");
        QCOMPARE(Texto(&janela, "lblHistoricoTitulo"), u"Resposta inválida da API."_s);
        QCOMPARE(Texto(&janela, "lblStatus"), u"Não foi possível carregar o histórico."_s);
        // A failed query must also reset this label, or it would go on showing a change from
        // earlier data.
        QCOMPARE(Texto(&janela, "lblVariacaoPeriodo"), u"Variação no período: não disponível"_s);
        QVERIFY(ControleDe<QPushButton>(&janela, "btnFechar")->isEnabled());
    }

    // Sem encargos: a comparação recusa sem consultar, a cada exibição da aba.
    void insumoSemEncargosNaoCompara() {
        FServidor->Responder(kInsumos, Ok(InsumoExemplo()));
        TfrmDetalheInsumo janela(nullptr, u"1379"_s, u"SP"_s, u"SEM_ENCARGOS"_s, u"2025-03-01"_s);
        janela.CarregarInsumo();
        // The initial load makes requests of its own; clearing them lets the final count of zero
        // speak for the comparison alone.
        FServidor->LimparRequisicoes();
        auto* abas = ControleDe<QTabWidget>(&janela, "pgDetalhe");
        // Two visits show that the refusal is repeated and stable. The panel never counts as
        // loaded, so the second visit goes through the same check again.
        for (int vez = 0; vez < 2; ++vez) {
            abas->setCurrentIndex(2);
            QCOMPARE(Texto(&janela, "lblComparacaoTitulo"),
                     u"A comparação por estados não está disponível para o regime sem encargos."_s);
            QCOMPARE(Texto(&janela, "lblComparacaoInfo"), QString());
            abas->setCurrentIndex(0);
        }
        QCOMPARE(FServidor->QuantidadeRequisicoes(), size_t(0));
        QVERIFY(!ControleDe<TPainelComparacao>(&janela, "tabComparacao")->Carregado());
    }

    // Respostas com membros faltando, tipos errados e listas enormes: mostra o que dá.
    void entradaRuim() {
        // Every third element is a bare number; the rest are objects with wrong types. For example
        // i = 1 gives quantity "1e999", beyond the range of a double, with price "NaN", and i = 2
        // gives "-0.5" with the price true.
        Json itens = Json::array();
        for (int i = 0; i < 10000; ++i) {
            if (i % 3 == 0)
                itens.push_back(i);
            else
                itens.push_back({{"tipo", Json::array()},
                                 {"codigo", {{"x", 1}}},
                                 {"quantidade", i % 2 ? "1e999" : "-0.5"},
                                 {"preco_desonerado", i % 2 ? Json("NaN") : Json(true)}});
        }
        // Each header field fails differently: a list as the code becomes empty text, a number as
        // the name is shown as written, and "R$ 10" does not parse as a price, so it becomes zero.
        FServidor->Responder(kComposicao, Ok(Json{{"codigo", Json::array()},
                                                  {"nome", 12.5},
                                                  {"preco_desonerado", "R$ 10"},
                                                  {"itens", itens}}));
        Json historico = Json::array();
        // Multiples of 5 are plain strings, 2000 of the 10000 elements; the others have a number
        // where a date is expected. The chart must still hold 10000 points, so bad elements are
        // kept rather than dropped.
        for (int i = 0; i < 10000; ++i)
            historico.push_back(i % 5 ? Json{{"data", i}, {"preco_desonerado", i * 0.5}}
                                      : Json("x"));
        FServidor->Responder(kHistorico, Ok(Json{{"historico", historico}}));
        FServidor->Responder(kExplodida, Ok(Json{{"insumos", Json::array({1, "a", nullptr})},
                                                 {"valor_total", "muito"}}));
        Json comparacao = Json::array();
        // Prices run from −10 to 86, so zero and negative values occur: i = 10 gives 0. When i is
        // a multiple of 7, the state is null.
        for (int i = 0; i < 10000; ++i)
            comparacao.push_back({{"estado", i % 7 ? Json("SP") : Json(nullptr)},
                                  {"preco_desonerado", (i % 97) - 10}});
        FServidor->Responder(kComparar, Ok(Json{{"comparacao", comparacao}}));

        TfrmDetalheComposicao janela(nullptr, u"87878"_s, u"SP"_s, u"DESONERADO"_s,
                                     u"2025-03-01"_s);
        janela.CarregarComposicao();
        // The trailing space matters: the fixed caption is followed by an empty code. Before
        // loading, the label has no such space, so this also shows that the reply was applied.
        QCOMPARE(Texto(&janela, "lblCodigo"), u"COMPOSIÇÃO SINAPI "_s);
        QCOMPARE(Texto(&janela, "lblNome"), u"12.5"_s);
        QCOMPARE(Texto(&janela, "lblPreco"), u"Preço Desonerado: R$ 0,00"_s);
        // One row for each element, including those that are not objects.
        QCOMPARE(ControleDe<QTableWidget>(&janela, "grdItens")->rowCount(), 10000);
        QVERIFY(Texto(&janela, "lblStatus").startsWith(u"Itens: 10000"_s));
        auto* abas = ControleDe<QTabWidget>(&janela, "pgDetalhe");
        abas->setCurrentIndex(1);
        QCOMPARE(ControleDe<QTableWidget>(&janela, "grdExplodida")->rowCount(), 3);
        QCOMPARE(Celula(&janela, "grdExplodida", 0, 6), u"R$ 0,00"_s);
        abas->setCurrentIndex(2);
        QCOMPARE(ControleDe<TGraficoHistorico>(&janela, "pbHistorico")->Pontos().size(), 10000);
        // grab() forces the chart to paint without showing the window, so the drawing code is
        // exercised with all 10000 points.
        QVERIFY(!ControleDe<TGraficoHistorico>(&janela, "pbHistorico")->grab().isNull());
        abas->setCurrentIndex(3);
        const auto& estados = ControleDe<TGraficoComparacao>(&janela, "pbComparacao")->Estados();
        QVERIFY(!estados.isEmpty());
        // Zero and negative prices must have been filtered out before they reach the chart.
        for (const auto& e : estados)
            QVERIFY(e.Preco > 0);
        QVERIFY(Texto(&janela, "lblComparacaoTitulo").contains(u"estados com preço disponível"_s));
    }

    // Os pontos de entrada abrem a janela pelo ponto modal único e a destroem ao fechar.
    void pontosDeEntrada() {
        FServidor->Responder(kComposicao, Ok(ComposicaoExemplo()));
        FServidor->Responder(kInsumos, Ok(InsumoExemplo()));
        FServidor->Responder(kHistorico, Ok(HistoricoExemplo()));
        FServidor->Responder(kComparar, Ok(ComparacaoExemplo()));
        FServidor->Responder(kExplodida, Ok(Json{{"insumos", Json::array()}}));
        QStringList titulos;
        // The callback stands in for the user at a modal window and returns the dialog's result.
        // It captures titulos by reference, so it must not run after this method returns.
        FCaixas->AoAbrirModal([&](QDialog* d) {
            // The texts are copied now because the dialog does not outlive the entry point call.
            // The label must already include the code, so the data has to be loaded before the
            // window goes modal.
            titulos << d->windowTitle() << d->findChild<QLabel*>(u"lblCodigo"_s)->text();
            // Com VELQUIN_CAPTURAS, grava uma captura de cada aba (para conferir o desenho).
            const QString pasta = qEnvironmentVariable("VELQUIN_CAPTURAS");
            if (!pasta.isEmpty()) {
                // The window has to be shown for its layout to settle. Selecting each tab then
                // triggers its lazy query, and processEvents() lets pending layout and paint work
                // run before the capture.
                d->show();
                auto* abas = d->findChild<QTabWidget*>(u"pgDetalhe"_s);
                for (int i = 0; i < abas->count(); ++i) {
                    abas->setCurrentIndex(i);
                    QCoreApplication::processEvents();
                    // Files are named by folder, object name and tab index, such as name-0.png for
                    // the first tab. save() does not create folders, so the target must already
                    // exist.
                    d->grab().save(u"%1/%2-%3.png"_s.arg(pasta, d->objectName()).arg(i));
                }
            }
            return int(QDialog::Rejected);
        });
        AbrirDetalheComposicao(nullptr, u"87878"_s, u"SP"_s, u"DESONERADO"_s, u"2025-03-01"_s);
        AbrirDetalheInsumo(nullptr, u"1379"_s, u"SP"_s, u"DESONERADO"_s, u"2025-03-01"_s);
        // One modal for each entry point; the list below also fixes their order and the two texts
        // taken from each.
        QCOMPARE(FCaixas->ModaisAbertos(), 2);
        QCOMPARE(titulos,
                 (QStringList{u"Detalhamento da composição SINAPI"_s, u"COMPOSIÇÃO SINAPI 87878"_s,
                              u"Detalhamento do insumo SINAPI"_s, u"INSUMO SINAPI 00001379"_s}));
    }

private:
    // Members are destroyed in reverse order, so the recorder goes before the environment even if
    // the cleanup slots did not run.
    std::unique_ptr<TAmbienteDetalhe> FAmbiente;
    ServidorHttpsTeste* FServidor = nullptr;
    std::unique_ptr<CaixasDeTeste> FCaixas;
};

// Provides main() with the application object that widgets need, then runs the slots. The class
// uses Q_OBJECT inside a .cpp file, so the generated .moc has to be included after its definition.
QTEST_MAIN(TesteJanelasDetalhe)
#include "tst_janelas_detalhe.moc"
