// Origem e certificado do serviço lidos da seção "Servico" do arquivo de configurações.

#include "domain/configuracoes.h"
#include "service/apoio_servico.h"

#include <gtest/gtest.h>

using namespace velquin;
using namespace velquin::teste;

namespace {

const QString PADRAO = QStringLiteral(VELQUIN_ORIGEM_PADRAO);

struct TCasoOrigem {
    const char* Nome;
    QString Gravada;
    QString Usada;
};

void PrintTo(const TCasoOrigem& caso, std::ostream* os) {
    *os << caso.Nome;
}

class OrigemConfigurada : public ::testing::TestWithParam<TCasoOrigem> {
protected:
    PerfilTemporario FPerfil;
};

TEST_P(OrigemConfigurada, SoHttpsSemCaminho) {
    DefinirConfiguracaoServicoParaTestes(nullptr);
    GravarChave(QStringLiteral("Servico"), QStringLiteral("Origem"), GetParam().Gravada);
    EXPECT_EQ(ConfiguracaoServico().Origem, GetParam().Usada);
}

INSTANTIATE_TEST_SUITE_P(
    Tabela, OrigemConfigurada,
    ::testing::Values(
        TCasoOrigem{"Host", QStringLiteral("https://api.exemplo.com.br"),
                    QStringLiteral("https://api.exemplo.com.br")},
        TCasoOrigem{"BarraFinal", QStringLiteral("https://api.exemplo.com.br/"),
                    QStringLiteral("https://api.exemplo.com.br")},
        TCasoOrigem{"Porta", QStringLiteral("https://127.0.0.1:8443"),
                    QStringLiteral("https://127.0.0.1:8443")},
        TCasoOrigem{"Vazia", QString(), PADRAO},
        TCasoOrigem{"Http", QStringLiteral("http://api.exemplo.com.br"), PADRAO},
        TCasoOrigem{"ComCaminho", QStringLiteral("https://api.exemplo.com.br/api"), PADRAO},
        TCasoOrigem{"ComConsulta", QStringLiteral("https://api.exemplo.com.br?x=1"), PADRAO},
        TCasoOrigem{"ComUsuario", QStringLiteral("https://eu@api.exemplo.com.br"), PADRAO},
        TCasoOrigem{"SemHost", QStringLiteral("https://"), PADRAO},
        TCasoOrigem{"SoHost", QStringLiteral("api.exemplo.com.br"), PADRAO},
        TCasoOrigem{"PortaInvalida", QStringLiteral("https://api.exemplo.com.br:99999"), PADRAO}),
    [](const auto& info) { return std::string(info.param.Nome); });

TEST(ConfiguracaoServico, ArquivoApontaParaServidorComCAPropria) {
    PerfilTemporario perfil;
    ServidorHttpsTeste servidor;
    DefinirConfiguracaoServicoParaTestes(nullptr);
    GravarChave(QStringLiteral("Servico"), QStringLiteral("Origem"),
                servidor.Origem() + QLatin1Char('/'));
    GravarChave(QStringLiteral("Servico"), QStringLiteral("CertificadoCA"),
                servidor.CertificadoCA());
    EXPECT_EQ(ConfiguracaoServico().CertificadoCA, servidor.CertificadoCA());
    servidor.Responder("/api/desktop/login.php",
                       ServidorHttpsTeste::Resposta::Com(200, R"({"success":true,"token":")" +
                                                                  std::string(64, 'z') + R"("})"));
    TResultadoLogin r;
    EXPECT_TRUE(AutenticarUsuario(QStringLiteral("a@b"), QStringLiteral("c"), r))
        << r.Mensagem.toStdString();

    // Sem a CA no arquivo, o repositório do sistema não conhece o servidor de teste.
    ApagarChave(QStringLiteral("Servico"), QStringLiteral("CertificadoCA"));
    EXPECT_FALSE(AutenticarUsuario(QStringLiteral("a@b"), QStringLiteral("c"), r));
    EXPECT_TRUE(r.Mensagem.contains(QStringLiteral("Certificado não confiável")))
        << r.Mensagem.toStdString();
}

} // namespace
