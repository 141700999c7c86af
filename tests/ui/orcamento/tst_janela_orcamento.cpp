// Janela do orçamento pelo teclado e pelo mouse: título com "*", itens vindos das grades
// precificados pelo cache e pelo servidor local, quantidade em F2 com vírgula ou como conta e
// a recusa dita ao lado da célula, observação em Shift+F2, Ctrl+A/Ctrl+C para planilha e a
// colagem de volta num orçamento novo, etapas com Insert e numeração, Delete/Ctrl+Z/Ctrl+Shift+Z,
// subir e descer, BDI, regime, os três totais do rodapé e a troca de estado que reprecifica (ou,
// cancelada ou com falha, deixa tudo como estava).

#include "support_ui/legibilidade.h"
#include "ui/orcamento/apoio_orcamento.h"
#include "ui/orcamento/modelo_orcamento.h"

#include <QAbstractItemView>
#include <QAction>
#include <QClipboard>
#include <QComboBox>
#include <QFontMetrics>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QProgressDialog>
#include <QScreen>
#include <QScrollBar>
#include <QSet>
#include <QTableView>
#include <QTimer>
#include <QToolButton>

using namespace velquin;
using namespace velquin::teste;
using namespace Qt::StringLiterals;

class TstJanelaOrcamento : public TesteOrcamento {
    Q_OBJECT

private slots:
    void initTestCase() {
        DefinirSessao(QString(64, QLatin1Char('o')), QStringLiteral("ana@x.com"));
    }
    void init() {
        Preparar();
        NoCache(TIPO_INSUMO, RegistroInsumo("1379", "CIMENTO", 0.57, 0.56));
        NoCache(TIPO_COMPOSICAO, RegistroComposicao("87886", "CHAPISCO", 19.0, 20.69));
        AbrirJanela();
    }
    void cleanup() { Desmontar(); }

    void itensDasGradesPrecificadosNoContexto();
    void quantidadeComF2_data();
    void quantidadeComF2();
    void f2EditaOQueALinhaTem();
    void observacaoComShiftF2();
    void copiarEColarIdaEVolta();
    void etapasComInsertNumeracaoEMover();
    void itensNovosNoFimDaEtapaAtual();
    void excluirDesfazerRefazerPeloTeclado();
    void bdiERegime();
    void trocarEstadoReprecifica();
    void trocaCanceladaOuComFalhaDeixaTudo_data();
    void trocaCanceladaOuComFalhaDeixaTudo();
    void mediaNacionalRecusadaComComposicoes();
    void barraInteiraNoTamanhoMinimo();
    void barraEmMaisLinhasSemCortar_data();
    void barraEmMaisLinhasSemCortar();
    void umaLinhaSoNoTamanhoPadrao();
    void minimoAcompanhaOsTotais();
    void colunasAVistaEmQualquerLargura_data();
    void colunasAVistaEmQualquerLargura();

private:
    QTableView* Grade() const { return Controle<QTableView>("grdOrcamento"); }
    QString Celula(int linha, int coluna) const {
        return Grade()->model()->index(linha, coluna).data().toString();
    }
    QString Texto(const char* nome) const { return Controle<QLabel>(nome)->text(); }
    void Selecionar(int linha) {
        Grade()->selectionModel()->setCurrentIndex(Grade()->model()->index(linha, COL_ORC_ITEM),
                                                   QItemSelectionModel::ClearAndSelect |
                                                       QItemSelectionModel::Rows);
    }
    // A tecla vai ao controle com foco; o que ela agendou (o Enter do editor grava o valor
    // numa chamada enfileirada) roda antes de o teste olhar.
    void Tecla(Qt::Key tecla, Qt::KeyboardModifiers mod = Qt::NoModifier) {
        QWidget* alvo = QApplication::focusWidget();
        QTest::keyClick(alvo ? alvo : FJanela.get(), tecla, mod);
        QCoreApplication::processEvents();
    }
    // Um insumo da pesquisa e uma composição dos favoritos, como as grades os guardam.
    void AdicionarDoisItens() {
        FJanela->AdicionarItens({{TIPO_INSUMO, RegistroInsumo("1379", "CIMENTO", 0.57, 0.56)},
                                 {QStringLiteral("COMPOSICAO"), Json{{"favorito_id", 7},
                                                                     {"codigo", 87886},
                                                                     {"descricao", "CHAPISCO"},
                                                                     {"unidade", "M2"},
                                                                     {"preco", 20.69},
                                                                     {"estado_id", 16}}}});
        Grade()->setFocus();
    }
    // Na largura pedida (e no alto mínimo): cada botão inteiro dentro da barra, todo texto
    // inteiro à vista e nenhum controle por cima de outro.
    void ConferirNaLargura(int largura) {
        FJanela->resize(largura, FJanela->minimumHeight());
        QTRY_COMPARE(FJanela->size(), QSize(largura, FJanela->minimumHeight()));
        const QWidget* barra = Controle<QWidget>("pnlBarra");
        for (const QToolButton* b : barra->findChildren<QToolButton*>()) {
            QVERIFY2(b->isVisible(), qPrintable(b->objectName()));
            QVERIFY2(b->width() >= b->sizeHint().width(), qPrintable(b->objectName()));
            QVERIFY2(barra->rect().contains(QRect(b->mapTo(barra, QPoint(0, 0)), b->size())),
                     qPrintable(b->objectName()));
        }
        for (const QLabel* rotulo : FJanela->findChildren<QLabel*>()) {
            QString motivo;
            if (rotulo->isVisible() && !rotulo->text().isEmpty())
                QVERIFY2(TextoInteiroVisivel(rotulo, &motivo), qPrintable(motivo));
        }
        const QStringList sobrepostos = ControlesSobrepostos(FJanela.get());
        QVERIFY2(sobrepostos.isEmpty(), qPrintable(sobrepostos.join(QStringLiteral(", "))));
    }
};

void TstJanelaOrcamento::itensDasGradesPrecificadosNoContexto() {
    QCOMPARE(FJanela->windowTitle(), QStringLiteral("Orçamento sem título"));
    FServidor->Responder(CAMINHO_INSUMOS,
                         RespostaPagina({RegistroInsumo("34", "ACO", "12.3456", nullptr)}));
    AdicionarDoisItens();
    FJanela->AdicionarItens({{TIPO_INSUMO, RegistroInsumo("34", "ACO", 1, 1)}});
    QCOMPARE(FCaixas->Quantidade(), 0);
    QCOMPARE(FJanela->windowTitle(), QStringLiteral("Orçamento sem título*"));
    QCOMPARE(Pedidos(CAMINHO_INSUMOS), size_t(1)); // os outros dois vieram do cache
    QCOMPARE(Pedidos(CAMINHO_COMPOSICOES), size_t(0));
    QCOMPARE(Grade()->model()->rowCount(), 3);
    QCOMPARE(Celula(0, COL_ORC_ITEM), QStringLiteral("1"));
    QCOMPARE(Celula(1, COL_ORC_TIPO), QStringLiteral("Composição"));
    QCOMPARE(Celula(1, COL_ORC_CODIGO), QStringLiteral("87886"));
    QCOMPARE(Celula(0, COL_ORC_PRECO), QStringLiteral("R$ 0,57"));
    QCOMPARE(Celula(2, COL_ORC_TOTAL), QStringLiteral("R$ 12,35"));
    // Desonerado na grade: 0,57 + 19,00 + 12,35; Não desonerado tem o aço sem preço.
    QCOMPARE(Texto("lblDireto_DESONERADO"), QStringLiteral("R$ 31,92"));
    QCOMPARE(Texto("lblDireto_NAO_DESONERADO"), QStringLiteral("R$ 21,25"));
    QCOMPARE(Texto("lblSituacao_NAO_DESONERADO"),
             QStringLiteral("1 item sem preço: total incompleto"));
    // Sem encargos: nenhum dos três tem preço, e o regime fica sem total (nunca R$ 0,00).
    QCOMPARE(Texto("lblSituacao_SEM_ENCARGOS"), QStringLiteral("Nenhum item com preço: sem total"));
    QCOMPARE(Texto("lblTotal_SEM_ENCARGOS"), QStringLiteral("sem preço"));
    QCOMPARE(Texto("lblDireto_SEM_ENCARGOS"), QStringLiteral("sem preço"));
    // Só o desonerado está completo: não há mais barato, e o rodapé diz por quê.
    QCOMPARE(Texto("lblSituacao_DESONERADO"),
             QStringLiteral("Comparação incompleta: Não desonerado tem 1 item sem preço e Sem "
                            "encargos não tem nenhum item com preço."));
    QCOMPARE(Celula(2, COL_ORC_ITEM), QStringLiteral("3"));
}

void TstJanelaOrcamento::quantidadeComF2_data() {
    QTest::addColumn<QString>("digitado");
    QTest::addColumn<QString>("quantidade");
    QTest::addColumn<QString>("mensagem");
    QTest::newRow("vírgula decimal") << "12,5"
                                     << "12,50"
                                     << "";
    QTest::newRow("milhar e 4 casas") << "1.234,5678"
                                      << "1.234,5678"
                                      << "";
    QTest::newRow("negativo") << "-3"
                              << "1,00"
                              << "A quantidade não pode ser negativa.";
    QTest::newRow("texto") << "abc"
                           << "1,00"
                           << "Quantidade inválida: \"abc\". Informe um número, com vírgula nas "
                              "casas decimais (por exemplo, 12,5).";
    QTest::newRow("1e308") << "1e308"
                           << "1,00"
                           << "Quantidade inválida: \"1e308\". Informe um número, com vírgula "
                              "nas casas decimais (por exemplo, 12,5).";
    QTest::newRow("ponto decimal") << "2.5"
                                   << "1,00"
                                   << "Quantidade inválida: \"2.5\". O separador decimal é a "
                                      "vírgula (por exemplo, 12,5).";
    QTest::newRow("conta") << "0,5*0,4*20"
                           << "4,00"
                           << "";
    QTest::newRow("conta com parênteses") << "2*(3,15+4,20)-0,9"
                                          << "13,80"
                                          << "";
    QTest::newRow("conta sem fim") << "0,5*"
                                   << "1,00"
                                   << "Expressão inválida: falta um número no fim da conta.";
    QTest::newRow("divisão por zero") << "3/(2-2)"
                                      << "1,00"
                                      << "Expressão inválida: divisão por zero.";
}

void TstJanelaOrcamento::quantidadeComF2() {
    QFETCH(QString, digitado);
    QFETCH(QString, quantidade);
    QFETCH(QString, mensagem);
    AdicionarDoisItens();
    Grade()->setCurrentIndex(Grade()->model()->index(0, COL_ORC_QUANTIDADE));
    Tecla(Qt::Key_F2);
    auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    QVERIFY(editor);
    editor->selectAll();
    QTest::keyClicks(editor, digitado);
    Tecla(Qt::Key_Return);
    QCOMPARE(Celula(0, COL_ORC_QUANTIDADE), quantidade);
    // A recusa não abre caixa: o motivo fica ao lado da célula, que continua com o valor antigo.
    QCOMPARE(FCaixas->Textos(), QStringList());
    auto* aviso = Grade()->viewport()->findChild<QLabel*>(QStringLiteral("lblAvisoCelula"));
    QVERIFY(aviso);
    QCOMPARE(aviso->isVisible(), !mensagem.isEmpty());
    if (!mensagem.isEmpty()) {
        QCOMPARE(aviso->text(), mensagem);
        const QRect celula = Grade()->visualRect(Grade()->model()->index(0, COL_ORC_QUANTIDADE));
        QVERIFY(aviso->geometry().left() > celula.right() ||
                aviso->geometry().top() > celula.bottom());
        QVERIFY(Grade()->viewport()->rect().contains(aviso->geometry()));
        // Mudar de célula tira o aviso.
        Tecla(Qt::Key_Down);
        QVERIFY(!aviso->isVisible());
        return;
    }
    QCOMPARE(FJanela->Edicao().Historico().TextoDesfazer(), QStringLiteral("Alterar quantidade"));
    // A conta fica na linha e volta ao editor como foi digitada; a dica mostra conta e valor.
    const QModelIndex indice = Grade()->model()->index(0, COL_ORC_QUANTIDADE);
    const bool conta = digitado.contains(QLatin1Char('*'));
    QCOMPARE(FJanela->Edicao().Orcamento().Linhas[0].Expressao, conta ? digitado : QString());
    if (conta) {
        QCOMPARE(indice.data(Qt::EditRole).toString(), digitado);
        QCOMPARE(indice.data(Qt::ToolTipRole).toString(),
                 QStringLiteral("Memória de cálculo: %1 = %2").arg(digitado, quantidade + u"00"_s));
    }
}

// Depois de uma adição a célula atual é a descrição: F2 edita a quantidade do item e o título
// da etapa, em qualquer coluna.
void TstJanelaOrcamento::f2EditaOQueALinhaTem() {
    AdicionarDoisItens();
    QCOMPARE(Grade()->currentIndex().column(), COL_ORC_DESCRICAO);
    Tecla(Qt::Key_F2);
    auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    QVERIFY(editor);
    QCOMPARE(Grade()->currentIndex(), Grade()->model()->index(1, COL_ORC_QUANTIDADE));
    editor->selectAll();
    QTest::keyClicks(editor, QStringLiteral("3,5"));
    Tecla(Qt::Key_Return);
    QCOMPARE(Celula(1, COL_ORC_QUANTIDADE), QStringLiteral("3,50"));

    Grade()->setCurrentIndex(Grade()->model()->index(0, COL_ORC_PRECO));
    Tecla(Qt::Key_Insert); // etapa na linha 0, com o título já em edição
    Tecla(Qt::Key_Return);
    Grade()->setCurrentIndex(Grade()->model()->index(0, COL_ORC_TOTAL));
    Tecla(Qt::Key_F2);
    editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    QVERIFY(editor);
    QCOMPARE(Grade()->currentIndex(), Grade()->model()->index(0, COL_ORC_DESCRICAO));
    editor->selectAll();
    QTest::keyClicks(editor, QStringLiteral("Fundacoes"));
    Tecla(Qt::Key_Return);
    QCOMPARE(Celula(0, COL_ORC_DESCRICAO), QStringLiteral("Fundacoes"));
}

// Shift+F2, em qualquer coluna, edita a observação do item (e o F2 na coluna dela); Ctrl+Z a
// desfaz.
void TstJanelaOrcamento::observacaoComShiftF2() {
    AdicionarDoisItens();
    Selecionar(0);
    Tecla(Qt::Key_F2, Qt::ShiftModifier);
    auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    QVERIFY(editor);
    QCOMPARE(Grade()->currentIndex(), Grade()->model()->index(0, COL_ORC_OBSERVACAO));
    QTest::keyClicks(editor, QStringLiteral("parede eixo A"));
    Tecla(Qt::Key_Return);
    QCOMPARE(Celula(0, COL_ORC_OBSERVACAO), QStringLiteral("parede eixo A"));
    QCOMPARE(Grade()->model()->headerData(COL_ORC_OBSERVACAO, Qt::Horizontal).toString(),
             QStringLiteral("Observação"));
    QCOMPARE(FJanela->Edicao().Historico().TextoDesfazer(), QStringLiteral("Alterar observação"));
    QTest::keyClick(Grade(), Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(Celula(0, COL_ORC_OBSERVACAO), QString());
    // Com a célula atual na coluna da observação, o F2 também a edita.
    Grade()->setCurrentIndex(Grade()->model()->index(1, COL_ORC_OBSERVACAO));
    Tecla(Qt::Key_F2);
    editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    QVERIFY(editor);
    QCOMPARE(Grade()->currentIndex(), Grade()->model()->index(1, COL_ORC_OBSERVACAO));
    QTest::keyClicks(editor, QStringLiteral("laje"));
    Tecla(Qt::Key_Return);
    QCOMPARE(Celula(1, COL_ORC_OBSERVACAO), QStringLiteral("laje"));
    // Na largura mínima a coluna não cabe: o Shift+F2 a mostra enquanto edita.
    FJanela->resize(FJanela->minimumWidth(), FJanela->height());
    QTRY_COMPARE(FJanela->width(), FJanela->minimumWidth());
    QCoreApplication::processEvents();
    const QHeaderView* cabecalho = Grade()->horizontalHeader();
    QVERIFY(cabecalho->isSectionHidden(COL_ORC_OBSERVACAO));
    Selecionar(0);
    Tecla(Qt::Key_F2, Qt::ShiftModifier);
    editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    QVERIFY(editor);
    QVERIFY(!cabecalho->isSectionHidden(COL_ORC_OBSERVACAO));
    QVERIFY(editor->isVisible() && editor->width() > 0);
    // Inteiro à vista, mesmo que a grade tenha de rolar para o lado para mostrá-lo.
    QCoreApplication::processEvents();
    QVERIFY2(Grade()->viewport()->rect().contains(editor->geometry()),
             qPrintable(u"%1,%2 %3x%4 fora de %5"_s.arg(editor->x())
                            .arg(editor->y())
                            .arg(editor->width())
                            .arg(editor->height())
                            .arg(Grade()->viewport()->width())));
    QTest::keyClicks(editor, QStringLiteral("eixo B"));
    Tecla(Qt::Key_Return);
    QCOMPARE(Celula(0, COL_ORC_OBSERVACAO), QStringLiteral("eixo B"));
    QVERIFY(cabecalho->isSectionHidden(COL_ORC_OBSERVACAO));
}

// Ctrl+A e Ctrl+C levam etapas e itens à área de transferência, uma linha de texto por linha,
// com a memória de cálculo; Ctrl+V num orçamento novo devolve as mesmas linhas.
void TstJanelaOrcamento::copiarEColarIdaEVolta() {
    AdicionarDoisItens();
    Selecionar(0);
    Tecla(Qt::Key_Insert); // etapa na linha 0, com o título em edição
    auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    QVERIFY(editor);
    editor->selectAll();
    QTest::keyClicks(editor, QStringLiteral("Fundacoes"));
    Tecla(Qt::Key_Return);
    Grade()->setCurrentIndex(Grade()->model()->index(1, COL_ORC_QUANTIDADE));
    Tecla(Qt::Key_F2);
    editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    QVERIFY(editor);
    editor->selectAll();
    QTest::keyClicks(editor, QStringLiteral("2*(3,15+4,20)-0,9"));
    Tecla(Qt::Key_Return);
    Tecla(Qt::Key_F2, Qt::ShiftModifier);
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("eixo A"));
    Tecla(Qt::Key_Return);
    // A marca de fornecimento também vai e volta.
    QVERIFY(Grade()->model()->setData(Grade()->model()->index(2, COL_ORC_FORNECIMENTO), Qt::Checked,
                                      Qt::CheckStateRole));
    const std::vector<TLinhaOrcamento> antes = FJanela->Edicao().Orcamento().Linhas;
    QCOMPARE(antes.size(), size_t(3));
    QCOMPARE(antes[1].Expressao, QStringLiteral("2*(3,15+4,20)-0,9"));
    QVERIFY(antes[2].Fornecimento);

    Grade()->setFocus();
    Tecla(Qt::Key_A, Qt::ControlModifier);
    Tecla(Qt::Key_C, Qt::ControlModifier);
    const QStringList linhas =
        QGuiApplication::clipboard()->text().split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    QCOMPARE(linhas.size(), 4);
    QVERIFY(linhas[0].startsWith(QStringLiteral("Item\tTipo\tCódigo\tDescrição")));
    QVERIFY(linhas[1].startsWith(QStringLiteral("1\tEtapa\t\tFundacoes\t")));
    QVERIFY(linhas[2].startsWith(QStringLiteral("1.1\tInsumo\t1379\tCIMENTO\t")));
    QVERIFY(linhas[2].endsWith(QStringLiteral("\t2*(3,15+4,20)-0,9\teixo A\t\tSINAPI")));
    QVERIFY(linhas[3].endsWith(QStringLiteral("\t\t\tSim\tSINAPI")));
    QCOMPARE(Texto("lblStatus"), QStringLiteral("3 linhas copiadas."));

    FCaixas->Responder(QMessageBox::Discard);
    FJanela->Novo();
    FCaixas->Limpar();
    QCOMPARE(Grade()->model()->rowCount(), 0);
    Tecla(Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(FCaixas->Textos(), QStringList());
    QCOMPARE(FJanela->Edicao().Orcamento().Linhas, antes);
    QCOMPARE(FJanela->Edicao().Historico().TextoDesfazer(), QStringLiteral("Colar 3 linhas"));
}

void TstJanelaOrcamento::etapasComInsertNumeracaoEMover() {
    AdicionarDoisItens();
    Selecionar(0);
    Tecla(Qt::Key_Insert); // etapa nova na linha atual, com o título em edição
    auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    QVERIFY(editor);
    editor->selectAll();
    QTest::keyClicks(editor, QStringLiteral("Fundacoes"));
    Tecla(Qt::Key_Return);
    QCOMPARE(Celula(0, COL_ORC_DESCRICAO), QStringLiteral("Fundacoes"));
    QCOMPARE(Celula(0, COL_ORC_TIPO), QStringLiteral("Etapa"));
    QCOMPARE(Celula(2, COL_ORC_ITEM), QStringLiteral("1.2"));
    QCOMPARE(Celula(0, COL_ORC_TOTAL), QStringLiteral("R$ 19,57")); // subtotal em Desonerado

    Selecionar(2);
    Tecla(Qt::Key_Insert);
    Tecla(Qt::Key_Escape); // fica "Nova etapa"
    QCOMPARE(Celula(2, COL_ORC_DESCRICAO), QStringLiteral("Nova etapa"));
    QCOMPARE(Celula(3, COL_ORC_ITEM), QStringLiteral("2.1"));
    // Ctrl+Up no item: sobe para a etapa 1.
    Selecionar(3);
    Tecla(Qt::Key_Up, Qt::ControlModifier);
    QCOMPARE(Celula(2, COL_ORC_ITEM), QStringLiteral("1.2"));
    QCOMPARE(Celula(2, COL_ORC_CODIGO), QStringLiteral("87886"));
    QCOMPARE(Grade()->currentIndex().row(), 2);
    // Ctrl+Down na primeira etapa: troca com a segunda, levando os itens.
    Selecionar(0);
    Tecla(Qt::Key_Down, Qt::ControlModifier);
    QCOMPARE(Celula(0, COL_ORC_DESCRICAO), QStringLiteral("Nova etapa"));
    QCOMPARE(Celula(1, COL_ORC_DESCRICAO), QStringLiteral("Fundacoes"));
    QCOMPARE(Celula(1, COL_ORC_ITEM), QStringLiteral("2"));
    QCOMPARE(Celula(3, COL_ORC_ITEM), QStringLiteral("2.2"));
}

// Um item adicionado com uma linha do meio de uma etapa atual entra no fim dela (não logo
// depois da linha), e o status diz onde; a dica da etapa nova some quando o título é digitado.
void TstJanelaOrcamento::itensNovosNoFimDaEtapaAtual() {
    AdicionarDoisItens();
    QCOMPARE(Texto("lblStatus"), QStringLiteral("2 itens adicionados no fim do orçamento."));
    Selecionar(0);
    Tecla(Qt::Key_Insert);
    QCOMPARE(Texto("lblStatus"), QStringLiteral("Etapa inserida: digite o título e tecle Enter."));
    auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    QVERIFY(editor);
    editor->selectAll();
    QTest::keyClicks(editor, QStringLiteral("Fundacoes"));
    Tecla(Qt::Key_Return);
    QCOMPARE(Celula(0, COL_ORC_DESCRICAO), QStringLiteral("Fundacoes"));
    QVERIFY2(!Texto("lblStatus").startsWith(QStringLiteral("Etapa inserida")),
             qPrintable(Texto("lblStatus")));

    Selecionar(1); // o cimento, primeiro item da etapa
    FJanela->AdicionarItens({{TIPO_INSUMO, RegistroInsumo("1379", "CIMENTO", 0.57, 0.56)}});
    QCOMPARE(Grade()->model()->rowCount(), 4);
    QCOMPARE(Celula(2, COL_ORC_CODIGO), QStringLiteral("87886"));
    QCOMPARE(Celula(3, COL_ORC_CODIGO), QStringLiteral("1379"));
    QCOMPARE(Celula(3, COL_ORC_ITEM), QStringLiteral("1.3"));
    QCOMPARE(Grade()->currentIndex().row(), 3);
    QCOMPARE(Texto("lblStatus"),
             QStringLiteral("1 item adicionado no fim da etapa 1 (Fundacoes)."));
    // Uma edição depois apaga a frase da anterior.
    QVERIFY(Grade()->model()->setData(Grade()->model()->index(3, COL_ORC_QUANTIDADE), u"2"_s));
    QCOMPARE(Texto("lblStatus"), QString());
}

void TstJanelaOrcamento::excluirDesfazerRefazerPeloTeclado() {
    AdicionarDoisItens();
    FJanela->Salvar(); // sem caminho: "Salvar como" pergunta e o teste desiste
    QCOMPARE(FJanela->windowTitle(), QStringLiteral("Orçamento sem título*"));
    Selecionar(0);
    Tecla(Qt::Key_Delete);
    QCOMPARE(Grade()->model()->rowCount(), 1);
    QCOMPARE(Celula(0, COL_ORC_CODIGO), QStringLiteral("87886"));
    QCOMPARE(Texto("lblDireto_DESONERADO"), QStringLiteral("R$ 19,00"));
    Tecla(Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(Grade()->model()->rowCount(), 2);
    QCOMPARE(Texto("lblDireto_DESONERADO"), QStringLiteral("R$ 19,57"));
    Tecla(Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    QCOMPARE(Grade()->model()->rowCount(), 1);
    Tecla(Qt::Key_Z, Qt::ControlModifier);
    Tecla(Qt::Key_Z, Qt::ControlModifier); // desfaz a inclusão dos dois itens
    QCOMPARE(Grade()->model()->rowCount(), 0);
    QCOMPARE(FJanela->windowTitle(), QStringLiteral("Orçamento sem título"));
    QCOMPARE(Texto("lblDireto_DESONERADO"), QStringLiteral("R$ 0,00"));
}

void TstJanelaOrcamento::bdiERegime() {
    AdicionarDoisItens();
    auto* bdi = Controle<QLineEdit>("edBdi");
    bdi->setText(QStringLiteral("25,5"));
    emit bdi->editingFinished();
    QCOMPARE(bdi->text(), QStringLiteral("25,50"));
    // Linha a linha: 0,57 × 1,255 = 0,71535 → 0,72; 19,00 × 1,255 = 23,845 → 23,85; 24,57
    // (o BDI na soma, 19,57 × 25,5%, daria 4,99 e 24,56).
    QCOMPARE(Texto("lblBdi_DESONERADO"), QStringLiteral("R$ 5,00"));
    QCOMPARE(Texto("lblTotal_DESONERADO"), QStringLiteral("R$ 24,57"));
    // 0,56 × 1,255 → 0,70; 20,69 × 1,255 = 25,96595 → 25,97.
    QCOMPARE(Texto("lblTotal_NAO_DESONERADO"), QStringLiteral("R$ 26,67"));
    QCOMPARE(Texto("lblSituacao_DESONERADO"), QStringLiteral("Mais barato"));
    // 2,10 / 24,57 = 8,547%.
    QCOMPARE(Texto("lblSituacao_NAO_DESONERADO"), QStringLiteral("R$ 2,10 a mais (8,55%)"));
    QCOMPARE(Celula(1, COL_ORC_PRECO_BDI), QStringLiteral("R$ 23,85"));
    QCOMPARE(Celula(1, COL_ORC_TOTAL_BDI), QStringLiteral("R$ 23,85"));
    bdi->setText(QStringLiteral("150"));
    emit bdi->editingFinished();
    QCOMPARE(FCaixas->Textos(), QStringList{QStringLiteral(
                                    "BDI inválido: \"150\". Informe uma porcentagem de 0 a 100, "
                                    "com até duas casas decimais (por exemplo, 25,50).")});
    QCOMPARE(bdi->text(), QStringLiteral("25,50"));
    QCOMPARE(FJanela->Edicao().Orcamento().Contexto.Bdi, BdiInformado(2550));

    auto* regime = Controle<QComboBox>("cbRegime");
    regime->setCurrentIndex(regime->findData(REGIME_NAO_DESONERADO));
    QCOMPARE(Grade()->model()->headerData(COL_ORC_TOTAL, Qt::Horizontal).toString(),
             QStringLiteral("Total (Não desonerado)"));
    QCOMPARE(Celula(1, COL_ORC_TOTAL), QStringLiteral("R$ 20,69"));
    QCOMPARE(Texto("lblRegime_NAO_DESONERADO"), QStringLiteral("Não desonerado (na grade)"));
    Tecla(Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(FJanela->Edicao().Orcamento().Contexto.Regime, REGIME_DESONERADO);
    QCOMPARE(regime->currentData().toString(), REGIME_DESONERADO);
}

void TstJanelaOrcamento::trocarEstadoReprecifica() {
    AdicionarDoisItens();
    FServidor->Responder(CAMINHO_INSUMOS,
                         RespostaPagina({RegistroInsumo("1379", "CIMENTO SC", 0.61, nullptr)}));
    FServidor->Responder(CAMINHO_COMPOSICOES,
                         RespostaPagina({RegistroComposicao("87886", "CHAPISCO", 21.0, nullptr)}));
    auto* estado = Controle<QComboBox>("cbEstado");
    estado->setCurrentIndex(estado->findData(QStringLiteral("SC")));
    QCOMPARE(FCaixas->Quantidade(), 0);
    QCOMPARE(Pedidos(CAMINHO_INSUMOS) + Pedidos(CAMINHO_COMPOSICOES), size_t(2));
    QCOMPARE(FJanela->Edicao().Orcamento().Contexto.Estado, QStringLiteral("SC"));
    QCOMPARE(Celula(0, COL_ORC_PRECO), QStringLiteral("R$ 0,61"));
    QCOMPARE(Celula(0, COL_ORC_DESCRICAO), QStringLiteral("CIMENTO SC"));
    QCOMPARE(Texto("lblDireto_DESONERADO"), QStringLiteral("R$ 21,61"));
    QCOMPARE(Texto("lblSituacao_NAO_DESONERADO"),
             QStringLiteral("Nenhum item com preço: sem total"));
    QVERIFY(Texto("lblPrecos")
                .startsWith(QStringLiteral("Preços de SC - Santa Catarina, "
                                           "Fevereiro/2024, consultados em ")));
    // Um passo de desfazer volta estado e preços juntos; a frase guarda os nomes como são.
    Tecla(Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(Texto("lblStatus"),
             QStringLiteral("Desfeito: precificar para SC - Santa Catarina, Fevereiro/2024."));
    QCOMPARE(Controle<QAction>("acRefazer")->toolTip(),
             QStringLiteral("Refazer: precificar para SC - Santa Catarina, Fevereiro/2024 "
                            "(Ctrl+Shift+Z)"));
    QCOMPARE(estado->currentData().toString(), PE);
    QCOMPARE(Celula(0, COL_ORC_PRECO), QStringLiteral("R$ 0,57"));
}

void TstJanelaOrcamento::trocaCanceladaOuComFalhaDeixaTudo_data() {
    QTest::addColumn<bool>("cancelar");
    // O insumo chega depois de 400 ms (o progresso aparece) e a composição falha.
    QTest::addColumn<bool>("falhaNoSegundo");
    QTest::newRow("Cancelar no progresso") << true << false;
    QTest::newRow("falha do serviço") << false << false;
    QTest::newRow("falha com o progresso aberto") << false << true;
}

void TstJanelaOrcamento::trocaCanceladaOuComFalhaDeixaTudo() {
    QFETCH(bool, cancelar);
    QFETCH(bool, falhaNoSegundo);
    AdicionarDoisItens();
    // A caixa da falha sai com o progresso já fechado: aberto e modal, ele a cobriria e a
    // deixaria sem resposta até o "Cancelar".
    QStringList abertosNaCaixa;
    FCaixas->AoMostrarCaixa([&](const TCaixa&) {
        for (const QProgressDialog* p : FJanela->findChildren<QProgressDialog*>())
            if (p->isVisible())
                abertosNaCaixa << p->objectName();
    });
    const TOrcamento antes = FJanela->Edicao().Orcamento();
    const auto falha = ServidorHttpsTeste::Resposta::Com(
        503, R"({"success":false,"message":"Serviço indisponível."})");
    if (cancelar) {
        FServidor->Responder(CAMINHO_INSUMOS,
                             RespostaPagina({RegistroInsumo("1379", "X", 9, 9)}, 600));
        QTimer::singleShot(100, FJanela.get(), [this] {
            auto* progresso =
                FJanela->findChild<QProgressDialog*>(QStringLiteral("dlgPrecificacao"));
            if (!progresso)
                qFatal("sem diálogo de progresso");
            progresso->cancel();
        });
    } else if (falhaNoSegundo) {
        FServidor->Responder(CAMINHO_INSUMOS,
                             RespostaPagina({RegistroInsumo("1379", "X", 9, 9)}, 700));
        FServidor->Responder(CAMINHO_COMPOSICOES, falha);
    } else {
        FServidor->Responder(CAMINHO_INSUMOS, falha);
    }
    auto* estado = Controle<QComboBox>("cbEstado");
    estado->setCurrentIndex(estado->findData(QStringLiteral("SC")));
    QCOMPARE(estado->currentData().toString(), PE);
    QCOMPARE(FJanela->Edicao().Orcamento().Linhas, antes.Linhas);
    QCOMPARE(FJanela->Edicao().Orcamento().Contexto, antes.Contexto);
    QCOMPARE(FJanela->Edicao().Historico().TextoDesfazer(), QStringLiteral("Adicionar 2 itens"));
    // Parou no item que falhou.
    QCOMPARE(Pedidos(CAMINHO_COMPOSICOES), size_t(falhaNoSegundo ? 1 : 0));
    if (cancelar)
        QCOMPARE(Texto("lblStatus"),
                 QStringLiteral("Consulta de preços cancelada: nenhum preço foi alterado."));
    else
        QCOMPARE(FCaixas->Textos(), QStringList{QStringLiteral(
                                        "Serviço indisponível.\n\nNenhum preço foi alterado.")});
    QCOMPARE(abertosNaCaixa, QStringList());
}

void TstJanelaOrcamento::mediaNacionalRecusadaComComposicoes() {
    AdicionarDoisItens();
    auto* estado = Controle<QComboBox>("cbEstado");
    estado->setCurrentIndex(estado->findData(ESTADO_BR));
    QCOMPARE(FCaixas->Textos(),
             QStringList{QStringLiteral("Média nacional não disponível para composições. Por "
                                        "favor, selecione um estado.")});
    QCOMPARE(estado->currentData().toString(), PE);
    QCOMPARE(FServidor->QuantidadeRequisicoes(), size_t(0));
}

QTEST_MAIN(TstJanelaOrcamento)
// No menor tamanho da janela cada botão da barra ainda mostra o texto inteiro e nenhum
// controle cobre outro.
void TstJanelaOrcamento::barraInteiraNoTamanhoMinimo() {
    AdicionarDoisItens();
    QCoreApplication::processEvents(); // o layout com os totais novos, e o mínimo com ele
    // A grade de uma janela larga (barra numa linha) no alto mínimo de antes: as linhas a mais
    // da barra e do contexto na janela estreita não podem sair dela.
    QCOMPARE(Controle<QWidget>("pnlBarra")->height(), 40);
    const int alturaGrade = Grade()->height() - (FJanela->height() - 560);
    FJanela->resize(FJanela->minimumSize());
    QTRY_COMPARE(FJanela->size(), FJanela->minimumSize());
    QVERIFY(FJanela->minimumWidth() < 1180);
    // Cabe ao lado da janela principal numa tela de 1600: bem menos que a barra numa linha só.
    QVERIFY2(FJanela->minimumWidth() <= 800, qPrintable(QString::number(FJanela->minimumWidth())));
    QVERIFY2(Grade()->height() >= alturaGrade,
             qPrintable(u"%1 < %2"_s.arg(Grade()->height()).arg(alturaGrade)));
    const QWidget* barra = Controle<QWidget>("pnlBarra");
    for (const QToolButton* b : barra->findChildren<QToolButton*>()) {
        QVERIFY2(b->width() >= b->sizeHint().width(), qPrintable(b->objectName()));
        QVERIFY2(b->geometry().right() < barra->width(), qPrintable(b->objectName()));
    }
    const QStringList sobrepostos = velquin::teste::ControlesSobrepostos(FJanela.get());
    QVERIFY2(sobrepostos.isEmpty(), qPrintable(sobrepostos.join(QStringLiteral(", "))));
    ConferirNaLargura(FJanela->minimumWidth());
}

void TstJanelaOrcamento::barraEmMaisLinhasSemCortar_data() {
    QTest::addColumn<int>("largura"); // 0: um pouco acima do mínimo
    QTest::newRow("pouco acima do mínimo") << 0;
    QTest::newRow("800") << 800;
    QTest::newRow("900") << 900;
    QTest::newRow("um pixel antes de caber numa linha") << 1067;
}

void TstJanelaOrcamento::barraEmMaisLinhasSemCortar() {
    QFETCH(int, largura);
    AdicionarDoisItens();
    QCoreApplication::processEvents();
    const QWidget* barra = Controle<QWidget>("pnlBarra");
    ConferirNaLargura(largura > 0 ? largura : FJanela->minimumWidth() + 40);
    QVERIFY2(barra->height() > 40, qPrintable(QString::number(barra->height())));
}

void TstJanelaOrcamento::umaLinhaSoNoTamanhoPadrao() {
    QCOMPARE(FJanela->size(), QSize(1180, 740));
    const QWidget* barra = Controle<QWidget>("pnlBarra");
    QCOMPARE(barra->height(), 40);
    // Na ordem de sempre, lado a lado, 4 pixels entre botões e 18 entre grupos.
    const QStringList ordem = {u"btnNovo"_s,     u"btnAbrir"_s,      u"btnRecentes"_s,
                               u"btnSalvar"_s,   u"btnSalvarComo"_s, u"btnNovaEtapa"_s,
                               u"btnExcluir"_s,  u"btnSubir"_s,      u"btnDescer"_s,
                               u"btnDesfazer"_s, u"btnRefazer"_s,    u"btnAtualizarPrecos"_s,
                               u"btnExportar"_s, u"btnCurvaAbc"_s};
    const QSet<QString> inicioDeGrupo = {u"btnNovaEtapa"_s, u"btnDesfazer"_s,
                                         u"btnAtualizarPrecos"_s};
    int fimAnterior = 12 - 4;
    for (const QString& nome : ordem) {
        const auto* b = barra->findChild<QToolButton*>(nome);
        QVERIFY2(b, qPrintable(nome));
        const QRect r(b->mapTo(barra, QPoint(0, 0)), b->size());
        QCOMPARE(r.top(), 6);
        QCOMPARE(r.height(), 28);
        QCOMPARE(r.left() - fimAnterior, inicioDeGrupo.contains(nome) ? 18 : 4);
        fimAnterior = r.right() + 1;
    }
}

void TstJanelaOrcamento::minimoAcompanhaOsTotais() {
    AdicionarDoisItens();
    QCoreApplication::processEvents();
    FJanela->resize(FJanela->minimumSize());
    QTRY_COMPARE(FJanela->size(), FJanela->minimumSize());
    const int antes = FJanela->minimumWidth();
    // Encostada na borda direita da tela, como ao lado da janela principal.
    const QRect area = FJanela->screen()->availableGeometry();
    FJanela->move(area.right() + 1 - FJanela->frameGeometry().width(), area.top());
    QTRY_COMPARE(FJanela->frameGeometry().right(), area.right());
    // Quase dois milhões nos totais: os valores não quebram, a janela alarga em vez de cortá-los.
    QVERIFY(Grade()->model()->setData(Grade()->model()->index(1, COL_ORC_QUANTIDADE), u"99999"_s));
    QTRY_VERIFY(FJanela->minimumWidth() > antes);
    QTRY_COMPARE(FJanela->width(), FJanela->minimumWidth());
    QVERIFY2(FJanela->frameGeometry().right() <= area.right(),
             qPrintable(u"direita em %1, tela até %2"_s.arg(FJanela->frameGeometry().right())
                            .arg(area.right())));
    ConferirNaLargura(FJanela->minimumWidth());
}

// Na largura em que a janela abrir, do mínimo ao padrão: item, código, descrição, unidade,
// quantidade, preço e total inteiros à vista, sem barra de rolagem horizontal; a descrição
// longa cortada com a inteira na dica; as opcionais (total e preço com BDI, "Fornec.", "Tipo",
// nessa ordem) só quando sobra largura.
void TstJanelaOrcamento::colunasAVistaEmQualquerLargura_data() {
    QTest::addColumn<int>("largura");
    QTest::addColumn<int>("opcionais");
    QTest::newRow("mínima") << 0 << 0;
    QTest::newRow("a do orçamento encaixado numa tela de 1600") << 720 << 0;
    QTest::newRow("padrão") << 1180 << 3;
    QTest::newRow("com o tipo") << 1300 << 4;
    QTest::newRow("larga") << 1600 << 6;
}

void TstJanelaOrcamento::colunasAVistaEmQualquerLargura() {
    QFETCH(int, largura);
    QFETCH(int, opcionais);
    const QString longa = QStringLiteral(
        "ARGAMASSA TRACO 1:2:8 (EM VOLUME DE CIMENTO, CAL E AREIA MEDIA UMIDA) PARA EMBOCO/MASSA "
        "UNICA/ASSENTAMENTO DE ALVENARIA DE VEDACAO, PREPARO MECANICO COM BETONEIRA 400 L");
    FJanela->AdicionarItens(
        {{TIPO_INSUMO, RegistroInsumo("1379", "CIMENTO", 0.57, 0.56)},
         {TIPO_COMPOSICAO, RegistroComposicao("87886", "CHAPISCO", 19.0, 20.69)}});
    QVERIFY(Grade()->model()->setData(Grade()->model()->index(0, COL_ORC_QUANTIDADE), u"99999"_s));
    auto* modelo = Grade()->model();
    Selecionar(1);
    FServidor->Responder(
        CAMINHO_COMPOSICOES,
        RespostaPagina({RegistroComposicao("87292", longa.toUtf8().constData(), 1234567.89, 1.0)}));
    FJanela->AdicionarItens(
        {{TIPO_COMPOSICAO,
          Json{{"codigo", 87292}, {"descricao", longa.toStdString()}, {"unidade", "M3"}}}});
    QCOMPARE(modelo->rowCount(), 3);
    const int alvo = std::max(largura, FJanela->minimumWidth());
    FJanela->resize(alvo, FJanela->height());
    QTRY_COMPARE(FJanela->width(), alvo);
    QCoreApplication::processEvents();
    const QHeaderView* cabecalho = Grade()->horizontalHeader();
    const int area = Grade()->viewport()->width();
    for (const int c : {COL_ORC_ITEM, COL_ORC_CODIGO, COL_ORC_DESCRICAO, COL_ORC_UNIDADE,
                        COL_ORC_QUANTIDADE, COL_ORC_PRECO, COL_ORC_TOTAL}) {
        const QString nome = modelo->headerData(c, Qt::Horizontal).toString();
        QVERIFY2(!cabecalho->isSectionHidden(c), qPrintable(nome));
        const int x = cabecalho->sectionViewportPosition(c);
        QVERIFY2(x >= 0 && x + cabecalho->sectionSize(c) <= area,
                 qPrintable(u"%1 em %2..%3, área %4"_s.arg(nome)
                                .arg(x)
                                .arg(x + cabecalho->sectionSize(c))
                                .arg(area)));
        // Títulos e valores (fora a descrição) cabem inteiros na coluna.
        if (c == COL_ORC_DESCRICAO)
            continue;
        QFont negrito = Grade()->font();
        negrito.setBold(true);
        const QFontMetrics m(negrito);
        QStringList textos{nome};
        for (int l = 0; l < modelo->rowCount(); ++l)
            textos << modelo->index(l, c).data().toString();
        for (const QString& texto : textos)
            QVERIFY2(m.horizontalAdvance(texto) + 6 <= cabecalho->sectionSize(c),
                     qPrintable(u"\"%1\" em %2 px"_s.arg(texto).arg(cabecalho->sectionSize(c))));
    }
    const int ordem[] = {COL_ORC_TOTAL_BDI,    COL_ORC_PRECO_BDI, COL_ORC_FONTE,
                         COL_ORC_FORNECIMENTO, COL_ORC_TIPO,      COL_ORC_OBSERVACAO};
    for (int i = 0; i < int(std::size(ordem)); ++i)
        QVERIFY2(cabecalho->isSectionHidden(ordem[i]) == (i >= opcionais),
                 qPrintable(modelo->headerData(ordem[i], Qt::Horizontal).toString()));
    QVERIFY(!Grade()->horizontalScrollBar()->isVisible());
    QCOMPARE(modelo->index(2, COL_ORC_DESCRICAO).data(Qt::ToolTipRole).toString(), longa);
}

#include "tst_janela_orcamento.moc"
