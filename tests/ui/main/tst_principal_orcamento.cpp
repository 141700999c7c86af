// O orçamento a partir da janela principal de verdade, contra um servidor HTTPS local: o botão
// "Orçamento" e Ctrl+Shift+O abrem uma janela só, não modal, com as referências da janela;
// "Adicionar ao orçamento" no menu e pela tecla Insert nas quatro grades, com várias linhas
// selecionadas; a cópia autossalva oferecida na partida seguinte; e o fechamento do programa
// com um orçamento alterado.

#include "apoio_favoritos.h"
#include "cache/cache_consultas.h"
#include "domain/caminhos_api.h"
#include "domain/configuracoes.h"
#include "orcamento/autossalvo_orcamento.h"
#include "service/api_cliente.h"
#include "support_ui/controles.h"
#include "ui/main/principal_janela.h"
#include "ui/orcamento/janela_orcamento.h"
#include "ui/orcamento/modelo_orcamento.h"

#include <QApplication>
#include <QComboBox>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <memory>

using namespace velquin;
using namespace velquin::teste;
using namespace Qt::StringLiterals;

namespace {

// A janela do orçamento aberta na principal, como a janela que ela é.
TfrmOrcamento* OrcamentoAberto(const TfrmPrincipal& principal) {
    return qobject_cast<TfrmOrcamento*>(principal.JanelaOrcamentoAberta());
}

// Uma página de dois itens com preço nos dois regimes; serve à pesquisa e à precificação (que
// pede o código e lê dele só o registro do código).
Json Pagina(int base, const char* campoDescricao) {
    Json dados = Json::array();
    for (int i = 1; i <= 2; ++i)
        dados.push_back(Json{{"codigo", std::to_string(base + i)},
                             {campoDescricao, "ITEM " + std::to_string(base + i)},
                             {"unidade", "M2"},
                             {"tipo", "Material"},
                             {"data_referencia", "2025-03-01"},
                             {"preco_desonerado", 10.5 * i},
                             {"preco_naodesonerado", 11.5 * i}});
    return Lista(1, 1, 2, dados);
}

} // namespace

class TstPrincipalOrcamento : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() {
        DefinirSessao(QString(64, QLatin1Char('e')), u"orcamentista@exemplo.com.br"_s);
    }
    void init();
    void cleanup();

    void umaJanelaSoPeloBotaoEPeloAtalho();
    void abreDentroDaTelaAoLadoDaPrincipal();
    void adicionarAoOrcamento_data();
    void adicionarAoOrcamento();
    void botaoDireitoForaDaSelecaoLevaSoALinha();
    void botaoDireitoSobreASelecao_data();
    void botaoDireitoSobreASelecao();
    void autossalvoOferecidoNaPartida_data();
    void autossalvoOferecidoNaPartida();
    void fecharOProgramaComOrcamentoAlterado_data();
    void fecharOProgramaComOrcamentoAlterado();

private:
    void AbrirJanelaPrincipal() {
        FJanela = std::make_unique<TfrmPrincipal>();
        FJanela->show();
        QApplication::setActiveWindow(FJanela.get());
        QVERIFY(QTest::qWaitForWindowActive(FJanela.get()));
        QCoreApplication::processEvents(); // a oferta da cópia autossalva, se houver
    }
    template <typename T> T* Controle(const char* nome) const {
        return teste::ControleDe<T>(FJanela.get(), nome);
    }
    QTabWidget* Abas() const { return Controle<QTabWidget>("pgPrincipal"); }
    // A grade da aba, já mostrada (as de favoritos consultam ao aparecer).
    QTableView* GradeDaAba(int aba) const {
        Abas()->setCurrentIndex(aba);
        QCoreApplication::processEvents();
        return Abas()->widget(aba)->findChild<QTableView*>();
    }
    static QPoint CentroDaLinha(QTableView* grade, int linha) {
        return grade->visualRect(grade->model()->index(linha, 0)).center();
    }
    std::vector<std::pair<QString, QString>> ItensDoOrcamento() const {
        std::vector<std::pair<QString, QString>> itens;
        if (TfrmOrcamento* orcamento = OrcamentoAberto(*FJanela))
            for (const TLinhaOrcamento& linha : orcamento->Edicao().Orcamento().Linhas)
                itens.emplace_back(linha.TipoItem, linha.Codigo);
        return itens;
    }
    // Um orçamento alterado, aberto pelo botão, com as duas linhas da pesquisa de insumos.
    void OrcamentoComDuasLinhas() {
        QTest::mouseClick(Controle<QPushButton>("btnOrcamento"), Qt::LeftButton);
        QVERIFY(QTest::qWaitForWindowActive(OrcamentoAberto(*FJanela)));
        QTableView* grade = GradeDaAba(0);
        // De volta à janela principal, como o usuário que clica nela.
        QApplication::setActiveWindow(FJanela.get());
        QVERIFY(QTest::qWaitForWindowActive(FJanela.get()));
        grade->setFocus();
        grade->selectAll();
        QTest::keyClick(grade, Qt::Key_Insert);
        QCOMPARE(ItensDoOrcamento().size(), size_t(2));
        FCaixas->Limpar();
    }

    std::unique_ptr<PerfilTemporario> FPerfil;
    std::unique_ptr<ServidorHttpsTeste> FServidor;
    std::unique_ptr<CaixasDeTeste> FCaixas;
    std::unique_ptr<TMenuDeTeste> FMenu;
    std::unique_ptr<TfrmPrincipal> FJanela;
};

void TstPrincipalOrcamento::init() {
    FPerfil = std::make_unique<PerfilTemporario>();
    FServidor = std::make_unique<ServidorHttpsTeste>();
    FServidor->Usar();
    FServidor->Responder(
        CAMINHO_REFERENCIAS,
        Ok(Json{{"success", true}, {"referencias", {"2025-03-01", "2025-02-01"}}}));
    FServidor->Responder(CAMINHO_INSUMOS, Ok(Pagina(100, "nome")));
    FServidor->Responder(CAMINHO_COMPOSICOES, Ok(Pagina(90000, "descricao")));
    FServidor->Responder(CAMINHO_FAVORITOS_VERIFICAR,
                         Ok(Json{{"success", true}, {"favorito", false}}));
    FServidor->Responder(
        CAMINHO_FAVORITOS_REFERENCIAS,
        Ok(Json{{"success", true},
                {"referencias",
                 {{"insumos",
                   Json::array({Json{{"estado_id", 26}, {"data_referencia", "2025-03-01"}}})},
                  {"composicoes",
                   Json::array({Json{{"estado_id", 26}, {"data_referencia", "2025-03-01"}}})}}}}));
    FServidor->Responder(CAMINHO_FAVORITOS_LISTAR_INSUMOS,
                         Ok(Lista(1, 1, 2,
                                  Json::array({Favorito(1, "101", 26, "2025-03-01"),
                                               Favorito(2, "102", 26, "2025-03-01")}))));
    FServidor->Responder(
        CAMINHO_FAVORITOS_LISTAR_COMPOSICOES,
        Ok(Lista(1, 1, 2,
                 Json::array({Favorito(3, "90001", 26, "2025-03-01", "descricao"),
                              Favorito(4, "90002", 26, "2025-03-01", "descricao")}))));
    FServidor->ResponderPadrao(ServidorHttpsTeste::Resposta::Com(200, R"({"success":true})"));
    FCaixas = std::make_unique<CaixasDeTeste>();
    FMenu = std::make_unique<TMenuDeTeste>();
    TConfiguracoes c;
    c.Estado = u"SP"_s;
    SalvarConfiguracoes(c);
    QString motivo;
    QVERIFY2(AbrirCache(motivo), qPrintable(motivo));
    AbrirJanelaPrincipal();
    FCaixas->Limpar();
}

void TstPrincipalOrcamento::cleanup() {
    FJanela.reset();
    FMenu.reset();
    FCaixas.reset();
    FServidor.reset();
    FecharCache();
    FPerfil.reset();
}

void TstPrincipalOrcamento::umaJanelaSoPeloBotaoEPeloAtalho() {
    QVERIFY(!OrcamentoAberto(*FJanela));
    auto* botao = Controle<QPushButton>("btnOrcamento");
    QVERIFY(botao->toolTip().contains(u"Ctrl+Shift+O"_s));
    QTest::mouseClick(botao, Qt::LeftButton);
    TfrmOrcamento* orcamento = OrcamentoAberto(*FJanela);
    QVERIFY(orcamento);
    QVERIFY(orcamento->isVisible());
    QCOMPARE(orcamento->windowModality(), Qt::NonModal);
    QCOMPARE(orcamento->windowTitle(), u"Orçamento sem título"_s);
    // As referências vieram da janela principal: nenhuma consulta a mais.
    QCoreApplication::processEvents();
    QCOMPARE(CorposPara(*FServidor, CAMINHO_REFERENCIAS).size(), size_t(1));
    auto* referencias = orcamento->findChild<QComboBox*>(u"cbReferencia"_s);
    QCOMPARE(referencias->count(), 2);
    QCOMPARE(referencias->currentData().toString(), u"2025-03-01"_s);

    // O atalho, de volta na janela principal, traz a mesma janela: um orçamento por vez.
    QApplication::setActiveWindow(FJanela.get());
    QVERIFY(QTest::qWaitForWindowActive(FJanela.get()));
    QTest::keyClick(FJanela.get(), Qt::Key_O, Qt::ControlModifier | Qt::ShiftModifier);
    QCOMPARE(OrcamentoAberto(*FJanela), orcamento);
    QCOMPARE(FJanela->findChildren<TfrmOrcamento*>().size(), 1);

    // Fechada sem alterações, nada pergunta; o próximo "Orçamento" começa um orçamento novo.
    QPointer<TfrmOrcamento> fechada(orcamento);
    QVERIFY(orcamento->close());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(fechada.isNull());
    QVERIFY(!OrcamentoAberto(*FJanela));
    QCOMPARE(FCaixas->Quantidade(), 0);
    QTest::keyClick(FJanela.get(), Qt::Key_O, Qt::ControlModifier | Qt::ShiftModifier);
    QVERIFY(OrcamentoAberto(*FJanela));
    QCOMPARE(FJanela->findChildren<TfrmOrcamento*>().size(), 1);
}

// O orçamento não abre centrado na tela por cima da janela principal: fica ao lado dela (o lugar
// em cada tela, em tst_posicao_janela), na área livre da tela.
void TstPrincipalOrcamento::abreDentroDaTelaAoLadoDaPrincipal() {
    QTest::mouseClick(Controle<QPushButton>("btnOrcamento"), Qt::LeftButton);
    TfrmOrcamento* orcamento = OrcamentoAberto(*FJanela);
    QVERIFY(orcamento);
    const QRect area = FJanela->screen()->availableGeometry();
    const QRect lugar = orcamento->frameGeometry();
    const QString descricao = u"%1,%2 %3x%4 na tela %5x%6"_s.arg(lugar.x())
                                  .arg(lugar.y())
                                  .arg(lugar.width())
                                  .arg(lugar.height())
                                  .arg(area.width())
                                  .arg(area.height());
    // O canto de cima à esquerda (o título) sempre na tela; a janela inteira, quando cabe nela.
    QVERIFY2(area.contains(lugar.topLeft()), qPrintable(descricao));
    if (orcamento->minimumWidth() <= area.width() && orcamento->minimumHeight() <= area.height())
        QVERIFY2(area.contains(lugar), qPrintable(descricao));
}

void TstPrincipalOrcamento::adicionarAoOrcamento_data() {
    QTest::addColumn<int>("aba");
    QTest::addColumn<bool>("pelaTecla");
    QTest::addColumn<QString>("tipo");
    QTest::addColumn<QStringList>("codigos");
    QTest::addColumn<QStringList>("menu");
    const QStringList menuPesquisa{u"Exibir detalhes"_s,
                                   u"Copiar código"_s,
                                   u"Copiar descrição"_s,
                                   u"Copiar dados do item"_s,
                                   u"-"_s,
                                   u"Adicionar 2 itens ao orçamento"_s,
                                   u"Adicionar aos favoritos"_s};
    const QStringList menuFavoritos{u"Exibir detalhes"_s, u"Adicionar 2 itens ao orçamento"_s,
                                    u"-"_s, u"Remover dos favoritos"_s};
    const QStringList insumos{u"101"_s, u"102"_s};
    const QStringList composicoes{u"90001"_s, u"90002"_s};
    QTest::newRow("insumos, menu") << 0 << false << TIPO_INSUMO << insumos << menuPesquisa;
    QTest::newRow("insumos, Insert") << 0 << true << TIPO_INSUMO << insumos << QStringList();
    QTest::newRow("composições, menu")
        << 1 << false << TIPO_COMPOSICAO << composicoes << menuPesquisa;
    QTest::newRow("composições, Insert")
        << 1 << true << TIPO_COMPOSICAO << composicoes << QStringList();
    QTest::newRow("insumos favoritos, menu")
        << 2 << false << TIPO_INSUMO << insumos << menuFavoritos;
    QTest::newRow("insumos favoritos, Insert")
        << 2 << true << TIPO_INSUMO << insumos << QStringList();
    QTest::newRow("composições favoritas, menu")
        << 3 << false << TIPO_COMPOSICAO << composicoes << menuFavoritos;
    QTest::newRow("composições favoritas, Insert")
        << 3 << true << TIPO_COMPOSICAO << composicoes << QStringList();
}

// As duas linhas selecionadas vão juntas, abrindo a janela do orçamento, e entram com os preços
// do contexto dele; de novo, entram mais duas na mesma janela.
void TstPrincipalOrcamento::adicionarAoOrcamento() {
    QFETCH(int, aba);
    QFETCH(bool, pelaTecla);
    QFETCH(QString, tipo);
    QFETCH(QStringList, codigos);
    QFETCH(QStringList, menu);
    QTableView* grade = GradeDaAba(aba);
    QCOMPARE(grade->model()->rowCount(), 2);
    FCaixas->Limpar();
    FMenu->Escolha = u"Adicionar 2 itens ao orçamento"_s; // as duas linhas selecionadas
    const auto adicionar = [&] {
        grade->setFocus();
        grade->selectAll();
        if (pelaTecla)
            QTest::keyClick(grade, Qt::Key_Insert);
        else // sobre uma linha já selecionada: a seleção fica
            QTest::mouseRelease(grade->viewport(), Qt::RightButton, {}, CentroDaLinha(grade, 1));
    };
    adicionar();

    QCOMPARE(FMenu->Legendas, menu);
    TfrmOrcamento* orcamento = OrcamentoAberto(*FJanela);
    QVERIFY(orcamento);
    QCOMPARE(FCaixas->Textos(), QStringList());
    const std::vector<std::pair<QString, QString>> esperados{{tipo, codigos[0]},
                                                             {tipo, codigos[1]}};
    QCOMPARE(ItensDoOrcamento(), esperados);
    const auto& linhas = orcamento->Edicao().Orcamento().Linhas;
    // Descrição, unidade e preço do contexto do orçamento (SP, Março/2025), não da grade.
    QCOMPARE(linhas[1].Descricao, u"ITEM "_s + codigos[1]);
    QCOMPARE(linhas[1].Unidade, u"M2"_s);
    QCOMPARE(linhas[1].Precos[0], std::optional<int64_t>(210000)); // R$ 21,00
    QCOMPARE(orcamento->windowTitle(), u"Orçamento sem título*"_s);

    adicionar();
    QCOMPARE(OrcamentoAberto(*FJanela), orcamento);
    QCOMPARE(ItensDoOrcamento().size(), size_t(4));
}

void TstPrincipalOrcamento::botaoDireitoForaDaSelecaoLevaSoALinha() {
    QTableView* grade = GradeDaAba(0);
    grade->selectRow(0);
    FMenu->Escolha = u"Adicionar ao orçamento"_s;
    QTest::mouseRelease(grade->viewport(), Qt::RightButton, {}, CentroDaLinha(grade, 1));
    const std::vector<std::pair<QString, QString>> esperados{{TIPO_INSUMO, u"102"_s}};
    QCOMPARE(ItensDoOrcamento(), esperados);
}

void TstPrincipalOrcamento::botaoDireitoSobreASelecao_data() {
    QTest::addColumn<int>("aba");
    QTest::addColumn<bool>("dentro");
    QTest::addColumn<QString>("legenda");
    QTest::addColumn<int>("selecionadas");
    const QString duas = u"Adicionar 2 itens ao orçamento"_s;
    const QString uma = u"Adicionar ao orçamento"_s;
    const char* nomes[] = {"insumos", "composições", "insumos favoritos", "composições favoritas"};
    for (int aba = 0; aba < 4; ++aba) {
        QTest::addRow("%s, dentro da seleção", nomes[aba]) << aba << true << duas << 2;
        QTest::addRow("%s, fora da seleção", nomes[aba]) << aba << false << uma << 1;
    }
}

// O botão direito sobre a linha de cima: dentro de uma seleção de duas, a seleção fica e o menu
// diz que vão duas; fora dela, só a linha fica selecionada. Em todo caso a linha clicada é a
// corrente, e "Exibir detalhes" abre ela.
void TstPrincipalOrcamento::botaoDireitoSobreASelecao() {
    QFETCH(int, aba);
    QFETCH(bool, dentro);
    QFETCH(QString, legenda);
    QFETCH(int, selecionadas);
    QTableView* grade = GradeDaAba(aba);
    QCOMPARE(grade->model()->rowCount(), 2);
    const QString codigoClicado = grade->model()->index(0, 0).data().toString();
    grade->setFocus();
    if (dentro)
        grade->selectAll();
    else
        grade->selectRow(1);
    TDetalhesAbertos detalhes;
    FMenu->Escolha = u"Exibir detalhes"_s;
    QTest::mousePress(grade->viewport(), Qt::RightButton, {}, CentroDaLinha(grade, 0));
    QTest::mouseRelease(grade->viewport(), Qt::RightButton, {}, CentroDaLinha(grade, 0));
    QCOMPARE(FMenu->Aberturas, 1);
    QVERIFY2(FMenu->Legendas.contains(legenda), qPrintable(FMenu->Legendas.join(u" | "_s)));
    QCOMPARE(grade->selectionModel()->selectedRows().size(), selecionadas);
    QCOMPARE(grade->currentIndex().row(), 0);
    QCOMPARE(detalhes.Pedidos.size(), size_t(1));
    QCOMPARE(detalhes.Pedidos[0].Codigo, codigoClicado);
}

void TstPrincipalOrcamento::autossalvoOferecidoNaPartida_data() {
    QTest::addColumn<bool>("recuperar");
    QTest::newRow("Sim") << true;
    QTest::newRow("Não") << false;
}

// O programa cai com um orçamento alterado; na partida seguinte, quando a janela principal
// aparece, a cópia é oferecida uma vez e, aceita, volta na janela do orçamento.
void TstPrincipalOrcamento::autossalvoOferecidoNaPartida() {
    QFETCH(bool, recuperar);
    OrcamentoComDuasLinhas();
    const std::vector<TLinhaOrcamento> ultimo =
        OrcamentoAberto(*FJanela)->Edicao().Orcamento().Linhas;
    FJanela.reset(); // sem closeEvent: nenhuma pergunta, a cópia fica
    QVERIFY(ExisteAutossalvo());

    FCaixas->Limpar();
    FCaixas->Responder(recuperar ? QMessageBox::Yes : QMessageBox::No);
    AbrirJanelaPrincipal();
    QCOMPARE(FCaixas->Quantidade(), 1);
    QVERIFY(FCaixas->Ultima().Texto.startsWith(
        u"O Velquin Consulta foi fechado sem salvar o orçamento \"Orçamento sem título\" (2 "
        "linhas, alterado em "_s));
    QCOMPARE(FCaixas->Ultima().Titulo, u"Recuperar orçamento"_s);
    QCOMPARE(FCaixas->Ultima().Botoes, QMessageBox::Yes | QMessageBox::No);
    if (recuperar) {
        TfrmOrcamento* orcamento = OrcamentoAberto(*FJanela);
        QVERIFY(orcamento);
        QCOMPARE(orcamento->Edicao().Orcamento().Linhas, ultimo);
        QCOMPARE(orcamento->windowTitle(), u"Orçamento sem título*"_s);
        QVERIFY(ExisteAutossalvo()); // até salvar ou descartar
    } else {
        QVERIFY(!OrcamentoAberto(*FJanela));
        QVERIFY(!ExisteAutossalvo());
    }
    // Uma vez por partida: a janela que volta a aparecer não pergunta de novo.
    FJanela->hide();
    FJanela->show();
    QCoreApplication::processEvents();
    QCOMPARE(FCaixas->Quantidade(), 1);
}

void TstPrincipalOrcamento::fecharOProgramaComOrcamentoAlterado_data() {
    QTest::addColumn<int>("resposta");
    QTest::addColumn<bool>("fecha");
    QTest::newRow("Cancelar") << int(QMessageBox::Cancel) << false;
    QTest::newRow("Descartar") << int(QMessageBox::Discard) << true;
}

void TstPrincipalOrcamento::fecharOProgramaComOrcamentoAlterado() {
    QFETCH(int, resposta);
    QFETCH(bool, fecha);
    OrcamentoComDuasLinhas();
    FCaixas->Responder(QMessageBox::StandardButton(resposta));
    QCOMPARE(FJanela->close(), fecha);
    QCOMPARE(FCaixas->Textos(),
             QStringList{u"O orçamento \"Orçamento sem título\" tem alterações que não foram "
                         "salvas. Deseja salvá-las?"_s});
    QCOMPARE(FJanela->isVisible(), !fecha);
    QCOMPARE(OrcamentoAberto(*FJanela) != nullptr, !fecha);
    QCOMPARE(ExisteAutossalvo(), !fecha);
}

QTEST_MAIN(TstPrincipalOrcamento)
#include "tst_principal_orcamento.moc"
