// O XLSX do orçamento recalculado pelo LibreOffice sem tela dá, ao centavo, os totais que o
// programa mostra (preço com BDI arredondado linha a linha, o BDI de cada regime lido da folha
// "BDI", a linha de fornecimento com o reduzido); e, mudado um componente na folha "BDI",
// acompanha: os totais e os rótulos recalculados são os que o programa daria com ele.

#include "exportacao/planilha_xlsx.h"
#include "orcamento/exportacao_orcamento.h"
#include "support/recalculo_libreoffice.h"

#include <QTemporaryDir>
#include <cmath>
#include <gtest/gtest.h>

using namespace velquin;

namespace {

TLinhaOrcamento Item(const char* codigo, int64_t quantidade, std::optional<int64_t> d,
                     std::optional<int64_t> n, std::optional<int64_t> s, bool fornecimento) {
    TLinhaOrcamento l;
    l.TipoItem = TIPO_COMPOSICAO;
    l.Codigo = QString::fromLatin1(codigo);
    l.Descricao = QStringLiteral("Item ") + l.Codigo;
    l.Unidade = QStringLiteral("M2");
    l.Quantidade = quantidade;
    l.Precos = {d, n, s};
    l.Fornecimento = fornecimento;
    return l;
}

// Uma parede: preços de quatro casas, quantidades fracionadas, uma linha de fornecimento e um
// item sem preço em "Sem encargos".
TOrcamento Parede() {
    TOrcamento o;
    o.Contexto.Estado = QStringLiteral("PE");
    o.Contexto.Referencia = QStringLiteral("2024-10-01");
    TDefinicaoBdi& p = o.Contexto.Bdi.Principal;
    p.Composto = true;
    p.Componentes = {400, 40, 127, 40, 123, 740, 65, 300, 250, 450};
    TDefinicaoBdi& f = o.Contexto.Bdi.Fornecimento;
    f.Composto = true;
    f.Componentes = {150, 0, 50, 0, 50, 350, 65, 300, 250, 450};
    o.Linhas = {NovaEtapa(QStringLiteral("Alvenaria")),
                Item("103328", 560000, 878765, 925432, 671234, false),
                Item("87879", 1120000, 61234, 65877, 48811, false),
                Item("87529", 1120000, 397755, 420012, std::nullopt, false),
                NovaEtapa(QStringLiteral("Materiais")),
                Item("1379", 1234567, 5700, 5600, 4900, true),
                Item("34", 486, 234000, 268900, 201150, true)};
    return o;
}

// Linha (do Excel) do resumo cuja descrição é "rotulo".
int LinhaDoResumo(const Json& celulas, const char* rotulo) {
    for (const auto& [coordenada, c] : celulas.items())
        if (coordenada.front() == 'D' && c["valor"] == rotulo)
            return std::stoi(coordenada.substr(1));
    return -1;
}

double Reais(TCentavos c) {
    return CentavosEmReais(c);
}

void ConferirTotais(const Json& lido, const TOrcamento& o) {
    ASSERT_FALSE(lido.contains("erro")) << lido.dump();
    const TTotaisOrcamento t = CalcularTotais(o);
    const TComparacaoRegimes c = CompararRegimes(t);
    const Json& celulas = lido["celulas"];
    const int total = LinhaDoResumo(celulas, "Total com BDI");
    ASSERT_GT(total, 0);
    const char* colunas[QUANTIDADE_REGIMES] = {"H", "J", "L"};
    const char* rotulos[QUANTIDADE_REGIMES] = {"G", "I", "K"};
    for (int r = 0; r < QUANTIDADE_REGIMES; ++r) {
        const std::string celula = colunas[r] + std::to_string(total);
        // Ao centavo: a diferença para o programa fica abaixo de meio centavo.
        EXPECT_NEAR(celulas[celula]["calculado"].get<double>(), Reais(c[size_t(r)].ComBdi), 0.004)
            << celula;
        const std::string bdi = colunas[r] + std::to_string(total - 1);
        EXPECT_NEAR(celulas[bdi]["calculado"].get<double>(), Reais(c[size_t(r)].Bdi), 0.004) << bdi;
        const std::string rotulo = rotulos[r] + std::to_string(total - 1);
        EXPECT_EQ(celulas[rotulo]["calculado"], TextoRotuloBdi(c[size_t(r)]).toStdString())
            << rotulo;
    }
    // E linha a linha (o total com BDI de cada regime nas colunas O, Q e S).
    const char* totaisBdi[QUANTIDADE_REGIMES] = {"O", "Q", "S"};
    for (size_t i = 0; i < o.Linhas.size(); ++i)
        for (int r = 0; r < QUANTIDADE_REGIMES; ++r) {
            const auto esperado = TotalComBdiDaLinha(o.Linhas[i], t.Bdis, r);
            if (!esperado)
                continue;
            const std::string celula = totaisBdi[r] + std::to_string(8 + i);
            EXPECT_NEAR(celulas[celula]["calculado"].get<double>(), Reais(*esperado), 0.004)
                << celula;
        }
}

class RecalculoLibreOffice : public testing::Test {
protected:
    void SetUp() override {
        FCaminho = FPasta.filePath(QStringLiteral("parede.xlsx"));
        const TOrcamento o = Parede();
        QString mensagem;
        ASSERT_TRUE(GravarPlanilhaXlsx(
            TabelaOrcamento(o, CalcularTotais(o), QStringLiteral("parede")), FCaminho, mensagem));
    }
    QTemporaryDir FPasta;
    QString FCaminho;
};

TEST_F(RecalculoLibreOffice, TotaisAoCentavoDoQueOProgramaMostra) {
    ConferirTotais(teste::RecalcularComLibreOffice(FCaminho), Parede());
}

TEST_F(RecalculoLibreOffice, ComponenteMudadoNaFolhaBdiRefazTudo) {
    // Lucro de 7,40% para 8,00% no BDI, e ISS de 2,50% para 5,00% no reduzido.
    const Json lido =
        teste::RecalcularComLibreOffice(FCaminho, {{"BDI", {{"B10", 0.08}, {"C13", 0.05}}}});
    TOrcamento esperado = Parede();
    esperado.Contexto.Bdi.Principal.Componentes[BDI_L] = 800;
    esperado.Contexto.Bdi.Fornecimento.Componentes[BDI_ISS] = 500;
    ASSERT_NE(CompararRegimes(CalcularTotais(esperado))[0].ComBdi,
              CompararRegimes(CalcularTotais(Parede()))[0].ComBdi);
    ConferirTotais(lido, esperado);
    // 1,0607 × 1,0123 × 1,08 = 1,1596463; ÷ 0,8935 = 1,297869; ÷ 0,9385 = 1,235638.
    EXPECT_EQ(lido["celulas"]["B5"]["calculado"],
              "Desonerado 29,79% · Não desonerado 23,56% · Sem encargos 23,56%");
}

} // namespace
