// "Exportar...": formato dos campos CSV para planilhas brasileiras, a consulta inteira (três
// páginas) lida pelo cache e pelo servidor HTTPS local, em CSV comparada byte a byte com o
// arquivo esperado e em XLSX relida pelo openpyxl, a pasta e o formato lembrados nas
// configurações, cancelamento e falha sem arquivo no disco.

#include "cache/cache_consultas.h"
#include "domain/caminhos_api.h"
#include "domain/codigos.h"
#include "domain/colunas_resultado.h"
#include "domain/configuracoes.h"
#include "domain/leitores_json.h"
#include "exportacao/planilha_csv.h"
#include "service/api_cliente.h"
#include "support/leitor_planilha.h"
#include "support/perfil_temporario.h"
#include "support/servidor_https_teste.h"
#include "support_ui/caixas_teste.h"
#include "ui/comum/escolha_arquivo.h"
#include "ui/main/exportacao_consulta.h"
#include "ui/main/principal_janela.h"

#include <QDir>
#include <QFile>
#include <QProgressDialog>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <memory>

using namespace velquin;
using velquin::teste::CaixasDeTeste;
using velquin::teste::LerPlanilhaComPython;
using velquin::teste::PerfilTemporario;
using velquin::teste::ServidorHttpsTeste;

namespace {

ServidorHttpsTeste::Resposta Ok(const Json& corpo) {
    return ServidorHttpsTeste::Resposta::Com(200, corpo.dump());
}

Json Insumo(const Json& codigo, const char* nome, const char* unidade, const char* tipo,
            const Json& preco) {
    return Json{{"codigo", codigo},
                {"nome", nome},
                {"unidade", unidade},
                {"tipo", tipo},
                {"data_referencia", "2025-03-01"},
                {"preco_desonerado", preco},
                {"preco_naodesonerado", 1.0}};
}

// The totals are fixed and match TresPaginas(): 2 + 2 + 1 items make 5 results in 3 pages. The
// total of 3 also matters in the cancellation test, because it tells the reader that a third page
// remains after page 2.
Json Pagina(int pagina, Json dados) {
    return Json{{"success", true},
                {"pagina", pagina},
                {"total_paginas", 3},
                {"total_resultados", 5},
                {"dados", std::move(dados)}};
}

// A consulta de insumos de três páginas: acentos, aspas, ";" na descrição, texto que a
// planilha tomaria por fórmula, preço em texto, preço ausente.
std::vector<ServidorHttpsTeste::Resposta> TresPaginas() {
    // The list order is the page order. init() hands it over as a sequence, so the first request
    // must be for page 1, the next for page 2 and the last for page 3. Items added here change the
    // "5 linha(s)" message, the expected CSV file and the XLSX cell addresses.
    return {
        Ok(Pagina(1, Json::array(
                         {Insumo("34", "AÇO CA-50, 10,0 MM; VERGALHÃO", "KG", "Material", 12.3456),
                          Insumo(1379, "CIMENTO PORTLAND \"CP II-32\" (SACO 50 KG)", "SC",
                                 "Material", "1234.5")}))),
        Ok(Pagina(2, Json::array({Insumo("2705", "=HIPERLINK(\"x\")", "M3", "Serviço", 58),
                                  Insumo("4750", "PEDREIRO (HORISTA) – PREÇO É DE REFERÊNCIA", "H",
                                         "Mão de Obra", 25000.1)}))),
        Ok(Pagina(3, Json::array({Insumo("88316", "SERVENTE COM ENCARGOS COMPLEMENTARES", "H",
                                         "Mão de Obra", nullptr)}))),
    };
}

// The test data folder comes from the environment. Without the variable the folder name is empty
// and the path becomes relative to the working directory, so the comparison depends on how the
// test is started.
QString ArquivoEsperado(const char* nome) {
    return QDir(qEnvironmentVariable("VELQUIN_DADOS_TESTE"))
        .filePath(QStringLiteral("exportacao/") + QLatin1String(nome));
}

} // namespace

// Each test gets its own profile, server and message boxes from init(), and the file dialog is
// replaced by a function that records what was asked and answers with FDestino. Most tests drive
// the real main window through its export button; the cancellation and failure test calls
// GravarConsulta() directly, with pages made in memory.
class TstExportacaoConsulta : public QObject {
    Q_OBJECT

private slots:
    // Runs once, before the first init(), so the session is not set again for each test, unlike
    // the profile and the server.
    void initTestCase() {
        DefinirSessao(QString(64, QLatin1Char('c')), QStringLiteral("ana@exemplo.com.br"));
    }
    void init();
    void cleanup();

    void campo_data();
    void campo();
    void numeros_data();
    void numeros();
    void consultaDeTresPaginasPeloCache();
    void semConsultaNaoPerguntaArquivo();
    void desistirDoArquivoNaoGrava();
    void botaoDoCabecalhoExportaAAbaMostrada_data();
    void botaoDoCabecalhoExportaAAbaMostrada();
    void canceladaOuComFalhaNaoDeixaArquivo_data();
    void canceladaOuComFalhaNaoDeixaArquivo();
    void xlsxDasTresPaginasRelidoPorUmLeitor();

private:
    // Counts requests for the insumos path alone, so those for references or favourites do not
    // disturb the page counts. The cast lets QCOMPARE take plain int literals, since it wants both
    // sides of the same type.
    int Requisicoes() const { return int(FServidor->QuantidadeRequisicoes(CAMINHO_INSUMOS)); }

    std::unique_ptr<PerfilTemporario> FPerfil;
    std::unique_ptr<ServidorHttpsTeste> FServidor;
    std::unique_ptr<CaixasDeTeste> FCaixas;
    // One entry is added each time a file is asked for, so the size tells how many times the
    // dialog would have opened, and an empty list proves that it never did.
    QStringList FSugestoes;
    QStringList FFiltros;
    // The answer of the replaced file dialog. Empty stands for a user who closed it without
    // choosing.
    QString FDestino;
};

void TstExportacaoConsulta::init() {
    // The profile comes first, so that whatever the rest of init() and the window read or save
    // happens with the temporary profile already in place.
    FPerfil = std::make_unique<PerfilTemporario>();
    FServidor = std::make_unique<ServidorHttpsTeste>();
    FServidor->Usar();
    FServidor->Responder(CAMINHO_REFERENCIAS,
                         Ok(Json{{"success", true}, {"referencias", {"2025-03-01"}}}));
    FServidor->ResponderSequencia(CAMINHO_INSUMOS, TresPaginas());
    // Answers the paths that have no response of their own, such as the favourites, which the
    // window also consults.
    FServidor->ResponderPadrao(ServidorHttpsTeste::Resposta::Com(200, R"({"success":true})"));
    FCaixas = std::make_unique<CaixasDeTeste>();
    FSugestoes.clear();
    FFiltros.clear();
    FDestino.clear();
    // FDestino is read when the dialog is asked for, not when the function is installed, so a test
    // can change the destination between two exports.
    DefinirEscolhaArquivo([this](QWidget*, const TPedidoArquivo& pedido) {
        FSugestoes << pedido.Sugestao;
        FFiltros << pedido.Filtro;
        return FDestino;
    });
}

void TstExportacaoConsulta::cleanup() {
    // The installed function holds a pointer to this object and to its lists, so it is removed
    // before anything else is taken down.
    DefinirEscolhaArquivo(nullptr);
    FCaixas.reset();
    FServidor.reset();
    // The cache is closed while the profile still exists. Tests that expect exactly one request at
    // startup need page 1 not to be left over from the previous test.
    FecharCache();
    FPerfil.reset();
}

void TstExportacaoConsulta::campo_data() {
    QTest::addColumn<QString>("texto");
    QTest::addColumn<QString>("esperado");
    QTest::newRow("simples") << "Material"
                             << "Material";
    QTest::newRow("acentos") << "Mão de Obra"
                             << "Mão de Obra";
    QTest::newRow("vírgula não precisa de aspas") << "10,0 MM"
                                                  << "10,0 MM";
    // The semicolon is the field separator here, which is why it forces quotes and the comma of
    // the row above does not.
    QTest::newRow("ponto e vírgula") << "A;B"
                                     << "\"A;B\"";
    QTest::newRow("aspas dobradas") << "CP \"II\""
                                    << "\"CP \"\"II\"\"\"";
    QTest::newRow("quebra de linha") << "linha 1\nlinha 2"
                                     << "\"linha 1\nlinha 2\"";
    QTest::newRow("fórmula") << "=1+1"
                             << "'=1+1";
    QTest::newRow("mais") << "+55"
                          << "'+55";
    QTest::newRow("menos") << "-TUBO"
                           << "'-TUBO";
    // Both rules at once, and their order shows: the apostrophe is put before the text, then the
    // whole is quoted, so @a;b becomes '@a;b and ends as "'@a;b".
    QTest::newRow("arroba com ;") << "@a;b"
                                  << "\"'@a;b\"";
    QTest::newRow("vazio") << ""
                           << "";
}

void TstExportacaoConsulta::campo() {
    QFETCH(QString, texto);
    QTEST(CampoCsv(texto), "esperado");
}

void TstExportacaoConsulta::numeros_data() {
    QTest::addColumn<QString>("membro"); // JSON do membro "v"
    QTest::addColumn<QString>("preco");
    QTest::addColumn<QString>("decimal");
    QTest::newRow("inteiro") << "58"
                             << "58,00"
                             << "58";
    // The same value goes two ways: as a price it is rounded to two places, 12,35; as a plain
    // decimal it keeps its digits, 12,345.
    QTest::newRow("arredonda como a grade") << "12.345"
                                            << "12,35"
                                            << "12,345";
    QTest::newRow("sem milhar") << "1234567.8"
                                << "1234567,80"
                                << "1234567,8";
    QTest::newRow("texto numérico") << "\"41.5\""
                                    << "41,50"
                                    << "41,5";
    // Text with a decimal comma is not read as a price, so that field is empty, while the decimal
    // column still gives 38,2.
    QTest::newRow("texto com vírgula") << "\"38,2\""
                                       << ""
                                       << "38,2";
    QTest::newRow("nulo") << "null"
                          << ""
                          << "";
    QTest::newRow("negativo") << "-3.5"
                              << "-3,50"
                              << "-3,5";
}

void TstExportacaoConsulta::numeros() {
    QFETCH(QString, membro);
    // The row text is pasted in as raw JSON, so its type survives: "\"41.5\"" gives {"v":"41.5"},
    // a string, and null gives a real null.
    const Json item = Json::parse("{\"v\":" + membro.toStdString() + "}");
    QTEST(PrecoCsv(item, "v"), "preco");
    QTEST(DecimalCsv(item, "v"), "decimal");
    // Número não ganha apóstrofo de fórmula.
    QCOMPARE(CampoNumericoCsv(QStringLiteral("-3,50")), QStringLiteral("-3,50"));
    // A missing member gives an empty field, the same as a null one.
    QCOMPARE(PrecoCsv(Json::object(), "v"), QString());
}

void TstExportacaoConsulta::consultaDeTresPaginasPeloCache() {
    // Two foreign entries are planted before the window exists, one inside a section the program
    // writes to and one in a section of its own, to be checked after the export has saved the
    // folder.
    GravarChave(QStringLiteral("Programa"), QStringLiteral("ChaveDeOutroPrograma"),
                QStringLiteral("fica"));
    GravarChave(QStringLiteral("Extra"), QStringLiteral("Qualquer"), QStringLiteral("1"));
    TfrmPrincipal janela; // a partida lista a página 1 e a guarda no cache
    QCOMPARE(Requisicoes(), 1);
    FCaixas->Limpar(); // avisos da partida (contextos de favoritos) não são o assunto aqui

    const QString pasta = FPerfil->Raiz() + QStringLiteral("/planilhas");
    QVERIFY(QDir().mkpath(pasta));
    FDestino = pasta + QStringLiteral("/insumos.csv"); // a extensão escolhe o formato
    // "Exportar..." do cabeçalho exporta a aba mostrada (a de insumos), em XLSX ou CSV.
    auto* botao = janela.findChild<QPushButton*>(QStringLiteral("btnExportar"));
    QVERIFY(botao);
    QCOMPARE(botao->text(), QStringLiteral("Exportar..."));
    // The replaced dialog answers at once and the export runs inside click(), so the checks below
    // need no waiting.
    botao->click();
    QCOMPARE(FFiltros.last(), QStringLiteral("Planilha do Excel (*.xlsx);;CSV (*.csv)"));

    // Página 1 do cache; 2 e 3 do serviço, com os mesmos parâmetros da consulta.
    QCOMPARE(Requisicoes(), 3);
    const auto reqs = FServidor->Requisicoes();
    const Json ultima = Json::parse(reqs.back().Corpo);
    // back() is the last request of any path, so this also requires that nothing else was asked of
    // the server after page 3.
    QCOMPARE(ultima.value("pagina", 0), 3);
    QCOMPARE(PerfilTemporario::LerArquivo(FDestino),
             PerfilTemporario::LerArquivo(ArquivoEsperado("insumos_tres_paginas.csv")));
    QCOMPARE(FCaixas->Quantidade(), 1);
    QVERIFY2(FCaixas->Ultima().Texto.startsWith(
                 QStringLiteral("Exportação concluída: 5 linha(s) gravada(s) em ")),
             qPrintable(FCaixas->Ultima().Texto));

    // A pasta fica lembrada, sem apagar chaves que não são nossas.
    QCOMPARE(LerChave(QStringLiteral("Programa"), QStringLiteral("PastaExportacao")), pasta);
    QCOMPARE(LerChave(QStringLiteral("Programa"), QStringLiteral("ChaveDeOutroPrograma")),
             QStringLiteral("fica"));
    QCOMPARE(LerChave(QStringLiteral("Extra"), QStringLiteral("Qualquer")), QStringLiteral("1"));

    // Segunda exportação: começa na pasta e no formato lembrados e sai toda do cache.
    FDestino = pasta + QStringLiteral("/de-novo.csv");
    botao->click();
    // The remembered format shows in the extension: with nothing remembered the suggestion would
    // end in .xlsx. The count below stays at 3 because pages 2 and 3 were cached by the first
    // export.
    QCOMPARE(FSugestoes.last(), pasta + QStringLiteral("/insumos.csv"));
    QCOMPARE(Requisicoes(), 3);
    QCOMPARE(PerfilTemporario::LerArquivo(FDestino),
             PerfilTemporario::LerArquivo(ArquivoEsperado("insumos_tres_paginas.csv")));
}

void TstExportacaoConsulta::semConsultaNaoPerguntaArquivo() {
    TConfiguracoes c;
    c.Estado = QStringLiteral("SP");
    c.CarregarInsumosAoIniciar = false;
    // Saved before the window is built, because the window decides at startup whether to list
    // insumos. That is what keeps the request count at 0.
    SalvarConfiguracoes(c);
    TfrmPrincipal janela;
    FCaixas->Limpar();
    janela.findChild<QTabWidget*>(QStringLiteral("pgPrincipal"))->setCurrentIndex(1);
    janela.findChild<QPushButton*>(QStringLiteral("btnExportar"))->click();
    QCOMPARE(FCaixas->Textos(),
             QStringList{QStringLiteral("Não há uma consulta de composições para exportar.")});
    QVERIFY(FSugestoes.isEmpty());
    QCOMPARE(Requisicoes(), 0);
}

void TstExportacaoConsulta::desistirDoArquivoNaoGrava() {
    TfrmPrincipal janela;
    FCaixas->Limpar();
    FDestino.clear(); // o usuário fechou o diálogo
    janela.findChild<QPushButton*>(QStringLiteral("btnExportar"))->click();
    QCOMPARE(FSugestoes.size(), 1);
    QCOMPARE(FCaixas->Quantidade(), 0);
    // The single request is the startup listing; pages 2 and 3 are not fetched until a file has
    // been chosen. The folder is not remembered either.
    QCOMPARE(Requisicoes(), 1);
    QVERIFY(LerChave(QStringLiteral("Programa"), QStringLiteral("PastaExportacao")).isEmpty());
}

// Um botão só, no cabeçalho: o arquivo sugerido é o da aba mostrada, em XLSX enquanto nenhum
// formato foi lembrado.
void TstExportacaoConsulta::botaoDoCabecalhoExportaAAbaMostrada_data() {
    QTest::addColumn<int>("aba");
    QTest::addColumn<QString>("arquivo");
    QTest::newRow("insumos") << 0 << QStringLiteral("insumos.xlsx");
    QTest::newRow("insumos favoritos") << 2 << QStringLiteral("insumos-favoritos.xlsx");
    QTest::newRow("composições favoritas") << 3 << QStringLiteral("composicoes-favoritas.xlsx");
}

void TstExportacaoConsulta::botaoDoCabecalhoExportaAAbaMostrada() {
    QFETCH(int, aba);
    QFETCH(QString, arquivo);
    TfrmPrincipal janela;
    FCaixas->Limpar();
    FDestino.clear(); // o usuário fecha o diálogo do arquivo
    janela.findChild<QTabWidget*>(QStringLiteral("pgPrincipal"))->setCurrentIndex(aba);
    FCaixas->Limpar(); // a aba de favoritos pesquisa ao aparecer; não é o assunto aqui
    janela.findChild<QPushButton*>(QStringLiteral("btnExportar"))->click();
    QCOMPARE(FSugestoes.size(), 1);
    // The slash makes the whole file name match; without it a longer name that merely ends in
    // "insumos.xlsx" would pass too.
    QVERIFY2(FSugestoes.first().endsWith(u'/' + arquivo), qPrintable(FSugestoes.first()));
    QCOMPARE(FCaixas->Quantidade(), 0);
}

void TstExportacaoConsulta::canceladaOuComFalhaNaoDeixaArquivo_data() {
    QTest::addColumn<bool>("cancelar");
    QTest::addColumn<QString>("arquivo");
    QTest::newRow("Cancelar no progresso") << true << QStringLiteral("parcial.csv");
    QTest::newRow("falha da página 2") << false << QStringLiteral("parcial.csv");
    QTest::newRow("Cancelar no progresso, XLSX") << true << QStringLiteral("parcial.xlsx");
    QTest::newRow("falha da página 2, XLSX") << false << QStringLiteral("parcial.xlsx");
}

void TstExportacaoConsulta::canceladaOuComFalhaNaoDeixaArquivo() {
    QFETCH(bool, cancelar);
    QFETCH(QString, arquivo);
    // Owner of the progress dialog, which lets the page function below find it with findChild().
    QWidget dono;
    const QString caminho = FPerfil->Raiz() + u'/' + arquivo;
    TConsultaPlanilha consulta;
    consulta.NomeFolha = QStringLiteral("Insumos");
    consulta.Colunas = &ColunasInsumos();
    consulta.Regime = &RegimeDaGrade(REGIME_DESONERADO);
    QList<int> pedidas;
    consulta.BuscarPagina = [&](int pagina, Json& resposta, QString& mensagem) {
        pedidas << pagina;
        // Page 1 always succeeds, so the export is stopped with data already read, the case in
        // which a partial file could be left behind.
        if (pagina == 2) {
            if (!cancelar) {
                mensagem = QStringLiteral("Falha de conexão. Verifique sua conexão.");
                return false;
            }
            auto* progresso = dono.findChild<QProgressDialog*>();
            // The QVERIFY macros leave with a plain return, which does not fit a function that
            // returns bool, hence qFatal.
            if (!progresso)
                qFatal("sem diálogo de progresso");
            // The page is still delivered as a success after the cancel, so the export has to
            // notice the cancellation itself. It must end as Cancelada and not ask for page 3.
            progresso->cancel();
        }
        resposta = Pagina(pagina, Json::array({Insumo("1", "X", "KG", "Material", 1)}));
        return true;
    };
    const TResultadoExportacao resultado =
        GravarConsulta(consulta,
                       {caminho, arquivo.endsWith(QStringLiteral(".csv")) ? EFormatoPlanilha::Csv
                                                                          : EFormatoPlanilha::Xlsx},
                       &dono);
    QCOMPARE(resultado.Fim, cancelar ? EFimLeitura::Cancelada : EFimLeitura::Falhou);
    if (!cancelar)
        QCOMPARE(resultado.Mensagem, QStringLiteral("Falha de conexão. Verifique sua conexão."));
    // Depois do cancelamento nenhuma página a mais é pedida.
    QCOMPARE(pedidas, (QList<int>{1, 2}));
    QVERIFY(!QFile::exists(caminho));
}

// A mesma consulta de três páginas em XLSX, relida pelo openpyxl: a folha com o nome da aba,
// a linha de títulos congelada, preços como números no formato do real, códigos e textos como
// texto (o "=" vindo do serviço continua texto, nunca fórmula), preço ausente sem célula.
void TstExportacaoConsulta::xlsxDasTresPaginasRelidoPorUmLeitor() {
    TfrmPrincipal janela;
    FCaixas->Limpar();
    FDestino = FPerfil->Raiz() + QStringLiteral("/insumos"); // sem extensão: ganha ".xlsx"
    janela.findChild<QPushButton*>(QStringLiteral("btnExportar"))->click();
    QCOMPARE(FCaixas->Textos(),
             QStringList{QStringLiteral("Exportação concluída: 5 linha(s) gravada(s) em %1.xlsx.")
                             .arg(FDestino)});
    QCOMPARE(LerChave(QStringLiteral("Programa"), QStringLiteral("FormatoExportacao")),
             QStringLiteral("xlsx"));
    const Json lido = LerPlanilhaComPython(FDestino + QStringLiteral(".xlsx"));
    QVERIFY2(!lido.contains("erro"), lido.dump().c_str());
    // Comparing the dumped text also compares the type: the string "34" and the number 34 dump
    // differently.
    QCOMPARE(lido["folhas"].dump(), Json::array({"Insumos"}).dump());
    // Freezing at A2 keeps what lies above that cell in view, which is row 1, the titles.
    QCOMPARE(lido["congelado"].dump(), Json("A2").dump());
    const Json& c = lido["celulas"];
    const Json titulos = Json::array(
        {"Código", "Descrição", "Unidade", "Tipo", "Preço unitário (R$)", "Referência"});
    for (size_t i = 0; i < titulos.size(); ++i) {
        // Builds A1 to F1 from the title index; a single letter is enough up to column Z.
        const std::string celula = std::string(1, char('A' + i)) + "1";
        QCOMPARE(c[celula]["valor"].dump(), titulos[i].dump());
        QVERIFY(c[celula]["negrito"].get<bool>());
    }
    struct TEsperada {
        const char* Celula;
        Json Valor;
        const char* Tipo;
    };
    const std::vector<TEsperada> esperadas = {
        {"A2", "34", "s"},
        {"B2", "AÇO CA-50, 10,0 MM; VERGALHÃO", "s"},
        {"E2", 12.3456, "n"},
        {"F2", "Março/2025", "s"},
        {"A3", "1379", "s"},
        {"E3", 1234.5, "n"}, // veio como texto do serviço: na planilha, número
        {"B4", "=HIPERLINK(\"x\")", "s"},
        {"E5", 25000.1, "n"},
        {"A6", "88316", "s"},
    };
    for (const TEsperada& e : esperadas) {
        // Checked first because c is const and operator[] cannot create a missing key; the failure
        // then names the absent cell.
        QVERIFY2(c.contains(e.Celula), e.Celula);
        QCOMPARE(c[e.Celula]["valor"].dump(), e.Valor.dump());
        QCOMPARE(c[e.Celula]["tipo"].get<std::string>(), std::string(e.Tipo));
    }
    for (const char* preco : {"E2", "E3", "E4", "E5"})
        QCOMPARE(c[preco]["formato"].get<std::string>(), std::string("[$R$-416] #,##0.00"));
    QVERIFY(!c.contains("E6")); // preço ausente: nem zero, nem texto
    // The title row plus five items end at row 6, so nothing may exist in row 7.
    QVERIFY(!c.contains("A7"));
}

QTEST_MAIN(TstExportacaoConsulta)
#include "tst_exportacao_consulta.moc"
