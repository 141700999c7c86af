// Regras da curva ABC, sem tela: a ordem (custo decrescente, empate pelo código, estável), as
// participações que somam 100,00% exatos, as fronteiras das classes (o item que atravessa um
// limite fica na classe de antes), a agregação dos serviços por item e os limites guardados no
// arquivo de configurações.

#include "domain/configuracoes.h"
#include "orcamento/curva_servicos.h"
#include "orcamento/limites_curva_abc.h"
#include "support/perfil_temporario.h"

#include <gtest/gtest.h>
#include <numeric>

using namespace velquin;

namespace {

// Quantity and unit price are left at their defaults: sorting, shares and classes depend on the
// total, the code and the order of arrival. The description serves to tell apart two items with
// the same code.
TItemAbc Item(const char* codigo, TCentavos total, const char* descricao = "") {
    TItemAbc item;
    item.Tipo = TIPO_INSUMO;
    item.Codigo = QString::fromLatin1(codigo);
    item.Descricao = QString::fromLatin1(descricao);
    item.Total = total;
    return item;
}

// Joins code and description, so the second "9" appears as "9b" and an inversion between equal
// items becomes visible.
std::vector<std::string> Codigos(const std::vector<TLinhaAbc>& linhas) {
    std::vector<std::string> codigos;
    for (const auto& l : linhas)
        codigos.push_back((l.Item.Codigo + l.Item.Descricao).toStdString());
    return codigos;
}

TEST(CurvaAbc, OrdemPorCustoEmpatePeloCodigoNumericoEEstavel) {
    // Cost decides first, which is why 1000 comes before the 9; the code only orders the four
    // items tied at 500. Compared as text, "100" would come before "9".
    const auto linhas = OrdenarCurva({Item("90", 500), Item("1000", 700), Item("9", 500),
                                      Item("9", 500, "b"), Item("100", 500), Item("7", 900)},
                                     {});
    // 9 < 90 < 100 como números; os dois "9" ficam na ordem em que chegaram.
    EXPECT_EQ(Codigos(linhas), (std::vector<std::string>{"7", "1000", "9", "9b", "90", "100"}));
    for (size_t i = 0; i < linhas.size(); ++i)
        EXPECT_EQ(linhas[i].Posicao, int(i) + 1);
}

// Totals are in cents and shares in hundredths of a percent. The totals are listed from largest to
// smallest, so the expected shares follow the same positions after sorting.
struct TCasoParticipacao {
    const char* Nome;
    std::vector<TCentavos> Totais;
    std::vector<int64_t> Participacoes;
};

class ParticipacoesAbc : public testing::TestWithParam<TCasoParticipacao> {};

TEST_P(ParticipacoesAbc, SomamCemPorCentoEOAcumuladoESomaDelas) {
    std::vector<TItemAbc> itens;
    // Numbering the codes from 1 keeps tied totals in the order of the case, since a tie is
    // settled by the code.
    for (size_t i = 0; i < GetParam().Totais.size(); ++i)
        itens.push_back(Item(std::to_string(i + 1).c_str(), GetParam().Totais[i]));
    const auto linhas = OrdenarCurva(itens, {});
    std::vector<int64_t> participacoes;
    int64_t soma = 0;
    for (const auto& l : linhas) {
        participacoes.push_back(l.Participacao);
        soma += l.Participacao;
        // The accumulated value is exactly the sum of the shares shown so far, so a reader adding
        // up the column reaches the same number.
        EXPECT_EQ(l.Acumulado, soma);
        EXPECT_GE(l.Participacao, 0);
    }
    EXPECT_EQ(participacoes, GetParam().Participacoes);
    // The first row has the largest total; if it is zero, the whole curve is zero and there is
    // nothing to divide by. In that case the shares are zero and do not add up to 100%.
    if (!linhas.empty() && linhas.front().Item.Total > 0) {
        EXPECT_EQ(soma, 10000);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Casos, ParticipacoesAbc,
    testing::Values(
        // 1/3 = 33,333…%: arredondar cada uma daria 99,99%; pela diferença dos acumulados
        // (33,33 | 66,67 | 100,00) fecha em 100,00%.
        TCasoParticipacao{"tercos", {100, 100, 100}, {3333, 3334, 3333}},
        // 1/7 = 14,2857…%: 14,29 | 28,57 | 42,86 | 57,14 | 71,43 | 85,71 | 100,00.
        TCasoParticipacao{
            "setimos", {1, 1, 1, 1, 1, 1, 1}, {1429, 1428, 1429, 1428, 1429, 1428, 1429}},
        // Um centavo em R$ 1.000.000,01: 0,000001% arredonda para 0,00%.
        TCasoParticipacao{"centavo", {100000000, 1}, {10000, 0}},
        // 99,995% é meio centésimo exato: vai para longe do zero, 100,00%.
        TCasoParticipacao{"metade", {19999, 1}, {10000, 0}},
        TCasoParticipacao{"potencias_de_dois", {8, 4, 2, 1, 1}, {5000, 2500, 1250, 625, 625}},
        TCasoParticipacao{"so_zeros", {0, 0}, {0, 0}}, TCasoParticipacao{"vazia", {}, {}}),
    [](const auto& info) { return std::string(info.param.Nome); });

// The two scales differ: the accumulated value is in hundredths of a percent and the limits are
// whole percents, so limit 80 is compared with 8000.
struct TCasoClasse {
    const char* Nome;
    int64_t AcumuladoAntes;
    TLimitesAbc Limites;
    EClasseAbc Classe;
};

class FronteirasAbc : public testing::TestWithParam<TCasoClasse> {};

// The class depends on where an item starts, not on where it ends. An item starting exactly at a
// limit already belongs to the next class: 7999 is A and 8000 is B. With limits 1 and 2, an item
// starting at 100, that is 1,00%, is B.
TEST_P(FronteirasAbc, ClassePeloAcumuladoDeAntes) {
    EXPECT_EQ(ClasseAbc(GetParam().AcumuladoAntes, GetParam().Limites), GetParam().Classe);
}

INSTANTIATE_TEST_SUITE_P(Casos, FronteirasAbc,
                         testing::Values(TCasoClasse{"primeiro", 0, {80, 95}, EClasseAbc::A},
                                         TCasoClasse{"antes_de_80", 7999, {80, 95}, EClasseAbc::A},
                                         TCasoClasse{"comeca_em_80", 8000, {80, 95}, EClasseAbc::B},
                                         TCasoClasse{"antes_de_95", 9499, {80, 95}, EClasseAbc::B},
                                         TCasoClasse{"comeca_em_95", 9500, {80, 95}, EClasseAbc::C},
                                         TCasoClasse{
                                             "limites_70_90_em_75", 7500, {70, 90}, EClasseAbc::B},
                                         TCasoClasse{"limite_a_1", 100, {1, 2}, EClasseAbc::B},
                                         TCasoClasse{"limite_b_99", 9899, {50, 99}, EClasseAbc::B}),
                         [](const auto& info) { return std::string(info.param.Nome); });

TEST(CurvaAbc, ItemQueAtravessaOLimiteFicaNaClasseDeAntes) {
    // 85 | 6 | 5 | 4: o primeiro passa sozinho de 80% (A); o segundo começa em 85% e termina
    // em 91% (B); o terceiro atravessa 95% partindo de 91% (B); o último começa em 96% (C).
    auto linhas = OrdenarCurva({Item("1", 85), Item("2", 5), Item("3", 6), Item("4", 4)}, {});
    std::vector<EClasseAbc> classes;
    for (const auto& l : linhas)
        classes.push_back(l.Classe);
    EXPECT_EQ(classes, (std::vector<EClasseAbc>{EClasseAbc::A, EClasseAbc::B, EClasseAbc::B,
                                                EClasseAbc::C}));
    // Limites novos mudam só as classes.
    ClassificarCurva(linhas, {90, 99});
    // Row 1 starts at 85%, below the new limit of 90, and moves up to A; row 3 starts at 96%,
    // below 99, and moves up to B. The accumulated 91% does not change.
    EXPECT_EQ(linhas[1].Classe, EClasseAbc::A);
    EXPECT_EQ(linhas[3].Classe, EClasseAbc::B);
    EXPECT_EQ(linhas[1].Acumulado, 9100);
    // The summary has a position for each class, even an empty one. A gathers 85 + 6, or 91,00%; B
    // gathers 5 + 4 = 9 cents; C stays with zero items.
    const auto resumo = ResumirClasses(linhas);
    EXPECT_EQ(resumo[0].Itens, 2);
    EXPECT_EQ(resumo[0].Participacao, 9100);
    EXPECT_EQ(resumo[1].Total, 9);
    EXPECT_EQ(resumo[2].Itens, 0);
}

// Quantity and price are in ten-thousandths, so 3333 is 0,3333 and a price of 150 is 0,015. Just
// the Desonerado regime can have a price here, which lets the tests take it away by changing the
// regime of the budget.
TLinhaOrcamento Linha(const QString& tipo, const char* codigo, int64_t quantidade,
                      std::optional<int64_t> preco) {
    TLinhaOrcamento l;
    l.TipoItem = tipo;
    l.Codigo = QString::fromLatin1(codigo);
    l.Descricao = QStringLiteral("D") + l.Codigo;
    l.Quantidade = quantidade;
    l.Precos = {preco, std::nullopt, std::nullopt};
    return l;
}

// Rows are merged by type and code together, whatever the stage: the two compositions 87 become
// one row, and input 87 stays separate. The regime is not set, and the reason text shows that the
// default is Desonerado.
TEST(CurvaServicos, MesmoItemEmDuasEtapasEUmaLinhaComAsQuantidadesSomadas) {
    TOrcamento o;
    o.Contexto.Estado = QStringLiteral("PE");
    o.Contexto.Referencia = QStringLiteral("2024-10-01");
    // 0,3333 × 0,015 = 0,0049995 → 0,00 em cada linha; a soma dos totais das linhas (como o
    // orçamento soma) dá 0,00, não o 0,01 de 0,6666 × 0,015.
    o.Linhas = {NovaEtapa(QStringLiteral("1")),
                Linha(TIPO_COMPOSICAO, "87", 3333, 150),
                Linha(TIPO_INSUMO, "87", 10000, 10000), // outro item: mesmo código, outro tipo
                NovaEtapa(QStringLiteral("2")),
                Linha(TIPO_COMPOSICAO, "87", 3333, 150),
                Linha(TIPO_INSUMO, "5", 20000, std::nullopt),
                Linha(TIPO_INSUMO, "5", 10000, 20000)};
    const TCurvaAbc curva = CurvaServicos(o, {});
    ASSERT_EQ(curva.Linhas.size(), 3u);
    EXPECT_EQ(curva.Linhas[0].Item.Codigo, QStringLiteral("5"));
    // Item 5 appears on both sides: the row with a price enters the curve with 1 × 2,00 = 200
    // cents, and the one without goes to the list of items left out with its own quantity, 20000.
    EXPECT_EQ(curva.Linhas[0].Item.Total, 200); // só a linha com preço
    EXPECT_EQ(curva.Linhas[1].Item.Tipo, TIPO_INSUMO);
    EXPECT_EQ(curva.Linhas[2].Item.Tipo, TIPO_COMPOSICAO);
    EXPECT_EQ(curva.Linhas[2].Item.Quantidade, 6666);
    EXPECT_EQ(curva.Linhas[2].Item.Total, 0);
    EXPECT_EQ(curva.Total, 300);
    ASSERT_EQ(curva.Fora.size(), 1u);
    EXPECT_EQ(curva.Fora[0].Codigo, QStringLiteral("5"));
    EXPECT_EQ(curva.Fora[0].Quantidade, std::optional<int64_t>(20000));
    EXPECT_EQ(curva.Fora[0].Motivo,
              QStringLiteral("sem preço no regime Desonerado em PE, Outubro/2024"));
    // There are three distinct items, and item 5 is not whole because one of its rows has no
    // price. Its 200 cents count in the 300 that have a price but not in what is covered, where
    // the 100 of input 87 remain.
    EXPECT_EQ(curva.Cobertura, (TCoberturaAbc{3, 2, 300, 100}));
}

// A price in another regime is not used as a substitute: the row goes to the list of items left
// out, and the reason names the regime of the budget.
TEST(CurvaServicos, RegimeDoOrcamentoDecide) {
    TOrcamento o;
    o.Contexto.Regime = REGIME_NAO_DESONERADO;
    o.Linhas = {Linha(TIPO_INSUMO, "1", 10000, 500)}; // só tem preço desonerado
    const TCurvaAbc curva = CurvaServicos(o, {});
    EXPECT_TRUE(curva.Linhas.empty());
    ASSERT_EQ(curva.Fora.size(), 1u);
    EXPECT_TRUE(
        curva.Fora[0].Motivo.startsWith(QStringLiteral("sem preço no regime Não desonerado")));
}

TEST(CurvaAbc, TextosDaRegraEDaCobertura) {
    EXPECT_EQ(TextoRegraAbc({70, 90}),
              QStringLiteral("Classe A: itens até 70% do custo acumulado; classe B: até 90%; "
                             "classe C: o restante. O item que atravessa um limite fica na "
                             "classe de antes dele (o maior item é sempre A)."));
    // The percentage comes from the cents, 746000 / 1055876 = 70,65%, and not from the item count.
    // The 3 items in the last sentence are 7 − 4.
    EXPECT_EQ(TextoCoberturaAbc({7, 4, 1055876, 746000}),
              QStringLiteral("Cobertura: 4 de 7 itens do orçamento por inteiro, R$ 7.460,00 de "
                             "R$ 10.558,76 do custo direto com preço (70,65%). 3 itens fora da "
                             "análise ou só em parte: veja \"Fora da análise\"."));
    // With nothing left out, the second sentence disappears, and a single item takes the singular.
    EXPECT_EQ(TextoCoberturaAbc({1, 1, 100, 100}),
              QStringLiteral("Cobertura: 1 de 1 item do orçamento por inteiro, R$ 1,00 de "
                             "R$ 1,00 do custo direto com preço (100,00%)."));
}

// The limits are kept as text because the configuration file can hold anything, including words,
// fractions and empty values.
struct TCasoLimites {
    const char* Nome;
    const char* A;
    const char* B;
    TLimitesAbc Esperado;
};

// gtest builds a new fixture for each case, so each one starts with its own profile and does not
// see limits written by another.
class LimitesNoArquivo : public testing::TestWithParam<TCasoLimites> {
protected:
    teste::PerfilTemporario FPerfil;
};

// The pair is valid when both are whole numbers and 1 ≤ A < B ≤ 99. It is accepted or refused as a
// pair: with 90 and 90, both go back to 80 and 95, since mixing a stored value with a default
// could break the order between them.
TEST_P(LimitesNoArquivo, ParInvalidoVoltaAoPadrao) {
    GravarChave(SECAO_CURVA_ABC, CHAVE_LIMITE_A, QString::fromLatin1(GetParam().A));
    GravarChave(SECAO_CURVA_ABC, CHAVE_LIMITE_B, QString::fromLatin1(GetParam().B));
    EXPECT_EQ(CarregarLimitesAbc(), GetParam().Esperado);
}

INSTANTIATE_TEST_SUITE_P(Casos, LimitesNoArquivo,
                         testing::Values(TCasoLimites{"validos", "70", "90", {70, 90}},
                                         TCasoLimites{"extremos", "1", "99", {1, 99}},
                                         TCasoLimites{"a_igual_b", "90", "90", {80, 95}},
                                         TCasoLimites{"a_maior", "96", "95", {80, 95}},
                                         TCasoLimites{"cem", "80", "100", {80, 95}},
                                         TCasoLimites{"zero", "0", "95", {80, 95}},
                                         TCasoLimites{"texto", "oitenta", "95", {80, 95}},
                                         TCasoLimites{"fracao", "80,5", "95", {80, 95}},
                                         TCasoLimites{"vazio", "", "", {80, 95}}),
                         [](const auto& info) { return std::string(info.param.Nome); });

TEST(LimitesAbc, GravadosNaSecaoDaCurvaSemMexerNoResto) {
    teste::PerfilTemporario perfil;
    EXPECT_EQ(CarregarLimitesAbc(), (TLimitesAbc{80, 95}));
    EXPECT_FALSE(QFile::exists(perfil.ArquivoConfiguracoes())); // carregar não cria o arquivo
    // A key from another section is written first, so that the save that follows has something it
    // could damage.
    GravarChave(QStringLiteral("Login"), QStringLiteral("Email"), QStringLiteral("a@b.com"));
    SalvarLimitesAbc({75, 92});
    EXPECT_EQ(CarregarLimitesAbc(), (TLimitesAbc{75, 92}));
    const QByteArray texto = teste::PerfilTemporario::LerArquivo(perfil.ArquivoConfiguracoes());
    // Checks the text of the file itself: the two limits together under their section, as whole
    // percents. Renaming the section or a key would make limits already saved go back to the
    // default.
    EXPECT_TRUE(texto.contains("[CurvaAbc]\nLimiteA=75\nLimiteB=92")) << texto.toStdString();
    EXPECT_EQ(LerChave(QStringLiteral("Login"), QStringLiteral("Email")),
              QStringLiteral("a@b.com"));
}

} // namespace
