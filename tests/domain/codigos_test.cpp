/*
 * Checks the fixed code tables of the domain: price regimes, states with their siglas and ids,
 * reference months, and which item types exist in a state. Lists are compared element by element
 * with texts written out here, and lookups are tried with known codes and with near misses such as
 * lower case or numbers just out of range. Several checks tie two tables together, so that a
 * change in the order of one fails against the other. The tests share no mutable state and can run
 * in any order.
 */
#include "domain/codigos.h"
#include "domain/leitores_json.h"
#include "domain/referencias.h"

#include <QSet>
#include <gtest/gtest.h>

using namespace velquin;

// Cada regime, na ordem da lista, lê da resposta o seu preço, a sua mão de obra e a sua
// variação; os membros dos outros regimes ficam de fora.
TEST(Regimes, NaOrdemDaListaCadaUmLeOsSeusMembros) {
    // The sample mixes numbers and text on purpose: preco_semencargos is the string "12" and must
    // still come out as "R$ 12,00". Each member has a different value, so reading the field of
    // another regime shows up at once.
    const Json item = Json::parse(R"({"preco_desonerado":10.5,"preco_naodesonerado":11.25,
        "preco_semencargos":"12","percentual_mao_obra_desonerado":40,
        "percentual_mao_obra_naodesonerado":41,"variacao_preco_percentual_desonerado":1.5,
        "variacao_preco_percentual_naodesonerado":-2.5})");
    // Holds what one regime yields from the item, so the loop can collect everything first and the
    // comparison can run against a plain table.
    struct TLido {
        QString Codigo, Texto, Preco;
        double MaoObra;
        bool TemVariacao;
        double Variacao;
    };
    QList<TLido> lidos;
    // The element must be taken by reference: the address of r is compared further down, and a
    // copy would have another address.
    for (const TRegime& r : Regimes()) {
        double variacao = 0;
        // An empty CampoVariacao means the regime has no variation. It is tested first, so the
        // short circuit skips the lookup and variacao stays 0, as expected for SEM_ENCARGOS.
        const bool temVariacao =
            !r.CampoVariacao.isEmpty() &&
            TentarLerNumero(item, r.CampoVariacao.toUtf8().constData(), variacao);
        // The temporary byte arrays behind constData() live until the end of the full expression,
        // which covers the calls. Keeping such a pointer in a variable for a later line would
        // leave it dangling.
        lidos.append({r.Codigo, r.Texto, FormatarPreco(item, r.CampoPreco.toUtf8().constData()),
                      LerNumero(item, r.CampoMaoObra.toUtf8().constData()), temVariacao, variacao});
        // Compares addresses, not contents: the lookup must return the element of the list itself.
        EXPECT_EQ(RegimePorCodigo(r.Codigo), &r);
    }
    // The order is part of the check. SEM_ENCARGOS has no labour member to read, so its labour
    // value is 0.
    const QList<TLido> esperados = {
        {QStringLiteral("DESONERADO"), QStringLiteral("Desonerado"), QStringLiteral("R$ 10,50"), 40,
         true, 1.5},
        {QStringLiteral("NAO_DESONERADO"), QStringLiteral("Não desonerado"),
         QStringLiteral("R$ 11,25"), 41, true, -2.5},
        {QStringLiteral("SEM_ENCARGOS"), QStringLiteral("Sem encargos"), QStringLiteral("R$ 12,00"),
         0, false, 0},
    };
    // A fatal assertion, because the loop below indexes both lists with the same i.
    ASSERT_EQ(lidos.size(), esperados.size());
    for (qsizetype i = 0; i < lidos.size(); ++i) {
        // Adds the regime name to a failure message, which otherwise would give only the two
        // values.
        SCOPED_TRACE(esperados[i].Texto.toStdString());
        EXPECT_EQ(lidos[i].Codigo, esperados[i].Codigo);
        EXPECT_EQ(lidos[i].Texto, esperados[i].Texto);
        EXPECT_EQ(lidos[i].Preco, esperados[i].Preco);
        EXPECT_EQ(lidos[i].MaoObra, esperados[i].MaoObra);
        EXPECT_EQ(lidos[i].TemVariacao, esperados[i].TemVariacao);
        // Exact equality of doubles holds here because 1.5 and -2.5 are represented exactly in
        // binary.
        EXPECT_EQ(lidos[i].Variacao, esperados[i].Variacao);
    }
    // The "all" choice is not an element of the list, so the lookup gives a null pointer that
    // callers have to test before using it.
    EXPECT_EQ(RegimePorCodigo(REGIME_TODOS), nullptr);
}

// An empty preco or maoObra means that the code selects no field.
struct CasoCampos {
    const char* codigo;
    const char* preco;
    const char* maoObra;
};

class CamposDoRegime : public testing::TestWithParam<CasoCampos> {};

// Both lookups receive the same code, so a regime can have one field without the other, as
// SEM_ENCARGOS has a price but no labour.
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
    // Fatal, since fixed positions up to 26 are read next.
    ASSERT_EQ(e.size(), 27);
    EXPECT_EQ(e[0].Texto, QStringLiteral("AC - Acre"));
    // Amapá comes before Amazonas by name although AM sorts before AP by sigla; these two
    // positions tell the orders apart.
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
    // Sorts a copy, because the name order in siglas is still needed for the last check.
    QStringList ordenadas = siglas;
    ordenadas.sort();
    EXPECT_EQ(ordenadas, SIGLAS_ESTADOS());
    // Makes sure the two orders really differ; if they were equal, the check above could not
    // notice one list being used for the other.
    EXPECT_NE(siglas, SIGLAS_ESTADOS());
}

// An id of 0 means that IdEstado does not know the sigla.
struct CasoId {
    const char* sigla;
    int id;
};

class IdDoEstado : public testing::TestWithParam<CasoId> {};

TEST_P(IdDoEstado, NosDoisSentidos) {
    const CasoId& c = GetParam();
    const QString sigla = QString::fromLatin1(c.sigla);
    EXPECT_EQ(IdEstado(sigla), c.id);
    // Id 0 is shared by every unknown sigla, so there is no way back from it and the reverse
    // lookup is skipped.
    if (c.id > 0) {
        EXPECT_EQ(SiglaDoId(c.id), sigla);
    }
}

// The ids follow the alphabetical order of the siglas, counted from 1: AM is 3 and AP is 4, the
// reverse of their order by name. BR gives 0 here, and the match is exact, so "sp" gives 0 too.
INSTANTIATE_TEST_SUITE_P(Codigos, IdDoEstado,
                         testing::Values(CasoId{"AC", 1}, CasoId{"AM", 3}, CasoId{"AP", 4},
                                         CasoId{"MG", 11}, CasoId{"MT", 13}, CasoId{"PR", 18},
                                         CasoId{"RS", 23}, CasoId{"SE", 25}, CasoId{"SP", 26},
                                         CasoId{"TO", 27}, CasoId{"BR", 0}, CasoId{"", 0},
                                         CasoId{"sp", 0}, CasoId{"XX", 0}));

TEST(Estados, SiglaDoIdForaDaFaixa) {
    // Id 28 names the national average even though IdEstado gives 0 for "BR": the mapping is not
    // symmetric. The neighbours 0 and 29 give an empty string.
    EXPECT_EQ(SiglaDoId(28), QStringLiteral("BR"));
    EXPECT_EQ(SiglaDoId(0), QString());
    EXPECT_EQ(SiglaDoId(29), QString());
    EXPECT_EQ(SiglaDoId(-1), QString());
}

TEST(Estados, SiglaDoTextoENome) {
    // Two different texts for the national average, one of them used in the settings, must lead to
    // the same sigla.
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

// One expected text serves both functions: a reference is valid exactly when formatting changes
// it, and an invalid one comes back unchanged.
TEST_P(Referencia, FormaDeExibicao) {
    const CasoReferencia& c = GetParam();
    const QString texto = QString::fromUtf8(c.texto);
    const QString exibido = QString::fromUtf8(c.exibido);
    EXPECT_EQ(FormatarReferencia(texto), exibido);
    EXPECT_EQ(ReferenciaValida(texto), exibido != texto);
}

// Only the first day of a month is accepted, so 2025-03-15 stays as it is. The year is shown as a
// number, hence 0999 becomes 999. The cases with a sign or a blank matter because a lenient number
// parser would accept "+025" and " 3".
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

// Os doze meses, pelo que a referência mostra.
TEST(Referencia, NomesDosMeses) {
    const QStringList esperados = {
        QStringLiteral("Janeiro"), QStringLiteral("Fevereiro"), QStringLiteral("Março"),
        QStringLiteral("Abril"),   QStringLiteral("Maio"),      QStringLiteral("Junho"),
        QStringLiteral("Julho"),   QStringLiteral("Agosto"),    QStringLiteral("Setembro"),
        QStringLiteral("Outubro"), QStringLiteral("Novembro"),  QStringLiteral("Dezembro")};
    for (int mes = 1; mes <= 12; ++mes) {
        // Width 2 with a zero as fill turns month 3 into "03"; without the padding the reference
        // would be invalid and come back unformatted.
        const QString referencia = QStringLiteral("2026-%1-01").arg(mes, 2, 10, QLatin1Char('0'));
        EXPECT_EQ(FormatarReferencia(referencia), esperados.at(mes - 1) + QStringLiteral("/2026"));
        // Both lists count from 0 while the month counts from 1. The lower-case list is tied to
        // the same names, ç included.
        EXPECT_EQ(NomesMesesMinusculos().at(mes - 1), esperados.at(mes - 1).toLower());
    }
}

// Composições só existem por estado; insumos em todos, a média nacional incluída.
struct CasoTipoNoEstado {
    QString tipo;
    QString estado;
    bool existe;
};

// The combination decides: composition with BR is the refused pair, while each of the two values
// is accepted with another partner.
class TipoNoEstado : public testing::TestWithParam<CasoTipoNoEstado> {};

TEST_P(TipoNoEstado, ComposicoesSoPorEstado) {
    EXPECT_EQ(TipoExisteNoEstado(GetParam().tipo, GetParam().estado), GetParam().existe);
}

INSTANTIATE_TEST_SUITE_P(Tipos, TipoNoEstado,
                         testing::Values(CasoTipoNoEstado{TIPO_COMPOSICAO, ESTADO_BR, false},
                                         CasoTipoNoEstado{TIPO_INSUMO, ESTADO_BR, true},
                                         CasoTipoNoEstado{TIPO_COMPOSICAO, QStringLiteral("SP"),
                                                          true},
                                         CasoTipoNoEstado{TIPO_INSUMO, QStringLiteral("PE"), true},
                                         // Sem estado escolhido não é a média nacional.
                                         CasoTipoNoEstado{TIPO_COMPOSICAO, QString(), true}));

TEST(TipoNoEstado, MensagemUnica) {
    // The full text is compared, so any change of wording has to be made here as well.
    EXPECT_EQ(MENSAGEM_COMPOSICOES_MEDIA_NACIONAL,
              QStringLiteral("Média nacional não disponível para composições. Por favor, "
                             "selecione um estado."));
}
