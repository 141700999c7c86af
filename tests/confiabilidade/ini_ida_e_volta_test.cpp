// Ida e volta do texto INI com fins de linha estranhos, achados pelo fuzz_ini: vários CR antes
// do LF faziam cada gravação tirar um CR e o valor lido mudava sem o usuário mexer; um BOM
// repetido no começo perdia um BOM por gravação.

#include "domain/arquivo_ini.h"

#include <gtest/gtest.h>

using velquin::TArquivoIni;

namespace {

class IdaEVolta : public ::testing::TestWithParam<const char*> {};

TEST_P(IdaEVolta, UmaGravacaoJaEstavel) {
    TArquivoIni arquivo;
    ASSERT_TRUE(TArquivoIni::Interpretar(QByteArray(GetParam()), arquivo));
    const QByteArray primeira = arquivo.Bytes();
    TArquivoIni relido;
    ASSERT_TRUE(TArquivoIni::Interpretar(primeira, relido));
    EXPECT_EQ(relido.Bytes(), primeira);
    EXPECT_EQ(relido.Valor(QStringLiteral("a"), QStringLiteral("k")),
              arquivo.Valor(QStringLiteral("a"), QStringLiteral("k")));
}

INSTANTIATE_TEST_SUITE_P(FinsDeLinha, IdaEVolta,
                         ::testing::Values("[a]\r\r\r\nk=1\n", "[a]\nk=v\r\r\n",
                                           "[a]\r\nk=v\r\r\r\n", "[a]\nk=v\r\n\r\r\n[b]\nx=1\n",
                                           "; c\rPr\n[a]\r\r\nk=1\n",
                                           // BOM repetido: só o primeiro é do arquivo.
                                           "\xEF\xBB\xBF\xEF\xBB\xBF\xEF\xBB\xBF\naz",
                                           "\xEF\xBB\xBF\xEF\xBB\xBF[a]\nk=1\n"));

TEST(IdaEVolta, ValorComCrNoFimLidoSemCr) {
    TArquivoIni arquivo;
    ASSERT_TRUE(TArquivoIni::Interpretar("[a]\nk=v\r\r\n", arquivo));
    EXPECT_EQ(arquivo.Valor(QStringLiteral("a"), QStringLiteral("k")), QStringLiteral("v"));
}

} // namespace
