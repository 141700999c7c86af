// A lista principal de cada resposta real com 100 000 cópias do primeiro elemento: um corpo de
// dezenas de MB (acima do limite de 32 MiB é falha de conexão), lido inteiro e entregue. Caro
// em depuração e sob ASan: no CI só uma operação por regra (D, R e F); com VELQUIN_CASOS >= 1000,
// todas.

#include "confiabilidade/conferencia_servico.h"

using namespace velquin;
using namespace velquin::teste;

GTEST_ALLOW_UNINSTANTIATED_PARAMETERIZED_TEST(RespostasMalformadas);

namespace {

class ListasEnormes : public AmbienteServico, public ::testing::WithParamInterface<size_t> {};

TEST_P(ListasEnormes, ListaCom100000Elementos) {
    const TOperacaoTeste& op = OperacoesDoServico()[GetParam()];
    const bool todas = CasosDoAmbiente(CASOS_PADRAO) >= 1000;
    if (!todas && op.Nome != "ConsultarInsumos" && op.Nome != "ObterReferencias" &&
        op.Nome != "ListarFavoritosInsumos")
        GTEST_SKIP() << "só com VELQUIN_CASOS >= 1000";
    const Json base = LerFixture(op.Fixture);
    for (const auto& d : MutacoesEstruturais(base, true)) {
        if (d.Tipo != TTipoMutacao::Lista || d.Indice != 100000 ||
            !d.Caminho.parent_pointer().empty())
            continue;
        const TMutacao caso = Montar(base, d);
        TRespostaFalha r;
        r.Corpo = caso.Corpo;
        FServidor->Responder(r);
        Json resposta;
        QString mensagem;
        const bool ok = op.Chamar(resposta, mensagem);
        if (caso.Corpo.size() > LIMITE_CORPO) {
            EXPECT_FALSE(ok) << op.Nome << " " << caso.Descricao;
            EXPECT_EQ(mensagem, op.FalhaConexao) << op.Nome << " " << caso.Descricao;
        } else {
            ASSERT_TRUE(ok) << op.Nome << " " << caso.Descricao << " " << mensagem.toStdString();
            EXPECT_EQ(resposta[d.Caminho].size(), 100000u) << op.Nome;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Operacoes, ListasEnormes,
                         ::testing::Range(size_t(0), OperacoesDoServico().size()), NomeDaOperacao);

} // namespace
