#pragma once

// Os valores com BDI que o documento do orçamento mostra: o preço unitário com BDI de cada
// linha, o total dela e o fecho (custo direto, BDI, total geral). Tudo vem da regra do núcleo
// (totais_orcamento.h: preço com BDI arredondado a centavos, total = quantidade × esse preço,
// com o BDI do regime e o reduzido nas linhas de fornecimento): o documento mostra o mesmo
// total, ao centavo, que a janela e as planilhas.

#include "orcamento/totais_orcamento.h"

#include <QString>
#include <optional>
#include <vector>

namespace velquin {

struct TValoresLinhaDocumento {
    std::optional<TCentavos> PrecoComBdi; // vazio: sem preço no regime
    std::optional<TCentavos> Total;
};

TValoresLinhaDocumento ValoresComBdiDaLinha(const TLinhaOrcamento& linha,
                                            const TTotaisOrcamento& totais, int regime);

struct TFechoDocumento {
    TCentavos Direto = 0;     // soma de quantidade × preço sem BDI (o custo direto da janela)
    TCentavos TotalGeral = 0; // soma dos totais com BDI das linhas
    TCentavos Bdi = 0;        // TotalGeral - Direto
    int SemPreco = 0;
    QString RotuloBdi;                // "BDI (25,00%)", com o reduzido quando há fornecimento
    std::vector<TCentavos> Subtotais; // com BDI, por etapa (posição em TTotaisOrcamento)
};

TFechoDocumento CalcularFechoDocumento(const TTotaisOrcamento& totais, int regime);

} // namespace velquin
