// A consulta em curso aparece na tela enquanto a janela principal espera o serviço: o botão de
// pesquisa com "Pesquisando..." e desabilitado, os de página (e o "Atualizar") desabilitados.
// A janela fica bloqueada na chamada; o servidor HTTPS local captura a tela durante a espera.

#include "apoio_janela_principal.h"
#include "service/api_cliente.h"
#include "support_ui/controles.h"
#include "support_ui/tela_durante_espera.h"
#include "ui/comum/aplicacao.h"
#include "ui/main/principal_janela.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <memory>

using namespace velquin;
using namespace velquin::teste;
using namespace Qt::StringLiterals;

namespace {

// Página 2 de 3: "< Anterior" e "Próxima >" habilitados antes da consulta seguinte.
std::string Pagina(const char* campoDescricao) {
    Json dados = Json::array();
    for (int i = 1; i <= 2; ++i)
        dados.push_back(Json{{"codigo", std::to_string(100 + i)},
                             {campoDescricao, "ITEM " + std::to_string(i)},
                             {"unidade", "KG"},
                             {"data_referencia", "2025-03-01"},
                             {"preco_desonerado", 10.5},
                             {"preco", 10.5},
                             {"estado_id", 26}});
    return Json{{"success", true},
                {"pagina", 2},
                {"total_paginas", 3},
                {"total_resultados", 6},
                {"dados", dados}}
        .dump();
}

// O que o teste faz para começar a consulta.
enum class EGatilho { EnterNaPesquisa, F5 };

} // namespace

class TstConsultaEmCurso : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void estadoOcupadoNaTela_data();
    void estadoOcupadoNaTela();

private:
    TBancadaPrincipal FBancada;
};

void TstConsultaEmCurso::init() {
    DefinirSessao(QString(64, QLatin1Char('a')), u"orcamentista@exemplo.com.br"_s);
    FBancada.Preparar();
    FBancada.ResponderConsultas("2025-03-01", Pagina);
    TConfiguracoes configuracoes;
    configuracoes.Estado = u"SP"_s;
    configuracoes.CarregarInsumosAoIniciar = false;
    FBancada.Abrir(configuracoes);
}

void TstConsultaEmCurso::cleanup() {
    FBancada.Desmontar();
}

void TstConsultaEmCurso::estadoOcupadoNaTela_data() {
    QTest::addColumn<int>("aba");
    QTest::addColumn<int>("gatilho");
    QTest::addColumn<std::string>("caminho");
    QTest::addColumn<QStringList>("desabilitados"); // além do botão de pesquisa
    QTest::newRow("insumos, Enter na pesquisa")
        << 0 << int(EGatilho::EnterNaPesquisa) << std::string(CAMINHO_INSUMOS)
        << QStringList{u"btnAnterior"_s, u"btnProxima"_s};
    QTest::newRow("insumos, Atualizar (F5)")
        << 0 << int(EGatilho::F5) << std::string(CAMINHO_INSUMOS)
        << QStringList{u"btnAnterior"_s, u"btnProxima"_s, u"btnAtualizar"_s};
    QTest::newRow("composições, Enter na pesquisa")
        << 1 << int(EGatilho::EnterNaPesquisa) << std::string(CAMINHO_COMPOSICOES)
        << QStringList{u"btnAnteriorComposicoes"_s, u"btnProximaComposicoes"_s};
    QTest::newRow("insumos favoritos, Enter na pesquisa")
        << 2 << int(EGatilho::EnterNaPesquisa) << std::string(CAMINHO_FAVORITOS_LISTAR_INSUMOS)
        << QStringList();
}

// Cada controle, na captura tirada durante a espera, está como ele se pinta no estado de
// consulta em curso, e não como estava antes dela.
void TstConsultaEmCurso::estadoOcupadoNaTela() {
    QFETCH(int, aba);
    QFETCH(int, gatilho);
    QFETCH(std::string, caminho);
    QFETCH(QStringList, desabilitados);
    auto* paginas = ControleDe<QTabWidget>(FBancada.Janela.get(), "pgPrincipal");
    paginas->setCurrentIndex(aba);
    QWidget* pagina = paginas->widget(aba);
    auto* pesquisa = pagina->findChild<QLineEdit*>();
    QPushButton* pesquisar = nullptr;
    for (QPushButton* botao : pagina->findChildren<QPushButton*>())
        if (botao->text() == u"Pesquisar"_s)
            pesquisar = botao;
    QVERIFY(pesquisa && pesquisar);
    std::vector<QPushButton*> paginacao;
    for (QPushButton* botao : pagina->findChildren<QPushButton*>())
        if (botao->text() == u"< Anterior"_s || botao->text() == u"Próxima >"_s)
            paginacao.push_back(botao);
    QCOMPARE(paginacao.size(), size_t(2));

    // Uma primeira página (2 de 3), sem captura: os botões de página ficam habilitados.
    pesquisa->setFocus();
    pesquisa->setText(u"cimento"_s);
    QTest::keyClick(pesquisa, Qt::Key_Return);
    QTRY_VERIFY(pesquisar->isEnabled());
    for (QPushButton* botao : paginacao)
        QVERIFY(botao->isEnabled());
    QCOMPARE(FBancada.Caixas->Quantidade(), 0);
    QTest::qWait(20); // o que a página nova deixou para pintar

    std::vector<QPushButton*> ocupados{pesquisar};
    for (const QString& nome : desabilitados)
        ocupados.push_back(ControleDe<QPushButton>(FBancada.Janela.get(), qPrintable(nome)));
    for (QPushButton* botao : paginacao)
        if (std::find(ocupados.begin(), ocupados.end(), botao) == ocupados.end())
            ocupados.push_back(botao); // os de página dos favoritos não têm nome
    std::vector<QImage> antes;
    for (QPushButton* botao : ocupados)
        antes.push_back(ComoSePinta(botao));

    const size_t pedidos = FBancada.Servidor->QuantidadeRequisicoes(caminho);
    TTelaDuranteEspera tela(*FBancada.Servidor, caminho, FBancada.Janela.get());
    if (gatilho == int(EGatilho::F5)) {
        QTest::keyClick(FBancada.Janela.get(), Qt::Key_F5);
    } else {
        pesquisa->setText(u"areia"_s); // outra chave: o cache não responde
        QTest::keyClick(pesquisa, Qt::Key_Return);
    }
    QCOMPARE(FBancada.Servidor->QuantidadeRequisicoes(caminho), pedidos + 1);
    QVERIFY(tela.Capturada());
    QVERIFY(pesquisar->isEnabled());
    QCOMPARE(pesquisar->text(), u"Pesquisar"_s);

    // Os mesmos controles postos à mão no estado de consulta em curso, pintados agora.
    const QString legenda = pesquisar->text();
    std::vector<bool> habilitados;
    for (QPushButton* botao : ocupados)
        habilitados.push_back(botao->isEnabled());
    pesquisar->setText(u"Pesquisando..."_s);
    for (QPushButton* botao : ocupados)
        botao->setEnabled(false);
    for (size_t i = 0; i < ocupados.size(); ++i) {
        const QImage esperado = ComoSePinta(ocupados[i]);
        QVERIFY2(esperado != antes[i], qPrintable(ocupados[i]->objectName()));
        QVERIFY2(tela.Parte(ocupados[i]) == esperado, qPrintable(ocupados[i]->objectName()));
    }
    pesquisar->setText(legenda);
    for (size_t i = 0; i < ocupados.size(); ++i)
        ocupados[i]->setEnabled(habilitados[i]);
}

int main(int argc, char** argv) {
    TAplicacao app(argc, argv);
    TstConsultaEmCurso t;
    return QTest::qExec(&t, argc, argv);
}

#include "tst_consulta_em_curso.moc"
