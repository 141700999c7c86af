// A configuração do serviço guardada entre requisições: relida sempre que o arquivo muda, e
// com as mesmas regras de quando era lida a cada vez.

#include "domain/configuracoes.h"
#include "domain/marca_arquivo.h"
#include "service/apoio_servico.h"

#include <QFile>
#include <gtest/gtest.h>

using namespace velquin;
using namespace velquin::teste;

namespace {

const QString SECAO = QStringLiteral("Servico");
const QString ORIGEM = QStringLiteral("Origem");
// Mesmo tamanho: só a identidade e os tempos do arquivo mostram a troca.
const QString ORIGEM_A = QStringLiteral("https://a.exemplo.com.br");
const QString ORIGEM_B = QStringLiteral("https://b.exemplo.com.br");

class ConfiguracaoRelida : public ::testing::Test {
protected:
    void SetUp() override { DefinirConfiguracaoServicoParaTestes(nullptr); }
    void TearDown() override {
        DefinirMargemMarcaParaTestes(-1);
        DefinirConfiguracaoServicoParaTestes(nullptr);
    }
    QByteArray Texto(const QString& origem) const {
        return "[Servico]\nOrigem=" + origem.toUtf8() + "\n";
    }
    PerfilTemporario FPerfil;
};

// Com a margem zerada, a primeira leitura já fica guardada.
TEST_F(ConfiguracaoRelida, ArquivoGuardadoTrocadoPorOutro) {
    DefinirMargemMarcaParaTestes(0);
    GravarChave(SECAO, ORIGEM, ORIGEM_A);
    ASSERT_EQ(ConfiguracaoServico().Origem, ORIGEM_A);
    ASSERT_EQ(ConfiguracaoServico().Origem, ORIGEM_A);
    GravarChave(SECAO, ORIGEM, ORIGEM_B);
    EXPECT_EQ(ConfiguracaoServico().Origem, ORIGEM_B);
}

TEST_F(ConfiguracaoRelida, ArquivoGuardadoQueDeixaDeSerLidoNaoMudaNada) {
    DefinirMargemMarcaParaTestes(0);
    GravarChave(SECAO, ORIGEM, ORIGEM_A);
    ASSERT_EQ(ConfiguracaoServico().Origem, ORIGEM_A);
    PerfilTemporario::EscreverArquivo(FPerfil.ArquivoConfiguracoes(),
                                      Texto(ORIGEM_B) + QByteArray(1, '\0'));
    EXPECT_EQ(ConfiguracaoServico().Origem, ORIGEM_A);
    // Legível de novo: vale o que ele diz.
    PerfilTemporario::EscreverArquivo(FPerfil.ArquivoConfiguracoes(), Texto(ORIGEM_B));
    EXPECT_EQ(ConfiguracaoServico().Origem, ORIGEM_B);
}

TEST_F(ConfiguracaoRelida, ArquivoGuardadoApagadoVoltaAoPadrao) {
    DefinirMargemMarcaParaTestes(0);
    GravarChave(SECAO, ORIGEM, ORIGEM_A);
    ASSERT_EQ(ConfiguracaoServico().Origem, ORIGEM_A);
    ASSERT_TRUE(QFile::remove(FPerfil.ArquivoConfiguracoes()));
    EXPECT_EQ(ConfiguracaoServico().Origem, QStringLiteral(VELQUIN_ORIGEM_PADRAO));
}

// Com a margem de verdade: reescrito no lugar, no mesmo tamanho e logo depois da leitura (talvez
// no mesmo tique do relógio dos arquivos), o arquivo ainda é relido.
TEST_F(ConfiguracaoRelida, ReescritoNoLugarLogoDepoisDaLeitura) {
    PerfilTemporario::EscreverArquivo(FPerfil.ArquivoConfiguracoes(), Texto(ORIGEM_A));
    ASSERT_EQ(ConfiguracaoServico().Origem, ORIGEM_A);
    PerfilTemporario::EscreverArquivo(FPerfil.ArquivoConfiguracoes(), Texto(ORIGEM_B));
    EXPECT_EQ(ConfiguracaoServico().Origem, ORIGEM_B);
}

TEST_F(ConfiguracaoRelida, PerfilTrocado) {
    DefinirMargemMarcaParaTestes(0);
    GravarChave(SECAO, ORIGEM, ORIGEM_A);
    ASSERT_EQ(ConfiguracaoServico().Origem, ORIGEM_A);
    PerfilTemporario outro;
    GravarChave(SECAO, ORIGEM, ORIGEM_B);
    EXPECT_EQ(ConfiguracaoServico().Origem, ORIGEM_B);
}

} // namespace
