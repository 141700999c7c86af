// "Composição do BDI" pela janela do orçamento: os componentes digitados dão o BDI de cada
// regime (a CPRB só no desonerado) e o rodapé refaz os três totais com eles; números que não
// valem e tributos de 100% ficam no diálogo com a mensagem, sem mudar o orçamento; fora do
// intervalo de referência é só um aviso; a linha de fornecimento leva o BDI reduzido; um
// intervalo guardado volta das configurações.

#include "orcamento/faixas_bdi.h"
#include "ui/orcamento/apoio_orcamento.h"
#include "ui/orcamento/dialogo_bdi.h"
#include "ui/orcamento/modelo_orcamento.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>

using namespace velquin;
using namespace velquin::teste;

// Drives the BDI dialog the way a user would, from the window's own action, and checks what the
// window shows afterwards. init() leaves an open window with two budget lines; each test then
// calls Compor(), which registers a handler for the modal dialog, fills a page inside it and tries
// to accept. Texts that live in the dialog are captured by the callback while it is open, whereas
// totals and the budget itself are read from FJanela once Compor() returns. FCaixas is shared by
// both steps: it answers the modal and records the message boxes.
class TstDialogoBdi : public TesteOrcamento {
    Q_OBJECT

private slots:
    void initTestCase() {
        DefinirSessao(QString(64, QLatin1Char('o')), QStringLiteral("ana@x.com"));
    }
    // Qt Test calls this before each test function and each data row, so a BDI accepted in one row
    // is gone in the next.
    void init() {
        Preparar();
        NoCache(TIPO_INSUMO, RegistroInsumo("1379", "CIMENTO", 0.57, 0.56));
        NoCache(TIPO_COMPOSICAO, RegistroComposicao("87886", "CHAPISCO", 19.0, 20.69));
        AbrirJanela();
        // The order matters: CIMENTO becomes row 0 and CHAPISCO row 1, the row that the supply
        // test marks. The two prices are the desonerado and the não desonerado one.
        FJanela->AdicionarItens(
            {{TIPO_INSUMO, RegistroInsumo("1379", "CIMENTO", 0.57, 0.56)},
             {TIPO_COMPOSICAO, RegistroComposicao("87886", "CHAPISCO", 19.0, 20.69)}});
        // Drops whatever was recorded during the setup, because the tests compare the exact number
        // and list of boxes.
        FCaixas->Limpar();
    }
    void cleanup() { Desmontar(); }

    void componentesDaoUmBdiPorRegime();
    void campoQueNaoValeFicaNoDialogo_data();
    void campoQueNaoValeFicaNoDialogo();
    void foraDoIntervaloSoAvisa();
    void linhaDeFornecimentoLevaOReduzido();
    void intervaloGuardadoNasConfiguracoes();

private:
    QString Texto(const char* nome) const { return Controle<QLabel>(nome)->text(); }
    // Abre o diálogo pela ação da janela; "preencher" mexe nos controles e diz se aceita.
    int Compor(const std::function<void(TdlgComposicaoBdi*)>& preencher) {
        // Neither Accepted (1) nor Rejected (0), so a dialog that never opened, or one of another
        // type, fails both expectations instead of passing for a refusal.
        int resultado = -1;
        FCaixas->AoAbrirModal([&](QDialog* d) {
            auto* dialogo = qobject_cast<TdlgComposicaoBdi*>(d);
            if (!dialogo)
                return int(QDialog::Rejected);
            preencher(dialogo);
            // accept() may refuse and leave the dialog open. result() then still holds Rejected,
            // and returning it ends the modal call without another attempt.
            dialogo->accept();
            resultado = dialogo->result();
            return resultado;
        });
        // The result is read on the next line, so the action has to open and finish the dialog
        // before trigger() returns.
        Controle<QAction>("acComposicaoBdi")->trigger();
        return resultado;
    }
    // setText() emits textChanged but not editingFinished, and the tests read the labels right
    // after it, so the dialog must recalculate on the text change alone. The search starts at the
    // page because both pages use the same control names.
    static void Escrever(QWidget* pagina, const char* nome, const QString& texto) {
        ControleDe<QLineEdit>(pagina, nome)->setText(texto);
    }
    // AC 4; S 0,4; R 1,27; G 0,4; DF 1,23; L 7,4; PIS 0,65; COFINS 3; ISS 2,5 (CPRB 4,5).
    static void Medios(QWidget* pagina) {
        // Selects the mode in which the components produce the BDI. Tests that type into the
        // edInformado_ fields leave this button alone.
        ControleDe<QRadioButton>(pagina, "rbComposto")->setChecked(true);
        const std::pair<const char*, const char*> valores[] = {
            {"edAC", "4"},  {"edS", "0,4"},    {"edR", "1,27"},   {"edG", "0,4"},  {"edDF", "1,23"},
            {"edL", "7,4"}, {"edPIS", "0,65"}, {"edCOFINS", "3"}, {"edISS", "2,5"}};
        for (const auto& [nome, valor] : valores)
            Escrever(pagina, nome, QString::fromUtf8(valor));
    }
};

// Follows one composed BDI from the dialog labels to the window's footer and back through undo. A
// QCOMPARE that fails inside the callback returns only from the lambda, so Compor() still goes on
// to accept.
void TstDialogoBdi::componentesDaoUmBdiPorRegime() {
    QString desonerado, faixa;
    QCOMPARE(Compor([&](TdlgComposicaoBdi* d) {
                 QWidget* pagina = ControleDe<QWidget>(d, "pgBdi");
                 Medios(pagina);
                 // Medios() does not write this field: 4,50 is what the page already holds. It
                 // joins only the desonerado taxes: 0,65 + 3 + 2,5 + 4,5 = 10,65%, against 6,15%
                 // without it.
                 QCOMPARE(ControleDe<QLineEdit>(pagina, "edCPRB")->text(), QStringLiteral("4,50"));
                 desonerado = ControleDe<QLabel>(pagina, "lblBdi_DESONERADO")->text();
                 faixa = ControleDe<QLabel>(pagina, "lblFaixa")->text();
             }),
             int(QDialog::Accepted));
    // 1,0607 × 1,0123 × 1,074 = 1,153204; ÷ (1 − 10,65%) = 1,290659; ÷ (1 − 6,15%) = 1,228773.
    QCOMPARE(desonerado, QStringLiteral("Desonerado: 29,07%  (I = 10,65%)"));
    // The range is compared with the não desonerado BDI, so the 29,07% of the other regime, above
    // 25,00%, raises no warning here.
    QCOMPARE(faixa, QStringLiteral("BDI não desonerado de 22,88% — Dentro do intervalo de "
                                   "Construção de edifícios (20,34% a 25,00%, médio 22,12%)."));
    QCOMPARE(FCaixas->Quantidade(), 0);
    QCOMPARE(Texto("lblRotuloBdi_DESONERADO"), QStringLiteral("BDI (29,07%)"));
    QCOMPARE(Texto("lblRotuloBdi_NAO_DESONERADO"), QStringLiteral("BDI (22,88%)"));
    // Desonerado: 0,57 × 1,2907 → 0,74; 19,00 × 1,2907 = 24,5233 → 24,52: 25,26.
    // Não desonerado: 0,56 × 1,2288 → 0,69; 20,69 × 1,2288 = 25,4239 → 25,42: 26,11.
    QCOMPARE(Texto("lblTotal_DESONERADO"), QStringLiteral("R$ 25,26"));
    // The BDI amount is the rounded total minus the cost without BDI: 25,26 − (0,57 + 19,00) =
    // 5,69.
    QCOMPARE(Texto("lblBdi_DESONERADO"), QStringLiteral("R$ 5,69"));
    QCOMPARE(Texto("lblTotal_NAO_DESONERADO"), QStringLiteral("R$ 26,11"));
    // 0,85 / 25,26 = 3,365%.
    QCOMPARE(Texto("lblSituacao_NAO_DESONERADO"), QStringLiteral("R$ 0,85 a mais (3,37%)"));
    // While the BDI comes from components, the window's field only displays the desonerado value.
    // Typing there would contradict the composition.
    auto* bdi = Controle<QLineEdit>("edBdi");
    QVERIFY(bdi->isReadOnly());
    QCOMPARE(bdi->text(), QStringLiteral("29,07"));
    // Um passo de desfazer: volta o BDI informado de antes.
    Controle<QAction>("acDesfazer")->trigger();
    QCOMPARE(Texto("lblRotuloBdi_DESONERADO"), QStringLiteral("BDI (0,00%)"));
    QVERIFY(!bdi->isReadOnly());
}

// Each row replaces one field of the valid set from Medios(), so the message can only come from
// that field.
void TstDialogoBdi::campoQueNaoValeFicaNoDialogo_data() {
    QTest::addColumn<QString>("campo");
    QTest::addColumn<QString>("texto");
    QTest::addColumn<QString>("mensagem");
    // 95,5 + 0,65 + 3 + 4,5 = 103,65. Without the CPRB the sum would be 99,15, still below 100, so
    // this row also proves that each regime is checked with its own taxes.
    QTest::newRow("tributos de 100% no desonerado")
        << "edISS"
        << "95,5"
        << "BDI: Os tributos (I = PIS + COFINS + ISS + CPRB) somam 103,65%: precisam ficar "
           "abaixo de 100% para haver BDI.";
    QTest::newRow("texto no lucro")
        << "edL"
        << "abc"
        << "BDI: Lucro (L) inválido: \"abc\". Informe uma porcentagem de 0 a 100, com até duas "
           "casas decimais (por exemplo, 4,50).";
    // Only the comma separates decimals. A point is refused rather than read as 4,5 or 45.
    QTest::newRow("ponto decimal")
        << "edAC"
        << "4.5"
        << "BDI: Administração central (AC) inválido: \"4.5\". Informe uma porcentagem de 0 a "
           "100, com até duas casas decimais (por exemplo, 4,50).";
    // 30 is a valid percentage by itself, but it passes the default médio of 22,12 and breaks the
    // order of the three values.
    QTest::newRow("quartis invertidos")
        << "edPrimeiroQuartil"
        << "30"
        << "BDI: No intervalo de referência, o 1.º quartil não passa do médio nem o médio do "
           "3.º quartil, todos de 0 a 100%.";
}

void TstDialogoBdi::campoQueNaoValeFicaNoDialogo() {
    QFETCH(QString, campo);
    QFETCH(QString, texto);
    QFETCH(QString, mensagem);
    QString erro;
    QCOMPARE(Compor([&](TdlgComposicaoBdi* d) {
                 QWidget* pagina = ControleDe<QWidget>(d, "pgBdi");
                 Medios(pagina);
                 // Must come after Medios(), which would otherwise overwrite the bad value. The
                 // temporary byte array lives until the call ends, long enough for the pointer
                 // passed.
                 Escrever(pagina, campo.toLatin1().constData(), texto);
                 erro = ControleDe<QLabel>(pagina, "lblErro")->text();
             }),
             int(QDialog::Rejected));
    // Comparing the whole list also proves that a single box was shown.
    QCOMPARE(FCaixas->Textos(), QStringList{mensagem});
    QCOMPARE(QStringLiteral("BDI: ") + erro, mensagem); // também no diálogo, antes do OK
    // The budget still equals a default-constructed BDI, so none of the valid components leaked in
    // with the refused one.
    QCOMPARE(FJanela->Edicao().Orcamento().Contexto.Bdi, TBdiOrcamento{});
}

void TstDialogoBdi::foraDoIntervaloSoAvisa() {
    QString faixa;
    QCOMPARE(Compor([&](TdlgComposicaoBdi* d) {
                 QWidget* pagina = ControleDe<QWidget>(d, "pgBdi");
                 // Types the BDI of each regime directly. 30,00% lies above the third quartile of
                 // 25,00%, yet the dialog is accepted.
                 for (const char* nome : {"edInformado_DESONERADO", "edInformado_NAO_DESONERADO",
                                          "edInformado_SEM_ENCARGOS"})
                     Escrever(pagina, nome, QStringLiteral("30"));
                 faixa = ControleDe<QLabel>(pagina, "lblFaixa")->text();
             }),
             int(QDialog::Accepted));
    QCOMPARE(faixa, QStringLiteral("Atenção: BDI não desonerado de 30,00% — Acima do 3.º quartil "
                                   "de Construção de edifícios (25,00%)."));
    QCOMPARE(Texto("lblRotuloBdi_SEM_ENCARGOS"), QStringLiteral("BDI (30,00%)"));
}

void TstDialogoBdi::linhaDeFornecimentoLevaOReduzido() {
    auto* bdi = Controle<QLineEdit>("edBdi");
    bdi->setText(QStringLiteral("25"));
    // setText() does not emit editingFinished, so the signal that commits the typed BDI is sent by
    // hand.
    emit bdi->editingFinished();
    QCOMPARE(Compor([&](TdlgComposicaoBdi* d) {
                 // Only the reduced page is filled. The 25% typed in the window has to survive
                 // accepting the dialog, as the label checked below shows.
                 QWidget* pagina = ControleDe<QWidget>(d, "pgBdiReduzido");
                 for (const char* nome : {"edInformado_DESONERADO", "edInformado_NAO_DESONERADO",
                                          "edInformado_SEM_ENCARGOS"})
                     Escrever(pagina, nome, QStringLiteral("15"));
             }),
             int(QDialog::Accepted));
    auto* grade = Controle<QTableView>("grdOrcamento");
    const QModelIndex marca = grade->model()->index(1, COL_ORC_FORNECIMENTO);
    QVERIFY(grade->model()->flags(marca) & Qt::ItemIsUserCheckable);
    // Ticks the box through the model, as the view would, and must reach the budget line with the
    // same index.
    QVERIFY(grade->model()->setData(marca, Qt::Checked, Qt::CheckStateRole));
    QVERIFY(FJanela->Edicao().Orcamento().Linhas[1].Fornecimento);
    QCOMPARE(Texto("lblRotuloBdi_DESONERADO"), QStringLiteral("BDI (25,00%; fornecimento 15,00%)"));
    // 0,57 × 1,25 = 0,7125 → 0,71; 19,00 × 1,15 = 21,85.
    QCOMPARE(grade->model()->index(1, COL_ORC_PRECO_BDI).data().toString(),
             QStringLiteral("R$ 21,85"));
    // Each line is rounded before adding: 0,71 + 21,85 = 22,56. CIMENTO keeps the main 25% because
    // only row 1 is marked.
    QCOMPARE(Texto("lblTotal_DESONERADO"), QStringLiteral("R$ 22,56"));
    // O campo do BDI digitado muda só o principal: o reduzido já é outro.
    bdi->setText(QStringLiteral("20"));
    emit bdi->editingFinished();
    QCOMPARE(Texto("lblRotuloBdi_DESONERADO"), QStringLiteral("BDI (20,00%; fornecimento 15,00%)"));
}

// Checks two separate effects: the button stores the range in the settings, and accepting the
// dialog puts it in the budget's reduced BDI.
void TstDialogoBdi::intervaloGuardadoNasConfiguracoes() {
    Compor([&](TdlgComposicaoBdi* d) {
        QWidget* pagina = ControleDe<QWidget>(d, "pgBdiReduzido");
        Escrever(pagina, "edFaixaNome", QStringLiteral("Fornecimento de materiais"));
        Escrever(pagina, "edPrimeiroQuartil", QStringLiteral("11,10"));
        Escrever(pagina, "edMedio", QStringLiteral("14,02"));
        Escrever(pagina, "edTerceiroQuartil", QStringLiteral("16,80"));
        ControleDe<QPushButton>(pagina, "btnGuardarFaixa")->click();
    });
    // Quartiles are integers in hundredths of a percent, so 11,10 becomes 1110.
    const TFaixaBdi guardada{QStringLiteral("Fornecimento de materiais"), 1110, 1402, 1680};
    // The default range comes first and the stored one after it. An entry left by an earlier run
    // would break this comparison.
    QCOMPARE(CarregarFaixasBdi(), (std::vector<TFaixaBdi>{FaixaBdiPadrao(), guardada}));
    QCOMPARE(FJanela->Edicao().Orcamento().Contexto.Bdi.Fornecimento.Faixa, guardada);
    // The two pages keep independent ranges: editing the reduced one leaves the main one at its
    // default.
    QCOMPARE(FJanela->Edicao().Orcamento().Contexto.Bdi.Principal.Faixa, FaixaBdiPadrao());
}

// The class has Q_OBJECT inside a .cpp, so its moc output must be included in this same file,
// after the class.
QTEST_MAIN(TstDialogoBdi)
#include "tst_dialogo_bdi.moc"
