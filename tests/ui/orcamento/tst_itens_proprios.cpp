// Itens próprios pela janela do orçamento: "Novo item próprio" pelo diálogo (a cotação com
// fornecedor, data e documento), a fonte na grade, o que não vale fica no diálogo com a
// mensagem, a edição na própria grade muda todas as linhas do item, a troca de estado nunca
// tira o preço do escritório, a biblioteca salva e carregada noutro orçamento, e a composição
// própria editada pela linha dela e a exclusão pela lista "Itens próprios do orçamento".

#include "orcamento/arquivo_itens_proprios.h"
#include "ui/orcamento/apoio_orcamento.h"
#include "ui/orcamento/dialogo_composicao_propria.h"
#include "ui/orcamento/dialogo_item_proprio.h"
#include "ui/orcamento/dialogo_itens_proprios.h"
#include "ui/orcamento/modelo_orcamento.h"

#include <QAction>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTableWidget>
#include <tuple>

using namespace velquin;
using namespace velquin::teste;

// Drives the budget window through its real actions, dialogs and grid model to check how a
// budget's own items are created, edited, priced, saved, pasted and deleted. Before each test a
// new window gets one SINAPI cement line, so row 0 is the cement and the first own item lands on
// row 1. Dialogs are filled by handlers registered on FCaixas before the action that opens them is
// triggered, and message boxes are recorded there for later comparison. Results are read both from
// the grid's text and from the budget behind the window, where prices and quantities are integers
// with four decimal places.
class TstItensProprios : public TesteOrcamento {
    Q_OBJECT

private slots:
    void initTestCase() {
        DefinirSessao(QString(64, QLatin1Char('o')), QStringLiteral("ana@x.com"));
    }
    // Runs before each test and again before each data row. The cement goes into the cache before
    // AdicionarItens so that it can be priced without the service, which is why tests may later
    // count requests from zero.
    void init() {
        Preparar();
        NoCache(TIPO_INSUMO, RegistroInsumo("1379", "CIMENTO", 0.57, 0.56));
        AbrirJanela();
        FJanela->AdicionarItens({{TIPO_INSUMO, RegistroInsumo("1379", "CIMENTO", 0.57, 0.56)}});
        // Clears whatever the setup recorded, so that a test's box count covers only its own
        // actions.
        FCaixas->Limpar();
    }
    void cleanup() { Desmontar(); }

    void cotacaoPeloDialogo();
    // QtTest pairs the table with its test by the _data suffix; renaming one without the other
    // leaves the test without its rows.
    void oQueNaoValeFicaNoDialogo_data();
    void oQueNaoValeFicaNoDialogo();
    void dataDigitadaNoCampo_data();
    void dataDigitadaNoCampo();
    void edicaoNaGradeMudaTodasAsLinhas();
    void trocaDeEstadoNaoTiraOPreco();
    void bibliotecaSalvaECarregadaNoutroOrcamento();
    void composicaoPropriaSegueOEstado();
    void composicaoEditadaEExcluidaPelaLista();
    void colagemDeItensPropriosSemOServico();

private:
    QTableView* Grade() const { return Controle<QTableView>("grdOrcamento"); }
    // Reads the displayed text, already formatted as the user sees it ("R$ 1.250,50"), not the
    // stored integer.
    QString Celula(int linha, int coluna) const {
        return Grade()->model()->index(linha, coluna).data().toString();
    }
    // "Novo item próprio" com os campos que "preencher" escreve; devolve o resultado do
    // diálogo (o accept() de verdade, que valida).
    int Novo(const std::function<void(TdlgItemProprio*)>& preencher) {
        // Stays at -1 if no dialog opens or a different one does, a value that differs from both
        // Accepted and Rejected.
        int resultado = -1;
        // The handler holds references to this method's locals, so the dialog must open and finish
        // inside the trigger() call below.
        FCaixas->AoAbrirModal([&](QDialog* d) {
            auto* dialogo = qobject_cast<TdlgItemProprio*>(d);
            if (!dialogo)
                return int(QDialog::Rejected);
            preencher(dialogo);
            dialogo->accept();
            resultado = dialogo->result();
            return resultado;
        });
        Controle<QAction>("acNovoItemProprio")->trigger();
        return resultado;
    }
    // setText replaces the whole content without simulating keys, so it suits filling forms but
    // not checking how typing behaves; the date test sends real keystrokes for that.
    static void Escrever(QWidget* d, const char* nome, const QString& texto) {
        ControleDe<QLineEdit>(d, nome)->setText(texto);
    }
    // Baseline of a valid quotation. The code is left as the dialog suggests it, and tests that
    // need another value call this first and then overwrite a single field.
    static void Porta(TdlgItemProprio* d) {
        Escrever(d, "edDescricao", QStringLiteral("PORTA DE CORRER MACIÇA"));
        Escrever(d, "edUnidade", QStringLiteral("UN"));
        // The dot separates thousands and the comma decimals, so this is 1250.50, stored as
        // 12505000.
        Escrever(d, "edPreco", QStringLiteral("1.250,50"));
        ControleDe<QComboBox>(d, "cbFonte")->setCurrentIndex(0);
        Escrever(d, "edFornecedor", QStringLiteral("Madeireira Boa Vista"));
        ControleDe<QDateEdit>(d, "edData")->setDate(QDate(2024, 2, 10));
        Escrever(d, "edDocumento", QStringLiteral("PROP-118"));
    }
};

// Follows one quotation from the dialog to the grid, to the stored item, and back out through
// undo.
void TstItensProprios::cotacaoPeloDialogo() {
    QString codigo;
    QCOMPARE(Novo([&](TdlgItemProprio* d) {
                 // Read before Porta fills the form, to capture the code the dialog proposes by
                 // itself.
                 codigo = ControleDe<QLineEdit>(d, "edCodigo")->text();
                 // On failure QVERIFY returns only from this lambda; Novo still calls accept() on
                 // the unfilled form, so later checks may fail as a consequence.
                 QVERIFY(ControleDe<QCheckBox>(d, "chkPrecoUnico")->isChecked());
                 Porta(d);
             }),
             int(QDialog::Accepted));
    QCOMPARE(codigo, QStringLiteral("P-0001"));
    QCOMPARE(FCaixas->Quantidade(), 0);
    const TOrcamento& o = FJanela->Edicao().Orcamento();
    // The cement from init() plus the new line: creating an own item also inserts it in the
    // budget.
    QCOMPARE(o.Linhas.size(), size_t(2));
    QCOMPARE(Celula(0, COL_ORC_FONTE), QStringLiteral("SINAPI"));
    QCOMPARE(Celula(1, COL_ORC_FONTE), QStringLiteral("Cotação"));
    QCOMPARE(Celula(1, COL_ORC_CODIGO), QStringLiteral("P-0001"));
    QCOMPARE(Celula(1, COL_ORC_TIPO), QStringLiteral("Insumo"));
    QCOMPARE(Celula(1, COL_ORC_PRECO), QStringLiteral("R$ 1.250,50"));
    QCOMPARE(o.ItensProprios.size(), size_t(1));
    const TItemProprio& item = o.ItensProprios[0];
    QCOMPARE(item.Fornecedor, QStringLiteral("Madeireira Boa Vista"));
    QCOMPARE(item.DataCotacao, QStringLiteral("2024-02-10"));
    QCOMPARE(item.Documento, QStringLiteral("PROP-118"));
    // 1.250,50 × 10.000 = 12505000, repeated in the three regimes because the single price box was
    // checked.
    QVERIFY(item.Precos == (TPrecosItem{int64_t(12505000), int64_t(12505000), int64_t(12505000)}));
    // Um passo de desfazer tira a linha e o item juntos.
    Controle<QAction>("acDesfazer")->trigger();
    // The remaining line is the cement, which was added in an earlier step.
    QCOMPARE(FJanela->Edicao().Orcamento().Linhas.size(), size_t(1));
    QVERIFY(FJanela->Edicao().Orcamento().ItensProprios.empty());
}

// Each row spoils one field of an otherwise valid quotation, so the message can only come from
// that field.
void TstItensProprios::oQueNaoValeFicaNoDialogo_data() {
    QTest::addColumn<QString>("campo");
    QTest::addColumn<QString>("texto");
    QTest::addColumn<QString>("mensagem");
    QTest::newRow("código do SINAPI")
        << "edCodigo"
        << "1379"
        << "O código do item próprio precisa de ao menos uma letra (como \"P-0001\"): códigos "
           "só com números são os do SINAPI.";
    // The dot is not accepted as a decimal mark, nor is "12.5" silently read as 125.
    QTest::newRow("preço com ponto decimal")
        << "edPreco"
        << "12.5"
        << "\"12.5\" não é um preço (use vírgula decimal, como \"12,50\").";
    // Two spaces rather than an empty text: a supplier made only of blanks counts as missing.
    QTest::newRow("sem fornecedor") << "edFornecedor"
                                    << "  "
                                    << "Informe o fornecedor da cotação.";
    QTest::newRow("sem descrição") << "edDescricao"
                                   << ""
                                   << "Informe a descrição do item próprio.";
}

void TstItensProprios::oQueNaoValeFicaNoDialogo() {
    QFETCH(QString, campo);
    QFETCH(QString, texto);
    QFETCH(QString, mensagem);
    // A copy, not a reference, because the window's own budget is what could change during the
    // attempt.
    const TOrcamento antes = FJanela->Edicao().Orcamento();
    // A dialog that never opened would also satisfy this inequality; the exact message compared
    // below is what shows that validation ran.
    QVERIFY(Novo([&](TdlgItemProprio* d) {
                Porta(d);
                // Must come after Porta, which would otherwise restore the valid value.
                Escrever(d, campo.toLatin1().constData(), texto);
            }) != int(QDialog::Accepted));
    QCOMPARE(FCaixas->Textos(), QStringList{mensagem});
    // A refusal must leave no trace: neither a new line nor an item without a line.
    QCOMPARE(FJanela->Edicao().Orcamento().Linhas, antes.Linhas);
    QVERIFY(FJanela->Edicao().Orcamento().ItensProprios.empty());
}

void TstItensProprios::dataDigitadaNoCampo_data() {
    QTest::addColumn<QString>("digitado");
    QTest::addColumn<bool>("peloMouse");
    // Three ways of typing by two ways of reaching the field give six rows.
    for (const bool mouse : {false, true}) {
        const char* foco = mouse ? "clique" : "Tab";
        QTest::addRow("com barras, %s", foco) << QStringLiteral("15/12/2026") << mouse;
        QTest::addRow("só dígitos, %s", foco) << QStringLiteral("15122026") << mouse;
        // With one digit for day and month, the slash has to end each section before its two
        // digits are complete.
        QTest::addRow("dia e mês de um dígito, %s", foco) << QStringLiteral("5/3/2026") << mouse;
    }
}

// A data da cotação digitada como se escreve no Brasil, com ou sem as barras, vale inteira,
// chegue o foco pelo Tab (do fornecedor) ou por um clique no meio do campo.
void TstItensProprios::dataDigitadaNoCampo() {
    QFETCH(QString, digitado);
    QFETCH(bool, peloMouse);
    TItemProprio item;
    item.Fonte = EFonteItemProprio::Cotacao;
    // Built directly, without the window or its modal handler, because this test needs real focus
    // and key events on a dialog that stays open.
    TdlgItemProprio dialogo(item, true);
    dialogo.show();
    // Focus and key events are only dependable once the window is on screen and active, hence the
    // wait and the activation before any input.
    QVERIFY(QTest::qWaitForWindowExposed(&dialogo));
    QApplication::setActiveWindow(&dialogo);
    auto* data = ControleDe<QDateEdit>(&dialogo, "edData");
    if (peloMouse) {
        // The click falls in the middle of the field, yet typing must still start at the day.
        QTest::mouseClick(data, Qt::LeftButton, {}, data->rect().center());
    } else {
        // Starting from the supplier also fixes the tab order: the date has to be the next stop,
        // as the focus check below confirms.
        ControleDe<QLineEdit>(&dialogo, "edFornecedor")->setFocus();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    }
    QVERIFY(data->hasFocus());
    QTest::keyClicks(data, digitado);
    // Only the "5/3/2026" row starts with 5, and it must be read day first: 5 March, not 3 May.
    // The other forms all mean 15 December.
    const QDate esperada =
        digitado.startsWith(QLatin1Char('5')) ? QDate(2026, 3, 5) : QDate(2026, 12, 15);
    QCOMPARE(data->date(), esperada);
    // Fora do campo (o OK), a data fica a digitada.
    QTest::keyClick(data, Qt::Key_Tab);
    QCOMPARE(data->date(), esperada);
}

void TstItensProprios::edicaoNaGradeMudaTodasAsLinhas() {
    QCOMPARE(Novo(Porta), int(QDialog::Accepted));
    // A mesma cotação numa segunda linha (outra quantidade).
    TLinhaOrcamento segunda = FJanela->Edicao().Orcamento().Linhas[1];
    // Three units with four decimal places: 3 × 10.000 = 30000. It differs from the first line's
    // quantity so the two can be told apart.
    segunda.Quantidade = 30000;
    QString m;
    // Inserting at position 0 pushes the others down: the door is now on rows 0 and 2 and the
    // cement on row 1. The cast is needed because Edicao() gives read-only access here.
    QVERIFY(const_cast<TEdicaoOrcamento&>(FJanela->Edicao()).InserirLinhas(0, {segunda}, {}, m));
    QAbstractItemModel* modelo = Grade()->model();
    QVERIFY(modelo->flags(modelo->index(2, COL_ORC_PRECO)) & Qt::ItemIsEditable);
    QVERIFY(!(modelo->flags(modelo->index(1, COL_ORC_PRECO)) & Qt::ItemIsEditable)); // SINAPI
    // The editor receives the number without "R$", in the same form the user would type it.
    QCOMPARE(modelo->index(2, COL_ORC_PRECO).data(Qt::EditRole).toString(),
             QStringLiteral("1.250,50"));
    // The price is changed through one door line and the description through the other, so the
    // loop below proves that each edit reaches both rows.
    QVERIFY(modelo->setData(modelo->index(2, COL_ORC_PRECO), QStringLiteral("99,9")));
    QVERIFY(modelo->setData(modelo->index(0, COL_ORC_DESCRICAO), QStringLiteral("PORTA LISA")));
    for (const int linha : {0, 2}) {
        QCOMPARE(Celula(linha, COL_ORC_PRECO), QStringLiteral("R$ 99,90"));
        QCOMPARE(Celula(linha, COL_ORC_DESCRICAO), QStringLiteral("PORTA LISA"));
    }
    // 3 × 99,90 = 299,70, so the total follows the new price while the line keeps its own
    // quantity.
    QCOMPARE(Celula(0, COL_ORC_TOTAL), QStringLiteral("R$ 299,70"));
    QCOMPARE(Celula(1, COL_ORC_DESCRICAO), QStringLiteral("CIMENTO"));
    // Um preço só para todos os regimes: muda nos três.
    QCOMPARE(FJanela->Edicao().Orcamento().ItensProprios[0].Precos[2],
             std::optional<int64_t>(999000));
    // setData returns false for a negative price, and the previous value stays.
    QVERIFY(!modelo->setData(modelo->index(0, COL_ORC_PRECO), QStringLiteral("-1")));
    QCOMPARE(Celula(0, COL_ORC_PRECO), QStringLiteral("R$ 99,90"));
}

void TstItensProprios::trocaDeEstadoNaoTiraOPreco() {
    QCOMPARE(Novo(Porta), int(QDialog::Accepted));
    // Em SC o cimento não existe: fica sem preço; a porta fica com o preço da cotação.
    FServidor->Responder(CAMINHO_INSUMOS, RespostaPagina(Json::array()));
    auto* estado = Controle<QComboBox>("cbEstado");
    // Changing the combo reprices before returning, so the checks that follow need no wait. The
    // service's answer therefore has to be prepared beforehand.
    estado->setCurrentIndex(estado->findData(QStringLiteral("SC")));
    QCOMPARE(FJanela->Edicao().Orcamento().Contexto.Estado, QStringLiteral("SC"));
    QCOMPARE(Pedidos(CAMINHO_INSUMOS), size_t(1)); // só o cimento foi ao serviço
    QCOMPARE(Celula(0, COL_ORC_PRECO), QStringLiteral("sem preço"));
    QCOMPARE(Celula(1, COL_ORC_PRECO), QStringLiteral("R$ 1.250,50"));
    QCOMPARE(Celula(1, COL_ORC_FONTE), QStringLiteral("Cotação"));
}

// Goes through three budgets: the one that saves the library, one with a conflicting code, and an
// empty one that takes everything in.
void TstItensProprios::bibliotecaSalvaECarregadaNoutroOrcamento() {
    QCOMPARE(Novo(Porta), int(QDialog::Accepted));
    // Serves as the chosen path for the save and for both later loads.
    FProximoArquivo = QDir(FPerfil->Raiz()).filePath(QStringLiteral("escritorio.velquinbase"));
    Controle<QAction>("acSalvarBiblioteca")->trigger();
    QCOMPARE(FCaixas->Quantidade(), 0);
    QCOMPARE(FPedidosArquivo.back().Filtro,
             QStringLiteral("Biblioteca de itens próprios (*.velquinbase)"));
    // Copied because the budget is about to be replaced; it is compared with what the library
    // brings back at the end.
    const std::vector<TItemProprio> guardados = FJanela->Edicao().Orcamento().ItensProprios;

    // Outro orçamento, com outra P-0001: a dele fica, e o usuário sabe.
    FCaixas->Responder(QMessageBox::Discard); // não salvar o anterior
    Controle<QAction>("acNovo")->trigger();
    QVERIFY(FJanela->Edicao().Orcamento().ItensProprios.empty());
    // P-0009 goes in first, so the next item, which keeps the suggested code, is P-0001 at index
    // 1. The suggestion is not simply the highest code plus one.
    QCOMPARE(Novo([](TdlgItemProprio* d) {
                 Porta(d);
                 Escrever(d, "edCodigo", QStringLiteral("P-0009"));
             }),
             int(QDialog::Accepted));
    QCOMPARE(Novo([](TdlgItemProprio* d) {
                 Porta(d);
                 // A different price is enough to make this P-0001 conflict with the saved one.
                 Escrever(d, "edPreco", QStringLiteral("7"));
             }),
             int(QDialog::Accepted));
    const TItemProprio nossa = FJanela->Edicao().Orcamento().ItensProprios[1];
    FCaixas->Limpar();
    Controle<QAction>("acAbrirBiblioteca")->trigger();
    // The conflicting item is counted neither as added nor as already present; it is reported by
    // code only.
    QCOMPARE(FCaixas->Textos(),
             QStringList{QStringLiteral(
                 "Da biblioteca escritorio.velquinbase: 0 itens acrescentados, 0 já estavam no "
                 "orçamento.\n\nEstes códigos já existem no orçamento com outro conteúdo e "
                 "ficaram como estavam no orçamento (os preços das linhas não mudam): P-0001.")});
    QCOMPARE(FJanela->Edicao().Orcamento().ItensProprios[1], nossa);

    // Num orçamento novo, sem conflito, todos entram (num passo de desfazer).
    FCaixas->Responder(QMessageBox::Discard);
    Controle<QAction>("acNovo")->trigger();
    FCaixas->Limpar();
    Controle<QAction>("acAbrirBiblioteca")->trigger();
    QCOMPARE(FCaixas->Textos(),
             QStringList{QStringLiteral("Da biblioteca escritorio.velquinbase: 1 itens "
                                        "acrescentados, 0 já estavam no orçamento.")});
    QVERIFY(FJanela->Edicao().Orcamento().ItensProprios == guardados);
    // Loading a library brings in item definitions without creating budget lines.
    QVERIFY(FJanela->Edicao().Orcamento().Linhas.empty());
    Controle<QAction>("acDesfazer")->trigger();
    QVERIFY(FJanela->Edicao().Orcamento().ItensProprios.empty());
}

void TstItensProprios::composicaoPropriaSegueOEstado() {
    // Must be in the cache before the dialog looks the code up, since no service answer is
    // prepared at this point.
    NoCache(TIPO_COMPOSICAO, RegistroComposicao("87886", "CHAPISCO", 19.0, 20.69));
    QCOMPARE(Novo(Porta), int(QDialog::Accepted));
    // The handler returns int, where QVERIFY's plain return would not compile, so problems are
    // collected here and compared after the dialog closes.
    QStringList recusas;
    FCaixas->AoAbrirModal([&](QDialog* d) {
        auto* dialogo = qobject_cast<TdlgComposicaoPropria*>(d);
        if (!dialogo)
            return int(QDialog::Rejected);
        // The type index follows the combo: 0 for a SINAPI input, 1 for a composition, 2 for an
        // own item.
        const auto item = [&](int tipo, const char* codigo, const char* coeficiente) {
            ControleDe<QComboBox>(d, "cbTipoItem")->setCurrentIndex(tipo);
            Escrever(d, "edCodigoItem", QString::fromLatin1(codigo));
            Escrever(d, "edCoeficiente", QString::fromLatin1(coeficiente));
            QString mensagem;
            if (!dialogo->AdicionarItem(mensagem))
                recusas << mensagem;
        };
        item(0, "1379", "0,35");  // o cimento do cache
        item(2, "P-0001", "0,1"); // a porta da cotação
        item(2, "P-0009", "1");   // não existe
        item(0, "1379", "2");     // repetido
        // Enter no coeficiente acrescenta o item e o diálogo continua aberto.
        ControleDe<QComboBox>(d, "cbTipoItem")->setCurrentIndex(1);
        Escrever(d, "edCodigoItem", QStringLiteral("87886"));
        Escrever(d, "edCoeficiente", QStringLiteral("0,5"));
        QTest::keyClick(ControleDe<QLineEdit>(d, "edCoeficiente"), Qt::Key_Return);
        // Three rows are the cement, the door and the plaster; the unknown and the repeated codes
        // left none behind.
        if (dialogo->result() == QDialog::Accepted ||
            ControleDe<QTableWidget>(d, "grdItens")->rowCount() != 3)
            recusas << QStringLiteral("o Enter não acrescentou o item");
        Escrever(d, "edDescricao", QStringLiteral("KIT PORTA ASSENTADA"));
        Escrever(d, "edUnidade", QStringLiteral("UN"));
        dialogo->accept();
        return dialogo->result();
    });
    Controle<QAction>("acNovaComposicaoPropria")->trigger();
    QCOMPARE(recusas, (QStringList{QStringLiteral("O insumo próprio P-0009 não está no orçamento."),
                                   QStringLiteral("O item 1379 já está na composição.")}));
    QCOMPARE(FCaixas->Quantidade(), 0);
    // 0,35 × 0,57 + 0,1 × 1.250,50 + 0,5 × 19,00 = 134,7495.
    QCOMPARE(Celula(2, COL_ORC_CODIGO), QStringLiteral("C-0001"));
    QCOMPARE(Celula(2, COL_ORC_TIPO), QStringLiteral("Composição"));
    QCOMPARE(Celula(2, COL_ORC_FONTE), QStringLiteral("Próprio"));
    // 134,7495 is rounded, not cut, which would show 134,74.
    QCOMPARE(Celula(2, COL_ORC_PRECO), QStringLiteral("R$ 134,75"));
    // Em SC o cimento custa 0,61 e o chapisco 21,00: 0,2135 + 125,05 + 10,50 = 135,7635; uma
    // consulta só para o cimento da linha e o de dentro da composição.
    FServidor->Responder(CAMINHO_INSUMOS,
                         RespostaPagina({RegistroInsumo("1379", "CIMENTO SC", 0.61, 0.60)}));
    FServidor->Responder(CAMINHO_COMPOSICOES,
                         RespostaPagina({RegistroComposicao("87886", "CHAPISCO", 21.0, nullptr)}));
    auto* estado = Controle<QComboBox>("cbEstado");
    estado->setCurrentIndex(estado->findData(QStringLiteral("SC")));
    QCOMPARE(Pedidos(CAMINHO_INSUMOS), size_t(1));
    QCOMPARE(Celula(0, COL_ORC_PRECO), QStringLiteral("R$ 0,61"));
    // The plaster has no budget line of its own, so this request shows that the items inside a
    // composition are repriced too.
    QCOMPARE(Pedidos(CAMINHO_COMPOSICOES), size_t(1));
    QCOMPARE(Celula(2, COL_ORC_PRECO), QStringLiteral("R$ 135,76"));
    // Salvo e reaberto sem rede, o preço e os itens voltam iguais.
    FProximoArquivo = QDir(FPerfil->Raiz()).filePath(QStringLiteral("obra.orcamento"));
    QVERIFY(FJanela->SalvarComo());
    const TOrcamento salvo = FJanela->Edicao().Orcamento();
    // Without the local server, the reopened budget can only take its prices from the file.
    FServidor.reset();
    QVERIFY(FJanela->Abrir(FProximoArquivo));
    QVERIFY(FJanela->Edicao().Orcamento().ComposicoesProprias == salvo.ComposicoesProprias);
    QCOMPARE(Celula(2, COL_ORC_PRECO), QStringLiteral("R$ 135,76"));
}

void TstItensProprios::composicaoEditadaEExcluidaPelaLista() {
    QCOMPARE(Novo(Porta), int(QDialog::Accepted));
    // 0,35 kg de cimento e 0,1 da porta: 0,1995 + 125,05 = 125,2495.
    FCaixas->AoAbrirModal([&](QDialog* d) {
        auto* dialogo = qobject_cast<TdlgComposicaoPropria*>(d);
        if (!dialogo)
            return int(QDialog::Rejected);
        // Any refused item abandons the dialog, and the price check on row 2 then fails because
        // the composition was not created.
        for (const auto& [tipo, codigo, coeficiente] :
             {std::tuple{0, "1379", "0,35"}, std::tuple{2, "P-0001", "0,1"}}) {
            ControleDe<QComboBox>(d, "cbTipoItem")->setCurrentIndex(tipo);
            Escrever(d, "edCodigoItem", QString::fromLatin1(codigo));
            Escrever(d, "edCoeficiente", QString::fromLatin1(coeficiente));
            QString mensagem;
            if (!dialogo->AdicionarItem(mensagem))
                return int(QDialog::Rejected);
        }
        Escrever(d, "edDescricao", QStringLiteral("KIT PORTA"));
        Escrever(d, "edUnidade", QStringLiteral("UN"));
        dialogo->accept();
        return dialogo->result();
    });
    Controle<QAction>("acNovaComposicaoPropria")->trigger();
    QCOMPARE(Celula(2, COL_ORC_PRECO), QStringLiteral("R$ 125,25"));

    // "Editar item próprio" na linha da composição: o mesmo diálogo, com o código fixo.
    Grade()->setCurrentIndex(Grade()->model()->index(2, COL_ORC_DESCRICAO));
    QString titulo;
    // Starts false so that a dialog that never opens cannot pass the check.
    bool codigoFixo = false;
    FCaixas->AoAbrirModal([&](QDialog* d) {
        titulo = d->windowTitle();
        codigoFixo = ControleDe<QLineEdit>(d, "edCodigo")->isReadOnly();
        Escrever(d, "edDescricao", QStringLiteral("KIT PORTA SEM CIMENTO"));
        auto* itens = ControleDe<QTableWidget>(d, "grdItens");
        // Row 0 is the cement, the first item added; the remove button acts on the current row.
        itens->setCurrentCell(0, 0);
        ControleDe<QPushButton>(d, "btnRemoverItem")->click();
        d->accept();
        return d->result();
    });
    Controle<QAction>("acEditarItemProprio")->trigger();
    QCOMPARE(titulo, QStringLiteral("Composição própria"));
    QVERIFY(codigoFixo);
    QCOMPARE(FCaixas->Quantidade(), 0);
    QCOMPARE(Celula(2, COL_ORC_DESCRICAO), QStringLiteral("KIT PORTA SEM CIMENTO"));
    // Only the door is left: 0,1 × 1.250,50 = 125,05.
    QCOMPARE(Celula(2, COL_ORC_PRECO), QStringLiteral("R$ 125,05"));
    // Description and contents were changed in one dialog, so a single undo restores both.
    Controle<QAction>("acDesfazer")->trigger();
    QCOMPARE(Celula(2, COL_ORC_PRECO), QStringLiteral("R$ 125,25"));
    QCOMPARE(Celula(2, COL_ORC_DESCRICAO), QStringLiteral("KIT PORTA"));

    // Na lista: os dois em uso são recusados com onde; sem a linha, a composição sai.
    const auto excluirNaLista = [&](const QStringList& codigos) {
        FCaixas->AoAbrirModal([&](QDialog* d) {
            auto* lista = qobject_cast<TdlgItensProprios*>(d);
            if (!lista)
                return int(QDialog::Rejected);
            for (const QString& codigo : codigos)
                if (lista->EscolherCodigo(codigo))
                    lista->ExcluirAtual();
            // Returns Rejected even after successful deletions: the list applies each one at once,
            // without waiting for the dialog to be accepted.
            return int(QDialog::Rejected);
        });
        Controle<QAction>("acItensProprios")->trigger();
    };
    // The door is held by two uses, its own line and the composition, and the message names both.
    // Item numbers count from 1, so "item 2" is row 1.
    excluirNaLista({QStringLiteral("P-0001"), QStringLiteral("C-0001")});
    QCOMPARE(FCaixas->Textos(),
             (QStringList{QStringLiteral("O insumo próprio P-0001 não pode ser excluído: é usado "
                                         "no item 2 do orçamento e na composição própria "
                                         "C-0001."),
                          QStringLiteral("A composição própria C-0001 não pode ser excluída: é "
                                         "usada no item 3 do orçamento.")}));
    QCOMPARE(FJanela->Edicao().Orcamento().ComposicoesProprias.size(), size_t(1));
    FCaixas->Limpar();
    Grade()->selectRow(2);
    // Deleting the line leaves the composition defined in the budget; it only becomes free to be
    // removed from the list.
    Controle<QAction>("acExcluir")->trigger();
    QCOMPARE(FJanela->Edicao().Orcamento().Linhas.size(), size_t(2));
    excluirNaLista({QStringLiteral("C-0001")});
    QCOMPARE(FCaixas->Quantidade(), 0);
    QVERIFY(FJanela->Edicao().Orcamento().ComposicoesProprias.empty());
    Controle<QAction>("acDesfazer")->trigger();
    QCOMPARE(FJanela->Edicao().Orcamento().ComposicoesProprias.size(), size_t(1));
}

void TstItensProprios::colagemDeItensPropriosSemOServico() {
    QCOMPARE(Novo(Porta), int(QDialog::Accepted));
    FCaixas->Limpar();
    // Compared as a difference, so only requests caused by the paste matter.
    const size_t antes = Pedidos(CAMINHO_INSUMOS) + Pedidos(CAMINHO_COMPOSICOES);
    QGuiApplication::clipboard()->setText(
        QStringLiteral("Tipo\tCódigo\tQuantidade\r\nInsumo\tP-0001\t2*1,5\r\n"
                       "Insumo\tP-0404\t1\r\n"));
    Controle<QAction>("acColar")->trigger();
    // Neither the known nor the unknown own code is looked up in the service.
    QCOMPARE(Pedidos(CAMINHO_INSUMOS) + Pedidos(CAMINHO_COMPOSICOES), antes);
    const auto& linhas = FJanela->Edicao().Orcamento().Linhas;
    // Cement, door and the pasted door; the unknown code adds no line but does not stop the valid
    // one.
    QCOMPARE(linhas.size(), size_t(3));
    QCOMPARE(linhas[2].Codigo, QStringLiteral("P-0001"));
    // The pasted calculation is evaluated: 2 × 1,5 = 3, stored as 30000.
    QCOMPARE(linhas[2].Quantidade, int64_t(30000));
    QCOMPARE(linhas[2].Precos, linhas[1].Precos);
    QCOMPARE(FCaixas->Quantidade(), 1);
    QVERIFY2(FCaixas->Ultima().Texto.contains(
                 QStringLiteral("Linha 3: o item próprio P-0404 não está no orçamento")),
             qPrintable(FCaixas->Ultima().Texto));
}

QTEST_MAIN(TstItensProprios)
#include "tst_itens_proprios.moc"
