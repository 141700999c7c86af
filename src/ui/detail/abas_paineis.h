#pragma once

// As duas abas que as janelas de detalhe compartilham: histórico de preços e comparação por
// estado, acrescentadas ao fim das abas da janela.

#include "ui/detail/contexto_detalhe.h"

class QTabWidget;

namespace velquin {

class TPainelComparacao;
class TPainelHistorico;
struct TVarianteComparacao;
struct TVarianteHistorico;

struct TAbasPaineis {
    TPainelHistorico* Historico = nullptr;
    TPainelComparacao* Comparacao = nullptr;
};

TAbasPaineis AdicionarAbasPaineis(QTabWidget* paginas, TContextoDetalhe contexto,
                                  const TVarianteHistorico& historico,
                                  const TVarianteComparacao& comparacao);

} // namespace velquin
