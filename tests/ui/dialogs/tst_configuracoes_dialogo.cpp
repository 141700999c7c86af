// Diálogo de configurações contra o arquivo real (perfil temporário), o serviço HTTPS de teste
// para a lista de referências e o cache SQLite de verdade.

#include "cache/cache_consultas.h"
#include "domain/caminhos_api.h"
#include "domain/configuracoes.h"
#include "service/api_cliente.h"
#include "support/perfil_temporario.h"
#include "support/servidor_https_teste.h"
#include "support_ui/caixas_teste.h"
#include "ui/comum/aplicacao.h"
#include "ui/dialogs/configuracoes_dialogo.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QTest>
#include <SQLiteCpp/Database.h>
#include <csignal>
#include <memory>
#include <sys/resource.h>

using namespace velquin;
using namespace Qt::StringLiterals;
using teste::PerfilTemporario;

namespace {

// Only three of the seven entries reach the dialog: the two "2025-03-01" and "2024-05-01". Day 15,
// "05/2024", month 13 and the bare number 202406 are dropped. After the fixed "Automática" at
// position 0, the list is therefore 1 = março/2025, 2 = maio/2024, 3 = março/2025, and other tests
// select by these positions.
const std::string REFERENCIAS_PADRAO =
    R"({"success":true,"referencias":["2025-03-01","2024-05-15","05/2024","2024-13-01",)"
    R"("2024-05-01",202406,"2025-03-01"]})";

QStringList Itens(const QComboBox* lista) {
    QStringList itens;
    for (int i = 0; i < lista->count(); ++i)
        itens << lista->itemText(i);
    return itens;
}

// An empty result means that nothing is selected, which is how the tests express a stored value
// with no matching row. Checking the index first keeps that case apart from a real item.
QString Selecionado(const QComboBox* lista) {
    return lista->currentIndex() < 0 ? QString() : lista->currentText();
}

// Texto completo do arquivo depois de gravar, seção "Login" preservada no lugar.
QByteArray ArquivoGravado(const QByteArray& consulta, const QByteArray& programa) {
    // Both arguments must end in a newline, because the blank line between sections comes from
    // that newline plus the one that starts "\n[Programa]". The "[Login]" block has to match the
    // text that gravaConfiguracoes writes before opening the dialog.
    return "[Login]\nEmail=ana@exemplo.com.br\nLembrarEmail=1\n\n[Consulta]\n" + consulta +
           "\n[Programa]\n" + programa;
}

// Limite de tamanho de arquivo do processo: uma gravação além dele falha como disco cheio.
class LimiteTamanhoArquivo {
public:
    // The limit counts in bytes per file and applies to the whole process, so an instance should
    // live only as long as the write that has to fail.
    explicit LimiteTamanhoArquivo(rlim_t bytes) {
        // By default SIGXFSZ ends the process when a write passes the limit. Ignoring it first
        // makes the write return an error, which the saving code can then report.
        std::signal(SIGXFSZ, SIG_IGN);
        getrlimit(RLIMIT_FSIZE, &FAntigo);
        rlimit novo = FAntigo;
        // Only the soft limit is lowered. The hard limit keeps its old value, so the destructor
        // can raise the soft one again without special privileges.
        novo.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &novo);
    }
    ~LimiteTamanhoArquivo() { setrlimit(RLIMIT_FSIZE, &FAntigo); }

private:
    rlimit FAntigo{};
};

} // namespace

// One HTTPS server and one session serve the whole run, while the profile, the message box
// recorder and the cache state start anew for each test and data row. Tests prepare the settings
// file or the server reply first and call Abrir afterwards, because the dialog reads both while it
// is being built.
class TstConfiguracoesDialogo : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();

    void exibeConfiguracoes_data();
    void exibeConfiguracoes();
    void ofereceSoReferenciasValidas();
    void semReferenciasDoServico_data();
    void semReferenciasDoServico();
    void janelaEControles();
    void gravaConfiguracoes_data();
    void gravaConfiguracoes();
    void enterGravaEscCancela();
    void gravacaoFalhaMantemDialogoEArquivo_data();
    void gravacaoFalhaMantemDialogoEArquivo();
    void limparCache_data();
    void limparCache();
    void falhaAoLimparCache();
    void cacheEmUsoPorOutroProgramaEmPortugues();

private:
    std::unique_ptr<TfrmConfiguracoes> Abrir();
    // Replaces the settings file of the current profile. It must run before Abrir for the dialog
    // to show the text.
    void EscreverConfiguracoes(const QByteArray& texto);

    std::unique_ptr<PerfilTemporario> FPerfil;
    std::unique_ptr<teste::ServidorHttpsTeste> FServidor;
    std::unique_ptr<teste::CaixasDeTeste> FCaixas;
};

void TstConfiguracoesDialogo::initTestCase() {
    FServidor = std::make_unique<teste::ServidorHttpsTeste>();
    FServidor->Usar();
    // Either outcome is enough: the session was set now, or a token is already present. The
    // dialog's request for references is made with this session in place.
    QVERIFY(DefinirSessao(QString(64, QLatin1Char('a')), QStringLiteral("ana@exemplo.com.br")) ||
            !TokenSessao().isEmpty());
}

// Runs before every data row too. The cache is closed first so that no connection to an earlier
// profile is carried into the new one.
void TstConfiguracoesDialogo::init() {
    FecharCache();
    FPerfil = std::make_unique<PerfilTemporario>();
    FCaixas = std::make_unique<teste::CaixasDeTeste>();
    // The default reply is installed again each time because semReferenciasDoServico replaces it
    // on the shared server. Clearing the recorded requests lets a test count from zero.
    FServidor->Responder(CAMINHO_REFERENCIAS,
                         teste::ServidorHttpsTeste::Resposta::Com(200, REFERENCIAS_PADRAO));
    FServidor->LimparRequisicoes();
}

// The order matters: the cache database is closed while the profile that holds its folder still
// exists, and the profile goes last.
void TstConfiguracoesDialogo::cleanup() {
    FecharCache();
    FCaixas.reset();
    FPerfil.reset();
}

// The dialog comes back built but not shown. Reading controls or calling click() works like that;
// tests that send mouse or key events show it and wait for exposure first.
std::unique_ptr<TfrmConfiguracoes> TstConfiguracoesDialogo::Abrir() {
    return std::make_unique<TfrmConfiguracoes>();
}

void TstConfiguracoesDialogo::EscreverConfiguracoes(const QByteArray& texto) {
    PerfilTemporario::EscreverArquivo(FPerfil->ArquivoConfiguracoes(), texto);
}

void TstConfiguracoesDialogo::exibeConfiguracoes_data() {
    QTest::addColumn<QByteArray>("arquivo");
    QTest::addColumn<QString>("estado");
    QTest::addColumn<QString>("resultados");
    QTest::addColumn<QString>("regime");
    QTest::addColumn<QString>("referencia");
    QTest::addColumn<QString>("aba");
    QTest::addColumn<bool>("carregar");
    QTest::addColumn<bool>("confirmar");

    // A null QByteArray stands for "no file at all", which exibeConfiguracoes tells apart with
    // isNull(). This row therefore checks the defaults used when nothing was ever saved.
    QTest::newRow("sem arquivo: padrões")
        << QByteArray() << u"BR - Média nacional"_s << u"20 resultados"_s << u"Desonerado"_s
        << u"Automática"_s << u"Insumos"_s << true << false;
    QTest::newRow("cada valor")
        << QByteArray("[Consulta]\nEstado=SP\nResultadosPorPagina=50\nRegime=NAO_DESONERADO\n"
                      "Referencia=2024-05-01\n\n[Programa]\nAbaInicial=COMPOSICOES\n"
                      "CarregarInsumosAoIniciar=0\nConfirmarAoSair=1\n")
        << u"SP - São Paulo"_s << u"50 resultados"_s << u"Não desonerado"_s << u"maio/2024"_s
        << u"Composições"_s << false << true;
    QTest::newRow("SEM_ENCARGOS sem seleção")
        << QByteArray("[Consulta]\nRegime=SEM_ENCARGOS\nResultadosPorPagina=100\n")
        << u"BR - Média nacional"_s << u"100 resultados"_s << QString() << u"Automática"_s
        << u"Insumos"_s << true << false;
    QTest::newRow("TODOS mostra Desonerado")
        << QByteArray("[Consulta]\nRegime=TODOS\nEstado=TO\n") << u"TO - Tocantins"_s
        << u"20 resultados"_s << u"Desonerado"_s << u"Automática"_s << u"Insumos"_s << true
        << false;
    QTest::newRow("estado desconhecido")
        << QByteArray("[Consulta]\nEstado=XX\n") << u"BR - Média nacional"_s << u"20 resultados"_s
        << u"Desonerado"_s << u"Automática"_s << u"Insumos"_s << true << false;
    QTest::newRow("estado em minúsculas não é o mesmo")
        << QByteArray("[Consulta]\nEstado=sp\n") << u"BR - Média nacional"_s << u"20 resultados"_s
        << u"Desonerado"_s << u"Automática"_s << u"Insumos"_s << true << false;
    // The month is well formed but is not among the references in the reply, so the selection
    // falls back to "Automática" instead of adding a row for it.
    QTest::newRow("referência que o serviço não lista")
        << QByteArray("[Consulta]\nReferencia=2023-01-01\n") << u"BR - Média nacional"_s
        << u"20 resultados"_s << u"Desonerado"_s << u"Automática"_s << u"Insumos"_s << true
        << false;
    QTest::newRow("referência repetida: a primeira")
        << QByteArray("[Consulta]\nReferencia=2025-03-01\n") << u"BR - Média nacional"_s
        << u"20 resultados"_s << u"Desonerado"_s << u"março/2025"_s << u"Insumos"_s << true
        << false;
}

void TstConfiguracoesDialogo::exibeConfiguracoes() {
    QFETCH(QByteArray, arquivo);
    QFETCH(QString, estado);
    QFETCH(QString, resultados);
    QFETCH(QString, regime);
    QFETCH(QString, referencia);
    QFETCH(QString, aba);
    QFETCH(bool, carregar);
    QFETCH(bool, confirmar);
    if (!arquivo.isNull())
        EscreverConfiguracoes(arquivo);

    auto d = Abrir();
    QCOMPARE(Selecionado(d->findChild<QComboBox*>(u"cbEstado"_s)), estado);
    QCOMPARE(Selecionado(d->findChild<QComboBox*>(u"cbResultadosPorPagina"_s)), resultados);
    QCOMPARE(Selecionado(d->findChild<QComboBox*>(u"cbRegime"_s)), regime);
    QCOMPARE(Selecionado(d->findChild<QComboBox*>(u"cbReferencia"_s)), referencia);
    QCOMPARE(Selecionado(d->findChild<QComboBox*>(u"cbAbaInicial"_s)), aba);
    QCOMPARE(d->findChild<QCheckBox*>(u"chkCarregarAoIniciar"_s)->isChecked(), carregar);
    QCOMPARE(d->findChild<QCheckBox*>(u"chkConfirmarAoSair"_s)->isChecked(), confirmar);
    // "março/2025" appears at positions 1 and 3, so comparing the text cannot tell which one was
    // chosen. The index proves that the first match wins.
    if (referencia == QStringLiteral("março/2025"))
        QCOMPARE(d->findChild<QComboBox*>(u"cbReferencia"_s)->currentIndex(), 1);
    // Abrir só lê: nenhum arquivo é criado, nenhuma caixa aparece.
    QCOMPARE(QFile::exists(FPerfil->ArquivoConfiguracoes()), !arquivo.isNull());
    QCOMPARE(FCaixas->Quantidade(), 0);
}

void TstConfiguracoesDialogo::ofereceSoReferenciasValidas() {
    auto d = Abrir();
    const auto* lista = d->findChild<QComboBox*>(u"cbReferencia"_s);
    QCOMPARE(Itens(lista),
             QStringList({u"Automática"_s, u"março/2025"_s, u"maio/2024"_s, u"março/2025"_s}));
    // These values run parallel to the combo rows: position 2 shows "maio/2024" and holds
    // "2024-05-01". Saving by position depends on both lists having the same length and order,
    // duplicates included.
    QCOMPARE(d->ValoresReferencia(),
             QStringList({u"AUTOMATICA"_s, u"2025-03-01"_s, u"2024-05-01"_s, u"2025-03-01"_s}));
    QVERIFY(!lista->isEditable());

    // Building the dialog asks the service exactly once; init cleared the earlier requests, so the
    // count belongs to this dialog alone.
    QCOMPARE(FServidor->QuantidadeRequisicoes(), size_t(1));
    const auto req = FServidor->UltimaRequisicao();
    QCOMPARE(req.Metodo, std::string("POST"));
    QCOMPARE(req.Caminho, CAMINHO_REFERENCIAS);
}

void TstConfiguracoesDialogo::semReferenciasDoServico_data() {
    // Each row is a different way to end up with no usable reference: an HTTP error, a refusal
    // inside a 200 reply, a missing list, an empty list and a body that does not parse. All must
    // lead to the same dialog.
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArray>("corpo");
    QTest::newRow("erro do servidor") << 500 << QByteArray(R"({"message":"indisponível"})");
    QTest::newRow("success false") << 200 << QByteArray(R"({"success":false,"referencias":[]})");
    QTest::newRow("sem lista") << 200 << QByteArray(R"({"success":true})");
    QTest::newRow("lista vazia") << 200 << QByteArray(R"({"success":true,"referencias":[]})");
    QTest::newRow("não é JSON") << 200 << QByteArray("<html>");
}

void TstConfiguracoesDialogo::semReferenciasDoServico() {
    QFETCH(int, status);
    QFETCH(QByteArray, corpo);
    FServidor->Responder(CAMINHO_REFERENCIAS,
                         teste::ServidorHttpsTeste::Resposta::Com(status, corpo.toStdString()));
    // This month is valid and is offered by the default reply, so its absence below comes from the
    // replaced reply and not from the stored value.
    EscreverConfiguracoes("[Consulta]\nReferencia=2024-05-01\n");

    auto d = Abrir();
    auto* lista = d->findChild<QComboBox*>(u"cbReferencia"_s);
    QCOMPARE(Itens(lista), QStringList({u"Automática"_s}));
    QCOMPARE(Selecionado(lista), QStringLiteral("Automática"));
    // Failing to get the references is silent: the dialog still opens, offers only "Automática"
    // and shows no message box.
    QCOMPARE(FCaixas->Quantidade(), 0);

    // O mês guardado que o serviço não ofereceu vira "AUTOMATICA" ao salvar.
    d->findChild<QPushButton*>(u"btnSalvar"_s)->click();
    QCOMPARE(d->result(), int(QDialog::Accepted));
    TConfiguracoes lidas;
    CarregarConfiguracoes(lidas);
    QCOMPARE(lidas.Referencia, QStringLiteral("AUTOMATICA"));
}

void TstConfiguracoesDialogo::janelaEControles() {
    auto d = Abrir();
    QCOMPARE(d->windowTitle(), QStringLiteral("Configurações"));
    QCOMPARE(d->size(), QSize(550, 535));
    // Equal minimum and maximum sizes are what make the window impossible to resize.
    QCOMPARE(d->minimumSize(), d->maximumSize());
    QVERIFY(!(d->windowFlags() & Qt::WindowContextHelpButtonHint));
    QVERIFY(!(d->windowFlags() & Qt::WindowMaximizeButtonHint));

    const auto* estados = d->findChild<QComboBox*>(u"cbEstado"_s);
    // The 28 rows are the national average plus the 27 federative units. They follow the order of
    // the names, not of the codes, so AP (Amapá) comes before AM (Amazonas). Tests that use index
    // 25 for SP rely on this order.
    QCOMPARE(estados->count(), 28);
    QCOMPARE(estados->itemText(0), QStringLiteral("BR - Média nacional"));
    QCOMPARE(estados->itemText(3), QStringLiteral("AP - Amapá"));
    QCOMPARE(estados->itemText(4), QStringLiteral("AM - Amazonas"));
    QCOMPARE(estados->itemText(27), QStringLiteral("TO - Tocantins"));
    QCOMPARE(Itens(d->findChild<QComboBox*>(u"cbResultadosPorPagina"_s)),
             QStringList({u"20 resultados"_s, u"50 resultados"_s, u"100 resultados"_s}));
    QCOMPARE(Itens(d->findChild<QComboBox*>(u"cbRegime"_s)),
             QStringList({u"Desonerado"_s, u"Não desonerado"_s}));
    QCOMPARE(Itens(d->findChild<QComboBox*>(u"cbAbaInicial"_s)),
             QStringList({u"Insumos"_s, u"Composições"_s}));
    for (const auto* lista : d->findChildren<QComboBox*>())
        QVERIFY2(!lista->isEditable(), qPrintable(lista->objectName()));

    auto* salvar = d->findChild<QPushButton*>(u"btnSalvar"_s);
    QCOMPARE(salvar->text(), QStringLiteral("Salvar"));
    QVERIFY(salvar->isDefault());
    QCOMPARE(d->findChild<QPushButton*>(u"btnCancelar"_s)->text(), QStringLiteral("Cancelar"));
    QCOMPARE(d->findChild<QPushButton*>(u"btnLimparCache"_s)->text(),
             QStringLiteral("Limpar cache local"));
    QCOMPARE(d->findChild<QCheckBox*>(u"chkCarregarAoIniciar"_s)->text(),
             QStringLiteral("Carregar dados ao iniciar"));
    QCOMPARE(d->findChild<QCheckBox*>(u"chkConfirmarAoSair"_s)->text(),
             QStringLiteral("Confirmar antes de sair"));
}

void TstConfiguracoesDialogo::gravaConfiguracoes_data() {
    QTest::addColumn<QByteArray>("consultaAntes");
    QTest::addColumn<int>("estado");
    QTest::addColumn<int>("resultados");
    QTest::addColumn<int>("regime");
    QTest::addColumn<int>("referencia");
    QTest::addColumn<int>("aba");
    // For example, 2 clears "carregar" and sets "confirmar", while 1 does the opposite. In the
    // other int columns, -1 also leaves the control alone and any other number is a row position.
    QTest::addColumn<int>("marcas"); // -1: não mexe; senão bit 0 carregar, bit 1 confirmar
    QTest::addColumn<QByteArray>("consulta");
    QTest::addColumn<QByteArray>("programa");

    const QByteArray programaPadrao = "AbaInicial=INSUMOS\nCarregarInsumosAoIniciar=1\n"
                                      "ConfirmarAoSair=0\n";
    QTest::newRow("sem mexer, valores padrão")
        << QByteArray() << -1 << -1 << -1 << -1 << -1 << -1
        << QByteArray("Estado=BR\nResultadosPorPagina=20\nRegime=DESONERADO\n"
                      "Referencia=AUTOMATICA\n")
        << programaPadrao;
    // None of the four stored values has a row in its list, so saving untouched replaces them all:
    // 30 results become 20, and SEM_ENCARGOS, shown without a selection, is written as DESONERADO.
    QTest::newRow("sem mexer: desconhecidos viram o da lista")
        << QByteArray("Estado=XX\nResultadosPorPagina=30\nRegime=SEM_ENCARGOS\n"
                      "Referencia=2023-01-01\n")
        << -1 << -1 << -1 << -1 << -1 << -1
        << QByteArray("Estado=BR\nResultadosPorPagina=20\nRegime=DESONERADO\n"
                      "Referencia=AUTOMATICA\n")
        << programaPadrao;
    // Regime comes before ResultadosPorPagina in the expected text because only Estado and Regime
    // were in the file. They keep their places and the two missing keys are appended after them.
    QTest::newRow("sem mexer: TODOS grava DESONERADO")
        << QByteArray("Estado=SP\nRegime=TODOS\n") << -1 << -1 << -1 << -1 << -1 << -1
        << QByteArray("Estado=SP\nRegime=DESONERADO\nResultadosPorPagina=20\n"
                      "Referencia=AUTOMATICA\n")
        << programaPadrao;
    QTest::newRow("tudo mudado")
        << QByteArray() << 25 << 2 << 1 << 2 << 1 << 2
        << QByteArray("Estado=SP\nResultadosPorPagina=100\nRegime=NAO_DESONERADO\n"
                      "Referencia=2024-05-01\n")
        << QByteArray("AbaInicial=COMPOSICOES\nCarregarInsumosAoIniciar=0\nConfirmarAoSair=1\n");
    // Position 3 is the second copy of março/2025. It must save the same "2025-03-01" as position
    // 1, showing that a repeated month is harmless to the stored value.
    QTest::newRow("50, Amapá, mês repetido")
        << QByteArray() << 3 << 1 << 0 << 3 << 0 << 1
        << QByteArray("Estado=AP\nResultadosPorPagina=50\nRegime=DESONERADO\n"
                      "Referencia=2025-03-01\n")
        << programaPadrao;
}

void TstConfiguracoesDialogo::gravaConfiguracoes() {
    QFETCH(QByteArray, consultaAntes);
    QFETCH(int, estado);
    QFETCH(int, resultados);
    QFETCH(int, regime);
    QFETCH(int, referencia);
    QFETCH(int, aba);
    QFETCH(int, marcas);
    QFETCH(QByteArray, consulta);
    QFETCH(QByteArray, programa);
    QByteArray antes = "[Login]\nEmail=ana@exemplo.com.br\nLembrarEmail=1\n";
    // With no earlier values the "[Consulta]" section is left out entirely, so the save has to
    // create it as well as "[Programa]" after the existing "[Login]".
    if (!consultaAntes.isEmpty())
        antes += "\n[Consulta]\n" + consultaAntes;
    EscreverConfiguracoes(antes);

    auto d = Abrir();
    // A negative position returns without touching the combo, which keeps whatever the dialog
    // selected on opening. That is what the "sem mexer" rows measure.
    auto escolher = [&](const char* nome, int posicao) {
        if (posicao >= 0)
            d->findChild<QComboBox*>(QString::fromLatin1(nome))->setCurrentIndex(posicao);
    };
    escolher("cbEstado", estado);
    escolher("cbResultadosPorPagina", resultados);
    escolher("cbRegime", regime);
    escolher("cbReferencia", referencia);
    escolher("cbAbaInicial", aba);
    if (marcas >= 0) {
        d->findChild<QCheckBox*>(u"chkCarregarAoIniciar"_s)->setChecked(marcas & 1);
        // The mask yields 0 or 2, and any non-zero value converts to true, so no shift is needed.
        d->findChild<QCheckBox*>(u"chkConfirmarAoSair"_s)->setChecked(marcas & 2);
    }
    d->show();
    QVERIFY(QTest::qWaitForWindowExposed(d.get()));
    QTest::mouseClick(d->findChild<QPushButton*>(u"btnSalvar"_s), Qt::LeftButton);

    QCOMPARE(d->result(), int(QDialog::Accepted));
    QVERIFY(!d->isVisible());
    QCOMPARE(FCaixas->Quantidade(), 0);
    // Chaves já existentes ficam no lugar; as novas entram no fim da seção.
    QCOMPARE(PerfilTemporario::LerArquivo(FPerfil->ArquivoConfiguracoes()),
             ArquivoGravado(consulta, programa));
}

// Each block uses a fresh dialog with the same unsaved change to SP. The two cancelling paths come
// first because they check that no settings file exists, and the accepting path creates one.
void TstConfiguracoesDialogo::enterGravaEscCancela() {
    {
        auto d = Abrir();
        d->findChild<QComboBox*>(u"cbEstado"_s)->setCurrentIndex(25);
        d->show();
        QVERIFY(QTest::qWaitForWindowExposed(d.get()));
        QTest::keyClick(d.get(), Qt::Key_Escape);
        QTRY_VERIFY(!d->isVisible());
        QCOMPARE(d->result(), int(QDialog::Rejected));
        QVERIFY(!QFile::exists(FPerfil->ArquivoConfiguracoes()));
    }
    {
        auto d = Abrir();
        d->findChild<QComboBox*>(u"cbEstado"_s)->setCurrentIndex(25);
        d->show();
        QVERIFY(QTest::qWaitForWindowExposed(d.get()));
        QTest::mouseClick(d->findChild<QPushButton*>(u"btnCancelar"_s), Qt::LeftButton);
        QCOMPARE(d->result(), int(QDialog::Rejected));
        QVERIFY(!QFile::exists(FPerfil->ArquivoConfiguracoes()));
    }
    {
        auto d = Abrir();
        d->findChild<QComboBox*>(u"cbEstado"_s)->setCurrentIndex(25);
        d->show();
        QVERIFY(QTest::qWaitForWindowExposed(d.get()));
        // The key goes to the dialog itself, so it is the default button, btnSalvar, that turns
        // Enter into a save.
        QTest::keyClick(d.get(), Qt::Key_Return);
        QTRY_COMPARE(d->result(), int(QDialog::Accepted));
        TConfiguracoes lidas;
        CarregarConfiguracoes(lidas);
        QCOMPARE(lidas.Estado, QStringLiteral("SP"));
    }
}

void TstConfiguracoesDialogo::gravacaoFalhaMantemDialogoEArquivo_data() {
    // The number selects the obstacle in the switch of the test body, and the same number later
    // decides how the disk is checked and how the obstacle is removed.
    QTest::addColumn<int>("caso");
    QTest::newRow("arquivo no lugar da pasta do programa") << 0;
    QTest::newRow("pasta no lugar do arquivo") << 1;
    QTest::newRow("disco cheio com arquivo anterior") << 2;
}

void TstConfiguracoesDialogo::gravacaoFalhaMantemDialogoEArquivo() {
    QFETCH(int, caso);
    const QString pasta = FPerfil->PastaPrograma();
    const QString arquivo = FPerfil->ArquivoConfiguracoes();
    // O que está no disco antes: o teste confere que continua igual, byte a byte.
    QString alvo;
    QByteArray antes;
    switch (caso) {
    case 0:
        alvo = pasta;
        antes = "não sou uma pasta";
        PerfilTemporario::EscreverArquivo(pasta, antes);
        break;
    case 1:
        alvo = arquivo;
        // mkpath creates the program folder and then a directory with the settings file's own
        // name, so the parent is usable and only the file itself cannot be written.
        QVERIFY(QDir().mkpath(arquivo));
        break;
    case 2:
        alvo = arquivo;
        // The CRLF endings differ from the plain "\n" a successful save produces, so even a
        // rewrite with the same keys would show up in the byte comparison.
        antes = "[Login]\r\nEmail=ana@exemplo.com.br\r\n";
        EscreverConfiguracoes(antes);
        break;
    }

    auto d = Abrir();
    d->findChild<QComboBox*>(u"cbEstado"_s)->setCurrentIndex(25);
    d->show();
    QVERIFY(QTest::qWaitForWindowExposed(d.get()));

    // A mensagem que o armazenamento dá para esta mesma falha.
    QString esperado;
    {
        // The limit is held by pointer so that only case 2 creates it. It stays active until the
        // block ends, covering both the direct save and the click, and is lifted before the checks
        // and the retry.
        std::unique_ptr<LimiteTamanhoArquivo> limite;
        // The limit equals the size of the existing file, 35 bytes. The full settings text with
        // its "[Consulta]" and "[Programa]" sections is longer, so the write is cut off partway.
        if (caso == 2)
            limite = std::make_unique<LimiteTamanhoArquivo>(antes.size());
        try {
            // Saving directly under the same obstacle captures the expected text from the storage
            // code, so the test does not repeat the wording for each kind of failure. It runs
            // before the click, and the check below stops the test if nothing was thrown.
            SalvarConfiguracoes(TConfiguracoes());
        } catch (const ErroConfiguracoes& erro) {
            esperado = erro.Mensagem();
        }
        QVERIFY2(!esperado.isEmpty(), "a gravação deveria falhar");
        // O clique passa por TAplicacao::notify, que relata o erro escapado do tratador.
        QTest::mouseClick(d->findChild<QPushButton*>(u"btnSalvar"_s), Qt::LeftButton);
    }

    QCOMPARE(FCaixas->Quantidade(), 1);
    QCOMPARE(FCaixas->Ultima().Texto, esperado);
    QCOMPARE(FCaixas->Ultima().Icone, QMessageBox::Critical);
    QVERIFY(d->isVisible());
    QCOMPARE(d->result(), 0);
    // In case 1 the path is a directory and has no bytes to compare, so it is enough that it is
    // still a directory. The other cases compare the content.
    if (caso == 1)
        QVERIFY(QFileInfo(arquivo).isDir());
    else
        QCOMPARE(PerfilTemporario::LerArquivo(alvo), antes);
    if (caso == 2) // nenhum temporário esquecido ao lado
        QCOMPARE(QDir(pasta).entryList(QDir::Files | QDir::Hidden),
                 QStringList({u"VelquinConsulta.cfg"_s}));

    // Desfeito o problema, o mesmo diálogo grava normalmente.
    if (caso == 0)
        QVERIFY(QFile::remove(pasta));
    // Case 2 needs no step here, since the size limit ended with the block above.
    if (caso == 1)
        QVERIFY(QDir(arquivo).removeRecursively());
    QTest::mouseClick(d->findChild<QPushButton*>(u"btnSalvar"_s), Qt::LeftButton);
    // The count is still 1, the box from the failed attempt, so the second save raised no new
    // message. The choice of SP made before the failure is what gets saved.
    QCOMPARE(FCaixas->Quantidade(), 1);
    QCOMPARE(d->result(), int(QDialog::Accepted));
    TConfiguracoes lidas;
    CarregarConfiguracoes(lidas);
    QCOMPARE(lidas.Estado, QStringLiteral("SP"));
}

void TstConfiguracoesDialogo::limparCache_data() {
    QTest::addColumn<bool>("confirmar");
    QTest::newRow("Não") << false;
    QTest::newRow("Sim") << true;
}

void TstConfiguracoesDialogo::limparCache() {
    QFETCH(bool, confirmar);
    QString motivo;
    QVERIFY2(AbrirCache(motivo), qPrintable(motivo));
    // One known entry is stored under a fixed kind and key, and the later reads use the same pair
    // to tell whether the cache was emptied.
    QVERIFY2(GravarCache(QStringLiteral("INSUMO"), QStringLiteral("cimento|SP|2025-03-01|20|1"),
                         R"({"dados":[]})", motivo),
             qPrintable(motivo));
    EscreverConfiguracoes("[Consulta]\nEstado=SP\n");
    const QByteArray configuracoesAntes =
        PerfilTemporario::LerArquivo(FPerfil->ArquivoConfiguracoes());

    auto d = Abrir();
    // Row 1 differs from the SP stored in the file. This unsaved change lets the test see that
    // clearing the cache neither reloads the controls nor saves them.
    d->findChild<QComboBox*>(u"cbEstado"_s)->setCurrentIndex(1);
    d->show();
    QVERIFY(QTest::qWaitForWindowExposed(d.get()));
    // The answer is set before the click because the question is asked while the click is being
    // handled.
    FCaixas->Responder(confirmar ? QMessageBox::Yes : QMessageBox::No);
    QTest::mouseClick(d->findChild<QPushButton*>(u"btnLimparCache"_s), Qt::LeftButton);

    // The first box is checked rather than the last, since answering "Sim" brings a second box
    // with the success message.
    QCOMPARE(FCaixas->Caixas().first().Texto,
             QStringLiteral("Deseja realmente limpar todo o cache local?\r\n\r\n"
                            "Os dados armazenados das consultas serão removidos."));
    QCOMPARE(FCaixas->Caixas().first().Botoes, QMessageBox::Yes | QMessageBox::No);
    std::string resposta;
    const bool achou =
        LerCache(QStringLiteral("INSUMO"), QStringLiteral("cimento|SP|2025-03-01|20|1"), resposta);
    if (confirmar) {
        QCOMPARE(FCaixas->Textos(), QStringList({FCaixas->Caixas().first().Texto,
                                                 u"Cache local limpo com sucesso."_s}));
        QVERIFY(!achou);
    } else {
        QCOMPARE(FCaixas->Quantidade(), 1);
        QVERIFY(achou);
    }
    // O diálogo segue aberto, com os controles como estavam, e nada foi gravado.
    QVERIFY(d->isVisible());
    QCOMPARE(d->findChild<QComboBox*>(u"cbEstado"_s)->currentIndex(), 1);
    QCOMPARE(PerfilTemporario::LerArquivo(FPerfil->ArquivoConfiguracoes()), configuracoesAntes);

    // Cancelar depois não traz o cache de volta.
    QTest::mouseClick(d->findChild<QPushButton*>(u"btnCancelar"_s), Qt::LeftButton);
    // The entry is still found after "Não" and still missing after "Sim", hence the negation.
    QCOMPARE(
        LerCache(QStringLiteral("INSUMO"), QStringLiteral("cimento|SP|2025-03-01|20|1"), resposta),
        !confirmar);
}

void TstConfiguracoesDialogo::falhaAoLimparCache() {
    // Um arquivo no lugar da pasta do cache: a abertura falha e o motivo vai na mensagem.
    PerfilTemporario::EscreverArquivo(PastaCache(), "ocupado");
    auto d = Abrir();
    d->show();
    QVERIFY(QTest::qWaitForWindowExposed(d.get()));
    FCaixas->Responder(QMessageBox::Yes);
    QTest::mouseClick(d->findChild<QPushButton*>(u"btnLimparCache"_s), Qt::LeftButton);

    // Two boxes are expected: the confirmation question, answered "Sim", and then the error.
    QCOMPARE(FCaixas->Quantidade(), 2);
    QCOMPARE(FCaixas->Ultima().Texto,
             QStringLiteral("Não foi possível limpar o cache: Não foi possível criar a pasta do "
                            "cache."));
    QVERIFY(d->isVisible());
    QCOMPARE(d->result(), 0);
}

void TstConfiguracoesDialogo::cacheEmUsoPorOutroProgramaEmPortugues() {
    QString motivo;
    // Opening the cache first creates the database file. The second connection below is opened
    // with OPEN_READWRITE alone, which does not create a missing file.
    QVERIFY2(AbrirCache(motivo), qPrintable(motivo));
    // Outro programa com uma transação exclusiva aberta no mesmo banco.
    SQLite::Database outro((PastaCache() + QStringLiteral("/cache_consultas.db")).toStdString(),
                           SQLite::OPEN_READWRITE);
    // An exclusive transaction takes the lock at once, without waiting for a first write, so the
    // dialog's attempt to clear the cache finds the database busy.
    outro.exec("BEGIN EXCLUSIVE");
    auto d = Abrir();
    d->show();
    QVERIFY(QTest::qWaitForWindowExposed(d.get()));
    FCaixas->Responder(QMessageBox::Yes);
    QTest::mouseClick(d->findChild<QPushButton*>(u"btnLimparCache"_s), Qt::LeftButton);
    // The lock is released before the checks, so a failed comparison, which returns from the test
    // early, does not leave it held when cleanup closes the cache.
    outro.exec("ROLLBACK");

    // The user must see a Portuguese explanation here, not the English text SQLite gives for a
    // locked database.
    QCOMPARE(FCaixas->Ultima().Texto,
             u"Não foi possível limpar o cache: O cache está em uso por outro programa."_s);
    QVERIFY(d->isVisible());
}

// Aplicação própria em vez de QTEST_MAIN: os cliques passam por TAplicacao::notify, onde fica o
// relatório geral de erros.
int main(int argc, char** argv) {
    // The application object must exist before any widget is built and must outlive the test
    // object; declaring it first gives both. qExec returns the number of failures, which becomes
    // the exit code.
    TAplicacao app(argc, argv);
    TstConfiguracoesDialogo t;
    return QTest::qExec(&t, argc, argv);
}

#include "tst_configuracoes_dialogo.moc"
