// Arquivo do orçamento: ida e volta exata (contexto, etapas, preços e "sem preço"), cada tipo
// de arquivo ruim com a sua mensagem, limites de tamanho, de aninhamento, de valores e dos
// textos, gravação que falha sem estragar o arquivo anterior, autossalvo (só do dono) e lista
// de recentes no perfil temporário. A memória da leitura de arquivos hostis grandes fica em
// tests/confiabilidade/arquivos_orcamento_hostis_test.cpp.

#include "domain/configuracoes.h"
#include "domain/gravacao_atomica.h"
#include "orcamento/arquivo_orcamento.h"
#include "orcamento/autossalvo_orcamento.h"
#include "orcamento/recentes_orcamento.h"
#include "support/perfil_temporario.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sys/stat.h>

using namespace velquin;
using velquin::teste::PerfilTemporario;

namespace {

// Builds the sample budget that most tests here write, damage or compare against. Amounts are
// scaled integers: quantities and prices count ten-thousandths, so 125000 is 12.5, and BDI
// percentages count hundredths, so 2550 is 25.5%. The texts, numbers and line order are relied on
// by tests that search or replace pieces of the written bytes, so a change here can break them.
TOrcamento Exemplo() {
    TOrcamento o;
    o.Contexto.Estado = QStringLiteral("PE");
    o.Contexto.Referencia = QStringLiteral("2024-10-01");
    // Um BDI composto, um reduzido informado e um intervalo próprio: tudo volta igual.
    o.Contexto.Bdi = BdiInformado(2550);
    o.Contexto.Bdi.Principal.Composto = true;
    // In hundredths of a percent. The texts searched in other tests come from here: 740 is written
    // as "lucro":7.4, 250 as "iss":2.5 and 450 as "cprb":4.5.
    o.Contexto.Bdi.Principal.Componentes = {400, 40, 127, 40, 123, 740, 65, 300, 250, 450};
    // The three values are not all equal, so a reader that kept one rate and copied it to the
    // others would fail the round trip.
    o.Contexto.Bdi.Fornecimento.Informado = {1650, 1402, 1402};
    // The range must rise from first quartil to average to third quartil, here 11.1, 14.02 and
    // 16.8, or the reader refuses the file.
    o.Contexto.Bdi.Fornecimento.Faixa = {QStringLiteral("Fornecimento (próprio)"), 1110, 1402,
                                         1680};
    o.Contexto.Regime = REGIME_NAO_DESONERADO;
    o.Contexto.PrecosConsultadosEm = QDateTime(QDate(2026, 3, 5), QTime(14, 7, 9));
    TLinhaOrcamento insumo;
    insumo.TipoItem = TIPO_INSUMO;
    insumo.Codigo = QStringLiteral("1379");
    // Quotes, accents and a symbol outside Latin-1 make the round trip depend on JSON escaping and
    // on UTF-8.
    insumo.Descricao = QStringLiteral("CIMENTO PORTLAND \"CP II-32\"; AÇÚCAR ☃");
    insumo.Unidade = QStringLiteral("KG");
    insumo.Quantidade = 125000;
    // One price present between two missing ones: a position that shifted on the way through the
    // file would show up in the comparison.
    insumo.Precos = {std::nullopt, int64_t(5600), std::nullopt};
    // Starts as a copy, so the composition keeps the description and unit of the input; only the
    // fields set below differ.
    TLinhaOrcamento composicao = insumo;
    composicao.TipoItem = TIPO_COMPOSICAO;
    composicao.Codigo = QStringLiteral("87886");
    composicao.Quantidade = 486;
    // The slots are, in order, desonerado, naodesonerado and semencargos. 12345678950 is written
    // as 1234567.895, and the zero is a real price that must stay distinct from the missing one
    // after it.
    composicao.Precos = {int64_t(12345678950), int64_t(0), std::nullopt};
    composicao.Fornecimento = true;
    o.Linhas = {insumo, NovaEtapa(QStringLiteral("Fundações")), composicao};
    o.Obra.Obra = QStringLiteral("Escola \"Municipal\" Paulo Freire");
    o.Obra.Cliente = QStringLiteral("Prefeitura do Recife");
    o.Obra.Local = QStringLiteral("Rua da Aurora, 100 - Recife/PE");
    o.Obra.ResponsavelTecnico = QStringLiteral("Maria José da Silva");
    o.Obra.RegistroProfissional = QStringLiteral("CREA-PE 123456");
    o.Obra.DataOrcamento = QDate(2026, 3, 5);
    // The line break must leave the writer escaped inside the string; a raw one would be invalid
    // JSON and would also alter the count of physical lines checked in the exact round trip.
    o.Obra.Observacoes = QStringLiteral("Linha 1\nLinha 2: açaí ☃");
    return o;
}

// Takes the text up to its first zero byte, so a case content can't carry a zero byte in the
// middle.
QByteArray Bytes(const char* texto) {
    return QByteArray(texto);
}

// Writes the sample, reads it into an empty budget and compares lines, context and obra data
// separately, so a failure says which part was lost. The checks on the raw bytes then fix the
// written form, which a writer and reader that were wrong in the same way would otherwise get
// past.
TEST(ArquivoOrcamento, IdaEVoltaExata) {
    const TOrcamento original = Exemplo();
    const QByteArray bytes = EscreverOrcamento(original);
    TOrcamento lido;
    QString mensagem;
    ASSERT_TRUE(InterpretarOrcamento(bytes, QStringLiteral("obra.orcamento"), lido, mensagem))
        << mensagem.toStdString();
    EXPECT_EQ(lido.Linhas, original.Linhas);
    EXPECT_EQ(lido.Contexto, original.Contexto);
    EXPECT_EQ(lido.Obra, original.Obra);
    // Texto legível: uma linha do orçamento por linha, números exatos, sem preço como null.
    EXPECT_TRUE(bytes.contains("\"formato\": \"velquin-orcamento\""));
    EXPECT_TRUE(bytes.contains("\"versao\": 2"));
    EXPECT_TRUE(bytes.contains("\"cprb\":4.5"));
    EXPECT_TRUE(bytes.contains("\"modo\":\"COMPOSTO\""));
    // With no expression or note, the fornecimento mark is the last member of the line. Other
    // tests replace this exact ending, so the member order matters to them.
    EXPECT_TRUE(bytes.contains("\"preco_semencargos\":null,\"fornecimento\":true}"));
    EXPECT_EQ(bytes.count("\"fornecimento\":true"), 1); // só a linha marcada
    EXPECT_TRUE(bytes.contains("\"quantidade\":0.0486"));
    EXPECT_TRUE(bytes.contains("\"preco_desonerado\":1234567.895"));
    // A zero price is written as 0 and a missing one as null; merging the two would turn "no
    // price" into "free".
    EXPECT_TRUE(bytes.contains("\"preco_naodesonerado\":0,"));
    EXPECT_TRUE(bytes.contains("\"preco_semencargos\":null"));
    // Fixes the layout: the break inside the obra notes is escaped, so it adds nothing to this
    // count.
    EXPECT_EQ(bytes.count('\n'), 12);
}

// A data da consulta de preços em formas que o ISO do Qt aceita (frações de minuto ou de
// segundo) abre em segundos inteiros, e o arquivo gravado de novo abre com a mesma data.
TEST(ArquivoOrcamento, DataDaConsultaVoltaIgual) {
    for (const char* data :
         {"2026-03-05T14:07.09", "2026-03-05T14:07:05.400", "2026-03-05T14:07:05"}) {
        QByteArray bytes = EscreverOrcamento(Exemplo());
        // Swaps the written date for another form. The sample says 14:07:09 and the expected
        // result is 14:07:05, so a replacement that found nothing would make the test fail instead
        // of passing unnoticed.
        bytes.replace("2026-03-05T14:07:09", data);
        TOrcamento lido;
        QString mensagem;
        ASSERT_TRUE(InterpretarOrcamento(bytes, QStringLiteral("obra.orcamento"), lido, mensagem))
            << data;
        // The three forms meet at the same second: 14:07.09 is 0.09 of a minute, 5.4 seconds, cut
        // to 5, and 05.400 loses its fraction. Left in, the fraction could make the date differ
        // after the next save.
        EXPECT_EQ(lido.Contexto.PrecosConsultadosEm, QDateTime(QDate(2026, 3, 5), QTime(14, 7, 5)))
            << data;
        TOrcamento relido;
        ASSERT_TRUE(InterpretarOrcamento(EscreverOrcamento(lido), QStringLiteral("obra.orcamento"),
                                         relido, mensagem));
        EXPECT_EQ(relido.Contexto, lido.Contexto) << data;
    }
}

// A memória de cálculo (conta e observação) vai e volta; sem ela, a linha abre como sempre.
TEST(ArquivoOrcamento, MemoriaDeCalculoIdaEVolta) {
    TOrcamento original = Exemplo();
    // The expression has to yield the quantity of its line or the reader refuses the file: 2.5
    // times 5 is 12.5, the 125000 of the sample.
    original.Linhas[0].Expressao = QStringLiteral("2,5*5");
    original.Linhas[0].Observacao = QStringLiteral("laje \"térreo\"\teixo A");
    original.Linhas[2].Observacao = QStringLiteral("só a observação");
    const QByteArray bytes = EscreverOrcamento(original);
    EXPECT_TRUE(bytes.contains("\"expressao\":\"2,5*5\""));
    EXPECT_EQ(bytes.count("\"expressao\""), 1); // só onde há conta
    // Com a marca de fornecimento, a conta e a observação, a linha cabe no limite de valores.
    original.Linhas[2].Expressao = QStringLiteral("0,0243*2");
    // Guards the premise: if the sample lost its mark, this line would no longer carry the mark,
    // the expression and the note together.
    ASSERT_TRUE(original.Linhas[2].Fornecimento);
    TOrcamento lido;
    QString mensagem;
    ASSERT_TRUE(InterpretarOrcamento(EscreverOrcamento(original), QStringLiteral("obra.orcamento"),
                                     lido, mensagem))
        << mensagem.toStdString();
    EXPECT_EQ(lido.Linhas, original.Linhas);

    // A line with neither expression nor note omits both keys instead of writing them empty.
    const QByteArray antigo = EscreverOrcamento(Exemplo());
    EXPECT_FALSE(antigo.contains("expressao"));
    EXPECT_FALSE(antigo.contains("observacao"));
}

// Conta e observação longas demais não passam: o limite é o mesmo da edição.
TEST(ArquivoOrcamento, MemoriaDeCalculoComLimite) {
    for (const char* campo : {"expressao", "observacao"}) {
        TOrcamento original = Exemplo();
        QByteArray bytes = EscreverOrcamento(original);
        const QByteArray longo = "\"" + QByteArray(campo) + "\":\"" + QByteArray(1001, '1') + "\"";
        bytes.replace("\"preco_semencargos\":null}", "\"preco_semencargos\":null," + longo + "}");
        // The output starts filled, so the last check can tell that a refused file left the lines
        // as they were.
        TOrcamento lido = original;
        QString mensagem;
        EXPECT_FALSE(InterpretarOrcamento(bytes, QStringLiteral("obra.orcamento"), lido, mensagem));
        // For the expression, a thousand and one digits would not give the quantity either; the
        // expected text shows that the length is reported first.
        EXPECT_EQ(mensagem, QStringLiteral("O arquivo obra.orcamento está danificado e não pode "
                                           "ser aberto (linha 1: o campo \"%1\" tem mais de 1.000 "
                                           "caracteres).")
                                .arg(QLatin1String(campo)));
        EXPECT_EQ(lido.Linhas, original.Linhas);
    }
}

// One bad file and the complete message expected for it. The name becomes the test suffix, so it
// has to be unique and made of letters, digits and underscores.
struct CasoRuim {
    const char* nome;
    const char* conteudo;
    const char* mensagem;
};

class ArquivoRuim : public testing::TestWithParam<CasoRuim> {};

// Reads each bad content over a filled budget: the call must return false, give the exact message
// and leave the lines untouched, so a failed open does not cost the user the budget on screen.
TEST_P(ArquivoRuim, MensagemClaraENadaMuda) {
    const auto& c = GetParam();
    TOrcamento orcamento = Exemplo();
    QString mensagem;
    EXPECT_FALSE(InterpretarOrcamento(Bytes(c.conteudo), QStringLiteral("obra.orcamento"),
                                      orcamento, mensagem));
    EXPECT_EQ(mensagem, QString::fromUtf8(c.mensagem));
    EXPECT_EQ(orcamento.Linhas, Exemplo().Linhas);
}

// Opens a version 1 file up to the value of "linhas"; whoever uses it supplies the array and the
// final brace. It is a macro because literals side by side are joined at compile time, which a
// variable would not allow.
#define VALIDO_ATE_LINHAS                                                                          \
    "{\"formato\":\"velquin-orcamento\",\"versao\":1,\"contexto\":{\"estado\":\"SP\","             \
    "\"data_referencia\":\"2025-03-01\",\"bdi\":0,\"regime\":\"DESONERADO\"},\"linhas\":"
// Leaves the parenthesis open on purpose: the text that follows gives the reason and closes it
// with ")."
#define DANIFICADO "O arquivo obra.orcamento está danificado e não pode ser aberto ("
#define NAO_E "O arquivo obra.orcamento não é um orçamento do Velquin Consulta."

// The cases fix which message wins. Content without the budget format name is simply not a budget,
// even when it is valid JSON. Once the name is recognised, a cut text counts as damaged, and a
// newer version is reported before any limit. Errors inside a line carry its number counted from
// 1, stages included: a stage followed by an item of quantity -1 gives "linha 2". A quantity of
// 1e308 is refused as invalid, as is an expression whose result differs, such as 2*2 against 5.
INSTANTIATE_TEST_SUITE_P(
    ArquivoOrcamento, ArquivoRuim,
    testing::Values(
        CasoRuim{"planilha", "Código;Quantidade\r\n1379;2\r\n", NAO_E},
        CasoRuim{"png", "\x89PNG\r\n\x1a\n", NAO_E},
        CasoRuim{"outro_json", "{\"success\":true,\"dados\":[]}", NAO_E},
        CasoRuim{"lista", "[1,2,3]", NAO_E}, CasoRuim{"vazio", "", NAO_E},
        CasoRuim{"outro_formato", "{\"formato\":\"outra-coisa\",\"versao\":1}", NAO_E},
        CasoRuim{"mais_novo", "{\"formato\":\"velquin-orcamento\",\"versao\":4,\"linhas\":[]}",
                 "O arquivo obra.orcamento foi gravado por uma versão mais nova do Velquin "
                 "Consulta (formato 4) e não pode ser aberto nesta versão. Atualize o programa "
                 "para abri-lo."},
        CasoRuim{"cortado", VALIDO_ATE_LINHAS "[{\"tipo\":\"ETA",
                 DANIFICADO "o texto JSON está incompleto ou inválido)."},
        CasoRuim{"sem_versao", "{\"formato\":\"velquin-orcamento\"}",
                 DANIFICADO "sem a versão do formato)."},
        CasoRuim{"sem_linhas",
                 "{\"formato\":\"velquin-orcamento\",\"versao\":1,\"contexto\":{"
                 "\"estado\":\"SP\",\"data_referencia\":\"\",\"bdi\":0,\"regime\":"
                 "\"DESONERADO\"}}",
                 DANIFICADO "sem o campo \"linhas\")."},
        CasoRuim{"bdi_acima",
                 "{\"formato\":\"velquin-orcamento\",\"versao\":1,\"contexto\":{"
                 "\"estado\":\"SP\",\"data_referencia\":\"\",\"bdi\":100.5,\"regime\":"
                 "\"DESONERADO\"},\"linhas\":[]}",
                 DANIFICADO "BDI inválido)."},
        CasoRuim{"estado",
                 "{\"formato\":\"velquin-orcamento\",\"versao\":1,\"contexto\":{"
                 "\"estado\":\"XX\",\"data_referencia\":\"\",\"bdi\":0,\"regime\":"
                 "\"DESONERADO\"},\"linhas\":[]}",
                 DANIFICADO "estado desconhecido \"XX\")."},
        CasoRuim{"tipo", VALIDO_ATE_LINHAS "[{\"tipo\":\"SERVICO\"}]}",
                 DANIFICADO "linha 1: tipo desconhecido \"SERVICO\")."},
        CasoRuim{"quantidade_negativa",
                 VALIDO_ATE_LINHAS "[{\"tipo\":\"ETAPA\",\"descricao\":\"A\"},{\"tipo\":\"INSUMO\","
                                   "\"codigo\":\"1\",\"descricao\":\"\",\"unidade\":\"\","
                                   "\"quantidade\":-1}]}",
                 DANIFICADO "linha 2: quantidade inválida)."},
        CasoRuim{"quantidade_texto",
                 VALIDO_ATE_LINHAS "[{\"tipo\":\"INSUMO\",\"codigo\":\"1\",\"descricao\":\"\","
                                   "\"unidade\":\"\",\"quantidade\":\"NaN\"}]}",
                 DANIFICADO "linha 1: quantidade inválida)."},
        CasoRuim{"quantidade_casas",
                 VALIDO_ATE_LINHAS "[{\"tipo\":\"INSUMO\",\"codigo\":\"1\",\"descricao\":\"\","
                                   "\"unidade\":\"\",\"quantidade\":1e308}]}",
                 DANIFICADO "linha 1: quantidade inválida)."},
        CasoRuim{"preco",
                 VALIDO_ATE_LINHAS
                 "[{\"tipo\":\"INSUMO\",\"codigo\":\"1\",\"descricao\":\"\","
                 "\"unidade\":\"\",\"quantidade\":1,\"preco_desonerado\":\"abc\"}]}",
                 DANIFICADO "linha 1: preço inválido em \"preco_desonerado\")."},
        CasoRuim{"codigo",
                 VALIDO_ATE_LINHAS "[{\"tipo\":\"INSUMO\",\"codigo\":12,\"descricao\":\"\","
                                   "\"unidade\":\"\",\"quantidade\":1}]}",
                 DANIFICADO "linha 1: o campo \"codigo\" não é um texto)."},
        CasoRuim{"expressao_numero",
                 VALIDO_ATE_LINHAS "[{\"tipo\":\"INSUMO\",\"codigo\":\"1\",\"descricao\":\"\","
                                   "\"unidade\":\"\",\"quantidade\":4,\"expressao\":4}]}",
                 DANIFICADO "linha 1: o campo \"expressao\" não é um texto)."},
        CasoRuim{"expressao_que_nao_da_a_quantidade",
                 VALIDO_ATE_LINHAS "[{\"tipo\":\"INSUMO\",\"codigo\":\"1\",\"descricao\":\"\","
                                   "\"unidade\":\"\",\"quantidade\":5,\"expressao\":\"2*2\"}]}",
                 DANIFICADO "linha 1: a memória de cálculo não dá a quantidade)."},
        CasoRuim{"expressao_invalida",
                 VALIDO_ATE_LINHAS "[{\"tipo\":\"INSUMO\",\"codigo\":\"1\",\"descricao\":\"\","
                                   "\"unidade\":\"\",\"quantidade\":1,\"expressao\":\"1/0\"}]}",
                 DANIFICADO "linha 1: a memória de cálculo não dá a quantidade)."},
        CasoRuim{"linha_lista", VALIDO_ATE_LINHAS "[{\"tipo\":\"ETAPA\",\"descricao\":\"A\"},[]]}",
                 DANIFICADO "linha 2: não é um objeto)."},
        // Um limite passado não esconde um texto que não é JSON adiante.
        CasoRuim{"limite_e_cortado", VALIDO_ATE_LINHAS "[\"\",{\"tipo\":",
                 DANIFICADO "o texto JSON está incompleto ou inválido)."},
        // Uma versão mais nova pode ter linhas maiores: vale a mensagem da versão.
        CasoRuim{"mais_novo_e_maior",
                 "{\"formato\":\"velquin-orcamento\",\"versao\":4,\"linhas\":[{\"tipo\":"
                 "\"ETAPA\",\"a\":[1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16,17,18,19,20]}]}",
                 "O arquivo obra.orcamento foi gravado por uma versão mais nova do Velquin "
                 "Consulta (formato 4) e não pode ser aberto nesta versão. Atualize o programa "
                 "para abri-lo."},
        CasoRuim{"obra_lista", VALIDO_ATE_LINHAS "[],\"obra\":[]}",
                 DANIFICADO "os dados da obra não são um objeto)."},
        CasoRuim{"obra_numero", VALIDO_ATE_LINHAS "[],\"obra\":{\"cliente\":12}}",
                 DANIFICADO "dados da obra: o campo \"cliente\" não é um texto)."},
        CasoRuim{"obra_data", VALIDO_ATE_LINHAS "[],\"obra\":{\"data_orcamento\":\"31/02/2026\"}}",
                 DANIFICADO "dados da obra: data do orçamento inválida \"31/02/2026\")."}),
    [](const testing::TestParamInfo<CasoRuim>& info) { return std::string(info.param.nome); });

// A version 1 context holds a single BDI number. 25.5 must open as the same value that
// BdiInformado(2550) builds, and lines without a fornecimento member must open unmarked.
TEST(ArquivoOrcamento, FormatoAnteriorAbreComOBdiUnicoInformadoEmTodosOsRegimes) {
    const QByteArray antigo =
        VALIDO_ATE_LINHAS "[{\"tipo\":\"INSUMO\",\"codigo\":\"1\",\"descricao\":\"A\","
                          "\"unidade\":\"UN\",\"quantidade\":3,\"preco_desonerado\":19.57,"
                          "\"preco_naodesonerado\":21.25}]}";
    TOrcamento lido;
    QString mensagem;
    // The replacement edits its byte array in place, so it works on a temporary copy of the
    // constant text.
    ASSERT_TRUE(InterpretarOrcamento(QByteArray(antigo).replace("\"bdi\":0", "\"bdi\":25.5"),
                                     QStringLiteral("obra.orcamento"), lido, mensagem))
        << mensagem.toStdString();
    EXPECT_EQ(lido.Contexto.Bdi, BdiInformado(2550));
    EXPECT_FALSE(lido.Linhas[0].Fornecimento);
    // Regravado, sai no formato novo e volta igual.
    TOrcamento relido;
    ASSERT_TRUE(InterpretarOrcamento(EscreverOrcamento(lido), QStringLiteral("obra.orcamento"),
                                     relido, mensagem));
    EXPECT_EQ(relido.Contexto, lido.Contexto);
}

// A damage made to the written sample: the piece to find, what goes in its place and the reason
// expected. The reason is only the inner part of the message; the test adds the beginning and the
// closing.
struct CasoBdiRuim {
    const char* nome;
    const char* de;
    const char* para;
    const char* motivo;
};

class BdiRuimNoArquivo : public testing::TestWithParam<CasoBdiRuim> {};

// Starts from a valid written file and changes one piece, so the refusal can only come from that
// piece. The context already in the output must survive.
TEST_P(BdiRuimNoArquivo, DanificadoComOMotivo) {
    const auto& c = GetParam();
    QByteArray bytes = EscreverOrcamento(Exemplo());
    // Without this check, a change in how the writer formats numbers would turn the replacement
    // into nothing, and the failure would point at the reader instead of at the outdated pattern.
    ASSERT_TRUE(bytes.contains(c.de)) << c.de;
    bytes.replace(c.de, c.para);
    TOrcamento orcamento = Exemplo();
    QString mensagem;
    EXPECT_FALSE(
        InterpretarOrcamento(bytes, QStringLiteral("obra.orcamento"), orcamento, mensagem));
    EXPECT_EQ(mensagem,
              QString::fromUtf8(DANIFICADO) + QString::fromUtf8(c.motivo) + QStringLiteral(")."));
    EXPECT_EQ(orcamento.Contexto, Exemplo().Contexto);
}

INSTANTIATE_TEST_SUITE_P(
    ArquivoOrcamento, BdiRuimNoArquivo,
    testing::Values(
        CasoBdiRuim{"tributos_de_cem", "\"iss\":2.5", "\"iss\":95.5",
                    "BDI principal: Os tributos (I = PIS + COFINS + ISS + CPRB) somam 103,65%: "
                    "precisam ficar abaixo de 100% para haver BDI."},
        CasoBdiRuim{"componente_texto", "\"lucro\":7.4", "\"lucro\":\"muito\"",
                    "BDI principal: \"lucro\" inválido"},
        CasoBdiRuim{"sem_componente", "\"iss\":2.5,\"cprb\":4.5", "\"iss\":2.5",
                    "BDI principal: \"cprb\" inválido"},
        CasoBdiRuim{"modo", "\"modo\":\"COMPOSTO\"", "\"modo\":\"OUTRO\"",
                    "BDI principal: modo desconhecido"},
        CasoBdiRuim{"faixa_invertida", "\"primeiro_quartil\":11.1", "\"primeiro_quartil\":20",
                    "BDI fornecimento: No intervalo de referência, o 1.º quartil não passa do "
                    "médio nem o médio do 3.º quartil, todos de 0 a 100%."},
        CasoBdiRuim{"fornecimento_texto", "\"fornecimento\":true}", "\"fornecimento\":1}",
                    "linha 3: \"fornecimento\" não é verdadeiro nem falso"}),
    [](const testing::TestParamInfo<CasoBdiRuim>& info) { return std::string(info.param.nome); });

// Um arquivo de antes dos dados da obra (sem "obra", ou com só parte dos campos) abre com eles
// vazios.
TEST(ArquivoOrcamento, ArquivoSemDadosDaObraAbreComElesVazios) {
    // Each text ends the file differently: no obra at all, an empty one, and one with a single
    // field.
    for (const char* resto : {"[]}", "[],\"obra\":{}}", "[],\"obra\":{\"local\":\"Olinda\"}}"}) {
        // The output starts with every obra field of the sample set, so the test also proves that
        // fields absent from the file are cleared and do not leak from the budget opened before.
        TOrcamento lido = Exemplo();
        QString mensagem;
        ASSERT_TRUE(InterpretarOrcamento(QByteArray(VALIDO_ATE_LINHAS) + resto,
                                         QStringLiteral("obra.orcamento"), lido, mensagem))
            << resto << mensagem.toStdString();
        TDadosObra esperado;
        if (QByteArray(resto).contains("Olinda"))
            esperado.Local = QStringLiteral("Olinda");
        EXPECT_EQ(lido.Obra, esperado) << resto;
    }
}

TEST(ArquivoOrcamento, DadoDaObraAlemDoLimiteERecusado) {
    // One character over the constant. The message below spells out 500, so changing the constant
    // means changing that text too.
    const QByteArray bytes = QByteArray(VALIDO_ATE_LINHAS) + "[],\"obra\":{\"obra\":\"" +
                             QByteArray(MAXIMO_CARACTERES_DADO_OBRA + 1, 'a') + "\"}}";
    TOrcamento orcamento = Exemplo();
    QString mensagem;
    EXPECT_FALSE(
        InterpretarOrcamento(bytes, QStringLiteral("obra.orcamento"), orcamento, mensagem));
    EXPECT_EQ(
        mensagem,
        QStringLiteral(DANIFICADO "dados da obra: o campo \"obra\" passa de 500 caracteres)."));
    EXPECT_EQ(orcamento.Obra, Exemplo().Obra);
}

TEST(ArquivoOrcamento, AninhamentoSemFimNaoDerrubaALeitura) {
    QByteArray bytes(VALIDO_ATE_LINHAS);
    // A hundred thousand open brackets: a reader that called itself for each level without a bound
    // could exhaust the stack. Since nothing closes them, the expected answer is the ordinary
    // message for invalid JSON.
    bytes += QByteArray(100000, '[');
    TOrcamento orcamento;
    QString mensagem;
    EXPECT_FALSE(
        InterpretarOrcamento(bytes, QStringLiteral("obra.orcamento"), orcamento, mensagem));
    EXPECT_EQ(mensagem, QStringLiteral(DANIFICADO "o texto JSON está incompleto ou inválido)."));
}

// Um orçamento válido de uma linha com os membros dados no lugar dos da linha.
QByteArray ComLinha(const QByteArray& membros) {
    // The members come without the braces of the line; this adds them and closes the array and the
    // file.
    return QByteArray(VALIDO_ATE_LINHAS "[{") + membros + "}]}";
}

// Members of a minimal input with quantity 1. The texts go in raw, so escapes are up to the
// caller, and extras must begin with a comma because they follow the quantity directly.
QByteArray Item(const QByteArray& descricao, const QByteArray& unidade,
                const QByteArray& extras = {}) {
    return "\"tipo\":\"INSUMO\",\"codigo\":\"1\",\"descricao\":\"" + descricao +
           "\",\"unidade\":\"" + unidade + "\",\"quantidade\":1" + extras;
}

// Repeats the whole UTF-8 sequence, so the count is in characters and not in bytes: 4000 times "Ç"
// takes 8000 bytes and still fits a limit of 4000.
QByteArray Repetido(const char* texto, qsizetype vezes) {
    return QByteArray(texto).repeated(vezes);
}

// No limite abre; um caractere a mais (contado como a janela conta, não em bytes) é recusado
// com a linha e o campo.
struct CasoLimite {
    // The name ends up as the test suffix, under the same restriction to letters, digits and
    // underscores.
    const char* nome;
    QByteArray membros;
    const char* recusa; // nullptr: abre
};

class LimiteDeLinha : public testing::TestWithParam<CasoLimite> {};

// Serves both sides of a limit: without a refusal text the file must open with its single line;
// with one, the exact reason is required and the previous lines must remain.
TEST_P(LimiteDeLinha, NoLimiteAbreAlemERecusado) {
    const auto& c = GetParam();
    TOrcamento orcamento = Exemplo();
    QString mensagem;
    const bool abriu = InterpretarOrcamento(ComLinha(c.membros), QStringLiteral("obra.orcamento"),
                                            orcamento, mensagem);
    if (!c.recusa) {
        EXPECT_TRUE(abriu) << mensagem.toStdString();
        EXPECT_EQ(orcamento.Linhas.size(), 1u);
        return;
    }
    EXPECT_FALSE(abriu);
    EXPECT_EQ(mensagem, QStringLiteral(DANIFICADO "%1).").arg(QString::fromUtf8(c.recusa)));
    EXPECT_EQ(orcamento.Linhas, Exemplo().Linhas);
}

INSTANTIATE_TEST_SUITE_P(
    ArquivoOrcamento, LimiteDeLinha,
    testing::Values(CasoLimite{"descricao_no_limite", Item(Repetido("Ç", 4000), "KG"), nullptr},
                    CasoLimite{"descricao_acima", Item(Repetido("A", 4001), "KG"),
                               "linha 1: o campo \"descricao\" tem mais de 4.000 caracteres"},
                    CasoLimite{"descricao_escapada_acima", Item(Repetido("\\u00c7", 4001), "KG"),
                               "linha 1: o campo \"descricao\" tem mais de 4.000 caracteres"},
                    CasoLimite{"titulo_etapa_acima",
                               "\"tipo\":\"ETAPA\",\"descricao\":\"" + Repetido("é", 4001) + "\"",
                               "linha 1: o campo \"descricao\" tem mais de 4.000 caracteres"},
                    CasoLimite{"unidade_no_limite", Item("", Repetido("M", 20)), nullptr},
                    CasoLimite{"unidade_acima", Item("", Repetido("M", 21)),
                               "linha 1: o campo \"unidade\" tem mais de 20 caracteres"},
                    // 6 valores da linha e mais 10 que a leitura ignora.
                    CasoLimite{"valores_no_limite",
                               Item("", "", ",\"a\":[1,2,3,4,5,6,7],\"b\":{\"c\":null}"), nullptr},
                    CasoLimite{"valores_acima",
                               Item("", "", ",\"a\":[1,2,3,4,5,6,7],\"b\":{\"c\":null,\"d\":0}"),
                               "linha 1: mais de 16 valores"}),
    [](const testing::TestParamInfo<CasoLimite>& info) { return std::string(info.param.nome); });

TEST(ArquivoOrcamento, ValoresDemaisForaDasLinhas) {
    QByteArray bytes("{\"formato\":\"velquin-orcamento\",\"versao\":1,\"programa\":[");
    // Makes 301 zeros, over the 256 allowed outside the lines. They come before "linhas", so the
    // limit has to hold before any line is seen.
    bytes += Repetido("0,", 300) + "0],\"linhas\":[]}";
    TOrcamento orcamento = Exemplo();
    QString mensagem;
    EXPECT_FALSE(
        InterpretarOrcamento(bytes, QStringLiteral("obra.orcamento"), orcamento, mensagem));
    EXPECT_EQ(mensagem, QStringLiteral(DANIFICADO "mais de 256 valores fora das linhas)."));
    // A mesma lista sem cara de orçamento não é um.
    EXPECT_FALSE(InterpretarOrcamento("[" + Repetido("0,", 300) + "0]",
                                      QStringLiteral("obra.orcamento"), orcamento, mensagem));
    EXPECT_EQ(mensagem, QStringLiteral(NAO_E));
    EXPECT_EQ(orcamento.Linhas, Exemplo().Linhas);
}

// O que o programa grava ele abre: um texto maior que o limite (vindo do serviço) sai cortado
// no limite, sem partir um caractere fora do plano básico.
TEST(ArquivoOrcamento, TextoAlemDoLimiteGravadoNoLimite) {
    TOrcamento original = Exemplo();
    // The emoji takes two UTF-16 units, so this is 3999 + 2 + 1 = 4002 units. A plain cut at 4000
    // would keep half of the pair; the cut has to step back to 3999 and drop the emoji whole.
    original.Linhas[0].Descricao = QString(3999, QLatin1Char('a')) + QStringLiteral("\U0001F600b");
    original.Linhas[0].Unidade = QString(25, QLatin1Char('M'));
    original.Linhas[1].Descricao = QString(5000, QLatin1Char('e'));
    TOrcamento lido;
    QString mensagem;
    ASSERT_TRUE(InterpretarOrcamento(EscreverOrcamento(original), QStringLiteral("obra.orcamento"),
                                     lido, mensagem))
        << mensagem.toStdString();
    EXPECT_EQ(lido.Linhas[0].Descricao, QString(3999, QLatin1Char('a')));
    EXPECT_EQ(lido.Linhas[0].Unidade, QString(20, QLatin1Char('M')));
    EXPECT_EQ(lido.Linhas[1].Descricao, QString(4000, QLatin1Char('e')));
    // Lines within the limits come back unchanged; the cut touches only the texts that exceed
    // them.
    EXPECT_EQ(lido.Linhas[2], original.Linhas[2]);
}

// Gives each test a temporary folder of its own, deleted with the fixture, so files left by one
// test are not seen by another.
class ArquivoNoDisco : public testing::Test {
protected:
    QString Caminho(const char* nome) const { return FPasta.filePath(QString::fromUtf8(nome)); }
    QTemporaryDir FPasta;
};

TEST_F(ArquivoNoDisco, GravaELeDoDisco) {
    QString mensagem;
    const QString caminho = Caminho("obra.orcamento");
    ASSERT_TRUE(GravarArquivoOrcamento(caminho, Exemplo(), mensagem));
    TOrcamento lido;
    ASSERT_TRUE(LerArquivoOrcamento(caminho, lido, mensagem)) << mensagem.toStdString();
    EXPECT_EQ(lido.Linhas, Exemplo().Linhas);
}

TEST_F(ArquivoNoDisco, GrandeDemaisNemELido) {
    const QString caminho = Caminho("grande.orcamento");
    QFile arquivo(caminho);
    ASSERT_TRUE(arquivo.open(QIODevice::WriteOnly));
    // Sets the size without having to write 64 MB of data. The content would not be a budget
    // either, so getting the size message shows that this check comes first.
    ASSERT_TRUE(arquivo.resize(TAMANHO_MAXIMO_ARQUIVO_ORCAMENTO + 1));
    arquivo.close();
    TOrcamento orcamento;
    QString mensagem;
    EXPECT_FALSE(LerArquivoOrcamento(caminho, orcamento, mensagem));
    EXPECT_EQ(mensagem, QStringLiteral("O arquivo grande.orcamento é grande demais para ser um "
                                       "orçamento (mais de 64 MB)."));
}

// A path that isn't there and a path that can't be opened as a file get different messages, so the
// user can tell a moved file from one that is in the way.
TEST_F(ArquivoNoDisco, InexistenteOuPasta) {
    TOrcamento orcamento;
    QString mensagem;
    EXPECT_FALSE(LerArquivoOrcamento(Caminho("nao-existe.orcamento"), orcamento, mensagem));
    EXPECT_TRUE(mensagem.startsWith(QStringLiteral("O arquivo "))) << mensagem.toStdString();
    EXPECT_TRUE(mensagem.endsWith(QStringLiteral("nao-existe.orcamento não existe mais.")));
    // The folder carries the extension of a budget, so the name alone cannot tell it from a file.
    QDir(FPasta.path()).mkdir(QStringLiteral("pasta.orcamento"));
    EXPECT_FALSE(LerArquivoOrcamento(Caminho("pasta.orcamento"), orcamento, mensagem));
    EXPECT_EQ(mensagem, QStringLiteral("Não foi possível abrir o arquivo pasta.orcamento."));
}

TEST_F(ArquivoNoDisco, GravacaoQueFalhaDeixaOAnterior) {
    const QString caminho = Caminho("obra.orcamento");
    QString mensagem;
    ASSERT_TRUE(GravarArquivoOrcamento(caminho, Exemplo(), mensagem));
    // Keeps the raw bytes, not the parsed budget, so that even a rewrite with equal content but a
    // different form would be noticed.
    const QByteArray antes = PerfilTemporario::LerArquivo(caminho);
    TOrcamento outro = Exemplo();
    // The second budget must differ from the first, or a save that went through in spite of the
    // failure would leave the same lines behind.
    outro.Linhas.clear();
    // Armed only after the first save has succeeded, since it is the next write that has to fail.
    FalharProximaGravacaoParaTestes(100); // disco cheio no meio da gravação
    EXPECT_FALSE(GravarArquivoOrcamento(caminho, outro, mensagem));
    EXPECT_EQ(mensagem, QStringLiteral(
                            "Não foi possível gravar o arquivo %1. Verifique se a pasta existe, se "
                            "há permissão de escrita e espaço em disco; o arquivo anterior "
                            "continua como estava.")
                            .arg(QDir::toNativeSeparators(caminho)));
    EXPECT_EQ(PerfilTemporario::LerArquivo(caminho), antes);
    // The failed save must also clean up after itself: a partial file left beside the budget would
    // appear here as a second entry.
    EXPECT_EQ(QDir(FPasta.path()).entryList(QDir::Files),
              QStringList{QStringLiteral("obra.orcamento")});
}

TEST(AutossalvoOrcamento, FicaAoLadoDasConfiguracoesEVolta) {
    // Declared before any autosave call, because the paths of the copy and of the settings must
    // already point to the temporary profile.
    PerfilTemporario perfil;
    EXPECT_FALSE(ExisteAutossalvo());
    QString mensagem;
    ASSERT_TRUE(GravarAutossalvo(Exemplo(), QStringLiteral("/obras/casa.orcamento"), mensagem));
    // Compares only the folders: the copy must sit in the directory that holds the settings file.
    EXPECT_EQ(QFileInfo(CaminhoAutossalvo()).absolutePath(),
              QFileInfo(CaminhoConfiguracoes()).absolutePath());
    TOrcamento lido;
    TExtrasAutossalvo extras;
    ASSERT_TRUE(LerAutossalvo(lido, extras, mensagem));
    EXPECT_EQ(lido.Linhas, Exemplo().Linhas);
    // The path of the budget being edited travels inside the copy, so a recovered budget still
    // knows where it belongs. The file itself need not exist; this test doesn't create it.
    EXPECT_EQ(extras.ArquivoOriginal, QStringLiteral("/obras/casa.orcamento"));
    EXPECT_TRUE(extras.AlteradoEm.isValid());
    DescartarAutossalvo();
    EXPECT_FALSE(ExisteAutossalvo());
}

// A cópia guarda o trabalho do usuário: só o dono lê a cópia e a pasta, qualquer que seja a
// umask, também quando a pasta e a cópia já existiam abertas aos outros.
struct CasoPermissoes {
    // One starting situation: the process umask during the save, and whether the folder and the
    // copy were already there with wider permissions.
    const char* nome;
    mode_t umask;
    bool existiam;
};

class PermissoesDoAutossalvo : public testing::TestWithParam<CasoPermissoes> {};

// Saves under the given umask and checks the resulting modes, 0600 for the copy and 0700 for the
// folder. With umask 000 nothing is masked, so the restriction has to come from the save itself;
// when the files existed, it has to tighten modes that were already set.
TEST_P(PermissoesDoAutossalvo, CopiaEPastaSoDoDono) {
    const auto& c = GetParam();
    PerfilTemporario perfil;
    if (c.existiam) {
        // Creates the folder and the copy beforehand; the explicit modes that follow make the
        // starting point the same under any umask the tests are run with.
        PerfilTemporario::EscreverArquivo(CaminhoAutossalvo(), "{}");
        ::chmod(QFile::encodeName(PastaAplicacao()).constData(), 0755);
        ::chmod(QFile::encodeName(CaminhoAutossalvo()).constData(), 0644);
    }
    // The umask belongs to the whole process, so it is put back right after the save. The result
    // is kept in a variable and asserted later, because a failed ASSERT returns at once and would
    // leave the changed mask for the following tests.
    const mode_t anterior = ::umask(c.umask);
    QString mensagem;
    const bool gravou = GravarAutossalvo(Exemplo(), QString(), mensagem);
    ::umask(anterior);
    ASSERT_TRUE(gravou) << mensagem.toStdString();
    EXPECT_EQ(PerfilTemporario::Permissoes(CaminhoAutossalvo()), 0600u);
    EXPECT_EQ(PerfilTemporario::Permissoes(PastaAplicacao()), 0700u);
    if (!c.existiam) { // cada pasta criada no caminho, da raiz do perfil até a do programa
        // Climbs one parent at a time and stops before the profile root. It ends only if the root
        // is an ancestor of the program folder and is spelled the same way, as the comparison is
        // between texts. Folders that existed beforehand are not checked, since the test helper
        // made them.
        for (QString pasta = PastaAplicacao(); pasta != perfil.Raiz();
             pasta = QFileInfo(pasta).absolutePath())
            EXPECT_EQ(PerfilTemporario::Permissoes(pasta), 0700u) << pasta.toStdString();
    }
}

// Crosses the two umasks with the two starting situations. The masks are octal: 022 would leave a
// usual new file at 0644, readable by others.
INSTANTIATE_TEST_SUITE_P(AutossalvoOrcamento, PermissoesDoAutossalvo,
                         testing::Values(CasoPermissoes{"nova_umask_022", 022, false},
                                         CasoPermissoes{"nova_umask_000", 0, false},
                                         CasoPermissoes{"existiam_umask_022", 022, true},
                                         CasoPermissoes{"existiam_umask_000", 0, true}),
                         [](const auto& info) { return std::string(info.param.nome); });

TEST(AutossalvoOrcamento, IlegivelMudaDeNomeEmVezDeSumir) {
    PerfilTemporario perfil;
    // JSON cut after the first member: enough to be recognised as a budget but impossible to read,
    // as a write interrupted halfway could leave it.
    PerfilTemporario::EscreverArquivo(CaminhoAutossalvo(), "{\"formato\":\"velquin-orcamento\",");
    TOrcamento lido;
    TExtrasAutossalvo extras;
    QString mensagem;
    EXPECT_FALSE(LerAutossalvo(lido, extras, mensagem));
    // Setting the copy aside is a separate step after the failed read. It frees the autosave name
    // for the next copy and returns the path where the old bytes now are, which must be identical
    // to what was there.
    const QString guardado = GuardarAutossalvoIlegivel();
    ASSERT_FALSE(guardado.isEmpty());
    EXPECT_FALSE(ExisteAutossalvo());
    EXPECT_EQ(PerfilTemporario::LerArquivo(guardado),
              QByteArray("{\"formato\":\"velquin-orcamento\","));
}

TEST(RecentesOrcamento, MaisRecentePrimeiroSemRepetirAteOito) {
    PerfilTemporario perfil;
    // Ten files go in and eight stay: 10, 9, 8, 7, 6, 5, 4, 3. The first two have fallen off the
    // end.
    for (int i = 1; i <= 10; ++i)
        LembrarArquivoRecente(QStringLiteral("/obras/%1.orcamento").arg(i));
    // A file already in the list moves to the front instead of being added again: 5, 10, 9, 8, 7,
    // 6, 4, 3. If it were repeated, 3 would be pushed out and the last entry would be 4.
    LembrarArquivoRecente(QStringLiteral("/obras/5.orcamento"));
    const QStringList recentes = ArquivosRecentes();
    ASSERT_EQ(recentes.size(), MAXIMO_ARQUIVOS_RECENTES);
    EXPECT_EQ(recentes.first(), QStringLiteral("/obras/5.orcamento"));
    EXPECT_EQ(recentes.at(1), QStringLiteral("/obras/10.orcamento"));
    EXPECT_EQ(recentes.last(), QStringLiteral("/obras/3.orcamento"));
    // Removing the second entry must close the gap. The stored keys count from 1, so Recente2 goes
    // from 10 to 9 and no empty position is left in the middle.
    EsquecerArquivoRecente(QStringLiteral("/obras/10.orcamento"));
    EXPECT_EQ(ArquivosRecentes().size(), MAXIMO_ARQUIVOS_RECENTES - 1);
    EXPECT_EQ(LerChave(QStringLiteral("Orcamento"), QStringLiteral("Recente2")),
              QStringLiteral("/obras/9.orcamento"));
}

} // namespace
