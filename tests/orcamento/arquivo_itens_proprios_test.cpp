// Itens próprios em arquivo: no orçamento (formato 3 só quando há itens próprios; os arquivos
// de antes abrem iguais) e na biblioteca (.velquinbase): ida e volta exata, cada arquivo ruim
// com a sua mensagem, limites e gravação atômica.

#include "domain/codigos.h"
#include "domain/gravacao_atomica.h"
#include "orcamento/arquivo_itens_proprios.h"
#include "orcamento/arquivo_orcamento.h"
#include "orcamento/composicoes_proprias.h"
#include "orcamento/itens_proprios.h"
#include "orcamento/limites_arquivo_orcamento.h"
#include "support/perfil_temporario.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace velquin;
using velquin::teste::PerfilTemporario;

namespace {

// Takes own items through the budget text and the library file and back, then gives both readers
// damaged or oversized input and checks the exact message. Itens() is the shared sample, and
// ComItensProprios() puts it in a budget whose written text the refusal cases alter by
// replacement. Changing a code, unit or price here therefore affects those cases too. Refusal
// tests that fill the output beforehand expect it to come back unchanged.
std::vector<TItemProprio> Itens() {
    TItemProprio cotacao;
    cotacao.Codigo = QStringLiteral("P-0001");
    // The quotes need escaping in JSON and the snowman lies outside Latin-1, so a slip in either
    // step would show in the round trip.
    cotacao.Descricao = QStringLiteral("PORTA \"DE CORRER\" MACIÇA ☃");
    cotacao.Unidade = QStringLiteral("UN");
    // Prices count ten-thousandths: 12505000 is 1250.50 and 12505001 is 1250.5001, so rounding to
    // cents would make them equal. The third price is absent, which must not come back as zero.
    cotacao.Precos = {int64_t(12505000), int64_t(12505001), std::nullopt};
    cotacao.Fonte = EFonteItemProprio::Cotacao;
    cotacao.Fornecedor = QStringLiteral("Madeireira Boa Vista");
    cotacao.DataCotacao = QStringLiteral("2026-03-05");
    cotacao.Documento = QStringLiteral("PROP-118");
    TItemProprio proprio;
    proprio.Codigo = QStringLiteral("SERV.1");
    proprio.Descricao = QStringLiteral("LIMPEZA FINAL");
    proprio.Unidade = QStringLiteral("M2");
    // Zero is a real price here, unlike the nullopt above; both must survive writing and reading.
    proprio.Precos.fill(int64_t(0));
    return {cotacao, proprio};
}

TOrcamento ComItensProprios() {
    TOrcamento o;
    o.Contexto.Estado = QStringLiteral("PE");
    o.Contexto.Referencia = QStringLiteral("2024-10-01");
    o.ItensProprios = Itens();
    TLinhaOrcamento linha = LinhaDeItemProprio(o.ItensProprios[0]);
    linha.Quantidade = 25000;
    o.Linhas = {NovaEtapa(QStringLiteral("Esquadrias")), linha};
    return o;
}

TEST(ArquivoItensProprios, OrcamentoIdaEVoltaNoFormato3) {
    const TOrcamento original = ComItensProprios();
    const QByteArray bytes = EscreverOrcamento(original);
    EXPECT_TRUE(bytes.contains("\"versao\": 3")) << bytes.toStdString();
    TOrcamento lido;
    QString mensagem;
    ASSERT_TRUE(InterpretarOrcamento(bytes, QStringLiteral("obra.orcamento"), lido, mensagem))
        << mensagem.toStdString();
    EXPECT_EQ(lido.ItensProprios, original.ItensProprios);
    EXPECT_EQ(lido.Linhas, original.Linhas);
    // Writing what was read must give the same bytes, so opening and saving a budget changes
    // nothing in it.
    EXPECT_EQ(EscreverOrcamento(lido), bytes);
}

TEST(ArquivoItensProprios, SemItensPropriosContinuaNoFormato2) {
    TOrcamento o = ComItensProprios();
    o.ItensProprios.clear();
    // Keeps only the stage: the second line refers to P-0001, which has just been removed from the
    // list.
    o.Linhas.resize(1);
    EXPECT_TRUE(EscreverOrcamento(o).contains("\"versao\": 2"));
    // Um arquivo de antes (sem o membro) abre com a lista vazia.
    const QByteArray antigo = R"({"formato":"velquin-orcamento","versao":2,
        "contexto":{"estado":"SP","data_referencia":"2025-03-01","bdi":0,"regime":"DESONERADO"},
        "linhas":[{"tipo":"INSUMO","codigo":"1379","descricao":"CIMENTO","unidade":"KG",
                   "quantidade":1,"preco_desonerado":0.56}]})";
    TOrcamento lido;
    QString mensagem;
    ASSERT_TRUE(InterpretarOrcamento(antigo, QStringLiteral("a.orcamento"), lido, mensagem))
        << mensagem.toStdString();
    EXPECT_TRUE(lido.ItensProprios.empty());
    EXPECT_EQ(lido.Linhas.size(), 1u);
}

// Uma biblioteca de verdade passa de longe dos valores que o resto do arquivo tem (fora das
// linhas): os itens e as composições próprios contam nos limites deles.
TEST(ArquivoItensProprios, BibliotecaGrandeNoOrcamentoIdaEVolta) {
    TOrcamento original = ComItensProprios();
    TComposicaoPropria c;
    c.Codigo = QStringLiteral("C-0001");
    c.Descricao = QStringLiteral("SERVIÇOS DO ESCRITÓRIO");
    c.Unidade = QStringLiteral("UN");
    for (int i = 0; i < 400; ++i) {
        // Takes a copy, not a reference, because push_back may move the vector's elements. The new
        // codes S-0 to S-399 keep the list free of repeats.
        TItemProprio item = original.ItensProprios[1];
        item.Codigo = QStringLiteral("S-%1").arg(i);
        original.ItensProprios.push_back(item);
        // A reference to an own item carries just its code and the coefficient, here 10000000000,
        // which is 1 at ten decimal places; description, unit and prices stay empty.
        c.Itens.push_back({TIPO_PROPRIO, item.Codigo, {}, {}, 10000000000, {}});
    }
    original.ComposicoesProprias = {c};
    TOrcamento lido;
    QString mensagem;
    ASSERT_TRUE(InterpretarOrcamento(EscreverOrcamento(original), QStringLiteral("obra.orcamento"),
                                     lido, mensagem))
        << mensagem.toStdString();
    EXPECT_EQ(lido.ItensProprios, original.ItensProprios);
    EXPECT_EQ(lido.ComposicoesProprias, original.ComposicoesProprias);
}

// One substitution in the written budget per case. The fragment must match the writer's output
// byte for byte, spacing included, and every occurrence is replaced, so it has to be specific
// enough to hit one place.
struct TCasoRuim {
    const char* Nome;
    const char* Trocar; // trecho do orçamento de exemplo
    const char* Por;
    const char* Motivo;
};

class OrcamentoComItemProprioRuim : public testing::TestWithParam<TCasoRuim> {};

TEST_P(OrcamentoComItemProprioRuim, RecusadoComOMotivo) {
    QByteArray bytes = EscreverOrcamento(ComItensProprios());
    // If the writer's layout changed, the replacement would do nothing and the intact budget would
    // be accepted; this stops the case first and shows the fragment that was not found.
    ASSERT_TRUE(bytes.contains(GetParam().Trocar)) << GetParam().Trocar;
    bytes.replace(GetParam().Trocar, GetParam().Por);
    TOrcamento lido;
    // A marker in the output: the sample has two lines, so a refused read that still stored its
    // result would break the size check at the end.
    lido.Linhas.push_back(NovaEtapa(QStringLiteral("intacto")));
    QString mensagem;
    EXPECT_FALSE(InterpretarOrcamento(bytes, QStringLiteral("obra.orcamento"), lido, mensagem));
    EXPECT_EQ(mensagem, QStringLiteral("O arquivo obra.orcamento está danificado e não pode ser "
                                       "aberto (%1).")
                            .arg(QString::fromUtf8(GetParam().Motivo)));
    EXPECT_EQ(lido.Linhas.size(), 1u);
}

// The fragment with "tipo" before "codigo" hits the budget line and not the item.
// "M2345678901234567890X" has 21 characters, one past the limit, and the eleven extra numbers pass
// 16 values only together with the item's own fields. In "nao_lista" the added brace is never
// closed, so the reason is broken JSON and not a wrong type.
INSTANTIATE_TEST_SUITE_P(
    Casos, OrcamentoComItemProprioRuim,
    testing::Values(
        TCasoRuim{"linha_codigo_sinapi", R"("tipo":"PROPRIO","codigo":"P-0001")",
                  R"("tipo":"PROPRIO","codigo":"1379")", "linha 2: código inválido \"1379\""},
        TCasoRuim{"item_codigo_sinapi", R"("codigo":"SERV.1")", R"("codigo":"123")",
                  "item próprio 2: O código do item próprio precisa de ao menos uma letra "
                  "(como \"P-0001\"): códigos só com números são os do SINAPI."},
        TCasoRuim{"codigo_repetido", R"("codigo":"SERV.1")", R"("codigo":"P-0001")",
                  "item próprio 2: o código P-0001 se repete"},
        TCasoRuim{"fonte_desconhecida", R"("fonte":"PROPRIO")", R"("fonte":"SINAPI")",
                  "item próprio 2: fonte desconhecida \"SINAPI\""},
        TCasoRuim{"preco_texto", R"("preco_semencargos":0)", R"("preco_semencargos":"x")",
                  "item próprio 2: preço inválido em \"preco_semencargos\""},
        TCasoRuim{"sem_unidade", R"("unidade":"M2",)", "",
                  "item próprio 2: um campo falta ou não é um texto"},
        TCasoRuim{"item_com_valores_demais", R"("codigo":"SERV.1")",
                  R"("codigo":"SERV.1","a":[1,2,3,4,5,6,7,8,9,10,11])",
                  "item próprio 2: mais de 16 valores"},
        TCasoRuim{"unidade_longa_demais", R"("unidade":"M2")",
                  R"("unidade":"M2345678901234567890X")",
                  "item próprio 2: o campo \"unidade\" tem mais de 20 caracteres"},
        TCasoRuim{"nao_lista", R"("itens_proprios": [)", R"("itens_proprios": {"a":[)",
                  "o texto JSON está incompleto ou inválido"}),
    [](const auto& info) { return std::string(info.param.Nome); });

class BibliotecaItensProprios : public testing::Test {
protected:
    // GoogleTest builds a new fixture for each test, so each one starts with an empty folder,
    // which is removed along with its files when the fixture is destroyed.
    QTemporaryDir FPasta;
    QString Caminho() const { return FPasta.filePath(QStringLiteral("escritorio.velquinbase")); }
};

TEST_F(BibliotecaItensProprios, IdaEVoltaPeloArquivo) {
    QString mensagem;
    // Com uma composição que leva um insumo do SINAPI e o próprio SERV.1.
    TComposicaoPropria c;
    c.Codigo = QStringLiteral("C-0001");
    c.Descricao = QStringLiteral("LIMPEZA COM CAÇAMBA");
    c.Unidade = QStringLiteral("M2");
    // The SINAPI input carries its own description, unit and prices, with coefficient 3500000000
    // (0.35) and one price absent. The own item is named by code alone, so SERV.1 has to be in the
    // same library.
    c.Itens = {{TIPO_INSUMO,
                QStringLiteral("1379"),
                QStringLiteral("CIMENTO"),
                QStringLiteral("KG"),
                3500000000,
                {int64_t(5700), std::nullopt, int64_t(1)}},
               {TIPO_PROPRIO, QStringLiteral("SERV.1"), {}, {}, 10000000000, {}}};
    const TBibliotecaPropria biblioteca{Itens(), {c}};
    ASSERT_TRUE(GravarArquivoBiblioteca(Caminho(), biblioteca, mensagem));
    const QByteArray bytes = PerfilTemporario::LerArquivo(Caminho());
    EXPECT_TRUE(bytes.contains("\"formato\": \"velquin-base\""));
    EXPECT_TRUE(bytes.contains("\"versao\": 1"));
    TBibliotecaPropria lida;
    ASSERT_TRUE(LerArquivoBiblioteca(Caminho(), lida, mensagem)) << mensagem.toStdString();
    EXPECT_EQ(lida, biblioteca);
}

TEST_F(BibliotecaItensProprios, GravacaoQueFalhaDeixaAAnterior) {
    QString mensagem;
    ASSERT_TRUE(GravarArquivoBiblioteca(Caminho(), {Itens(), {}}, mensagem));
    const QByteArray antes = PerfilTemporario::LerArquivo(Caminho());
    // Must come after the first write, which has to succeed, and right before the one meant to
    // fail, since it acts on the next write.
    FalharProximaGravacaoParaTestes(40);
    // Writes a different library, with one item instead of two, so the byte comparison below would
    // notice if the new content had reached the file.
    EXPECT_FALSE(GravarArquivoBiblioteca(Caminho(), {{Itens()[1]}, {}}, mensagem));
    EXPECT_EQ(mensagem, MensagemFalhaGravacao(Caminho()));
    EXPECT_EQ(PerfilTemporario::LerArquivo(Caminho()), antes);
    // The folder must list the library alone: a failed write may not leave a partial file next to
    // it.
    EXPECT_EQ(QDir(FPasta.path()).entryList(QDir::Files),
              QStringList{QStringLiteral("escritorio.velquinbase")});
}

TEST_F(BibliotecaItensProprios, GrandeDemaisNaoELido) {
    QFile arquivo(Caminho());
    ASSERT_TRUE(arquivo.open(QIODevice::WriteOnly));
    // Resizing gives a file one byte over the limit without building any content. The message
    // expected is the one about size, not the one for a file that is no library, so size has to be
    // judged first.
    ASSERT_TRUE(arquivo.resize(TAMANHO_MAXIMO_ARQUIVO_BIBLIOTECA + 1));
    arquivo.close();
    TBibliotecaPropria lidos{Itens(), {}};
    QString mensagem;
    EXPECT_FALSE(LerArquivoBiblioteca(Caminho(), lidos, mensagem));
    EXPECT_EQ(mensagem, QStringLiteral("O arquivo escritorio.velquinbase é grande demais para ser "
                                       "uma biblioteca de itens próprios (mais de 16 MB)."));
    EXPECT_EQ(lidos.Itens, Itens());
}

struct TCasoBiblioteca {
    const char* Nome;
    const char* Bytes;
    const char* Mensagem; // %1 é o nome do arquivo
};

class BibliotecaRuim : public testing::TestWithParam<TCasoBiblioteca> {};

// Interprets the bytes directly, without a file on disk; the name passed in serves to fill the %1
// of the expected message.
TEST_P(BibliotecaRuim, CadaUmaComASuaMensagem) {
    TBibliotecaPropria lidos{Itens(), {}};
    QString mensagem;
    EXPECT_FALSE(InterpretarBiblioteca(QByteArray(GetParam().Bytes),
                                       QStringLiteral("b.velquinbase"), lidos, mensagem));
    EXPECT_EQ(mensagem,
              QString::fromUtf8(GetParam().Mensagem).arg(QStringLiteral("b.velquinbase")));
    EXPECT_EQ(lidos.Itens, Itens());
}

// Both "texto" and "cortado" are invalid JSON, but the second already shows the library's format
// mark, so it is reported as damaged and not as some other file. "mais_nova" has a valid list and
// is refused for its version alone.
INSTANTIATE_TEST_SUITE_P(
    Casos, BibliotecaRuim,
    testing::Values(
        TCasoBiblioteca{"outro_json", R"({"a":1})",
                        "O arquivo %1 não é uma biblioteca de itens próprios do Velquin Consulta."},
        TCasoBiblioteca{"orcamento", R"({"formato":"velquin-orcamento","versao":2})",
                        "O arquivo %1 não é uma biblioteca de itens próprios do Velquin Consulta."},
        TCasoBiblioteca{"texto", "cimento;12,50",
                        "O arquivo %1 não é uma biblioteca de itens próprios do Velquin Consulta."},
        TCasoBiblioteca{"cortado", R"({"formato":"velquin-base","versao":1,"itens_pro)",
                        "O arquivo %1 está danificado e não pode ser aberto (o texto JSON está "
                        "incompleto ou inválido)."},
        TCasoBiblioteca{"mais_nova", R"({"formato":"velquin-base","versao":2,"itens_proprios":[]})",
                        "O arquivo %1 foi gravado por uma versão mais nova do Velquin Consulta "
                        "(formato 2) e não pode ser aberto nesta versão. Atualize o programa para "
                        "abri-lo."},
        TCasoBiblioteca{"sem_lista", R"({"formato":"velquin-base","versao":1})",
                        "O arquivo %1 está danificado e não pode ser aberto (sem o campo "
                        "\"itens_proprios\")."}),
    [](const auto& info) { return std::string(info.param.Nome); });

TEST(BibliotecaAninhada, AninhamentoAlemDoLimiteERecusado) {
    // The 5000 opening brackets are all closed, so the text is well formed and depth is the one
    // reason to refuse it. The message is the same as for broken JSON.
    const QByteArray bytes = R"({"formato":"velquin-base","versao":1,"itens_proprios":)" +
                             QByteArray(5000, '[') + QByteArray(5000, ']') + "}";
    TBibliotecaPropria lidos;
    QString mensagem;
    EXPECT_FALSE(InterpretarBiblioteca(bytes, QStringLiteral("b.velquinbase"), lidos, mensagem));
    EXPECT_EQ(mensagem, QStringLiteral("O arquivo b.velquinbase está danificado e não pode ser "
                                       "aberto (o texto JSON está incompleto ou inválido)."));
}

// Uma biblioteca feita à mão para passar dos limites: a leitura para no primeiro valor além
// deles (a árvore nunca tem mais do que eles deixam) e o arquivo é recusado com o limite.
QByteArray BibliotecaHostil(const char* tipo) {
    const QByteArray item =
        R"({"tipo":"INSUMO","codigo":"1","descricao":"D","unidade":"UN","coeficiente":1})";
    QByteArray b = R"({"formato":"velquin-base","versao":1,"itens_proprios":[)";
    if (qstrcmp(tipo, "itens") == 0) {
        // The <= is deliberate: indexes 0 to 10,000 give 10,001 items, one past the limit, each
        // with a different code so that repetition is not the reason for refusal.
        for (int i = 0; i <= int(MAXIMO_ITENS_PROPRIOS); ++i)
            b += (i ? "," : "") + QByteArray(R"({"codigo":"P-)") + QByteArray::number(i) +
                 R"(","descricao":"A","unidade":"UN","fonte":"PROPRIO","preco_desonerado":1})";
        return b + "]}";
    }
    b += "]";
    // 300 repetitions of "1," and a final 1 make 301 values in a member outside the own items,
    // over the 256 allowed there.
    if (qstrcmp(tipo, "linhas") == 0)
        return b + R"(,"linhas":[)" + QByteArray("1,").repeated(300) + "1]}";
    // The description has 70,000 characters against a limit of 4,000; the list of items is empty,
    // so no item count is involved.
    if (qstrcmp(tipo, "texto") == 0)
        return b + R"(,"composicoes_proprias":[{"codigo":"C-1","descricao":")" +
               QByteArray(70000, 'x') + R"(","unidade":"UN","itens":[]}]})";
    // 201 composições de 500 itens: 100.500 itens, cada composição dentro do seu limite.
    QByteArray itens = item;
    // Starts at 1 because the text already holds the first item; the loop ends with exactly the
    // number one composition may have.
    for (int i = 1; i < int(MAXIMO_ITENS_COMPOSICAO_PROPRIA); ++i)
        itens += "," + item;
    b += R"(,"composicoes_proprias":[)";
    // With a total limit of 100,000, c runs from 0 to 200 and the limit is crossed inside the last
    // composition. The 500 in the division must stay equal to MAXIMO_ITENS_COMPOSICAO_PROPRIA for
    // that sum to hold.
    for (int c = 0; c <= int(MAXIMO_ITENS_EM_COMPOSICOES_PROPRIAS / 500); ++c)
        b += (c ? "," : "") + QByteArray(R"({"codigo":"C-)") + QByteArray::number(c) +
             R"(","descricao":"D","unidade":"UN","itens":[)" + itens + "]}";
    return b + "]}";
}

struct TCasoHostil {
    const char* Tipo;
    const char* Motivo;
};

class BibliotecaHostil_ : public testing::TestWithParam<TCasoHostil> {};

TEST_P(BibliotecaHostil_, ParaNoLimiteERecusa) {
    const QByteArray bytes = BibliotecaHostil(GetParam().Tipo);
    // Keeps the input under the file size limit, so that a count or length limit is what it meets.
    // The largest case, 100,500 items of 77 bytes plus separators, comes to about 7.8 MB.
    ASSERT_LT(bytes.size(), TAMANHO_MAXIMO_ARQUIVO_BIBLIOTECA);
    TBibliotecaPropria lidos{Itens(), {}};
    QString mensagem;
    EXPECT_FALSE(InterpretarBiblioteca(bytes, QStringLiteral("b.velquinbase"), lidos, mensagem));
    EXPECT_EQ(mensagem, QStringLiteral("O arquivo b.velquinbase está danificado e não pode ser "
                                       "aberto (%1).")
                            .arg(QString::fromUtf8(GetParam().Motivo)));
    EXPECT_EQ(lidos.Itens, Itens());
    // O que a leitura montou antes de parar não passa dos limites.
    const TJsonOrcamento leitura = LerJsonBiblioteca(bytes);
    EXPECT_FALSE(leitura.Defeito.isEmpty());
    const Json& raiz = leitura.Raiz;
    // The reading may stop before a member exists, so an absent list counts as empty. value()
    // throws on anything but an object, so the partial root must still be one.
    EXPECT_LE(raiz.value("itens_proprios", Json::array()).size(), MAXIMO_ITENS_PROPRIOS);
    // contains() has to come first: on a const Json, [] with a missing key is undefined behaviour.
    EXPECT_FALSE(raiz.contains("linhas") && raiz["linhas"].size() > 256);
    // The limit covers the sum over all compositions, so the sizes are added up and compared once
    // after the loop.
    size_t emComposicoes = 0;
    for (const Json& c : raiz.value("composicoes_proprias", Json::array())) {
        emComposicoes += c.value("itens", Json::array()).size();
        const Json descricao = c.value("descricao", Json());
        // A missing description comes out as null and counts as 0. size() counts UTF-8 bytes,
        // which equal characters here because the generated text is plain ASCII.
        EXPECT_LE(descricao.is_string() ? descricao.get<std::string>().size() : 0,
                  size_t(TAMANHO_MAXIMO_DESCRICAO));
    }
    EXPECT_LE(emComposicoes, MAXIMO_ITENS_EM_COMPOSICOES_PROPRIAS);
}

// "composicoes" matches none of the comparisons in BibliotecaHostil and takes its final path. Tipo
// also becomes the test name, so it may hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Casos, BibliotecaHostil_,
    testing::Values(TCasoHostil{"composicoes", "mais de 100.000 itens nas composições próprias"},
                    TCasoHostil{"itens", "mais de 10.000 itens próprios"},
                    TCasoHostil{"linhas", "mais de 256 valores fora dos itens próprios"},
                    TCasoHostil{"texto", "composição própria 1: o campo \"descricao\" tem mais "
                                         "de 4.000 caracteres"}),
    [](const auto& info) { return std::string(info.param.Tipo); });

} // namespace
