// Marca de arquivo: o que a muda e quando ela serve de prova de que o arquivo não mudou.

#include "domain/gravacao_atomica.h"
#include "domain/marca_arquivo.h"
#include "support/perfil_temporario.h"

#include <QFile>
#include <gtest/gtest.h>

using namespace velquin;
using velquin::teste::PerfilTemporario;

namespace {

class MarcaArquivoTeste : public ::testing::Test {
protected:
    // The margin outlives a single test. Without this reset, the 0 set in one test would carry
    // over and a file just written would already count as settled in another.
    void TearDown() override { DefinirMargemMarcaParaTestes(-1); }
    QString Caminho() const { return FPerfil.Raiz() + QStringLiteral("/arquivo.cfg"); }
    PerfilTemporario FPerfil;
};

TEST_F(MarcaArquivoTeste, SemArquivoNaoHaMarca) {
    // With no margin to wait for, only the absence of the file can make Assentada() false.
    DefinirMargemMarcaParaTestes(0);
    const TMarcaArquivo marca = MarcaArquivo(Caminho());
    EXPECT_FALSE(marca.Existe);
    EXPECT_FALSE(marca.Assentada());
}

TEST_F(MarcaArquivoTeste, ArquivoParadoTemAMesmaMarca) {
    PerfilTemporario::EscreverArquivo(Caminho(), "[Servico]\n");
    const TMarcaArquivo antes = MarcaArquivo(Caminho());
    EXPECT_TRUE(antes.Existe);
    EXPECT_TRUE(antes.MesmoArquivo(MarcaArquivo(Caminho())));
}

// Both contents are 17 bytes long, so size cannot tell them apart and the mark must notice the
// replacement by other means.
TEST_F(MarcaArquivoTeste, GravacaoAtomicaDoMesmoTamanhoMudaAMarca) {
    PerfilTemporario::EscreverArquivo(Caminho(), "Origem=https://a\n");
    const TMarcaArquivo antes = MarcaArquivo(Caminho());
    QString motivo;
    // ASSERT ends the test if the write fails, because comparing marks would then mean nothing;
    // motivo carries the reason into the report.
    ASSERT_TRUE(GravarArquivoAtomico(Caminho(), "Origem=https://b\n", motivo))
        << motivo.toStdString();
    EXPECT_FALSE(antes.MesmoArquivo(MarcaArquivo(Caminho())));
}

// Here the size goes from 17 to 18 bytes, which is enough to differ even if both writes share one
// clock tick.
TEST_F(MarcaArquivoTeste, OutroTamanhoMudaAMarca) {
    PerfilTemporario::EscreverArquivo(Caminho(), "Origem=https://a\n");
    const TMarcaArquivo antes = MarcaArquivo(Caminho());
    PerfilTemporario::EscreverArquivo(Caminho(), "Origem=https://ab\n");
    EXPECT_FALSE(antes.MesmoArquivo(MarcaArquivo(Caminho())));
}

// Recém-escrito, o arquivo ainda pode ser reescrito no mesmo tique do relógio dos arquivos.
TEST_F(MarcaArquivoTeste, ArquivoRecemEscritoNaoEstaAssentado) {
    PerfilTemporario::EscreverArquivo(Caminho(), "[Servico]\n");
    EXPECT_FALSE(MarcaArquivo(Caminho()).Assentada());
    // The file is the same as before; only the margin changes, which shows that the earlier
    // refusal came from the file's age.
    DefinirMargemMarcaParaTestes(0);
    EXPECT_TRUE(MarcaArquivo(Caminho()).Assentada());
}

} // namespace
