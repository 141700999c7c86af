// As duas janelas de detalhe contra respostas malformadas do item, da composição explodida,
// do histórico e da comparação por estado (uma resposta malformada por vez, as outras reais):
// cada janela carrega tudo e pinta cada aba (offscreen). Nada trava nem cai, e o preço do
// cabeçalho só sai de um membro numérico (o resto fica zero, como a janela lê um ausente).
//
// VELQUIN_CASOS=N casos por alvo (padrão 15); VELQUIN_SEMENTE=S.

#include "confiabilidade/apoio_janelas.h"
#include "domain/caminhos_api.h"
#include "domain/codigos.h"
#include "ui/detail/detalhe_composicao.h"
#include "ui/detail/detalhe_insumo.h"
#include "ui/detail/painel_comparacao.h"
#include "ui/detail/painel_historico.h"

#include <QLabel>
#include <QTabWidget>

using namespace velquin;
using namespace velquin::teste;

namespace {

using TRotas = std::map<QString, std::pair<std::string, std::string>>;

const TRotas ROTAS_INSUMO = {{QStringLiteral("item"), {CAMINHO_INSUMOS, "insumo.json"}},
                             {QStringLiteral("historico"), {CAMINHO_HISTORICO, "historico.json"}},
                             {QStringLiteral("comparacao"), {CAMINHO_COMPARAR, "comparar.json"}}};

const TRotas ROTAS_COMPOSICAO = {
    {QStringLiteral("item"), {CAMINHO_COMPOSICAO, "composicao.json"}},
    {QStringLiteral("explodida"), {CAMINHO_COMPOSICAO_EXPLODIDA, "composicao_explode.json"}},
    {QStringLiteral("historico"), {CAMINHO_HISTORICO, "historico.json"}},
    {QStringLiteral("comparacao"), {CAMINHO_COMPARAR, "comparar.json"}}};

} // namespace

class TstDetalhesMalformados : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { FAmbiente.Iniciar(); }
    void init() { FAmbiente.AbrirCaixas(); }
    void cleanup() { FAmbiente.FecharCaixas(); }
    void cleanupTestCase() { FAmbiente.Encerrar(); }

    void detalheDoInsumo_data() { Alvos(ROTAS_INSUMO); }
    void detalheDoInsumo() {
        QFETCH(QString, alvo);
        Rodar(ROTAS_INSUMO, alvo, 1, [](const TMutacao& caso) {
            TfrmDetalheInsumo janela(nullptr, QStringLiteral("1379"), QStringLiteral("SP"),
                                     REGIME_NAO_DESONERADO, QStringLiteral("2021-12-01"));
            janela.show();
            janela.CarregarInsumo();
            PintarAbas(janela);
            Json lido;
            InterpretarComoCliente(caso.Corpo, lido);
            const Json item = lido.is_object() && lido.contains("dados") &&
                                      lido["dados"].is_array() && !lido["dados"].empty()
                                  ? lido["dados"][0]
                                  : Json();
            return ConferirRotulo(janela, item, "preco_naodesonerado", caso);
        });
    }

    void detalheDaComposicao_data() { Alvos(ROTAS_COMPOSICAO); }
    void detalheDaComposicao() {
        QFETCH(QString, alvo);
        Rodar(ROTAS_COMPOSICAO, alvo, 2, [](const TMutacao& caso) {
            TfrmDetalheComposicao janela(nullptr, QStringLiteral("87886"), QStringLiteral("SP"),
                                         REGIME_NAO_DESONERADO, QStringLiteral("2021-12-01"));
            janela.show();
            janela.CarregarComposicao();
            janela.CarregarExplodida();
            PintarAbas(janela);
            Json lido;
            InterpretarComoCliente(caso.Corpo, lido);
            return ConferirRotulo(janela, lido, "preco_naodesonerado", caso);
        });
    }

private:
    static void Alvos(const TRotas& rotas) {
        QTest::addColumn<QString>("alvo");
        for (const auto& [nome, rota] : rotas)
            QTest::newRow(qPrintable(nome)) << nome;
    }

    // Uma resposta malformada por vez (a do alvo); o rótulo só é conferido quando o alvo é o
    // próprio item.
    template <typename F>
    void Rodar(const TRotas& rotas, const QString& alvo, unsigned sal, F abrirEConferir) {
        for (const auto& [nome, rota] : rotas)
            FAmbiente.RotaReal(rota.first, rota.second);
        const auto& [caminho, fixture] = rotas.at(alvo);
        const Json base = LerFixture(fixture);
        const int casos = CasosDoAmbiente(CASOS_JANELAS);
        TGeradorCasos gerador(base, casos, SementeDoAmbiente() ^ qHash(alvo) ^ sal, casos >= 1000);
        TMutacao caso;
        int n = 0;
        while (gerador.Proximo(caso)) {
            ++n;
            FAmbiente.RotaCorpo(caminho, caso.Corpo);
            const QString falha = abrirEConferir(caso);
            if (alvo == QStringLiteral("item"))
                QVERIFY2(falha.isEmpty(), qPrintable(falha));
            if (QTest::currentTestFailed())
                return;
        }
        FAmbiente.RotaReal(caminho, fixture);
        qInfo("casos (%s): %d", qPrintable(alvo), n);
    }

    // Carrega os painéis de histórico e comparação e pinta cada aba.
    static void PintarAbas(QDialog& janela) {
        if (auto* h = janela.findChild<TPainelHistorico*>())
            h->Carregar();
        if (auto* c = janela.findChild<TPainelComparacao*>())
            c->Carregar();
        if (auto* abas = janela.findChild<QTabWidget*>()) {
            for (int i = 0; i < abas->count(); ++i) {
                abas->setCurrentIndex(i);
                [[maybe_unused]] const QPixmap pintura = janela.grab();
            }
        }
    }

    // lblPreco: um membro que não é número só pode dar zero. Devolve a falha ("" se nenhuma).
    static QString ConferirRotulo(QDialog& janela, const Json& item, const char* campo,
                                  const TMutacao& caso) {
        auto* rotulo = janela.findChild<QLabel*>(QStringLiteral("lblPreco"));
        if (!rotulo)
            return QStringLiteral("lblPreco ausente");
        if (!PareceNumero(item, campo) && !Zero(ValorEmReais(rotulo->text())))
            return QStringLiteral("preço de não-número: ") +
                   QString::fromStdString(caso.Descricao) + QStringLiteral(" | ") + rotulo->text();
        return {};
    }

    TAmbienteJanelas FAmbiente;
};

QTEST_MAIN(TstDetalhesMalformados)
#include "tst_detalhes_malformados.moc"
