// Um preço como o serviço o manda mostra o mesmo dinheiro em toda parte: na grade da pesquisa,
// na planilha da pesquisa, no orçamento depois de lido da página (o caminho da precificação),
// gravado e aberto do arquivo, e na planilha do orçamento. Arredondado uma vez, metade para
// longe do zero, do valor como veio: 19.994999 é R$ 19,99 (lido a 4 casas seria 19,9950 e
// depois R$ 20,00), 0.00495 é R$ 0,00 (seria 0,0050 e R$ 0,01).

#include "domain/colunas_resultado.h"
#include "exportacao/planilha_csv.h"
#include "exportacao/tabela_resultados.h"
#include "orcamento/arquivo_orcamento.h"
#include "orcamento/exportacao_orcamento.h"
#include "orcamento/pagina_item.h"
#include "orcamento/totais_orcamento.h"
#include "support/leitor_planilha.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace velquin;

namespace {

struct CasoPreco {
    const char* nome;
    const char* json;  // o membro "preco_desonerado" como o serviço o escreve
    const char* texto; // o dinheiro mostrado
    bool noOrcamento; // o orçamento só aceita preços de 0 a R$ 1 bilhão: fora disso, sem preço
};

class MesmoPreco : public testing::TestWithParam<CasoPreco> {
protected:
    static std::string Pagina(const char* preco) {
        return std::string(R"({"success":true,"dados":[{"codigo":"1379","nome":"CIMENTO",)") +
               R"("unidade":"KG","preco_desonerado":)" + preco + "}]}";
    }

    // A planilha gravada em CSV e relida pelo módulo csv do Python: a célula da linha cujo
    // campo "chave" vale "valorChave", na coluna de título "titulo".
    static QString CelulaCsv(const TTabelaExportacao& tabela, const QString& titulo,
                             const char* chave, const char* valorChave, QTemporaryDir& pasta) {
        const QString caminho = pasta.filePath(QStringLiteral("planilha.csv"));
        QString mensagem;
        EXPECT_TRUE(GravarPlanilhaCsv(tabela, caminho, mensagem)) << mensagem.toStdString();
        const Json lido = teste::LerPlanilhaComPython(caminho);
        if (!lido.contains("linhas"))
            return QStringLiteral("(ilegível: %1)").arg(QString::fromStdString(lido.dump()));
        int coluna = -1;
        int colunaChave = -1;
        for (const Json& linha : lido["linhas"]) {
            if (coluna < 0) {
                for (size_t i = 0; i < linha.size(); ++i) {
                    const QString t = QString::fromStdString(linha[i].get<std::string>());
                    if (t == titulo)
                        coluna = int(i);
                    if (t == QString::fromUtf8(chave))
                        colunaChave = int(i);
                }
                if (coluna < 0 || colunaChave < 0)
                    coluna = colunaChave = -1;
                continue;
            }
            if (linha.size() > size_t(std::max(coluna, colunaChave)) &&
                linha[size_t(colunaChave)] == valorChave)
                return QString::fromStdString(linha[size_t(coluna)].get<std::string>());
        }
        return QStringLiteral("(sem a linha)");
    }

    QTemporaryDir FPasta;
};

// "R$ 1.234,50" como número de planilha CSV: "1234,50".
QString ComoCsv(QString dinheiro) {
    return dinheiro.remove(QStringLiteral("R$ ")).remove(QLatin1Char('.'));
}

TEST_P(MesmoPreco, GradeOrcamentoEPlanilhas) {
    const CasoPreco& c = GetParam();
    ASSERT_TRUE(FPasta.isValid());
    const QString esperado = QString::fromUtf8(c.texto);
    const TRegime& regime = RegimeDaGrade(REGIME_DESONERADO);

    // A grade da pesquisa e a planilha dela.
    const Json dados = Json::parse(Pagina(c.json))["dados"];
    const TColunasResultado& colunas = ColunasInsumos();
    const std::vector<QString> celulas = colunas.CelulasDaGrade(dados, regime);
    const int posicao = colunas.PosicaoNaGrade(EPapelColuna::Preco);
    ASSERT_GE(posicao, 0);
    EXPECT_EQ(celulas.at(size_t(posicao)), esperado) << "grade";
    TTabelaExportacao pesquisa = TabelaResultados(colunas, QStringLiteral("Insumos"));
    AcrescentarItens(pesquisa, dados, colunas, regime);
    EXPECT_EQ(
        CelulaCsv(pesquisa, colunas.DaGrade(posicao).TituloPlanilha, "Código", "1379", FPasta),
        ComoCsv(esperado))
        << "planilha da pesquisa";

    // O orçamento: o preço lido da página como a precificação o lê, gravado e aberto.
    TRegistroItem registro;
    ASSERT_EQ(LerItemDaPagina(Pagina(c.json), {TIPO_INSUMO, QStringLiteral("1379")}, registro),
              ELeituraPagina::Encontrado);
    ASSERT_EQ(registro.Precos[0].has_value(), c.noOrcamento);
    if (!c.noOrcamento)
        return;
    TOrcamento orcamento;
    orcamento.Contexto.Regime = REGIME_DESONERADO;
    TLinhaOrcamento linha;
    linha.TipoItem = TIPO_INSUMO;
    linha.Codigo = QStringLiteral("1379");
    linha.Descricao = registro.Descricao;
    linha.Unidade = registro.Unidade;
    linha.Quantidade = UNIDADE_QUANTIDADE;
    linha.Precos = registro.Precos;
    orcamento.Linhas.push_back(linha);
    const QString arquivo = FPasta.filePath(QStringLiteral("obra.orcamento"));
    QString mensagem;
    ASSERT_TRUE(GravarArquivoOrcamento(arquivo, orcamento, mensagem)) << mensagem.toStdString();
    // O preço vai ao arquivo com as casas que tem, como número JSON; um leitor de 4 casas (o
    // de antes) o aceita, arredondando.
    QFile gravado(arquivo);
    ASSERT_TRUE(gravado.open(QIODevice::ReadOnly));
    const std::string texto = TextoPrecoPonto(*registro.Precos[0]);
    EXPECT_TRUE(
        gravado.readAll().contains(QByteArray::fromStdString("\"preco_desonerado\":" + texto)))
        << texto;
    int64_t quatroCasas = 0;
    EXPECT_TRUE(LerDecimalPonto(texto, CASAS_PRECO, PRECO_MAXIMO, quatroCasas)) << texto;
    TOrcamento aberto;
    ASSERT_TRUE(LerArquivoOrcamento(arquivo, aberto, mensagem)) << mensagem.toStdString();
    ASSERT_EQ(aberto.Linhas.size(), size_t(1));
    const auto& preco = aberto.Linhas[0].Precos[0];
    ASSERT_TRUE(preco.has_value());
    EXPECT_EQ(*preco, *registro.Precos[0]) << "o arquivo guarda o preço como veio";
    EXPECT_EQ(FormatarPreco(*preco), esperado) << "preço unitário do orçamento";
    const auto total = TotalDaLinha(aberto.Linhas[0], 0);
    ASSERT_TRUE(total.has_value());
    EXPECT_EQ(FormatarDinheiro(*total), esperado) << "total de uma unidade";

    const TTabelaExportacao planilha =
        TabelaOrcamento(aberto, CalcularTotais(aberto), QStringLiteral("obra"));
    EXPECT_EQ(CelulaCsv(planilha, QStringLiteral("Preço unitário Desonerado (R$)"), "Código",
                        "1379", FPasta),
              ComoCsv(esperado))
        << "planilha do orçamento";
}

INSTANTIATE_TEST_SUITE_P(
    Dinheiro, MesmoPreco,
    testing::Values(CasoPreco{"quase_vinte", "19.994999", "R$ 19,99", true},
                    CasoPreco{"quase_vinte_em_texto", "\"19.994999\"", "R$ 19,99", true},
                    CasoPreco{"meio_centavo_por_pouco", "0.00495", "R$ 0,00", true},
                    CasoPreco{"meio_centavo", "0.005", "R$ 0,01", true},
                    CasoPreco{"binario_abaixo", "2.675", "R$ 2,68", true}, // o double é 2,67499...
                    CasoPreco{"soma_binaria", "0.30000000000000004", "R$ 0,30", true},
                    CasoPreco{"minusculo", "1e-05", "R$ 0,00", true},
                    CasoPreco{"milhoes", "1234567.891", "R$ 1.234.567,89", true},
                    CasoPreco{"quase_um_bilhao", "999999999.995", "R$ 1.000.000.000,00", true},
                    CasoPreco{"um_bilhao", "1000000000", "R$ 1.000.000.000,00", true},
                    CasoPreco{"acima_do_bilhao", "1000000000.01", "R$ 1.000.000.000,01", false},
                    CasoPreco{"enorme", "1e15", "R$ 1.000.000.000.000.000,00", false},
                    CasoPreco{"negativo", "-1234.565", "R$ -1.234,57", false},
                    CasoPreco{"negativo_meio_centavo", "-0.005", "R$ -0,01", false},
                    CasoPreco{"negativo_que_some", "-0.00495", "R$ 0,00", false}),
    [](const testing::TestParamInfo<CasoPreco>& info) { return std::string(info.param.nome); });

} // namespace
