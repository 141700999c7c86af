// A curva ABC como um usuário novo a usaria, contra o serviço de referência com os dados reais
// do SINAPI: um orçamento de 30 linhas em duas etapas (composições e insumos das pesquisas,
// algumas repetidas nas duas etapas), "Curva ABC" na janela do orçamento, as duas abas com o
// gráfico e as classes, os limites que movem as classes, a segunda abertura sem consultar o
// serviço e a exportação relida pelo openpyxl.
// Com VELQUIN_CAPTURAS=pasta, cada passo grava uma imagem da janela (e espera
// VELQUIN_CAPTURAS_ESPERA ms, para capturas da tela sob Xvfb).

#include <QtTest>

#ifdef VELQUIN_COM_SERVICO_REFERENCIA
#include "orcamento/colunas_curva_abc.h"
#include "orcamento/sessao_referencia.h"
#include "orcamento/totais_orcamento.h"
#include "support/leitor_planilha.h"
#include "support_ui/controles.h"
#include "ui/orcamento/aba_curva_abc.h"
#include "ui/orcamento/apoio_orcamento.h"
#include "ui/orcamento/janela_curva_abc.h"
#include "ui/orcamento/modelo_orcamento.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableView>
#include <QToolButton>
#endif

using namespace velquin;
using namespace velquin::teste;

class TstCurvaAbcPontaAPonta : public QObject {
    Q_OBJECT

private slots:
    void trintaLinhasEmDuasEtapas();

#ifdef VELQUIN_COM_SERVICO_REFERENCIA
private:
    static QString Ref() {
        return QStringLiteral("2024-02-01");
    }
    static std::vector<TItemGrade> Itens(const QString& tipo, const Json& dados, size_t de,
                                         size_t ate) {
        std::vector<TItemGrade> itens;
        for (size_t i = de; i < ate && i < dados.size(); ++i)
            itens.push_back({tipo, dados[i]});
        return itens;
    }
    static QString Classes(TAbaCurvaAbc* aba) {
        QString classes;
        const auto* modelo = aba->Grade()->model();
        for (int l = 0; l < modelo->rowCount(); ++l)
            classes += modelo->index(l, COL_ABC_CLASSE).data().toString();
        return classes;
    }
    // Participações somando 100,00%, acumulado terminando em 100,00% e classes em ordem.
    static void ConferirCurva(const TCurvaAbc& curva) {
        QVERIFY(!curva.Linhas.empty());
        int64_t soma = 0;
        TCentavos total = 0;
        for (size_t i = 0; i < curva.Linhas.size(); ++i) {
            const TLinhaAbc& l = curva.Linhas[i];
            soma += l.Participacao;
            total += l.Item.Total;
            QCOMPARE(l.Acumulado, soma);
            if (i > 0) {
                QVERIFY(l.Item.Total <= curva.Linhas[i - 1].Item.Total);
                QVERIFY(l.Classe >= curva.Linhas[i - 1].Classe);
            }
        }
        QCOMPARE(soma, int64_t(10000));
        QCOMPARE(total, curva.Total);
        QCOMPARE(curva.Linhas.front().Classe, EClasseAbc::A);
    }
    // A janela modal conduzida como o usuário faria: serviços, insumos, limites, exportação.
    void Conduzir(TfrmCurvaAbc* curva, int aberturas, const TTotaisOrcamento& totais,
                  const QString& pasta, QString& proximoArquivo) {
        curva->show();
        QCoreApplication::processEvents();
        auto* servicos = curva->AbaServicos();
        auto* insumosAba = curva->AbaInsumos();
        // Serviços: 28 linhas de item com 3 repetidas → 25 itens; o total é o custo direto.
        const TCurvaAbc& s = servicos->Curva();
        QCOMPARE(s.Cobertura.Itens, 25);
        QCOMPARE(s.Total, totais.Regimes[0].Direto);
        ConferirCurva(s);
        CapturarSePedido(curva, aberturas == 1 ? "curva-abc-1-servicos" : "curva-abc-4-reaberta");
        ControleDe<QTabWidget>(curva, "pgCurva")->setCurrentIndex(1);
        QCoreApplication::processEvents();
        QVERIFY(insumosAba->TemCurva());
        ConferirCurva(insumosAba->Curva());
        const QString status = ControleDe<QLabel>(curva, "lblStatus")->text();
        if (aberturas == 1) {
            QVERIFY2(status.contains(QStringLiteral("0 do cache")), qPrintable(status));
            CapturarSePedido(curva, "curva-abc-2-insumos");
            // Limites 70/90: as classes das duas abas, na grade, seguem a regra com os novos.
            const QString antes = Classes(servicos);
            ControleDe<QSpinBox>(curva, "spLimiteB")->setValue(90);
            ControleDe<QSpinBox>(curva, "spLimiteA")->setValue(70);
            QVERIFY(Classes(servicos).count(QLatin1Char('A')) <= antes.count(QLatin1Char('A')));
            for (TAbaCurvaAbc* aba : {servicos, insumosAba}) {
                QString esperadas;
                for (const TLinhaAbc& l : aba->Curva().Linhas)
                    esperadas += TextoClasse(ClasseAbc(l.AcumuladoAntes, {70, 90}));
                QCOMPARE(Classes(aba), esperadas);
            }
            CapturarSePedido(curva, "curva-abc-3-limites");
            // Exportar a aba de insumos e conferir no leitor: cada acumulado e cada classe.
            proximoArquivo = pasta + QStringLiteral("/insumos.xlsx");
            QTest::mouseClick(ControleDe<QPushButton>(curva, "btnExportarXlsx"), Qt::LeftButton);
            const Json lido = LerPlanilhaComPython(proximoArquivo);
            if (lido.contains("erro"))
                qFatal("leitor: %s", lido.dump().c_str());
            const Json& celulas = lido["celulas"];
            const auto& linhas = insumosAba->Curva().Linhas;
            for (size_t i = 0; i < linhas.size(); ++i) {
                const std::string n = std::to_string(11 + i);
                QCOMPARE(celulas["I" + n]["calculado"].get<double>(),
                         DecimalEmDouble(linhas[i].Acumulado, 4));
                QCOMPARE(QString::fromStdString(celulas["J" + n]["calculado"].get<std::string>()),
                         TextoClasse(linhas[i].Classe));
                QCOMPARE(celulas["G" + n]["valor"].get<double>(),
                         CentavosEmReais(linhas[i].Item.Total));
            }
            QCOMPARE(celulas["B5"]["valor"].get<double>(), 0.7);
        } else {
            // Segunda abertura, nada mudou: tudo do cache, nenhuma consulta ao serviço.
            QVERIFY2(status.contains(QStringLiteral(" 0 do serviço")), qPrintable(status));
            QCOMPARE(ControleDe<QSpinBox>(curva, "spLimiteA")->value(), 70);
        }
    }
#endif
};

void TstCurvaAbcPontaAPonta::trintaLinhasEmDuasEtapas() {
#ifndef VELQUIN_COM_SERVICO_REFERENCIA
    QSKIP("serviço de referência ausente");
#else
    TSessaoReferencia sessao;
    TConfiguracoes configuracoes;
    configuracoes.Estado = PE;
    QVERIFY(sessao.Entrar("curva@exemplo.com.br", configuracoes));
    PerfilTemporario& perfil = sessao.Perfil;
    CaixasDeTeste& caixas = sessao.Caixas;
    QString proximoArquivo;
    DefinirEscolhaArquivo([&](QWidget*, const TPedidoArquivo&) { return proximoArquivo; });

    auto janela = std::make_unique<TfrmOrcamento>();
    janela->show();
    QApplication::setActiveWindow(janela.get());
    QCoreApplication::processEvents();
    auto* referencia = ControleDe<QComboBox>(janela.get(), "cbReferencia");
    referencia->setCurrentIndex(referencia->findData(Ref()));
    QCOMPARE(janela->Edicao().Orcamento().Contexto.Referencia, Ref());

    // 30 linhas: etapa 1 com 10 composições e 4 insumos, etapa 2 com 10 composições (3 delas
    // já na etapa 1) e 4 insumos.
    Json r;
    QString m;
    const Json composicoes = DadosDaConsulta(
        ConsultarComposicoes(QStringLiteral("alvenaria"), PE, REGIME_TODOS, Ref(), 1, 20, r, m), r,
        m);
    const Json insumos = DadosDaConsulta(
        ConsultarInsumos(QStringLiteral("bloco"), PE, REGIME_TODOS, Ref(), 1, 20, false, r, m), r,
        m);
    QVERIFY(composicoes.size() >= 17 && insumos.size() >= 8);
    janela->AdicionarItens(Itens(TIPO_COMPOSICAO, composicoes, 0, 10));
    janela->AdicionarItens(Itens(TIPO_INSUMO, insumos, 0, 4));
    janela->AdicionarItens(Itens(TIPO_COMPOSICAO, composicoes, 7, 17));
    janela->AdicionarItens(Itens(TIPO_INSUMO, insumos, 4, 8));
    auto* grade = ControleDe<QTableView>(janela.get(), "grdOrcamento");
    QCOMPARE(grade->model()->rowCount(), 28);
    for (const auto& [linha, titulo] :
         {std::pair{14, QStringLiteral("Acabamento")}, {0, QStringLiteral("Estrutura")}}) {
        grade->setCurrentIndex(grade->model()->index(linha, COL_ORC_ITEM));
        ControleDe<QAction>(janela.get(), "acNovaEtapa")->trigger();
        // O editor do título abre na grade; procurado nela, não pelo foco (que, com outros
        // testes disputando a tela, pode não ter chegado à janela).
        auto* editor = grade->findChild<QLineEdit*>();
        QVERIFY(editor);
        editor->setText(titulo);
        QTest::keyClick(editor, Qt::Key_Return);
        QCoreApplication::processEvents();
    }
    QCOMPARE(grade->model()->rowCount(), 30);
    for (int linha = 1; linha < 30; ++linha)
        if (linha != 15)
            grade->model()->setData(grade->model()->index(linha, COL_ORC_QUANTIDADE),
                                    QStringLiteral("%1,5").arg((linha * 37) % 90 + 2));
    QCOMPARE(caixas.Quantidade(), 0);
    const TOrcamento orcamento = janela->Edicao().Orcamento();

    // "Curva ABC": a janela modal é conduzida aqui dentro, como o usuário faria.
    const TTotaisOrcamento totais = CalcularTotais(orcamento);
    int aberturas = 0;
    caixas.AoAbrirModal([&](QDialog* dialogo) {
        if (auto* curva = qobject_cast<TfrmCurvaAbc*>(dialogo))
            Conduzir(curva, ++aberturas, totais, perfil.Raiz(), proximoArquivo);
        return int(QDialog::Rejected);
    });
    auto* botao = ControleDe<QToolButton>(janela.get(), "btnCurvaAbc");
    QTest::mouseClick(botao, Qt::LeftButton);
    QTest::mouseClick(botao, Qt::LeftButton);
    QCOMPARE(aberturas, 2);
    QCOMPARE(caixas.Textos().size(), 1); // só a mensagem da exportação
    QVERIFY(caixas.Textos().first().startsWith(QStringLiteral("Curva ABC dos insumos exportada")));

    janela.reset();
    DefinirEscolhaArquivo(nullptr);
#endif
}

QTEST_MAIN(TstCurvaAbcPontaAPonta)
#include "tst_curva_abc_ponta_a_ponta.moc"
