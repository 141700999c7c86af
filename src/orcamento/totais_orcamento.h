#pragma once

// Totais e numeração do orçamento, refeitos numa só passada pelas linhas (O(n)) a cada edição.
// Total de etapa e do orçamento = soma dos totais das linhas com preço; uma linha sem preço
// nunca entra como zero: é contada à parte em SemPreco, e quem mostra o total diz quantas são.

#include "orcamento/orcamento.h"

#include <array>
#include <optional>
#include <vector>

namespace velquin {

struct TTotalRegime {
    TCentavos Direto = 0;
    int SemPreco = 0; // itens sem preço neste regime, fora do total

    bool operator==(const TTotalRegime&) const = default;
};
using TTotaisRegimes = std::array<TTotalRegime, QUANTIDADE_REGIMES>;

struct TTotaisOrcamento {
    TTotaisRegimes Regimes{};
    int Itens = 0;
    // Por linha: número do primeiro nível e, para os itens de uma etapa, o segundo (0 senão).
    std::vector<int> Numero;
    std::vector<int> SubNumero;
    // Por linha: a etapa (posição em Subtotais) a que a linha pertence ou que ela é; -1 fora.
    std::vector<int> Etapa;
    std::vector<TTotaisRegimes> Subtotais;
};

TTotaisOrcamento CalcularTotais(const TOrcamento& orcamento);

// "1", "2.3": a numeração da linha (etapas e itens do primeiro nível têm um número só).
QString NumeroLinha(const TTotaisOrcamento& totais, size_t linha);
// Total da linha no regime; vazio quando o item não tem preço nele (e nas etapas).
std::optional<TCentavos> TotalDaLinha(const TLinhaOrcamento& linha, int regime);

// Os três regimes lado a lado, com BDI. O mais barato só é apontado entre os regimes em que
// nenhum item ficou sem preço, e só quando há ao menos dois assim (senão não há comparação
// honesta) e algum deles custa algo; as diferenças são para esse mais barato.
struct TComparacaoRegime {
    TCentavos Direto = 0;
    TCentavos Bdi = 0;
    TCentavos ComBdi = 0;
    int SemPreco = 0;
    bool MaisBarato = false;
    std::optional<TCentavos> Diferenca;         // em relação ao mais barato
    std::optional<int64_t> DiferencaPercentual; // centésimos de ponto percentual
};
using TComparacaoRegimes = std::array<TComparacaoRegime, QUANTIDADE_REGIMES>;

TComparacaoRegimes CompararRegimes(const TTotaisRegimes& totais, int bdi);

// "R$ 1.234,56", ou com a falta dita: "R$ 1.234,56 (3 itens sem preço)".
QString TextoTotal(const TTotalRegime& total);
// "3 itens sem preço", "1 item sem preço".
QString TextoSemPreco(int itens);
// Centésimos de ponto percentual como "2,35%".
QString TextoPercentual(int64_t centesimos);

} // namespace velquin
