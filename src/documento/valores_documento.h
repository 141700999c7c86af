#pragma once

// Os valores com BDI que o documento do orçamento mostra: o preço unitário com BDI de cada
// linha, o total dela e o fecho (custo direto, BDI, total geral). Um ponto só: o BDI por linha
// segue a regra dos orçamentos assinados (preço com BDI arredondado a centavos, total =
// quantidade × esse preço), e o total geral é a soma da coluna Total que o leitor vê.

#include "orcamento/totais_orcamento.h"

#include <optional>

namespace velquin {

struct TValoresLinhaDocumento {
    std::optional<TCentavos> PrecoComBdi; // vazio: sem preço no regime
    std::optional<TCentavos> Total;
};

// Preço unitário com BDI = arred(preço × (1 + BDI), 2); total = arred(quantidade × ele, 2).
TValoresLinhaDocumento PrecoComBdiDaLinha(const TLinhaOrcamento& linha, int regime,
                                          const TContextoOrcamento& contexto);

struct TFechoDocumento {
    TCentavos Direto = 0;     // soma de quantidade × preço sem BDI (o custo direto da janela)
    TCentavos TotalGeral = 0; // soma dos totais com BDI das linhas
    TCentavos Bdi = 0;        // TotalGeral - Direto
    int SemPreco = 0;
    std::vector<TCentavos> Subtotais; // com BDI, por etapa (posição em TTotaisOrcamento)
};

TFechoDocumento CalcularFechoDocumento(const TOrcamento& orcamento, const TTotaisOrcamento& totais,
                                       int regime);

} // namespace velquin
