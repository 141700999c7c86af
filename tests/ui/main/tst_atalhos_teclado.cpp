// Teclado primeiro: cada atalho da janela principal dirigido por teclas de verdade (Ctrl+F, F5,
// Ctrl+PgDown/PgUp, Alt+1…4, tecla de menu e Shift+F10), Esc nas janelas de detalhe e nos
// diálogos, e a ordem de Tab da linha de pesquisa.

#include "cache/cache_consultas.h"
#include "domain/caminhos_api.h"
#include "domain/configuracoes.h"
#include "service/api_cliente.h"
#include "support/perfil_temporario.h"
#include "support/servidor_https_teste.h"
#include "support_ui/caixas_teste.h"
#include "support_ui/controles.h"
#include "ui/detail/detalhe_composicao.h"
#include "ui/detail/detalhe_insumo.h"
#include "ui/dialogs/configuracoes_dialogo.h"
#include "ui/dialogs/sobre_janela.h"
#include "ui/main/apoio_grades.h"
#include "ui/main/principal_janela.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <memory>

using namespace velquin;
using velquin::teste::CaixasDeTeste;
using velquin::teste::CorposPara;
using velquin::teste::Ok;
using velquin::teste::PerfilTemporario;
using velquin::teste::ServidorHttpsTeste;
using velquin::teste::TMenuDeTeste;

namespace {

// Builds one of three pages with two items each, 6 results in all. Codes tell the pages apart:
// page 1 has 101 and 102, page 2 has 201 and 202. The description field is a parameter because
// inputs use "nome" and compositions "descricao".
Json Pagina(int pagina, const char* campoDescricao) {
    Json dados = Json::array();
    for (int i = 1; i <= 2; ++i)
        dados.push_back(Json{{"codigo", std::to_string(pagina * 100 + i)},
                             {campoDescricao, "ITEM"},
                             {"data_referencia", "2025-03-01"},
                             {"preco_desonerado", 1.5}});
    return Json{{"success", true},
                {"pagina", pagina},
                {"total_paginas", 3},
                {"total_resultados", 6},
                {"dados", dados}};
}

} // namespace

// Opens the real main window against a local server and sends keys to whatever has the focus, then
// checks focus, labels, boxes and the number of requests per path. Tests set any answers of their
// own before calling AbrirJanela, because the window may query the service while it opens.
class TstAtalhosTeclado : public QObject {
    Q_OBJECT

private slots:
    // Set once for the run; cleanup does not undo it.
    void initTestCase() {
        DefinirSessao(QString(64, QLatin1Char('d')), QStringLiteral("ana@exemplo.com.br"));
    }
    void init();
    void cleanup();

    void altNumeroECtrlF_data();
    void altNumeroECtrlF();
    void f5Atualiza_data();
    void f5Atualiza();
    void ctrlPgDownEPgUp();
    void menuDaLinhaPeloTeclado_data();
    void menuDaLinhaPeloTeclado();
    void escFecha_data();
    void escFecha();
    void ordemDeTabDaPesquisa();
    void favoritosEnterEDelete();
    void f1MostraOsAtalhos();

private:
    // The state and the initial load are parameters because some tests need the national average
    // or a window with no query made.
    void AbrirJanela(const QString& estado = QStringLiteral("SP"), bool carregar = true);
    // Counts by reading each matching body as JSON, so the path asked about must receive JSON
    // bodies. Tests compare counts before and after a key to tell a new request from a page taken
    // from the cache.
    int Requisicoes(const std::string& caminho) const {
        return int(CorposPara(*FServidor, caminho).size());
    }
    template <typename T> T* Controle(const char* nome) const {
        return teste::ControleDe<T>(FJanela.get(), nome);
    }
    // Looks the control up by name on each call, so it needs an open window.
    QTabWidget* Abas() const { return Controle<QTabWidget>("pgPrincipal"); }
    // A tecla vai ao controle com foco, como num teclado de verdade.
    void Tecla(Qt::Key tecla, Qt::KeyboardModifiers mod = Qt::NoModifier) {
        // With no focused control the key goes to the window, where its shortcuts can still catch
        // it.
        QWidget* alvo = QApplication::focusWidget();
        QTest::keyClick(alvo ? alvo : FJanela.get(), tecla, mod);
    }

    std::unique_ptr<PerfilTemporario> FPerfil;
    std::unique_ptr<ServidorHttpsTeste> FServidor;
    std::unique_ptr<CaixasDeTeste> FCaixas;
    std::unique_ptr<TfrmPrincipal> FJanela;
};

// Prepares the profile, server and boxes but not the window, so that each test can choose its
// settings and extra answers first.
void TstAtalhosTeclado::init() {
    FPerfil = std::make_unique<PerfilTemporario>();
    FServidor = std::make_unique<ServidorHttpsTeste>();
    FServidor->Usar();
    FServidor->Responder(CAMINHO_REFERENCIAS,
                         Ok(Json{{"success", true}, {"referencias", {"2025-03-01"}}}));
    // Answers go out by order of request, not by the page asked for: the second request receives
    // page 2 whatever its body says. Tests that repeat page 1 must therefore look at the request
    // and not at the page shown.
    FServidor->ResponderSequencia(
        CAMINHO_INSUMOS, {Ok(Pagina(1, "nome")), Ok(Pagina(2, "nome")), Ok(Pagina(3, "nome"))});
    FServidor->Responder(CAMINHO_COMPOSICOES, Ok(Pagina(1, "descricao")));
    FServidor->Responder(CAMINHO_FAVORITOS_VERIFICAR,
                         Ok(Json{{"success", true}, {"favorito", false}}));
    // Catches the paths without an answer of their own, so a side query does not fail and bring up
    // a box.
    FServidor->ResponderPadrao(ServidorHttpsTeste::Resposta::Com(200, R"({"success":true})"));
    FCaixas = std::make_unique<CaixasDeTeste>();
}

// The window goes first, while the services it uses still exist.
void TstAtalhosTeclado::cleanup() {
    FJanela.reset();
    FCaixas.reset();
    FServidor.reset();
    // The cache connection outlives the window. It is closed before the profile is removed, so
    // that the next test opens a cache in its own profile.
    FecharCache();
    FPerfil.reset();
}

void TstAtalhosTeclado::AbrirJanela(const QString& estado, bool carregar) {
    TConfiguracoes c;
    c.Estado = estado;
    c.CarregarInsumosAoIniciar = carregar;
    // Saved before the window is created, which takes its state and initial load from the saved
    // settings.
    SalvarConfiguracoes(c);
    FJanela = std::make_unique<TfrmPrincipal>();
    FJanela->show();
    // Qt reports a focused control only for the active window, and Tecla depends on that to choose
    // its target.
    QApplication::setActiveWindow(FJanela.get());
    QVERIFY(QTest::qWaitForWindowActive(FJanela.get()));
    // A known starting point, so the first key of a test does not depend on where the window puts
    // the focus.
    Controle<QTableView>("grdInsumos")->setFocus();
    // Drops boxes recorded while opening, so that tests count just those caused by their keys.
    FCaixas->Limpar();
}

void TstAtalhosTeclado::altNumeroECtrlF_data() {
    QTest::addColumn<int>("numero");
    QTest::newRow("Alt+1 Insumos") << 1;
    QTest::newRow("Alt+2 Composições") << 2;
    QTest::newRow("Alt+3 Insumos favoritos") << 3;
    QTest::newRow("Alt+4 Composições favoritas") << 4;
}

void TstAtalhosTeclado::altNumeroECtrlF() {
    QFETCH(int, numero);
    AbrirJanela();
    // Começa numa aba diferente da pedida.
    Abas()->setCurrentIndex(numero == 1 ? 1 : 0);
    // Key codes for digits are consecutive: 3 gives Key_3, which must lead to index 2.
    Tecla(Qt::Key(Qt::Key_0 + numero), Qt::AltModifier);
    QCOMPARE(Abas()->currentIndex(), numero - 1);

    // Ctrl+F: a caixa de pesquisa da aba mostrada, com o texto selecionado.
    QLineEdit* caixa = Abas()->currentWidget()->findChild<QLineEdit*>();
    QVERIFY(caixa);
    // Setting the text by code leaves nothing selected, so the selection checked below can only
    // come from Ctrl+F.
    caixa->setText(QStringLiteral("cimento"));
    Tecla(Qt::Key_F, Qt::ControlModifier);
    QCOMPARE(QApplication::focusWidget(), caixa);
    QCOMPARE(caixa->selectedText(), QStringLiteral("cimento"));
}

// The last case opens the window without the initial load, which leaves F5 nothing to repeat.
void TstAtalhosTeclado::f5Atualiza_data() {
    QTest::addColumn<int>("aba");
    QTest::addColumn<bool>("carregar");
    QTest::addColumn<QString>("caminho");
    QTest::addColumn<QString>("mensagem");
    QTest::newRow("insumos") << 0 << true << QString::fromStdString(CAMINHO_INSUMOS) << "";
    QTest::newRow("composições") << 1 << true << QString::fromStdString(CAMINHO_COMPOSICOES) << "";
    QTest::newRow("sem consulta") << 0 << false << QString::fromStdString(CAMINHO_INSUMOS)
                                  << "Não há uma consulta de insumos para atualizar.";
}

void TstAtalhosTeclado::f5Atualiza() {
    QFETCH(int, aba);
    QFETCH(bool, carregar);
    QFETCH(QString, caminho);
    QFETCH(QString, mensagem);
    AbrirJanela(QStringLiteral("SP"), carregar);
    Abas()->setCurrentIndex(aba);
    // Counted after the tab change, so a query started by showing the tab is not credited to F5.
    const int antes = Requisicoes(caminho.toStdString());
    Tecla(Qt::Key_F5);
    if (mensagem.isEmpty()) {
        // A mesma página de novo no serviço, mesmo estando no cache.
        QCOMPARE(Requisicoes(caminho.toStdString()), antes + 1);
        // The request must ask for page 1 again; the answer itself is the next one in the
        // sequence.
        QCOMPARE(CorposPara(*FServidor, caminho.toStdString()).back().value("pagina", 0), 1);
        QCOMPARE(FCaixas->Quantidade(), 0);
    } else {
        // Without an earlier query F5 sends nothing and explains why in a box.
        QCOMPARE(Requisicoes(caminho.toStdString()), antes);
        QCOMPARE(FCaixas->Textos(), QStringList{mensagem});
    }
}

void TstAtalhosTeclado::ctrlPgDownEPgUp() {
    AbrirJanela();
    auto* paginacao = Controle<QLabel>("lblPaginacao");
    // The initial load has already finished here: 3 pages and 6 results, as the prepared page
    // says.
    QCOMPARE(paginacao->text(), QStringLiteral("Página 1 de 3 | 6 resultados"));
    Tecla(Qt::Key_PageDown, Qt::ControlModifier);
    QCOMPARE(paginacao->text(), QStringLiteral("Página 2 de 3 | 6 resultados"));
    Tecla(Qt::Key_PageDown, Qt::ControlModifier);
    QCOMPARE(paginacao->text(), QStringLiteral("Página 3 de 3 | 6 resultados"));
    // One request from opening the window and one for each of the two pages forward.
    QCOMPARE(Requisicoes(CAMINHO_INSUMOS), 3);
    // Na última página "Próxima >" está desabilitada: nada acontece.
    Tecla(Qt::Key_PageDown, Qt::ControlModifier);
    QCOMPARE(paginacao->text(), QStringLiteral("Página 3 de 3 | 6 resultados"));
    QCOMPARE(Requisicoes(CAMINHO_INSUMOS), 3);
    // Voltando, a página sai do cache.
    Tecla(Qt::Key_PageUp, Qt::ControlModifier);
    QCOMPARE(paginacao->text(), QStringLiteral("Página 2 de 3 | 6 resultados"));
    // Still three after going back, so page 2 was shown without asking the service again.
    QCOMPARE(Requisicoes(CAMINHO_INSUMOS), 3);
    QCOMPARE(FCaixas->Quantidade(), 0);
}

void TstAtalhosTeclado::menuDaLinhaPeloTeclado_data() {
    QTest::addColumn<int>("tecla");
    QTest::addColumn<int>("modificador");
    QTest::addColumn<QString>("estado");
    QTest::addColumn<int>("aberturas");
    QTest::addColumn<QString>("mensagem");
    // Keys and modifiers travel through the data table as plain integers and are converted back
    // when the key is sent.
    const int nenhum = int(Qt::NoModifier), shift = int(Qt::ShiftModifier);
    QTest::newRow("tecla de menu") << int(Qt::Key_Menu) << nenhum << "SP" << 1 << "";
    QTest::newRow("Shift+F10") << int(Qt::Key_F10) << shift << "SP" << 1 << "";
    // The refusal comes before the service is asked, so this case expects no menu and no check.
    QTest::newRow("média nacional: mesma recusa do botão direito")
        << int(Qt::Key_F10) << shift << "BR" << 0
        << "Selecione um estado e uma referência antes de favoritar.";
    // Guards against a shortcut bound to F10 without Shift.
    QTest::newRow("F10 sozinho não abre") << int(Qt::Key_F10) << nenhum << "SP" << 0 << "";
}

void TstAtalhosTeclado::menuDaLinhaPeloTeclado() {
    QFETCH(int, tecla);
    QFETCH(int, modificador);
    QFETCH(QString, estado);
    QFETCH(int, aberturas);
    QFETCH(QString, mensagem);
    // Installed before the window opens, so the menu is recorded and closed without a choice and
    // the test never waits on a real one.
    TMenuDeTeste menu;
    AbrirJanela(estado);
    auto* grade = Controle<QTableView>("grdInsumos");
    // Row 1 of the first page holds code 102, the one looked for in the request below.
    grade->setCurrentIndex(grade->model()->index(1, 0));
    grade->setFocus();
    Tecla(Qt::Key(tecla), Qt::KeyboardModifiers(modificador));

    QCOMPARE(menu.Aberturas, aberturas);
    QCOMPARE(FCaixas->Textos(), mensagem.isEmpty() ? QStringList() : QStringList{mensagem});
    const auto verificacoes = CorposPara(*FServidor, CAMINHO_FAVORITOS_VERIFICAR);
    // One check for each opening and none otherwise: the two numbers go together in all four
    // cases.
    QCOMPARE(int(verificacoes.size()), aberturas);
    if (aberturas > 0) {
        // A linha atual (a segunda), verificada antes de abrir, como no botão direito.
        QCOMPARE(
            QString::fromStdString(verificacoes.front().dump()).contains(QStringLiteral("102")),
            true);
        QCOMPARE(menu.Legendas.last(), QStringLiteral("Adicionar aos favoritos"));
        QCOMPARE(grade->currentIndex().row(), 1);
    }
}

void TstAtalhosTeclado::escFecha_data() {
    QTest::addColumn<QString>("janela");
    QTest::newRow("detalhe do insumo") << "insumo";
    QTest::newRow("detalhe da composição") << "composicao";
    QTest::newRow("configurações") << "configuracoes";
    QTest::newRow("sobre") << "sobre";
}

// The four windows share one path through their common base, so the test checks the same closing
// behaviour in each.
void TstAtalhosTeclado::escFecha() {
    QFETCH(QString, janela);
    std::unique_ptr<QDialog> dialogo;
    const QString sp = QStringLiteral("SP"), regime = QStringLiteral("DESONERADO"),
                  referencia = QStringLiteral("2025-03-01");
    if (janela == QLatin1String("insumo"))
        dialogo = std::make_unique<TfrmDetalheInsumo>(nullptr, QStringLiteral("34"), sp, regime,
                                                      referencia);
    else if (janela == QLatin1String("composicao"))
        dialogo = std::make_unique<TfrmDetalheComposicao>(nullptr, QStringLiteral("87878"), sp,
                                                          regime, referencia);
    else if (janela == QLatin1String("configuracoes"))
        dialogo = std::make_unique<TfrmConfiguracoes>();
    else
        dialogo = std::make_unique<TfrmSobre>();
    // Shown without exec, which would block here until the window closed and leave no chance to
    // send the key.
    dialogo->show();
    QApplication::setActiveWindow(dialogo.get());
    QVERIFY(QTest::qWaitForWindowActive(dialogo.get()));
    // Esc goes to the focused control first, so one that kept the key to itself would make the
    // test fail.
    QWidget* alvo = QApplication::focusWidget();
    QTest::keyClick(alvo ? alvo : dialogo.get(), Qt::Key_Escape);
    QVERIFY(!dialogo->isVisible());
    // Closing with Esc must count as giving up and not as accepting.
    QCOMPARE(dialogo->result(), int(QDialog::Rejected));
}

void TstAtalhosTeclado::ordemDeTabDaPesquisa() {
    AbrirJanela();
    auto* pesquisa = Controle<QLineEdit>("edPesquisa");
    pesquisa->setFocus();
    QStringList ordem;
    // Four steps: three buttons and then the grid, where the walk ends.
    for (int i = 0; i < 4; ++i) {
        Tecla(Qt::Key_Tab);
        ordem << QApplication::focusWidget()->objectName();
    }
    // Da esquerda para a direita na linha de pesquisa, depois a grade.
    QCOMPARE(ordem,
             (QStringList{QStringLiteral("btnPesquisar"), QStringLiteral("btnCarregarTodosInsumos"),
                          QStringLiteral("btnAtualizar"), QStringLiteral("grdInsumos")}));
    // E de volta com Shift+Tab.
    Tecla(Qt::Key_Backtab, Qt::ShiftModifier);
    // A single step back from the grid must reach the last button, so both directions agree.
    QCOMPARE(QApplication::focusWidget()->objectName(), QStringLiteral("btnAtualizar"));
}

void TstAtalhosTeclado::favoritosEnterEDelete() {
    const Json favorito{{"codigo", "34"},   {"nome", "AÇO"},   {"unidade", "KG"},
                        {"preco", 1.5},     {"estado_id", 26}, {"data_referencia", "2025-03-01"},
                        {"favorito_id", 37}};
    // Replaces the default answer for this path before the window opens, since the list may be
    // asked for at any time after that.
    FServidor->Responder(CAMINHO_FAVORITOS_LISTAR_INSUMOS,
                         Ok(Json{{"success", true},
                                 {"pagina", 1},
                                 {"total_paginas", 1},
                                 {"total_resultados", 1},
                                 {"dados", Json::array({favorito})}}));
    // Records the detail requests in place of the modal window, which would stop the test at
    // Enter.
    teste::TDetalhesAbertos detalhes;
    AbrirJanela();
    Tecla(Qt::Key_3, Qt::AltModifier);
    QTableView* grade = Abas()->currentWidget()->findChild<QTableView*>();
    QVERIFY(grade);
    // Both keys act on the current row, so one has to be set before they are sent.
    grade->setCurrentIndex(grade->model()->index(0, 0));
    grade->setFocus();
    // Opening the tab may show boxes of its own; the check after Delete expects just the question.
    FCaixas->Limpar();

    // Enter abre o detalhe da linha, como o duplo clique.
    Tecla(Qt::Key_Return);
    QCOMPARE(int(detalhes.Pedidos.size()), 1);
    QCOMPARE(detalhes.Pedidos.front().Codigo, QStringLiteral("34"));

    // Delete pergunta, como o clique na estrela; "Não" não remove nada.
    FCaixas->Responder(QMessageBox::No);
    const size_t antes = FServidor->QuantidadeRequisicoes();
    Tecla(Qt::Key_Delete);
    QCOMPARE(FCaixas->Textos(), QStringList{QStringLiteral("Deseja remover este favorito?")});
    // An unchanged total covers every path, so neither a removal nor a reload of the list was
    // sent.
    QCOMPARE(FServidor->QuantidadeRequisicoes(), antes);
}

// F1, de qualquer controle da janela principal, abre a janela dos atalhos sobre ela.
void TstAtalhosTeclado::f1MostraOsAtalhos() {
    AbrirJanela();
    QStringList abertas;
    // Stands in for the user: it notes the title and returns at once, so the modal window does not
    // hold up the test.
    FCaixas->AoAbrirModal([&](QDialog* dialogo) {
        abertas << dialogo->windowTitle();
        return int(QDialog::Accepted);
    });
    const int pedidos = Requisicoes(CAMINHO_INSUMOS);
    // Tries a grid and a text box, two controls that handle keys in different ways.
    for (const char* foco : {"grdInsumos", "edPesquisa"}) {
        Controle<QWidget>(foco)->setFocus();
        Tecla(Qt::Key_F1);
    }
    const QString titulo = QStringLiteral("Atalhos de teclado");
    QCOMPARE(abertas, QStringList({titulo, titulo}));
    // Asking for help must not disturb the current query.
    QCOMPARE(Requisicoes(CAMINHO_INSUMOS), pedidos);
}

// Creates the QApplication that widgets need. The moc file is included below because the test
// class is declared in this source and not in a header.
QTEST_MAIN(TstAtalhosTeclado)
#include "tst_atalhos_teclado.moc"
