// O orçamento como um usuário novo o faria, pela janela principal, contra o serviço de
// referência com os dados reais do SINAPI: o botão "Orçamento", 10 insumos e 10 composições
// vindos das grades de pesquisa e de favoritos por "Adicionar ao orçamento" (menu e Insert),
// duas etapas, quantidades e BDI, os três totais, a troca de estado que reprecifica (e a volta,
// do cache), salvar, fechar, reabrir sem rede, colar 20 linhas de planilha, desfazer e exportar
// para XLSX com as fórmulas conferidas pelo openpyxl contra os próprios valores da planilha.
// Com VELQUIN_CAPTURAS=pasta, cada passo grava uma imagem da janela (e espera
// VELQUIN_CAPTURAS_ESPERA ms, para capturas da tela sob Xvfb).

#include <QtTest>

#ifdef VELQUIN_COM_SERVICO_REFERENCIA
#include "domain/referencias.h"
#include "orcamento/arquivo_orcamento.h"
#include "orcamento/sessao_referencia.h"
#include "support/leitor_planilha.h"
#include "support_ui/controles.h"
#include "ui/main/apoio_grades.h"
#include "ui/main/principal_janela.h"
#include "ui/orcamento/apoio_orcamento.h"
#include "ui/orcamento/janela_orcamento.h"
#include "ui/orcamento/modelo_orcamento.h"

#include <QAction>
#include <QClipboard>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#endif

using namespace velquin;
using namespace velquin::teste;

namespace {

// A janela do orçamento aberta na principal, como a janela que ela é.
TfrmOrcamento* OrcamentoAberto(const TfrmPrincipal& principal) {
    return qobject_cast<TfrmOrcamento*>(principal.JanelaOrcamentoAberta());
}

} // namespace

class TstOrcamentoPontaAPonta : public QObject {
    Q_OBJECT

private slots:
    void umOrcamentoDoComecoAoFim();

#ifdef VELQUIN_COM_SERVICO_REFERENCIA
private:
    static QString Ref() {
        return QStringLiteral("2024-02-01");
    }
    // Sem gerenciador de janelas, ninguém devolve a ativação a uma janela (depois de um diálogo
    // de progresso, de outra janela aberta): o teste a devolve, como o clique do usuário.
    static void Ativar(QWidget* janela) {
        QApplication::setActiveWindow(janela);
        QVERIFY(QTest::qWaitForWindowActive(janela));
    }
    static QPoint CentroDaLinha(QTableView* grade, int linha) {
        return grade->visualRect(grade->model()->index(linha, 0)).center();
    }
    static void SelecionarLinhas(QTableView* grade, int de, int ate) {
        grade->setFocus();
        grade->selectionModel()->select(
            QItemSelection(grade->model()->index(de, 0),
                           grade->model()->index(ate, grade->model()->columnCount() - 1)),
            QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    }
    // Cada linha favoritada pelo menu do botão direito, no estado e mês dos filtros.
    static void Favoritar(QTableView* grade, std::initializer_list<int> linhas, TMenuDeTeste& menu,
                          CaixasDeTeste& caixas) {
        menu.Escolha = QStringLiteral("Adicionar aos favoritos");
        for (const int linha : linhas) {
            caixas.Limpar();
            QTest::mouseRelease(grade->viewport(), Qt::RightButton, {},
                                CentroDaLinha(grade, linha));
            QCOMPARE(caixas.Textos(),
                     QStringList{QStringLiteral("Item adicionado aos favoritos.")});
        }
        caixas.Limpar();
    }
    static void Escrever(QTableView* grade, int linha, int coluna, const QString& texto) {
        grade->model()->setData(grade->model()->index(linha, coluna), texto);
    }
    static void NovaEtapaNaLinha(TfrmOrcamento* janela, int linha, const QString& titulo) {
        auto* grade = ControleDe<QTableView>(janela, "grdOrcamento");
        Ativar(janela);
        grade->setFocus();
        grade->setCurrentIndex(grade->model()->index(linha, COL_ORC_ITEM));
        ControleDe<QAction>(janela, "acNovaEtapa")->trigger();
        auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
        QVERIFY(editor);
        editor->setText(titulo);
        QTest::keyClick(editor, Qt::Key_Return);
        QCoreApplication::processEvents();
    }
#endif
};

void TstOrcamentoPontaAPonta::umOrcamentoDoComecoAoFim() {
#ifndef VELQUIN_COM_SERVICO_REFERENCIA
    QSKIP("serviço de referência ausente");
#else
    TSessaoReferencia sessao;
    TConfiguracoes configuracoes;
    configuracoes.Estado = PE;
    configuracoes.CarregarInsumosAoIniciar = false;
    QVERIFY(sessao.Entrar("orcamento@exemplo.com.br", configuracoes));
    PerfilTemporario& perfil = sessao.Perfil;
    CaixasDeTeste& caixas = sessao.Caixas;
    const TConfiguracaoServico& origem = sessao.Origem;
    TMenuDeTeste menu;
    const QString arquivo = perfil.Raiz() + QStringLiteral("/obra.orcamento");
    QString proximoArquivo = arquivo;
    DefinirEscolhaArquivo([&](QWidget*, const TPedidoArquivo&) { return proximoArquivo; });

    // A janela principal, depois da entrada, no mês das pesquisas.
    auto principal = std::make_unique<TfrmPrincipal>();
    principal->resize(1160, 720);
    principal->show();
    Ativar(principal.get());
    QCOMPARE(caixas.Textos(), QStringList());
    auto* referenciaPesquisa = ControleDe<QComboBox>(principal.get(), "cbReferencia");
    referenciaPesquisa->setCurrentIndex(referenciaPesquisa->findText(FormatarReferencia(Ref())));
    QCOMPARE(principal->DataReferenciaSelecionada(), Ref());

    // "Orçamento" no cabeçalho: a janela do orçamento, com as referências da principal.
    QTest::mouseClick(ControleDe<QPushButton>(principal.get(), "btnOrcamento"), Qt::LeftButton);
    TfrmOrcamento* janela = OrcamentoAberto(*principal);
    QVERIFY(janela);
    QVERIFY(QTest::qWaitForWindowActive(janela));
    auto* grade = ControleDe<QTableView>(janela, "grdOrcamento");
    auto* referencia = ControleDe<QComboBox>(janela, "cbReferencia");
    QVERIFY2(referencia->findData(Ref()) >= 0,
             "a referência 2024-02 devia vir da janela principal");
    referencia->setCurrentIndex(referencia->findData(Ref()));
    QCOMPARE(janela->Edicao().Orcamento().Contexto.Referencia, Ref());

    // Das pesquisas: 8 insumos e 8 composições pelo "Adicionar ao orçamento" do menu e pela
    // tecla Insert; os 2 seguintes de cada, favoritados pelo menu, vêm das abas de favoritos.
    Ativar(principal.get());
    auto* abas = ControleDe<QTabWidget>(principal.get(), "pgPrincipal");
    auto* insumos = ControleDe<QTableView>(principal.get(), "grdInsumos");
    ControleDe<QLineEdit>(principal.get(), "edPesquisa")->setText(QStringLiteral("cimento"));
    QTest::mouseClick(ControleDe<QPushButton>(principal.get(), "btnPesquisar"), Qt::LeftButton);
    QVERIFY(insumos->model()->rowCount() >= 10);
    Favoritar(insumos, {8, 9}, menu, caixas);
    SelecionarLinhas(insumos, 0, 7);
    menu.Escolha = QStringLiteral("Adicionar 8 itens ao orçamento"); // a seleção inteira
    QTest::mouseRelease(insumos->viewport(), Qt::RightButton, {}, CentroDaLinha(insumos, 7));
    QCOMPARE(grade->model()->rowCount(), 8);
    CapturarSePedido(principal.get(), "orcamento-0-adicionado-da-pesquisa");

    abas->setCurrentIndex(2); // "Insumos favoritos", consultada ao aparecer
    QCoreApplication::processEvents();
    auto* favInsumos = abas->widget(2)->findChild<QTableView*>();
    QCOMPARE(favInsumos->model()->rowCount(), 2);
    Ativar(principal.get()); // a consulta dos preços, com progresso, ativou o orçamento
    SelecionarLinhas(favInsumos, 0, 1);
    QTest::keyClick(favInsumos, Qt::Key_Insert);
    QCOMPARE(grade->model()->rowCount(), 10);

    abas->setCurrentIndex(1);
    auto* composicoes = ControleDe<QTableView>(principal.get(), "grdComposicoes");
    ControleDe<QLineEdit>(principal.get(), "edPesquisaComposicao")
        ->setText(QStringLiteral("argamassa"));
    QTest::mouseClick(ControleDe<QPushButton>(principal.get(), "btnPesquisarComposicao"),
                      Qt::LeftButton);
    QVERIFY(composicoes->model()->rowCount() >= 10);
    Favoritar(composicoes, {8, 9}, menu, caixas);
    Ativar(principal.get());
    SelecionarLinhas(composicoes, 0, 7);
    QTest::keyClick(composicoes, Qt::Key_Insert);
    QCOMPARE(grade->model()->rowCount(), 18);

    abas->setCurrentIndex(3); // "Composições favoritas"
    QCoreApplication::processEvents();
    auto* favComposicoes = abas->widget(3)->findChild<QTableView*>();
    QCOMPARE(favComposicoes->model()->rowCount(), 2);
    SelecionarLinhas(favComposicoes, 0, 1);
    menu.Escolha = QStringLiteral("Adicionar 2 itens ao orçamento");
    QTest::mouseRelease(favComposicoes->viewport(), Qt::RightButton, {},
                        CentroDaLinha(favComposicoes, 0));
    QCOMPARE(grade->model()->rowCount(), 20);
    QCOMPARE(caixas.Textos(), QStringList());
    // Cada linha com o tipo e o código da grade de onde veio, na ordem das adições.
    const auto codigoNaGrade = [](QTableView* g, int linha) {
        return g->model()->index(linha, 0).data().toString();
    };
    const auto& linhas = janela->Edicao().Orcamento().Linhas;
    for (int i = 0; i < 8; ++i) {
        QCOMPARE(linhas[size_t(i)].TipoItem, TIPO_INSUMO);
        QCOMPARE(linhas[size_t(i)].Codigo, codigoNaGrade(insumos, i));
        QCOMPARE(linhas[size_t(10 + i)].TipoItem, TIPO_COMPOSICAO);
        QCOMPARE(linhas[size_t(10 + i)].Codigo, codigoNaGrade(composicoes, i));
    }
    for (int i = 0; i < 2; ++i) {
        QCOMPARE(linhas[size_t(8 + i)].Codigo, codigoNaGrade(favInsumos, i));
        QCOMPARE(linhas[size_t(18 + i)].Codigo, codigoNaGrade(favComposicoes, i));
    }
    QCOMPARE(janela->windowTitle(), QStringLiteral("Orçamento sem título*"));

    // Duas etapas, quantidades e BDI.
    NovaEtapaNaLinha(janela, 10, QStringLiteral("Serviços"));
    NovaEtapaNaLinha(janela, 0, QStringLiteral("Materiais"));
    QCOMPARE(grade->model()->index(0, COL_ORC_DESCRICAO).data().toString(),
             QStringLiteral("Materiais"));
    QCOMPARE(grade->model()->index(11, COL_ORC_DESCRICAO).data().toString(),
             QStringLiteral("Serviços"));
    QCOMPARE(grade->model()->index(21, COL_ORC_ITEM).data().toString(), QStringLiteral("2.10"));
    for (int linha = 1; linha <= 21; ++linha)
        if (linha != 11)
            Escrever(grade, linha, COL_ORC_QUANTIDADE, QStringLiteral("%1,25").arg(linha * 3));
    auto* bdi = ControleDe<QLineEdit>(janela, "edBdi");
    bdi->setText(QStringLiteral("25,00"));
    emit bdi->editingFinished();
    QCOMPARE(caixas.Quantidade(), 0);
    QCOMPARE(janela->Edicao().Totais().Bdis.Principal, (TBdisRegimes{2500, 2500, 2500}));
    const TComparacaoRegimes pe = CompararRegimes(janela->Edicao().Totais());
    QCOMPARE(ControleDe<QLabel>(janela, "lblTotal_DESONERADO")->text(),
             FormatarDinheiro(pe[0].ComBdi));
    // Nos dados de PE só as composições têm preço não desonerado: o total diz o que falta.
    QVERIFY(ControleDe<QLabel>(janela, "lblSituacao_NAO_DESONERADO")
                ->text()
                .contains(QStringLiteral("sem preço")));
    CapturarSePedido(janela, "orcamento-1-etapas-e-totais");

    // Outro estado: uma consulta por item; a volta a PE vem toda do cache.
    auto* estado = ControleDe<QComboBox>(janela, "cbEstado");
    estado->setCurrentIndex(estado->findData(QStringLiteral("SC")));
    QCOMPARE(janela->Edicao().Orcamento().Contexto.Estado, QStringLiteral("SC"));
    QVERIFY2(ControleDe<QLabel>(janela, "lblStatus")
                 ->text()
                 .contains(QStringLiteral("20 itens (0 do cache local, 20 do serviço)")),
             qPrintable(ControleDe<QLabel>(janela, "lblStatus")->text()));
    CapturarSePedido(janela, "orcamento-2-santa-catarina");
    estado->setCurrentIndex(estado->findData(PE));
    QVERIFY(ControleDe<QLabel>(janela, "lblStatus")
                ->text()
                .contains(QStringLiteral("20 itens (20 do cache local, 0 do serviço)")));
    QCOMPARE(CompararRegimes(janela->Edicao().Totais())[0].ComBdi, pe[0].ComBdi);
    estado->setCurrentIndex(estado->findData(QStringLiteral("SC")));
    caixas.Limpar();

    // Salvar, fechar, reabrir sem rede pelo "Orçamento" e pelo "Abrir...".
    QVERIFY(janela->Salvar());
    const TOrcamento salvo = janela->Edicao().Orcamento();
    QVERIFY(janela->close());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!OrcamentoAberto(*principal));
    QCOMPARE(caixas.Quantidade(), 0);
    const TConfiguracaoServico semRede{QStringLiteral("https://127.0.0.1:1"), QString()};
    DefinirConfiguracaoServicoParaTestes(&semRede);
    Ativar(principal.get());
    QTest::keyClick(principal.get(), Qt::Key_O, Qt::ControlModifier | Qt::ShiftModifier);
    janela = OrcamentoAberto(*principal);
    QVERIFY(janela);
    grade = ControleDe<QTableView>(janela, "grdOrcamento");
    ControleDe<QAction>(janela, "acAbrir")->trigger();
    QCOMPARE(caixas.Textos(), QStringList());
    QCOMPARE(janela->Edicao().Orcamento().Linhas, salvo.Linhas);
    QCOMPARE(janela->windowTitle(), QStringLiteral("obra.orcamento"));
    DefinirConfiguracaoServicoParaTestes(&origem);
    caixas.Limpar();
    Json r;
    QString m;

    // Colar 20 linhas de planilha (tipo, código, quantidade) no fim da etapa 2, e desfazer.
    const Json sc = DadosDaConsulta(
        ConsultarInsumos(QString(), QStringLiteral("SC"), REGIME_TODOS, Ref(), 1, 20, false, r, m),
        r, m);
    QString planilha = QStringLiteral("Tipo\tCódigo\tQuantidade\r\n");
    for (size_t i = 0; i < sc.size(); ++i)
        planilha += QStringLiteral("Insumo\t%1\t%2,5\r\n")
                        .arg(QString::fromStdString(sc[i]["codigo"].get<std::string>()))
                        .arg(i + 1);
    QGuiApplication::clipboard()->setText(planilha);
    grade->setCurrentIndex(grade->model()->index(11, COL_ORC_ITEM));
    ControleDe<QAction>(janela, "acColar")->trigger();
    QCOMPARE(caixas.Textos(), QStringList());
    QCOMPARE(grade->model()->rowCount(), 42);
    QCOMPARE(grade->model()->index(41, COL_ORC_ITEM).data().toString(), QStringLiteral("2.30"));
    CapturarSePedido(janela, "orcamento-3-colado");
    ControleDe<QAction>(janela, "acDesfazer")->trigger();
    QCOMPARE(janela->Edicao().Orcamento().Linhas, salvo.Linhas);

    // Exportar e conferir cada fórmula contra as células da própria planilha.
    proximoArquivo = perfil.Raiz() + QStringLiteral("/obra.xlsx");
    ControleDe<QAction>(janela, "acExportarXlsx")->trigger();
    const Json lido = LerPlanilhaComPython(proximoArquivo);
    QVERIFY2(!lido.contains("erro"), lido.dump().c_str());
    // Célula que o leitor não viu (vazia) vale null, nunca um acesso fora do objeto.
    const auto celula = [&](const std::string& coordenada) -> Json {
        const auto& celulas = lido["celulas"];
        const auto it = celulas.find(coordenada);
        return it == celulas.end() ? Json::object() : *it;
    };
    TCentavos soma = 0;
    int conferidas = 0;
    for (int linha = 8; linha <= 29; ++linha) { // as 22 linhas do orçamento
        const std::string n = std::to_string(linha);
        if (celula("B" + n)["valor"] == "Etapa")
            continue;
        const std::string formula =
            QStringLiteral("=IF(G%1=\"\",\"sem preço\",ROUND(F%1*G%1,2))").arg(linha).toStdString();
        QCOMPARE(celula("H" + n)["valor"].get<std::string>(), formula);
        if (!celula("G" + n).contains("valor")) {
            QCOMPARE(celula("H" + n)["calculado"], Json("sem preço"));
            continue;
        }
        int64_t q = 0, p = 0;
        QVERIFY(LerDecimalJson(celula("F" + n)["valor"], 4, QUANTIDADE_MAXIMA, q));
        QVERIFY(LerDecimalJson(celula("G" + n)["valor"], 4, PRECO_MAXIMO, p));
        const TCentavos total = TotalLinha(q, p);
        QCOMPARE(celula("H" + n)["calculado"].get<double>(), CentavosEmReais(total));
        soma += total;
        ++conferidas;
    }
    QVERIFY(conferidas >= 15);
    const Json direto = celula("H32");
    QCOMPARE(
        direto["valor"].get<std::string>(),
        std::string("=IF(COUNTIF(H$8:H$29,\"sem preço\")=COUNTIF($B$8:$B$29,\"<>Etapa\"),\"sem "
                    "preço\",SUMIF($B$8:$B$29,\"<>Etapa\",H$8:H$29))"));
    QCOMPARE(direto["calculado"].get<double>(), CentavosEmReais(soma));
    CapturarSePedido(janela, "orcamento-4-final");

    // Só composições de PE, que têm os dois regimes com encargos: o rodapé aponta o mais barato
    // e a diferença do outro para ele.
    caixas.Limpar();
    janela->Novo(); // depois do desfazer o orçamento é o do arquivo: nada a perguntar
    QCOMPARE(caixas.Quantidade(), 0);
    referencia = ControleDe<QComboBox>(janela, "cbReferencia");
    referencia->setCurrentIndex(referencia->findData(Ref()));
    const Json argamassas = DadosDaConsulta(
        ConsultarComposicoes(QStringLiteral("argamassa"), PE, REGIME_TODOS, Ref(), 1, 20, r, m), r,
        m);
    std::vector<TItemGrade> comDoisPrecos;
    for (const Json& c : argamassas)
        if (!c["preco_desonerado"].is_null() && !c["preco_naodesonerado"].is_null())
            comDoisPrecos.push_back({TIPO_COMPOSICAO, c});
    QVERIFY(comDoisPrecos.size() >= 5);
    janela->AdicionarItens(comDoisPrecos);
    const TComparacaoRegimes soComposicoes = CompararRegimes(janela->Edicao().Totais());
    QVERIFY(soComposicoes[0].MaisBarato != soComposicoes[1].MaisBarato);
    const int caro = soComposicoes[0].MaisBarato ? 1 : 0;
    const QString codigoCaro = Regimes().at(caro).Codigo;
    QCOMPARE(
        janela->findChild<QLabel*>(QStringLiteral("lblSituacao_") + Regimes().at(1 - caro).Codigo)
            ->text(),
        QStringLiteral("Mais barato"));
    QVERIFY(janela->findChild<QLabel*>(QStringLiteral("lblSituacao_") + codigoCaro)
                ->text()
                .contains(QStringLiteral(" a mais (")));
    CapturarSePedido(janela, "orcamento-5-mais-barato");

    principal.reset(); // leva a janela do orçamento junto
    DefinirEscolhaArquivo(nullptr);
#endif
}

QTEST_MAIN(TstOrcamentoPontaAPonta)
#include "tst_orcamento_ponta_a_ponta.moc"
