#include "domain/codigos.h"

#include <QSet>
#include <gtest/gtest.h>

using namespace velquin;

TEST(Regimes, TresNaOrdemDaLista) {
    const QList<TRegime>& r = Regimes();
    ASSERT_EQ(r.size(), 3);
    EXPECT_EQ(r[0].Codigo, REGIME_DESONERADO);
    EXPECT_EQ(r[0].Texto, QStringLiteral("Desonerado"));
    EXPECT_EQ(r[1].Texto, QStringLiteral("Não desonerado"));
    EXPECT_EQ(r[1].CampoVariacao, QStringLiteral("variacao_preco_percentual_naodesonerado"));
    EXPECT_EQ(r[2].Texto, QStringLiteral("Sem encargos"));
    EXPECT_TRUE(r[2].CampoMaoObra.isEmpty());
    EXPECT_TRUE(r[2].CampoVariacao.isEmpty());
}

struct CasoCampos {
    const char* codigo;
    const char* preco;
    const char* maoObra;
};

class CamposDoRegime : public testing::TestWithParam<CasoCampos> {};

TEST_P(CamposDoRegime, PrecoEMaoDeObra) {
    const CasoCampos& c = GetParam();
    EXPECT_EQ(CampoPrecoRegime(QString::fromLatin1(c.codigo)), QString::fromLatin1(c.preco));
    EXPECT_EQ(CampoMaoObraRegime(QString::fromLatin1(c.codigo)), QString::fromLatin1(c.maoObra));
}

INSTANTIATE_TEST_SUITE_P(
    Codigos, CamposDoRegime,
    testing::Values(CasoCampos{"DESONERADO", "preco_desonerado", "percentual_mao_obra_desonerado"},
                    CasoCampos{"NAO_DESONERADO", "preco_naodesonerado",
                               "percentual_mao_obra_naodesonerado"},
                    CasoCampos{"SEM_ENCARGOS", "preco_semencargos", ""},
                    // Comparação exata: minúsculas e "TODOS" não escolhem campo.
                    CasoCampos{"desonerado", "", ""}, CasoCampos{"TODOS", "", ""},
                    CasoCampos{"", "", ""}));

TEST(Estados, ListaPeloNomeComTextos) {
    const QList<TEstado>& e = EstadosPorNome();
    ASSERT_EQ(e.size(), 27);
    EXPECT_EQ(e[0].Texto, QStringLiteral("AC - Acre"));
    EXPECT_EQ(e[2].Texto, QStringLiteral("AP - Amapá"));
    EXPECT_EQ(e[3].Texto, QStringLiteral("AM - Amazonas"));
    EXPECT_EQ(e[10].Texto, QStringLiteral("MT - Mato Grosso"));
    EXPECT_EQ(e[24].Texto, QStringLiteral("SP - São Paulo"));
    EXPECT_EQ(e[26].Texto, QStringLiteral("TO - Tocantins"));
    QStringList siglas;
    for (const TEstado& estado : e) {
        EXPECT_EQ(estado.Texto, estado.Sigla + QStringLiteral(" - ") + estado.Nome);
        siglas << estado.Sigla;
    }
    // A lista da comparação segue a mesma ordem; os ids seguem outra.
    EXPECT_EQ(siglas.join(QLatin1Char(',')), ESTADOS_COMPARACAO);
    QStringList ordenadas = siglas;
    ordenadas.sort();
    EXPECT_EQ(ordenadas, SIGLAS_ESTADOS());
    EXPECT_NE(siglas, SIGLAS_ESTADOS());
}

struct CasoId {
    const char* sigla;
    int id;
};

class IdDoEstado : public testing::TestWithParam<CasoId> {};

TEST_P(IdDoEstado, NosDoisSentidos) {
    const CasoId& c = GetParam();
    const QString sigla = QString::fromLatin1(c.sigla);
    EXPECT_EQ(IdEstado(sigla), c.id);
    if (c.id > 0) {
        EXPECT_EQ(SiglaDoId(c.id), sigla);
    }
}

INSTANTIATE_TEST_SUITE_P(Codigos, IdDoEstado,
                         testing::Values(CasoId{"AC", 1}, CasoId{"AM", 3}, CasoId{"AP", 4},
                                         CasoId{"MG", 11}, CasoId{"MT", 13}, CasoId{"PR", 18},
                                         CasoId{"RS", 23}, CasoId{"SE", 25}, CasoId{"SP", 26},
                                         CasoId{"TO", 27}, CasoId{"BR", 0}, CasoId{"", 0},
                                         CasoId{"sp", 0}, CasoId{"XX", 0}));

TEST(Estados, SiglaDoIdForaDaFaixa) {
    EXPECT_EQ(SiglaDoId(28), QStringLiteral("BR"));
    EXPECT_EQ(SiglaDoId(0), QString());
    EXPECT_EQ(SiglaDoId(29), QString());
    EXPECT_EQ(SiglaDoId(-1), QString());
}

TEST(Estados, SiglaDoTextoENome) {
    EXPECT_EQ(SiglaDoTexto(TEXTO_ESTADO_BR), QStringLiteral("BR"));
    EXPECT_EQ(SiglaDoTexto(TEXTO_ESTADO_BR_CONFIGURACOES), QStringLiteral("BR"));
    EXPECT_EQ(SiglaDoTexto(QStringLiteral("SP - São Paulo")), QStringLiteral("SP"));
    EXPECT_EQ(SiglaDoTexto(QString()), QString());
    EXPECT_EQ(NomeEstado(QStringLiteral("ES")), QStringLiteral("Espírito Santo"));
    EXPECT_EQ(NomeEstado(QStringLiteral("XX")), QString());
}

struct CasoReferencia {
    const char* texto;
    const char* exibido;
};

class Referencia : public testing::TestWithParam<CasoReferencia> {};

TEST_P(Referencia, FormaDeExibicao) {
    const CasoReferencia& c = GetParam();
    const QString texto = QString::fromUtf8(c.texto);
    const QString exibido = QString::fromUtf8(c.exibido);
    EXPECT_EQ(FormatarReferencia(texto), exibido);
    EXPECT_EQ(ReferenciaValida(texto), exibido != texto);
}

INSTANTIATE_TEST_SUITE_P(
    Codigos, Referencia,
    testing::Values(
        CasoReferencia{"2025-03-01", "Março/2025"}, CasoReferencia{"2024-12-01", "Dezembro/2024"},
        CasoReferencia{"2025-01-01", "Janeiro/2025"}, CasoReferencia{"0999-07-01", "Julho/999"},
        CasoReferencia{"2025-03-15", "2025-03-15"}, CasoReferencia{"2025-13-01", "2025-13-01"},
        CasoReferencia{"2025-00-01", "2025-00-01"}, CasoReferencia{"2025-3-01", "2025-3-01"},
        CasoReferencia{"2025-03-01T00:00:00", "2025-03-01T00:00:00"},
        CasoReferencia{"+025-03-01", "+025-03-01"}, CasoReferencia{"2025- 3-01", "2025- 3-01"},
        CasoReferencia{"2025/03/01", "2025/03/01"}, CasoReferencia{"março", "março"},
        CasoReferencia{"", ""}));

TEST(Referencia, NomesDosMeses) {
    ASSERT_EQ(NomesMeses().size(), 12);
    ASSERT_EQ(NomesMesesMinusculos().size(), 12);
    EXPECT_EQ(NomesMeses()[2], QStringLiteral("Março"));
    EXPECT_EQ(NomesMesesMinusculos()[2], QStringLiteral("março"));
    EXPECT_EQ(NomesMesesMinusculos()[11], QStringLiteral("dezembro"));
}
