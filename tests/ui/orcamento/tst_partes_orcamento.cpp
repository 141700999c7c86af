// As partes da janela do orçamento sem a janela: o painel do contexto mostra o orçamento sem que
// isso volte como escolha (a guarda de reentrada), diz cada escolha do usuário num sinal e devolve
// o BDI que não vale com a mensagem e leva o menu dos itens próprios; as ações valem conforme o
// retrato do estado das edições.

#include "support_ui/caixas_teste.h"
#include "ui/orcamento/acoes_orcamento.h"
#include "ui/orcamento/painel_contexto_orcamento.h"

#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QMenu>
#include <QSignalSpy>
#include <QTest>

using namespace velquin;
using namespace velquin::teste;

// Qt Test cases that drive the context panel and the action set without the window around them,
// finding the panel's child widgets by object name and checking signals, texts and enabled flags.
// Contexto and Totais give the panel a fixed context and the totals of a budget to which no lines
// were added. The slots share no state: each builds the parent, panel, spies or edit history it
// needs. estadoDasAcoes_data supplies the rows that estadoDasAcoes replays on a real edit history,
// while acoesAplicamORetrato fills the snapshot by hand and checks only how the actions react.
class TstPartesOrcamento : public QObject {
    Q_OBJECT

private slots:
    void painelMostraSemEmitir();
    void painelEmiteAsEscolhas();
    void painelRecusaBdiInvalido();
    void painelComOMenuDosItensProprios();
    void estadoDasAcoes_data();
    void estadoDasAcoes();
    void acoesAplicamORetrato();

private:
    static TContextoOrcamento Contexto() {
        TContextoOrcamento c;
        c.Estado = QStringLiteral("PE");
        c.Referencia = QStringLiteral("2024-10-01");
        c.Regime = REGIME_DESONERADO;
        // The BDI is an integer in hundredths: 2500 here is the 25,00 the field shows, and a typed
        // 12,5 comes back as 1250.
        c.Bdi = BdiInformado(2500);
        return c;
    }
    static TTotaisOrcamento Totais(const TContextoOrcamento& c) {
        TOrcamento o;
        o.Contexto = c;
        return CalcularTotais(o);
    }
};

void TstPartesOrcamento::painelMostraSemEmitir() {
    QWidget dono;
    // Declared after dono, its parent, so it is destroyed first and detaches itself; in the
    // opposite order dono would try to delete a stack object.
    QAction composicao(QStringLiteral("Composição..."), &dono);
    auto* painel = new TPainelContextoOrcamento(&dono, &composicao, {});
    // The spies are connected before the first Mostrar, so a signal leaked while the combos are
    // first filled would be counted too.
    QSignalSpy estado(painel, &TPainelContextoOrcamento::EstadoEscolhido);
    QSignalSpy referencia(painel, &TPainelContextoOrcamento::ReferenciaEscolhida);
    QSignalSpy regime(painel, &TPainelContextoOrcamento::RegimeEscolhido);
    const TContextoOrcamento c = Contexto();
    painel->Mostrar(c, {QStringLiteral("2024-11-01")}, Totais(c));
    TContextoOrcamento outro = c;
    outro.Estado = QStringLiteral("SP");
    outro.Regime = REGIME_NAO_DESONERADO;
    // The second call changes the state and the regime, so the selections have to move from one
    // value to another, which is when a combo would normally announce a change.
    painel->Mostrar(outro, {QStringLiteral("2024-11-01")}, Totais(outro));
    QCOMPARE(estado.count(), 0);
    QCOMPARE(referencia.count(), 0);
    QCOMPARE(regime.count(), 0);
    // The two entries are the 2024-11-01 passed in the list and the context's own 2024-10-01,
    // which must also be the selected one.
    auto* cbReferencia = painel->findChild<QComboBox*>(QStringLiteral("cbReferencia"));
    // A referência do orçamento aparece mesmo fora da lista do serviço.
    QCOMPARE(cbReferencia->count(), 2);
    QCOMPARE(cbReferencia->currentData().toString(), QStringLiteral("2024-10-01"));
    QCOMPARE(painel->findChild<QLineEdit*>(QStringLiteral("edBdi"))->text(), u"25,00"_qs);
}

void TstPartesOrcamento::painelEmiteAsEscolhas() {
    QWidget dono;
    QAction composicao(QStringLiteral("Composição..."), &dono);
    auto* painel = new TPainelContextoOrcamento(&dono, &composicao, {});
    const TContextoOrcamento c = Contexto();
    painel->Mostrar(c, {}, Totais(c));
    // Connected after Mostrar, so the counts below cover only the simulated choices.
    QSignalSpy estado(painel, &TPainelContextoOrcamento::EstadoEscolhido);
    QSignalSpy regime(painel, &TPainelContextoOrcamento::RegimeEscolhido);
    QSignalSpy bdi(painel, &TPainelContextoOrcamento::BdiDigitado);
    auto* cbEstado = painel->findChild<QComboBox*>(QStringLiteral("cbEstado"));
    // SP differs from the PE on display; choosing the index already current would make the combo
    // emit nothing.
    cbEstado->setCurrentIndex(cbEstado->findData(QStringLiteral("SP")));
    auto* cbRegime = painel->findChild<QComboBox*>(QStringLiteral("cbRegime"));
    cbRegime->setCurrentIndex(cbRegime->findData(REGIME_SEM_ENCARGOS));
    auto* edBdi = painel->findChild<QLineEdit*>(QStringLiteral("edBdi"));
    edBdi->setText(QStringLiteral("12,5"));
    // setText does not emit editingFinished, so the end of typing is signalled by hand.
    emit edBdi->editingFinished();
    QCOMPARE(estado.count(), 1);
    QCOMPARE(estado.at(0).at(0).toString(), QStringLiteral("SP"));
    QCOMPARE(regime.count(), 1);
    QCOMPARE(regime.at(0).at(0).toString(), REGIME_SEM_ENCARGOS);
    QCOMPARE(bdi.count(), 1);
    QCOMPARE(bdi.at(0).at(0).toInt(), 1250);
    // The accepted value is rewritten with two decimals: 12,5 becomes 12,50.
    QCOMPARE(edBdi->text(), u"12,50"_qs);
}

void TstPartesOrcamento::painelRecusaBdiInvalido() {
    CaixasDeTeste caixas;
    QWidget dono;
    QAction composicao(QStringLiteral("Composição..."), &dono);
    auto* painel = new TPainelContextoOrcamento(&dono, &composicao, {});
    const TContextoOrcamento c = Contexto();
    painel->Mostrar(c, {}, Totais(c));
    QSignalSpy bdi(painel, &TPainelContextoOrcamento::BdiDigitado);
    auto* edBdi = painel->findChild<QLineEdit*>(QStringLiteral("edBdi"));
    edBdi->setText(QStringLiteral("abc"));
    emit edBdi->editingFinished();
    // Rejected text must not reach the listener as a number; the user gets exactly one message box
    // instead.
    QCOMPARE(bdi.count(), 0);
    QCOMPARE(caixas.Quantidade(), 1);
    QVERIFY(!caixas.Ultima().Texto.isEmpty());
    // The field goes back to the last BDI shown, the 2500 of Contexto, and does not keep "abc".
    QCOMPARE(edBdi->text(), u"25,00"_qs);
}

void TstPartesOrcamento::painelComOMenuDosItensProprios() {
    QWidget dono;
    TAcoesOrcamento acoes(&dono);
    // Here the panel receives the real actions, where the other tests pass an empty list.
    auto* painel =
        new TPainelContextoOrcamento(&dono, acoes.acComposicaoBdi, acoes.ItensProprios());
    auto* menu = painel->findChild<QMenu*>(QStringLiteral("mnItensProprios"));
    QVERIFY(menu);
    // Separators are noted as "-", so a single comparison checks texts, order and where the group
    // breaks.
    QStringList textos;
    for (const QAction* acao : menu->actions())
        textos << (acao->isSeparator() ? QStringLiteral("-") : acao->text());
    QCOMPARE(textos,
             QStringList({u"Novo item próprio..."_qs, u"Editar item próprio..."_qs,
                          u"Nova composição própria..."_qs, u"Itens próprios do orçamento..."_qs,
                          u"-"_qs, u"Abrir biblioteca..."_qs, u"Salvar biblioteca..."_qs}));
    // Same object, not just same text: the menu must hold the shared action, so that enabling or
    // triggering it works in both places.
    QCOMPARE(menu->actions().at(3), acoes.acItensProprios);
}

void TstPartesOrcamento::estadoDasAcoes_data() {
    QTest::addColumn<int>("edicoes");
    QTest::addColumn<int>("desfeitas");
    QTest::addColumn<bool>("selecao");
    QTest::addColumn<bool>("temLinhas");
    QTest::addColumn<bool>("podeDesfazer");
    QTest::addColumn<bool>("podeRefazer");
    QTest::addColumn<QString>("textoDesfazer");
    // Columns in order: edits made, edits undone, selection, then the expected lines, undo, redo
    // and undo text.
    QTest::newRow("vazio") << 0 << 0 << false << false << false << false << QString();
    QTest::newRow("uma_etapa") << 1 << 0 << true << true << true << false << u"Inserir etapa"_qs;
    // With its only edit undone, the budget has no lines, nothing to undo and no undo text, but
    // can redo.
    QTest::newRow("desfeita") << 1 << 1 << false << false << false << true << QString();
    // Two insertions minus one undone leave one line, so undo and redo are both available and the
    // undo text names the edit that remains.
    QTest::newRow("duas_uma_desfeita")
        << 2 << 1 << false << true << true << true << u"Inserir etapa"_qs;
}

void TstPartesOrcamento::estadoDasAcoes() {
    QFETCH(int, edicoes);
    QFETCH(int, desfeitas);
    QFETCH(bool, selecao);
    TEdicaoOrcamento edicao;
    for (int i = 0; i < edicoes; ++i) {
        QString mensagem;
        // The label given here is the one expected back in TextoDesfazer.
        QVERIFY(edicao.InserirLinhas(0, {NovaEtapa(QStringLiteral("Etapa"))},
                                     QStringLiteral("Inserir etapa"), mensagem));
    }
    for (int i = 0; i < desfeitas; ++i)
        QVERIFY(edicao.Desfazer());
    const TEstadoAcoesOrcamento e = EstadoDasAcoes(edicao, selecao);
    QCOMPARE(e.TemSelecao, selecao);
    // QTEST reads the expected value from the named column of the current row, so these columns
    // need no QFETCH.
    QTEST(e.TemLinhas, "temLinhas");
    QTEST(e.PodeDesfazer, "podeDesfazer");
    QTEST(e.PodeRefazer, "podeRefazer");
    QTEST(e.TextoDesfazer, "textoDesfazer");
}

void TstPartesOrcamento::acoesAplicamORetrato() {
    QWidget dono;
    TAcoesOrcamento acoes(&dono);
    TEstadoAcoesOrcamento e;
    e.TemLinhas = true;
    e.PodeDesfazer = true;
    // Starts with a capital and has others inside: the tooltip must lower only the first letter,
    // keeping "PE - Pernambuco, Outubro/2024" intact.
    e.TextoDesfazer = QStringLiteral("Precificar para PE - Pernambuco, Outubro/2024");
    acoes.Aplicar(e);
    QVERIFY(!acoes.acExcluir->isEnabled());
    QVERIFY(!acoes.acSubir->isEnabled());
    QVERIFY(acoes.acDesfazer->isEnabled());
    QVERIFY(!acoes.acRefazer->isEnabled());
    QVERIFY(acoes.acExportarObra->isEnabled());
    QCOMPARE(acoes.acDesfazer->toolTip(),
             u"Desfazer: precificar para PE - Pernambuco, Outubro/2024 (Ctrl+Z)"_qs);
    // With no redo text in the snapshot, the tooltip is just the name and the shortcut, without a
    // colon.
    QCOMPARE(acoes.acRefazer->toolTip(), u"Refazer (Ctrl+Shift+Z)"_qs);
    // Back to the defaults, so only the selection is on: deleting becomes possible, while updating
    // prices stays off without lines.
    e = TEstadoAcoesOrcamento();
    e.TemSelecao = true;
    acoes.Aplicar(e);
    QVERIFY(acoes.acExcluir->isEnabled());
    QVERIFY(!acoes.acAtualizarPrecos->isEnabled());
}

// Supplies main; the .moc include below is needed because the Q_OBJECT class is declared in this
// .cpp and not in a header.
QTEST_MAIN(TstPartesOrcamento)
#include "tst_partes_orcamento.moc"
