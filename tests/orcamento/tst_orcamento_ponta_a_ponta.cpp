// O orçamento como um usuário novo o faria, contra o serviço de referência com os dados reais
// do SINAPI: 10 insumos e 10 composições vindos das pesquisas e dos favoritos, duas etapas,
// quantidades e BDI, os três totais, a troca de estado que reprecifica (e a volta, do cache),
// salvar, fechar, reabrir sem rede, colar 20 linhas de planilha, desfazer e exportar para XLSX
// com as fórmulas conferidas pelo openpyxl contra os próprios valores da planilha.
// Com VELQUIN_CAPTURAS=pasta, cada passo grava uma imagem da janela (e espera
// VELQUIN_CAPTURAS_ESPERA ms, para capturas da tela sob Xvfb).

#include <QtTest>

#ifdef VELQUIN_COM_SERVICO_REFERENCIA
#include "apoio_servidor.h"
#include "orcamento/arquivo_orcamento.h"
#include "support/leitor_planilha.h"
#include "ui/orcamento/apoio_orcamento.h"
#include "ui/orcamento/modelo_orcamento.h"

#include <QAction>
#include <QClipboard>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTableView>
#endif

using namespace velquin;
using namespace velquin::teste;

class TstOrcamentoPontaAPonta : public QObject {
    Q_OBJECT

private slots:
    void umOrcamentoDoComecoAoFim();

#ifdef VELQUIN_COM_SERVICO_REFERENCIA
private:
    static QString Ref() {
        return QStringLiteral("2024-02-01");
    }
    std::unique_ptr<TfrmOrcamento> NovaJanela() {
        auto janela = std::make_unique<TfrmOrcamento>();
        janela->show();
        QApplication::setActiveWindow(janela.get());
        QCoreApplication::processEvents(); // referências do serviço e a oferta do autossalvo
        return janela;
    }
    template <typename T> static T* Controle(QWidget* janela, const char* nome) {
        T* c = janela->findChild<T*>(QString::fromLatin1(nome));
        if (!c)
            qFatal("controle ausente: %s", nome);
        return c;
    }
    static Json Dados(bool ok, const Json& resposta, const QString& mensagem) {
        if (!ok)
            qFatal("consulta falhou: %s", qPrintable(mensagem));
        return resposta["dados"];
    }
    void Capturar(QWidget* janela, const char* nome) {
        const QString pasta = qEnvironmentVariable("VELQUIN_CAPTURAS");
        if (pasta.isEmpty())
            return;
        QCoreApplication::processEvents();
        janela->grab().save(pasta + QLatin1Char('/') + QLatin1String(nome) +
                            QStringLiteral(".png"));
        // Tempo para uma captura da tela inteira por fora (import -window root, sob Xvfb).
        if (const int espera = qEnvironmentVariableIntValue("VELQUIN_CAPTURAS_ESPERA"))
            QTest::qWait(espera);
    }
    // Itens das grades: um tipo e o objeto da linha como a pesquisa ou os favoritos o trazem.
    static std::vector<TItemGrade> Itens(const QString& tipo, const Json& dados, size_t de,
                                         size_t ate) {
        std::vector<TItemGrade> itens;
        for (size_t i = de; i < ate && i < dados.size(); ++i)
            itens.push_back({tipo, dados[i]});
        return itens;
    }
    static void Escrever(QTableView* grade, int linha, int coluna, const QString& texto) {
        grade->model()->setData(grade->model()->index(linha, coluna), texto);
    }
    static void NovaEtapaNaLinha(TfrmOrcamento* janela, int linha, const QString& titulo) {
        auto* grade = Controle<QTableView>(janela, "grdOrcamento");
        // Um diálogo de progresso (serviço lento) tira a ativação da janela; sem gerenciador de
        // janelas, ninguém a devolve.
        QApplication::setActiveWindow(janela);
        QVERIFY(QTest::qWaitForWindowActive(janela));
        grade->setFocus();
        grade->setCurrentIndex(grade->model()->index(linha, COL_ORC_ITEM));
        Controle<QAction>(janela, "acNovaEtapa")->trigger();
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
    auto& servico = velquin::referencia::teste::TServidorTeste::Global();
    const QString token = QString::fromStdString(servico.Entrar("orcamento@exemplo.com.br"));
    PerfilTemporario perfil;
    CaixasDeTeste caixas;
    const TConfiguracaoServico origem{QStringLiteral("https://127.0.0.1:%1").arg(servico.Porta()),
                                      QString::fromStdString(servico.CertificadoCA())};
    DefinirConfiguracaoServicoParaTestes(&origem);
    LimparSessaoParaTestes();
    QVERIFY(DefinirSessao(token, QStringLiteral("orcamento@exemplo.com.br")));
    TConfiguracoes configuracoes;
    configuracoes.Estado = PE;
    SalvarConfiguracoes(configuracoes);
    QString motivo;
    QVERIFY(AbrirCache(motivo));
    const QString arquivo = perfil.Raiz() + QStringLiteral("/obra.orcamento");
    QString proximoArquivo = arquivo;
    DefinirEscolhaArquivo([&](QWidget*, const TPedidoArquivo&) { return proximoArquivo; });

    auto janela = NovaJanela();
    auto* grade = Controle<QTableView>(janela.get(), "grdOrcamento");
    auto* referencia = Controle<QComboBox>(janela.get(), "cbReferencia");
    QVERIFY2(referencia->findData(Ref()) >= 0, "a referência 2024-02 devia vir do serviço");
    referencia->setCurrentIndex(referencia->findData(Ref()));
    QCOMPARE(janela->Edicao().Orcamento().Contexto.Referencia, Ref());

    // Pesquisas (como as abas as guardam) e favoritos (como as abas de favoritos os listam).
    Json r;
    QString m;
    const Json insumos = Dados(
        ConsultarInsumos(QStringLiteral("cimento"), PE, REGIME_TODOS, Ref(), 1, 20, false, r, m), r,
        m);
    const Json composicoes = Dados(
        ConsultarComposicoes(QStringLiteral("argamassa"), PE, REGIME_TODOS, Ref(), 1, 20, r, m), r,
        m);
    QVERIFY(insumos.size() >= 10 && composicoes.size() >= 10);
    const auto codigo = [](const Json& linha) {
        return std::stoi(linha["codigo"].get<std::string>());
    };
    for (size_t i = 8; i < 10; ++i) {
        QVERIFY(AdicionarFavorito(QStringLiteral("INSUMO"), codigo(insumos[i]), IdEstado(PE), Ref(),
                                  r, m));
        QVERIFY(AdicionarFavorito(QStringLiteral("COMPOSICAO"), codigo(composicoes[i]),
                                  IdEstado(PE), Ref(), r, m));
    }
    const Json favInsumos =
        Dados(ListarFavoritos(QStringLiteral("insumo"), Ref(), REGIME_DESONERADO, QString(),
                              IdEstado(PE), 1, 20, false, r, m),
              r, m);
    const Json favComposicoes =
        Dados(ListarFavoritos(QStringLiteral("composicao"), Ref(), REGIME_DESONERADO, QString(),
                              IdEstado(PE), 1, 20, false, r, m),
              r, m);
    QCOMPARE(favInsumos.size(), size_t(2));
    janela->AdicionarItens(Itens(TIPO_INSUMO, insumos, 0, 8));
    janela->AdicionarItens(Itens(TIPO_INSUMO, favInsumos, 0, 2));
    janela->AdicionarItens(Itens(TIPO_COMPOSICAO, composicoes, 0, 8));
    janela->AdicionarItens(Itens(TIPO_COMPOSICAO, favComposicoes, 0, 2));
    QCOMPARE(grade->model()->rowCount(), 20);
    QCOMPARE(janela->windowTitle(), QStringLiteral("Orçamento sem título*"));

    // Duas etapas, quantidades e BDI.
    NovaEtapaNaLinha(janela.get(), 10, QStringLiteral("Serviços"));
    NovaEtapaNaLinha(janela.get(), 0, QStringLiteral("Materiais"));
    QCOMPARE(grade->model()->index(0, COL_ORC_DESCRICAO).data().toString(),
             QStringLiteral("Materiais"));
    QCOMPARE(grade->model()->index(11, COL_ORC_DESCRICAO).data().toString(),
             QStringLiteral("Serviços"));
    QCOMPARE(grade->model()->index(21, COL_ORC_ITEM).data().toString(), QStringLiteral("2.10"));
    for (int linha = 1; linha <= 21; ++linha)
        if (linha != 11)
            Escrever(grade, linha, COL_ORC_QUANTIDADE, QStringLiteral("%1,25").arg(linha * 3));
    auto* bdi = Controle<QLineEdit>(janela.get(), "edBdi");
    bdi->setText(QStringLiteral("25,00"));
    emit bdi->editingFinished();
    QCOMPARE(caixas.Quantidade(), 0);
    const TComparacaoRegimes pe = CompararRegimes(janela->Edicao().Totais().Regimes, 2500);
    QCOMPARE(Controle<QLabel>(janela.get(), "lblTotal_DESONERADO")->text(),
             FormatarDinheiro(pe[0].ComBdi));
    // Nos dados de PE só as composições têm preço não desonerado: o total diz o que falta.
    QVERIFY(Controle<QLabel>(janela.get(), "lblSituacao_NAO_DESONERADO")
                ->text()
                .contains(QStringLiteral("sem preço")));
    Capturar(janela.get(), "orcamento-1-etapas-e-totais");

    // Outro estado: uma consulta por item; a volta a PE vem toda do cache.
    auto* estado = Controle<QComboBox>(janela.get(), "cbEstado");
    estado->setCurrentIndex(estado->findData(QStringLiteral("SC")));
    QCOMPARE(janela->Edicao().Orcamento().Contexto.Estado, QStringLiteral("SC"));
    QVERIFY2(Controle<QLabel>(janela.get(), "lblStatus")
                 ->text()
                 .contains(QStringLiteral("20 itens (0 do cache local, 20 do serviço)")),
             qPrintable(Controle<QLabel>(janela.get(), "lblStatus")->text()));
    Capturar(janela.get(), "orcamento-2-santa-catarina");
    estado->setCurrentIndex(estado->findData(PE));
    QVERIFY(Controle<QLabel>(janela.get(), "lblStatus")
                ->text()
                .contains(QStringLiteral("20 itens (20 do cache local, 0 do serviço)")));
    QCOMPARE(CompararRegimes(janela->Edicao().Totais().Regimes, 2500)[0].ComBdi, pe[0].ComBdi);
    estado->setCurrentIndex(estado->findData(QStringLiteral("SC")));
    caixas.Limpar();

    // Salvar, fechar, reabrir sem rede.
    QVERIFY(janela->Salvar());
    const TOrcamento salvo = janela->Edicao().Orcamento();
    QVERIFY(janela->close());
    QCOMPARE(caixas.Quantidade(), 0);
    janela.reset();
    const TConfiguracaoServico semRede{QStringLiteral("https://127.0.0.1:1"), QString()};
    DefinirConfiguracaoServicoParaTestes(&semRede);
    janela = NovaJanela();
    grade = Controle<QTableView>(janela.get(), "grdOrcamento");
    QVERIFY(janela->Abrir(arquivo));
    QCOMPARE(janela->Edicao().Orcamento().Linhas, salvo.Linhas);
    QCOMPARE(janela->windowTitle(), QStringLiteral("obra.orcamento"));
    DefinirConfiguracaoServicoParaTestes(&origem);
    caixas.Limpar();

    // Colar 20 linhas de planilha (tipo, código, quantidade) no fim da etapa 2, e desfazer.
    const Json sc = Dados(
        ConsultarInsumos(QString(), QStringLiteral("SC"), REGIME_TODOS, Ref(), 1, 20, false, r, m),
        r, m);
    QString planilha = QStringLiteral("Tipo\tCódigo\tQuantidade\r\n");
    for (size_t i = 0; i < sc.size(); ++i)
        planilha += QStringLiteral("Insumo\t%1\t%2,5\r\n")
                        .arg(QString::fromStdString(sc[i]["codigo"].get<std::string>()))
                        .arg(i + 1);
    QGuiApplication::clipboard()->setText(planilha);
    grade->setCurrentIndex(grade->model()->index(11, COL_ORC_ITEM));
    Controle<QAction>(janela.get(), "acColar")->trigger();
    QCOMPARE(caixas.Textos(), QStringList());
    QCOMPARE(grade->model()->rowCount(), 42);
    QCOMPARE(grade->model()->index(41, COL_ORC_ITEM).data().toString(), QStringLiteral("2.30"));
    Capturar(janela.get(), "orcamento-3-colado");
    Controle<QAction>(janela.get(), "acDesfazer")->trigger();
    QCOMPARE(janela->Edicao().Orcamento().Linhas, salvo.Linhas);

    // Exportar e conferir cada fórmula contra as células da própria planilha.
    proximoArquivo = perfil.Raiz() + QStringLiteral("/obra.xlsx");
    Controle<QAction>(janela.get(), "acExportarXlsx")->trigger();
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
            "=IF(G" + n + "=\"\",\"sem preço\",ROUND(F" + n + "*G" + n + ",2))";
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
    QCOMPARE(direto["valor"].get<std::string>(),
             std::string("=SUMIF($B$8:$B$29,\"<>Etapa\",H$8:H$29)"));
    QCOMPARE(direto["calculado"].get<double>(), CentavosEmReais(soma));
    Capturar(janela.get(), "orcamento-4-final");

    // Só composições de PE, que têm os dois regimes com encargos: o rodapé aponta o mais barato
    // e a diferença do outro para ele.
    caixas.Limpar();
    janela->Novo(); // depois do desfazer o orçamento é o do arquivo: nada a perguntar
    QCOMPARE(caixas.Quantidade(), 0);
    referencia = Controle<QComboBox>(janela.get(), "cbReferencia");
    referencia->setCurrentIndex(referencia->findData(Ref()));
    std::vector<TItemGrade> comDoisPrecos;
    for (const Json& c : composicoes)
        if (!c["preco_desonerado"].is_null() && !c["preco_naodesonerado"].is_null())
            comDoisPrecos.push_back({TIPO_COMPOSICAO, c});
    QVERIFY(comDoisPrecos.size() >= 5);
    janela->AdicionarItens(comDoisPrecos);
    const TComparacaoRegimes soComposicoes = CompararRegimes(
        janela->Edicao().Totais().Regimes, janela->Edicao().Orcamento().Contexto.Bdi);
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
    Capturar(janela.get(), "orcamento-5-mais-barato");

    janela.reset();
    DefinirEscolhaArquivo(nullptr);
    DefinirConfiguracaoServicoParaTestes(nullptr);
    LimparSessaoParaTestes();
    FecharCache();
#endif
}

QTEST_MAIN(TstOrcamentoPontaAPonta)
#include "tst_orcamento_ponta_a_ponta.moc"
