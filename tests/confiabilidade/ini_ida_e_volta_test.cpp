// Ida e volta do texto INI: o que foi lido e gravado sem mudança, e depois de gravar uma chave,
// com o texto inteiro conferido. Tudo o que não é do programa fica no lugar (comentários dentro
// das seções, chaves parecidas com a gravada). Os fins de linha estranhos vieram do fuzz_ini:
// vários CR antes do LF faziam cada gravação tirar um CR e o valor lido mudava sem o usuário
// mexer; um BOM repetido no começo perdia um BOM por gravação.

#include "domain/arquivo_ini.h"

#include <gtest/gtest.h>
#include <ostream>

using velquin::TArquivoIni;

namespace {

struct TCasoIdaEVolta {
    const char* Nome;
    QByteArray Entrada;
    QByteArray Lido;       // gravado de volta sem mudança
    QByteArray AposGravar; // depois de gravar "a"/"k" = "novo"
};

void PrintTo(const TCasoIdaEVolta& caso, std::ostream* os) {
    *os << caso.Nome;
}

class IdaEVolta : public ::testing::TestWithParam<TCasoIdaEVolta> {};

TEST_P(IdaEVolta, UmaGravacaoJaEstavel) {
    const TCasoIdaEVolta& caso = GetParam();
    TArquivoIni arquivo;
    ASSERT_TRUE(TArquivoIni::Interpretar(caso.Entrada, arquivo));
    const QByteArray primeira = arquivo.Bytes();
    EXPECT_EQ(primeira, caso.Lido);
    TArquivoIni relido;
    ASSERT_TRUE(TArquivoIni::Interpretar(primeira, relido));
    EXPECT_EQ(relido.Bytes(), primeira);
    EXPECT_EQ(relido.Valor(QStringLiteral("a"), QStringLiteral("k")),
              arquivo.Valor(QStringLiteral("a"), QStringLiteral("k")));
}

TEST_P(IdaEVolta, GravarUmaChaveMantemORestoNoLugar) {
    const TCasoIdaEVolta& caso = GetParam();
    TArquivoIni arquivo;
    ASSERT_TRUE(TArquivoIni::Interpretar(caso.Entrada, arquivo));
    arquivo.Gravar(QStringLiteral("a"), QStringLiteral("k"), QStringLiteral("novo"));
    EXPECT_EQ(arquivo.Bytes(), caso.AposGravar);
    EXPECT_EQ(arquivo.Valor(QStringLiteral("a"), QStringLiteral("k")), QStringLiteral("novo"));
}

INSTANTIATE_TEST_SUITE_P(
    Tabela, IdaEVolta,
    ::testing::Values(
        TCasoIdaEVolta{"VariosCrNoCabecalho", "[a]\r\r\r\nk=1\n", "[a]\r\nk=1\r\n",
                       "[a]\r\nk=novo\r\n"},
        TCasoIdaEVolta{"VariosCrNoValor", "[a]\nk=v\r\r\n", "[a]\nk=v\n", "[a]\nk=novo\n"},
        TCasoIdaEVolta{"CrlfComCrSobrando", "[a]\r\nk=v\r\r\r\n", "[a]\r\nk=v\r\n",
                       "[a]\r\nk=novo\r\n"},
        TCasoIdaEVolta{"LinhaSoDeCr", "[a]\nk=v\r\n\r\r\n[b]\nx=1\n", "[a]\nk=v\n\n[b]\nx=1\n",
                       "[a]\nk=novo\n\n[b]\nx=1\n"},
        TCasoIdaEVolta{"CrSoltoNoPreambulo", "; c\rPr\n[a]\r\r\nk=1\n", "; c\rPr\n\n[a]\nk=1\n",
                       "; c\rPr\n\n[a]\nk=novo\n"},
        // BOM repetido: só o primeiro é do arquivo.
        TCasoIdaEVolta{"TresBoms", "\xEF\xBB\xBF\xEF\xBB\xBF\xEF\xBB\xBF\naz",
                       "\xEF\xBB\xBF\xEF\xBB\xBF\xEF\xBB\xBF\naz\n",
                       "\xEF\xBB\xBF\xEF\xBB\xBF\xEF\xBB\xBF\naz\n\n[a]\nk=novo\n"},
        TCasoIdaEVolta{"DoisBomsAntesDaSecao", "\xEF\xBB\xBF\xEF\xBB\xBF[a]\nk=1\n",
                       "\xEF\xBB\xBF\xEF\xBB\xBF[a]\nk=1\n",
                       "\xEF\xBB\xBF\xEF\xBB\xBF[a]\nk=1\n\n[a]\nk=novo\n"},
        // Comentários dentro da seção ficam onde estavam; a chave nova vem depois deles.
        TCasoIdaEVolta{"ComentariosDentroDaSecao", "[a]\n; nota\nk=1\n# outra\nx=2\n",
                       "[a]\n; nota\nk=1\n# outra\nx=2\n", "[a]\n; nota\nk=novo\n# outra\nx=2\n"},
        TCasoIdaEVolta{"ComentarioNoFimDaSecao", "[a]\nx=1\n; sobre x\n\n[b]\n; de b\ny=1\n",
                       "[a]\nx=1\n; sobre x\n\n[b]\n; de b\ny=1\n",
                       "[a]\nx=1\n; sobre x\nk=novo\n\n[b]\n; de b\ny=1\n"},
        TCasoIdaEVolta{"ComentarioWindows1252NaSecao", "[a]\n; op\xE7\xE3o\nk=1\n",
                       "[a]\n; opção\nk=1\n", "[a]\n; opção\nk=novo\n"},
        // A chave gravada é a de nome igual, não a que começa com ele.
        TCasoIdaEVolta{"ChavesQueComecamComONome", "[a]\nkk=1\nk2=2\n", "[a]\nkk=1\nk2=2\n",
                       "[a]\nkk=1\nk2=2\nk=novo\n"},
        TCasoIdaEVolta{"ChaveIgualDepoisDeParecida", "[a]\nkAntiga=1\nK = 2\n",
                       "[a]\nkAntiga=1\nK = 2\n", "[a]\nkAntiga=1\nK=novo\n"}),
    [](const auto& info) { return std::string(info.param.Nome); });

TEST(IdaEVolta, ValorComCrNoFimLidoSemCr) {
    TArquivoIni arquivo;
    ASSERT_TRUE(TArquivoIni::Interpretar("[a]\nk=v\r\r\n", arquivo));
    EXPECT_EQ(arquivo.Valor(QStringLiteral("a"), QStringLiteral("k")), QStringLiteral("v"));
}

} // namespace
