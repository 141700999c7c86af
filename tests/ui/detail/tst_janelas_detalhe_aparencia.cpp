// Teclado e aparência das duas janelas de detalhe contra o servidor HTTPS local: Enter e Esc,
// a linha de títulos das grades, as mensagens na grade e o cabeçalho que se lê inteiro.

#include "service/api_cliente.h"
#include "support/perfil_temporario.h"
#include "support/servidor_https_teste.h"
#include "support_ui/caixas_teste.h"
#include "support_ui/legibilidade.h"
#include "ui/detail/apoio_detalhe.h"
#include "ui/detail/detalhe_composicao.h"
#include "ui/detail/detalhe_insumo.h"

#include <QHeaderView>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QTextCursor>
#include <QtTest>
#include <memory>

using namespace velquin;
using namespace velquin::teste;
using namespace Qt::StringLiterals;

namespace {

// A janela de detalhe de cada tipo, carregada como a abertura faria (sem o laço modal).
std::unique_ptr<QDialog> AbrirCarregada(bool composicao) {
    if (composicao) {
        auto janela = std::make_unique<TfrmDetalheComposicao>(nullptr, u"87878"_s, u"SP"_s,
                                                              u"DESONERADO"_s, u"2025-03-01"_s);
        janela->CarregarComposicao();
        return janela;
    }
    auto janela = std::make_unique<TfrmDetalheInsumo>(nullptr, u"1379"_s, u"SP"_s, u"DESONERADO"_s,
                                                      u"2025-03-01"_s);
    janela->CarregarInsumo();
    return janela;
}

// O insumo de nome mais longo do SINAPI (39355, 323 caracteres), com uma origem de preço longa.
Json InsumoDeNomeLongo() {
    Json resposta = InsumoExemplo();
    Json& item = resposta["dados"][0];
    item["codigo"] = "39355";
    item["nome"] = "KIT CHASSI TANQUE COM MAQUINA LAVAR ROUPA PARA INSTALACAO PEX, QUADRO METALICO "
                   "COM TRAVESSA COM FURO PARA ESGOTO DN 50 MM, FURO LATERAL PARA MAQUINA E FUROS "
                   "SUPERIORES PARA AGUA, LARGURA *344* MM X ALTURA *442* MM, PARA CONEXAO COM "
                   "ANEL DESLIZANTE (INCLUI TUBOS E CONEXOES PEX E TUBO E CONEXAO ESGOTO, NAO "
                   "INCLUI CARENAGEM)";
    item["familia"] = "KIT CHASSI TANQUE E MAQUINA DE LAVAR ROUPA";
    item["unidade"] = "UN";
    item["origem_preco"] = "COEFICIENTE DE REPRESENTATIVIDADE";
    return resposta;
}

// Uma composição real de nome longo (101653, 250 caracteres), com grupo e classe longos.
Json ComposicaoDeNomeLongo() {
    Json resposta = ComposicaoExemplo();
    resposta["codigo"] = 101653;
    resposta["nome"] =
        "LUMINÁRIA ABERTA PARA ILUMINAÇÃO PÚBLICA, PARA LÂMPADA VAPOR DE MERCÚRIO ATÉ "
        "400 W E MISTA ATÉ 500 W, COM BRAÇO EM TUBO DE AÇO GALV 1\", COMPRIMENTO DE "
        "1,50 M, PARA POSTE DE CONCRETO - FORNECIMENTO E INSTALAÇÃO (EXCLUSIVE "
        "LÂMPADA E REATOR). AF_08/2020";
    resposta["grupo"] = "FORNECIMENTO DE MAT/MO P/ELETRIFICACAO E ILUMINACAO PUBLICA";
    resposta["classe"] = "INSTALACAO ELETRICA/ELETRIFICACAO E ILUMINACAO EXTERNA";
    resposta["unidade"] = "UN";
    return resposta;
}

// Cada rótulo com texto do cabeçalho se lê inteiro (à vista, ou na dica quando passa do espaço)
// e fica dentro do cabeçalho, sem passar da borda da janela.
void ConferirCabecalho(QWidget* janela) {
    auto* cabecalho = ControleDe<QWidget>(janela, "pnlCabecalho");
    for (const QLabel* rotulo : cabecalho->findChildren<QLabel*>()) {
        if (rotulo->text().isEmpty() || !rotulo->isVisible())
            continue;
        QString motivo;
        QVERIFY2(TextoInteiroVisivel(rotulo, &motivo) || rotulo->toolTip() == rotulo->text(),
                 qPrintable(motivo));
        QVERIFY2(rotulo->geometry().right() < cabecalho->width(),
                 qPrintable(u"%1 vai até %2, o cabeçalho tem %3"_s.arg(rotulo->objectName())
                                .arg(rotulo->geometry().right())
                                .arg(cabecalho->width())));
    }
}

} // namespace

class TesteJanelasDetalheAparencia : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() {
        FAmbiente = std::make_unique<TAmbienteDetalhe>();
        FServidor = &FAmbiente->Servidor();
        QVERIFY(!TokenSessao().isEmpty());
    }
    void init() {
        FAmbiente->Reiniciar();
        FServidor->Responder(kComposicao, Ok(ComposicaoExemplo()));
        FServidor->Responder(kInsumos, Ok(InsumoExemplo()));
        FCaixas = std::make_unique<CaixasDeTeste>();
    }
    void cleanup() { FCaixas.reset(); }
    void cleanupTestCase() {
        FServidor = nullptr;
        FAmbiente.reset();
    }

    void janelas_data() {
        QTest::addColumn<bool>("composicao");
        QTest::newRow("composição") << true;
        QTest::newRow("insumo") << false;
    }

    // Enter pertence à grade (ou a quem tem o foco): não fecha a janela; Esc fecha.
    void enterNaoFechaEscFecha_data() { janelas_data(); }
    void enterNaoFechaEscFecha() {
        QFETCH(bool, composicao);
        auto janela = AbrirCarregada(composicao);
        janela->show();
        QVERIFY(QTest::qWaitForWindowExposed(janela.get()));
        auto* fechar = ControleDe<QPushButton>(janela.get(), "btnFechar");
        QVERIFY(!fechar->isDefault());
        QVERIFY(!fechar->autoDefault());
        QWidget* alvo =
            composicao ? static_cast<QWidget*>(ControleDe<QTableWidget>(janela.get(), "grdItens"))
                       : static_cast<QWidget*>(ControleDe<QTabWidget>(janela.get(), "pgDetalhe"));
        alvo->setFocus();
        for (Qt::Key tecla : {Qt::Key_Return, Qt::Key_Enter}) {
            QTest::keyClick(alvo, tecla);
            QVERIFY(janela->isVisible());
            QCOMPARE(janela->result(), 0);
        }
        QTest::keyClick(alvo, Qt::Key_Escape);
        QVERIFY(!janela->isVisible());
        QCOMPARE(janela->result(), int(QDialog::Rejected));
    }

    // Do tamanho mínimo para cima nenhum controle cobre outro (o corpo não sobe sobre o
    // cabeçalho, que tem altura fixa).
    void nadaSeSobrepoe_data() {
        QTest::addColumn<bool>("composicao");
        QTest::addColumn<QSize>("tamanho");
        QTest::newRow("composição, padrão") << true << QSize(1100, 680);
        QTest::newRow("composição, mínimo") << true << QSize(850, 500);
        QTest::newRow("insumo, padrão") << false << QSize(900, 700);
        QTest::newRow("insumo, mínimo") << false << QSize(650, 450);
    }
    void nadaSeSobrepoe() {
        QFETCH(bool, composicao);
        QFETCH(QSize, tamanho);
        auto janela = AbrirCarregada(composicao);
        QCOMPARE(janela->minimumSize().boundedTo(tamanho), janela->minimumSize());
        janela->resize(tamanho);
        janela->show();
        QVERIFY(QTest::qWaitForWindowExposed(janela.get()));
        QCOMPARE(janela->size(), tamanho);
        auto* abas = ControleDe<QTabWidget>(janela.get(), "pgDetalhe");
        for (int aba = 0; aba < abas->count(); ++aba) {
            abas->setCurrentIndex(aba);
            QCOMPARE(ControlesSobrepostos(janela.get()).join(u"; "_s), QString());
        }
    }

    // A linha de títulos das duas grades de itens é lisa, #F3EEE9 de cima a baixo (sem o degradê
    // do estilo nativo), em cada coluna.
    void tituloDasGradesLiso() {
        auto janela = AbrirCarregada(true);
        janela->show();
        QVERIFY(QTest::qWaitForWindowExposed(janela.get()));
        auto* abas = ControleDe<QTabWidget>(janela.get(), "pgDetalhe");
        for (int aba : {0, 1}) {
            abas->setCurrentIndex(aba);
            auto* grade =
                ControleDe<QTableWidget>(janela.get(), aba == 0 ? "grdItens" : "grdExplodida");
            QHeaderView* titulos = grade->horizontalHeader();
            const QImage imagem = titulos->grab().toImage();
            for (int coluna = 0; coluna < grade->columnCount(); ++coluna) {
                const int x = titulos->sectionViewportPosition(coluna) + 2;
                for (int y = 0; y < imagem.height() - 1; ++y)
                    QVERIFY2(imagem.pixelColor(x, y) == QColor(0xF3, 0xEE, 0xE9),
                             qPrintable(u"%1, coluna %2, y %3: %4"_s.arg(grade->objectName())
                                            .arg(coluna)
                                            .arg(y)
                                            .arg(imagem.pixelColor(x, y).name())));
            }
        }
    }

    // A mensagem da grade explodida ocupa a linha inteira, não só a coluna "Tipo"; quando os
    // insumos chegam (a aba tenta de novo depois de uma falha), cada célula volta a ser uma
    // coluna.
    void mensagemNaGradeInteira_data() {
        QTest::addColumn<QByteArray>("resposta"); // vazio: falha do serviço
        QTest::addColumn<QString>("mensagem");
        QTest::newRow("falha") << QByteArray() << u"Falha na consulta."_s;
        QTest::newRow("sem lista")
            << QByteArray(R"({"insumos": "nada"})") << u"A API não retornou a lista de insumos."_s;
        QTest::newRow("lista vazia")
            << QByteArray(R"({"insumos": []})") << u"Nenhum insumo encontrado."_s;
    }
    void mensagemNaGradeInteira() {
        QFETCH(QByteArray, resposta);
        QFETCH(QString, mensagem);
        FServidor->ResponderSequencia(
            kExplodida,
            {resposta.isEmpty() ? Bruta(500, "erro") : Bruta(200, resposta.toStdString()),
             Ok(Json::parse(R"({"valor_total": 3, "insumos": [{"tipo": "INSUMO",
                 "codigo": "88316", "nome": "SERVENTE", "unidade": "H", "quantidade": 1,
                 "preco_unitario": 3, "valor_total": 3}]})"))});
        auto janela = AbrirCarregada(true);
        janela->show();
        QVERIFY(QTest::qWaitForWindowExposed(janela.get()));
        auto* grade = ControleDe<QTableWidget>(janela.get(), "grdExplodida");
        auto inteira = [&](const QString& texto) {
            QCOMPARE(grade->rowCount(), 1);
            QCOMPARE(grade->item(0, 0)->text(), texto);
            const int largura = grade->visualRect(grade->model()->index(0, 0)).width();
            QVERIFY2(largura >= grade->fontMetrics().horizontalAdvance(texto) + 8,
                     qPrintable(u"%1 px para \"%2\""_s.arg(largura).arg(texto)));
        };
        inteira(u"Aguardando consulta..."_s);
        auto* abas = ControleDe<QTabWidget>(janela.get(), "pgDetalhe");
        abas->setCurrentIndex(1);
        inteira(mensagem);
        if (resposta.contains("[]"))
            return; // lista vazia: carregada, a aba não pede de novo
        abas->setCurrentIndex(0);
        abas->setCurrentIndex(1);
        QCOMPARE(grade->item(0, 2)->text(), u"SERVENTE"_s);
        QCOMPARE(grade->columnSpan(0, 0), 1);
    }

    // No tamanho padrão e no mínimo, cada texto do cabeçalho se lê inteiro: à vista, ou na dica
    // quando passa do espaço (o nome de 323 caracteres, sempre na dica).
    void cabecalhoDoInsumoLegivel_data() {
        QTest::addColumn<QSize>("tamanho");
        QTest::newRow("padrão") << QSize(900, 700);
        QTest::newRow("mínimo") << QSize(650, 450);
    }
    void cabecalhoDoInsumoLegivel() {
        QFETCH(QSize, tamanho);
        const Json resposta = InsumoDeNomeLongo();
        const QString nome =
            QString::fromStdString(resposta["dados"][0]["nome"].get<std::string>());
        QCOMPARE(nome.size(), 323);
        FServidor->Responder(kInsumos, Ok(resposta));
        TfrmDetalheInsumo janela(nullptr, u"39355"_s, u"SP"_s, u"DESONERADO"_s, u"2025-03-01"_s);
        janela.CarregarInsumo();
        janela.resize(tamanho);
        janela.show();
        QVERIFY(QTest::qWaitForWindowExposed(&janela));
        QCOMPARE(janela.size(), tamanho);

        QCOMPARE(ControlesSobrepostos(&janela).join(u"; "_s), QString());
        auto* nomeCaixa = ControleDe<QPlainTextEdit>(&janela, "memNome");
        QCOMPARE(nomeCaixa->toolTip().simplified(), nome);
        auto* cabecalho = ControleDe<QWidget>(&janela, "pnlCabecalho");
        for (const QLabel* rotulo : cabecalho->findChildren<QLabel*>()) {
            if (rotulo->text().isEmpty())
                continue;
            QString motivo;
            QVERIFY2(TextoInteiroVisivel(rotulo, &motivo) || rotulo->toolTip() == rotulo->text(),
                     qPrintable(motivo));
        }
        // No tamanho padrão a origem do preço longa cabe, em duas linhas.
        if (tamanho == QSize(900, 700)) {
            QString motivo;
            QVERIFY2(TextoInteiroVisivel(ControleDe<QLabel>(&janela, "lblContexto"), &motivo),
                     qPrintable(motivo));
            QVERIFY2(TextoInteiroVisivel(ControleDe<QLabel>(&janela, "lblPreco"), &motivo),
                     qPrintable(motivo));
        }
    }

    // Do tamanho mínimo a uma tela grande, nada do cabeçalho da composição se corta nem cobre
    // outro controle; a partir do tamanho padrão o nome de 250 caracteres cabe à vista.
    void cabecalhoDaComposicaoLegivel_data() {
        QTest::addColumn<QSize>("tamanho");
        QTest::addColumn<QString>("regime");
        QTest::newRow("mínimo") << QSize(850, 500) << u"NAO_DESONERADO"_s;
        QTest::newRow("1000 de largura") << QSize(1000, 600) << u"DESONERADO"_s;
        QTest::newRow("padrão") << QSize(1100, 680) << u"NAO_DESONERADO"_s;
        QTest::newRow("grande") << QSize(1600, 900) << u"DESONERADO"_s;
    }
    void cabecalhoDaComposicaoLegivel() {
        QFETCH(QSize, tamanho);
        QFETCH(QString, regime);
        const Json resposta = ComposicaoDeNomeLongo();
        FServidor->Responder(kComposicao, Ok(resposta));
        TfrmDetalheComposicao janela(nullptr, u"101653"_s, u"SP"_s, regime, u"2025-03-01"_s);
        janela.CarregarComposicao();
        janela.resize(tamanho);
        janela.show();
        QVERIFY(QTest::qWaitForWindowExposed(&janela));
        QCOMPARE(janela.size(), tamanho);

        QCOMPARE(Texto(&janela, "lblNome"),
                 QString::fromStdString(resposta["nome"].get<std::string>()));
        QCOMPARE(ControlesSobrepostos(&janela).join(u"; "_s), QString());
        ConferirCabecalho(&janela);
        if (tamanho.width() >= 1100) {
            QString motivo;
            QVERIFY2(TextoInteiroVisivel(ControleDe<QLabel>(&janela, "lblNome"), &motivo),
                     qPrintable(motivo));
        }
    }

    // O nome longo do insumo aparece em linhas inteiras: a última termina em "…" dentro da
    // caixa, sem o alto de uma linha a mais à vista; o começo é o do nome, e a dica o tem todo.
    void nomeLongoDoInsumoEmLinhasInteiras_data() {
        QTest::addColumn<QSize>("tamanho");
        QTest::newRow("padrão") << QSize(900, 700);
        QTest::newRow("mínimo") << QSize(650, 450);
        QTest::newRow("grande") << QSize(1500, 900);
    }
    void nomeLongoDoInsumoEmLinhasInteiras() {
        QFETCH(QSize, tamanho);
        const Json resposta = InsumoDeNomeLongo();
        const QString nome =
            QString::fromStdString(resposta["dados"][0]["nome"].get<std::string>());
        FServidor->Responder(kInsumos, Ok(resposta));
        TfrmDetalheInsumo janela(nullptr, u"39355"_s, u"SP"_s, u"DESONERADO"_s, u"2025-03-01"_s);
        janela.CarregarInsumo();
        janela.resize(tamanho);
        janela.show();
        QVERIFY(QTest::qWaitForWindowExposed(&janela));

        auto* caixa = ControleDe<QPlainTextEdit>(&janela, "memNome");
        QCOMPARE(caixa->toolTip().simplified(), nome);
        QTextCursor fim(caixa->document());
        fim.movePosition(QTextCursor::End);
        QVERIFY2(caixa->cursorRect(fim).bottom() < caixa->viewport()->height(),
                 qPrintable(u"a última linha termina em %1, a caixa tem %2"_s
                                .arg(caixa->cursorRect(fim).bottom())
                                .arg(caixa->viewport()->height())));
        const QString mostrado = caixa->toPlainText().simplified();
        QVERIFY2(mostrado.endsWith(u'…'), qPrintable(mostrado));
        QVERIFY2(nome.startsWith(mostrado.chopped(1)), qPrintable(mostrado));
        QVERIFY(caixa->document()->lineCount() >= 2);
    }

private:
    std::unique_ptr<TAmbienteDetalhe> FAmbiente;
    ServidorHttpsTeste* FServidor = nullptr;
    std::unique_ptr<CaixasDeTeste> FCaixas;
};

QTEST_MAIN(TesteJanelasDetalheAparencia)
#include "tst_janelas_detalhe_aparencia.moc"
