#pragma once

// Totais e numeração do orçamento, feitos numa só passada pelas linhas (O(n)); uma edição que só
// troca linhas no lugar os acerta pela diferença delas (TrocarLinhaNosTotais).
// Total de etapa e do orçamento = soma dos totais das linhas com preço; uma linha sem preço
// nunca entra como zero: é contada à parte em SemPreco, e quem mostra o total diz quantas são.
// O total com BDI é a soma dos totais com BDI das linhas (bdi.h: preço com BDI arredondado,
// vezes a quantidade, arredondado), com o BDI do regime e o da linha (reduzido, se fornecimento).

#include "orcamento/orcamento.h"

#include <array>
#include <optional>
#include <vector>

namespace velquin {

struct TTotalRegime {
    TCentavos Direto = 0;
    int SemPreco = 0; // itens sem preço neste regime, fora do total
    TCentavos ComBdi = 0;

    bool operator==(const TTotalRegime&) const = default;
};
using TTotaisRegimes = std::array<TTotalRegime, QUANTIDADE_REGIMES>;

struct TTotaisOrcamento {
    TTotaisRegimes Regimes{};
    int Itens = 0;
    TBdisOrcamento Bdis;          // os BDIs de cada regime, com que os totais foram feitos
    bool TemFornecimento = false; // há item que leva o BDI reduzido
    // Por linha: número do primeiro nível e, para os itens de uma etapa, o segundo (0 senão).
    std::vector<int> Numero;
    std::vector<int> SubNumero;
    // Por linha: a etapa (posição em Subtotais) a que a linha pertence ou que ela é; -1 fora.
    std::vector<int> Etapa;
    std::vector<TTotaisRegimes> Subtotais;
};

TTotaisOrcamento CalcularTotais(const TOrcamento& orcamento);
// Uma linha trocada por outra no mesmo lugar, sem mudar a estrutura: os totais mudam só pela
// diferença das duas (somas inteiras, exatas), sem a passada inteira. False quando a troca muda
// o que só a passada refaz (etapa virou item ou o contrário, a marca de fornecimento): os totais
// ficam então como estavam e quem chamou faz a passada.
bool TrocarLinhaNosTotais(TTotaisOrcamento& totais, size_t indice, const TLinhaOrcamento& antes,
                          const TLinhaOrcamento& depois);

// "1", "2.3": a numeração da linha (etapas e itens do primeiro nível têm um número só).
QString NumeroLinha(const TTotaisOrcamento& totais, size_t linha);
// Total da linha no regime; vazio quando o item não tem preço nele (e nas etapas).
std::optional<TCentavos> TotalDaLinha(const TLinhaOrcamento& linha, int regime);
// O BDI que a linha leva no regime: o reduzido nas de fornecimento.
int BdiDaLinha(const TLinhaOrcamento& linha, const TBdisOrcamento& bdis, int regime);
// Preço unitário e total com BDI da linha no regime; vazios como os de cima.
std::optional<TCentavos> PrecoComBdiDaLinha(const TLinhaOrcamento& linha,
                                            const TBdisOrcamento& bdis, int regime);
std::optional<TCentavos> TotalComBdiDaLinha(const TLinhaOrcamento& linha,
                                            const TBdisOrcamento& bdis, int regime);

// Os três regimes lado a lado, cada um com o seu BDI. O mais barato só é apontado entre os
// regimes em que nenhum item ficou sem preço, e só quando há ao menos dois assim (senão não há
// comparação honesta) e algum deles custa algo; as diferenças são para esse mais barato. Um
// regime em que nenhum item tem preço não tem total (SemNenhumPreco), nunca "R$ 0,00".
struct TComparacaoRegime {
    TCentavos Direto = 0;
    TCentavos Bdi = 0; // o valor do BDI: total com BDI menos o custo direto
    TCentavos ComBdi = 0;
    int SemPreco = 0;
    bool SemNenhumPreco = false;
    int PercentualBdi = 0;                 // o BDI do regime
    std::optional<int> PercentualReduzido; // o das linhas de fornecimento, quando há
    bool MaisBarato = false;
    std::optional<TCentavos> Diferenca;         // em relação ao mais barato
    std::optional<int64_t> DiferencaPercentual; // centésimos de ponto percentual
};
using TComparacaoRegimes = std::array<TComparacaoRegime, QUANTIDADE_REGIMES>;

TComparacaoRegimes CompararRegimes(const TTotaisOrcamento& totais);
// Por que não há mais barato, quando não há: "Comparação incompleta: Sem encargos tem 4 itens
// sem preço." Vazio quando a comparação existe ou não há o que comparar (orçamento sem custo).
QString TextoComparacaoIncompleta(const TComparacaoRegimes& comparacao);
// A falta que tira o regime da comparação: "nenhum item com preço", "3 itens sem preço: total
// incompleto"; vazio quando o total é completo.
QString TextoFaltaRegime(const TComparacaoRegime& regime);
// "BDI (25,00%)", com o reduzido quando há linhas de fornecimento: "BDI (25,00%; fornecimento
// 14,02%)". O mesmo texto que a planilha monta por fórmula.
QString TextoRotuloBdi(const TComparacaoRegime& regime);

// "R$ 1.234,56", ou com a falta dita: "R$ 1.234,56 (3 itens sem preço)"; o total com BDI
// quando "comBdi".
QString TextoTotal(const TTotalRegime& total, bool comBdi = false);
// "3 itens sem preço", "1 item sem preço".
QString TextoSemPreco(int itens);
// Centésimos de ponto percentual como "2,35%".
QString TextoPercentual(int64_t centesimos);

} // namespace velquin
