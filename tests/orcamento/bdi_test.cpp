// O BDI composto, sem tela, contra contas feitas à mão: a fórmula com I = 0, com I perto de
// 100% e com tudo zero, a CPRB que só entra no regime desonerado, o arredondamento por linha
// (preço com BDI a centavos, depois a quantidade), a linha de fornecimento com o BDI reduzido,
// o intervalo de referência e os intervalos guardados no arquivo de configurações.

#include "domain/configuracoes.h"
#include "orcamento/faixas_bdi.h"
#include "orcamento/totais_orcamento.h"
#include "support/perfil_temporario.h"

#include <QFile>
#include <gtest/gtest.h>

using namespace velquin;

namespace {

// AC 4,00; S 0,40; R 1,27; G 0,40; DF 1,23; L 7,40 (os médios do TCU para edifícios).
TComponentesBdi Medios(int pis, int cofins, int iss, int cprb) {
    // Components are in hundredths of a percent, so 400 is 4,00%. Braces zero the array first,
    // which keeps any component not set below out of the calculation.
    TComponentesBdi c{};
    c[BDI_AC] = 400;
    c[BDI_S] = 40;
    c[BDI_R] = 127;
    c[BDI_G] = 40;
    c[BDI_DF] = 123;
    c[BDI_L] = 740;
    c[BDI_PIS] = pis;
    c[BDI_COFINS] = cofins;
    c[BDI_ISS] = iss;
    c[BDI_CPRB] = cprb;
    return c;
}

// With the other components at zero the numerator is 1, and the result depends on the taxes alone:
// 1 / (1 − I) − 1.
TComponentesBdi SoTributos(int iss, int cprb) {
    TComponentesBdi c{};
    c[BDI_ISS] = iss;
    c[BDI_CPRB] = cprb;
    return c;
}

struct TCasoBdi {
    const char* Nome;
    TComponentesBdi Componentes;
    // Index of the regime: 0 is the one with payroll relief, 1 the one without, 2 the one without
    // charges. CPRB enters the sum only in 0.
    int Regime;
    bool Vale;
    // In hundredths of a percent, and compared only when Vale is true.
    int Esperado;
};

class FormulaBdi : public testing::TestWithParam<TCasoBdi> {};

TEST_P(FormulaBdi, ContaFeitaAMao) {
    const TCasoBdi& caso = GetParam();
    // Starts at −1 so that the cases expecting 0 prove the function wrote the result.
    int bdi = -1;
    QString mensagem;
    // Success must leave the message empty and refusal must fill it, so callers can show it as it
    // is.
    EXPECT_EQ(CalcularBdi(caso.Componentes, caso.Regime, bdi, mensagem), caso.Vale);
    if (caso.Vale) {
        EXPECT_EQ(bdi, caso.Esperado);
        EXPECT_TRUE(mensagem.isEmpty());
    } else {
        EXPECT_FALSE(mensagem.isEmpty());
    }
}

// 1,0607 × 1,0123 × 1,074 = 1,15320385914.
INSTANTIATE_TEST_SUITE_P(
    Casos, FormulaBdi,
    testing::Values(
        TCasoBdi{"tudo_zero", TComponentesBdi{}, 0, true, 0},
        TCasoBdi{"tudo_zero_cprb_zero_desonerado", SoTributos(0, 0), 0, true, 0},
        // I = 0: 15,320385914% → 15,32%.
        TCasoBdi{"i_zero", Medios(0, 0, 0, 0), 1, true, 1532},
        // Não desonerado: I = 0,65 + 3,00 + 2,50 = 6,15%; 1,15320385914 / 0,9385 = 1,2287734…
        TCasoBdi{"nao_desonerado", Medios(65, 300, 250, 450), 1, true, 2288},
        TCasoBdi{"sem_encargos_sem_cprb", Medios(65, 300, 250, 450), 2, true, 2288},
        // Desonerado: I = 6,15 + 4,50 = 10,65%; 1,15320385914 / 0,8935 = 1,2906591…
        TCasoBdi{"desonerado_com_cprb", Medios(65, 300, 250, 450), 0, true, 2907},
        // I = 99,99%: 1 / 0,0001 − 1 = 9 999 = 999 900,00%.
        TCasoBdi{"i_perto_de_cem", SoTributos(9999, 0), 1, true, 99990000},
        // ISS 95,5%: 1 / 0,045 − 1 = 21,2222… = 2 122,22%; com a CPRB, I = 100%: recusado.
        TCasoBdi{"i_quase_cem_sem_cprb", SoTributos(9550, 450), 1, true, 212222},
        TCasoBdi{"i_cem_com_cprb", SoTributos(9550, 450), 0, false, 0},
        TCasoBdi{"i_acima_de_cem", SoTributos(10000, 0), 1, false, 0},
        TCasoBdi{"componente_acima_de_cem",
                 [] {
                     // 10001 is 100,01%, one step over the limit for a component. All the taxes
                     // are zero here, so the refusal can come only from the component itself.
                     TComponentesBdi c{};
                     c[BDI_L] = 10001;
                     return c;
                 }(),
                 1, false, 0}),
    [](const auto& info) { return std::string(info.param.Nome); });

TEST(Bdi, MensagemDosTributosDizQueRegimeESoma) {
    int bdi = 0;
    QString mensagem;
    // 95,50 + 4,50 is exactly 100,00%, which would divide by zero, so equality is refused too.
    // Regime 0 is used so that the message has to name CPRB among the parts.
    ASSERT_FALSE(CalcularBdi(SoTributos(9550, 450), 0, bdi, mensagem));
    EXPECT_EQ(mensagem, QStringLiteral("Os tributos (I = PIS + COFINS + ISS + CPRB) somam "
                                       "100,00%: precisam ficar abaixo de 100% para haver BDI."));
}

TEST(Bdi, UmPorRegimeSoODesoneradoLevaACprb) {
    TDefinicaoBdi d;
    d.Composto = true;
    d.Componentes = Medios(65, 300, 250, 450);
    EXPECT_EQ(BdisDaDefinicao(d), (TBdisRegimes{2907, 2288, 2288}));
    d.Componentes[BDI_CPRB] = 0; // sem CPRB, os três iguais
    EXPECT_EQ(BdisDaDefinicao(d), (TBdisRegimes{2288, 2288, 2288}));
    // The components stay filled in but no longer count: the flag alone chooses between them and
    // the typed values.
    d.Composto = false; // informado: o que foi digitado, regime a regime
    d.Informado = {2650, 2212, 2100};
    EXPECT_EQ(BdisDaDefinicao(d), (TBdisRegimes{2650, 2212, 2100}));
    // A single typed BDI also applies to supply lines, at 25,00% in the three regimes.
    EXPECT_EQ(BdisDoOrcamento(BdiInformado(2500)).Fornecimento, (TBdisRegimes{2500, 2500, 2500}));
}

// Units differ by field: quantity and price have four decimals, Bdi is in hundredths of a percent,
// and both results are in cents. In the first case 30000 is 3, 195700 is 19,57, 2550 is 25,50% and
// 2456 is 24,56.
struct TCasoLinha {
    const char* Nome;
    int64_t Quantidade;
    int64_t Preco;
    int Bdi;
    TCentavos PrecoComBdi;
    TCentavos TotalComBdi;
};

class ArredondamentoPorLinha : public testing::TestWithParam<TCasoLinha> {};

TEST_P(ArredondamentoPorLinha, PrecoComBdiACentavosDepoisAQuantidade) {
    const TCasoLinha& c = GetParam();
    EXPECT_EQ(PrecoComBdi(c.Preco, c.Bdi), c.PrecoComBdi);
    // Takes the price without BDI, so it must itself round to cents before multiplying by the
    // quantity. Rounding once at the end would give 1250 instead of 1000 in centavo_que_some.
    EXPECT_EQ(TotalComBdi(c.Quantidade, c.Preco, c.Bdi), c.TotalComBdi);
}

// In bdi_zero, 1,2345 × 5,70 = 7,03665 becomes 7,04. In quantidade_zero the unit price still
// rounds, 7,125 to 7,13, while the total stays at zero.
INSTANTIATE_TEST_SUITE_P(
    Casos, ArredondamentoPorLinha,
    testing::Values(
        // 19,57 × 1,255 = 24,56035 → 24,56; × 3 = 73,68.
        TCasoLinha{"comum", 30000, 195700, 2550, 2456, 7368},
        // 0,01 × 1,25 = 0,0125 → 0,01; × 1 000 = 10,00 (o BDI na soma daria 12,50).
        TCasoLinha{"centavo_que_some", 10000000, 100, 2500, 1, 1000},
        // 0,02 × 1,25 = 0,025 → 0,03 (metade para longe do zero); × 2,5 = 0,075 → 0,08.
        TCasoLinha{"metade_sobe", 25000, 200, 2500, 3, 8},
        // Quantidade com quatro casas: 0,0486 × 23,40 × 1,2288 → 28,75392 → 28,75; × → 1,40.
        TCasoLinha{"quantidade_fracionada", 486, 234000, 2288, 2875, 140},
        TCasoLinha{"bdi_zero", 12345, 57000, 0, 570, 704},
        TCasoLinha{"quantidade_zero", 0, 57000, 2500, 713, 0}),
    [](const auto& info) { return std::string(info.param.Nome); });

// The first two regimes share one price, so any difference between their totals comes from the
// BDI. The third has no price, which leaves it without a total.
TLinhaOrcamento Item(int64_t quantidade, int64_t preco, bool fornecimento) {
    TLinhaOrcamento l;
    l.TipoItem = TIPO_INSUMO;
    l.Codigo = QStringLiteral("1");
    l.Quantidade = quantidade;
    l.Precos = {preco, preco, std::nullopt};
    l.Fornecimento = fornecimento;
    return l;
}

TEST(Bdi, LinhaDeFornecimentoLevaOBdiReduzido) {
    TOrcamento o;
    o.Contexto.Bdi.Principal.Composto = true;
    o.Contexto.Bdi.Principal.Componentes = Medios(65, 300, 250, 450);
    // Supply keeps its typed percentages while the main BDI is composed: each definition follows
    // its own flag.
    o.Contexto.Bdi.Fornecimento.Informado = {1500, 1500, 1500};
    o.Linhas = {Item(20000, 1000000, false), Item(10000, 500000, true)};
    const TTotaisOrcamento t = CalcularTotais(o);
    // Desonerado: 100,00 × 1,2907 = 129,07 × 2 = 258,14; 50,00 × 1,15 = 57,50.
    EXPECT_EQ(t.Regimes[0].Direto, TCentavos(25000));
    // Each line is rounded with its own BDI before the sum, giving 315,64 over a direct cost of
    // 250,00.
    EXPECT_EQ(t.Regimes[0].ComBdi, TCentavos(25814 + 5750));
    // Não desonerado: 100,00 × 1,2288 = 122,88 × 2 = 245,76; 57,50.
    EXPECT_EQ(t.Regimes[1].ComBdi, TCentavos(24576 + 5750));
    EXPECT_TRUE(t.TemFornecimento);
    const TComparacaoRegimes c = CompararRegimes(t);
    EXPECT_EQ(c[0].Bdi, TCentavos(31564 - 25000));
    // This is the rate defined for the regime, not the effective one: the 65,64 of BDI over 250,00
    // would be about 26,26%, because the supply line pays less.
    EXPECT_EQ(c[0].PercentualBdi, 2907);
    EXPECT_EQ(c[0].PercentualReduzido, 1500);
    EXPECT_EQ(TextoRotuloBdi(c[0]), QStringLiteral("BDI (29,07%; fornecimento 15,00%)"));
    EXPECT_EQ(TextoRotuloBdi(c[1]), QStringLiteral("BDI (22,88%; fornecimento 15,00%)"));
    EXPECT_TRUE(c[1].MaisBarato);
    // Distance to the cheapest regime: 315,64 − 303,26 = 12,38. It is optional because a regime
    // without prices has nothing to compare.
    EXPECT_EQ(*c[0].Diferenca, TCentavos(31564 - 30326));
    // Sem encargos não tem preço em nenhuma linha: sem total, fora da comparação.
    EXPECT_TRUE(c[2].SemNenhumPreco);
    EXPECT_FALSE(c[2].Diferenca.has_value());
}

struct TCasoFaixa {
    const char* Nome;
    int Bdi;
    EPosicaoFaixa Esperada;
};

class FaixaReferencia : public testing::TestWithParam<TCasoFaixa> {};

TEST_P(FaixaReferencia, AvisoForaDoIntervaloNuncaRecusa) {
    // Both ends belong to the interval: 20,34% and 25,00% are inside, and 20,33% is already below.
    EXPECT_EQ(PosicaoNaFaixa(GetParam().Bdi, FaixaBdiPadrao()), GetParam().Esperada);
}

INSTANTIATE_TEST_SUITE_P(
    Casos, FaixaReferencia,
    testing::Values(TCasoFaixa{"abaixo", 2033, EPosicaoFaixa::Abaixo},
                    TCasoFaixa{"primeiro_quartil", 2034, EPosicaoFaixa::Dentro},
                    TCasoFaixa{"medio", 2288, EPosicaoFaixa::Dentro},
                    TCasoFaixa{"terceiro_quartil", 2500, EPosicaoFaixa::Dentro},
                    TCasoFaixa{"acima", 2907, EPosicaoFaixa::Acima}),
    [](const auto& info) { return std::string(info.param.Nome); });

// Inside the interval the text gives both limits and the middle value; outside it, just the limit
// that was crossed.
TEST(Bdi, TextoDoIntervalo) {
    EXPECT_EQ(TextoPosicaoFaixa(2288, FaixaBdiPadrao()),
              QStringLiteral("Dentro do intervalo de Construção de edifícios (20,34% a 25,00%, "
                             "médio 22,12%)"));
    EXPECT_EQ(TextoPosicaoFaixa(2907, FaixaBdiPadrao()),
              QStringLiteral("Acima do 3.º quartil de Construção de edifícios (25,00%)"));
    EXPECT_EQ(TextoPosicaoFaixa(1500, FaixaBdiPadrao()),
              QStringLiteral("Abaixo do 1.º quartil de Construção de edifícios (20,34%)"));
}

TEST(FaixasBdi, GuardadasNoArquivoDeConfiguracoes) {
    teste::PerfilTemporario perfil;
    // With nothing saved the default interval is returned, and reading must not create the
    // settings file.
    EXPECT_EQ(CarregarFaixasBdi(), std::vector<TFaixaBdi>{FaixaBdiPadrao()});
    EXPECT_FALSE(QFile::exists(perfil.ArquivoConfiguracoes()));
    const TFaixaBdi propria{QStringLiteral("Escritório: reformas"), 1800, 2100, 2400};
    SalvarFaixasBdi({FaixaBdiPadrao(), propria});
    EXPECT_EQ(CarregarFaixasBdi(), (std::vector<TFaixaBdi>{FaixaBdiPadrao(), propria}));
    const QByteArray texto = teste::PerfilTemporario::LerArquivo(perfil.ArquivoConfiguracoes());
    // Keys are numbered from 1 in list order. Fields are split by semicolons and decimals use a
    // comma, so the colon in the second name needs no escaping.
    EXPECT_TRUE(texto.contains("[FaixasBdi]\nFaixa1=Construção de edifícios;20,34;22,12;25,00\n"
                               "Faixa2=Escritório: reformas;18,00;21,00;24,00"))
        << texto.toStdString();
    // Uma lista menor apaga as que sobraram; uma linha que não vale fica de fora.
    SalvarFaixasBdi({propria});
    // Saving one interval removed Faixa2, so this writes it again by hand with its limits
    // descending. The loader must skip it and keep the good one.
    GravarChave(SECAO_FAIXAS_BDI, QStringLiteral("Faixa2"), QStringLiteral("Ruim;25;22;20"));
    EXPECT_EQ(CarregarFaixasBdi(), std::vector<TFaixaBdi>{propria});
}

TEST(FaixasBdi, LinhasQueNaoValem) {
    TFaixaBdi faixa;
    // In order: empty text, too few fields, one too many, no name, a decimal point, a first limit
    // above the middle one, a limit over 100% and a negative one.
    for (const char* ruim : {"", "Nome", "Nome;20;22", "Nome;20;22;25;1", ";20;22;25",
                             "Nome;20.5;22;25", "Nome;26;22;25", "Nome;20;22;101", "Nome;-1;2;3"})
        EXPECT_FALSE(LerFaixaConfiguracao(QString::fromUtf8(ruim), faixa)) << ruim;
    // Spaces around the fields are dropped, and 22,5 is read as 2250, the same as 22,50.
    ASSERT_TRUE(LerFaixaConfiguracao(QStringLiteral(" Obras ; 20 ; 22,5 ; 25 "), faixa));
    EXPECT_EQ(faixa, (TFaixaBdi{QStringLiteral("Obras"), 2000, 2250, 2500}));
}

} // namespace
