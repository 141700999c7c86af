/*
 * Appends the history and comparison panels to a tab widget, handing both the same item context
 * but a different visibility test. The tab widget takes ownership of the panels, so the returned
 * pointers last only as long as it does.
 */
#include "ui/detail/abas_paineis.h"

#include "ui/detail/painel_comparacao.h"
#include "ui/detail/painel_historico.h"

#include <QTabWidget>

namespace velquin {

TAbasPaineis AdicionarAbasPaineis(QTabWidget* paginas, TContextoDetalhe contexto,
                                  const TVarianteHistorico& historico,
                                  const TVarianteComparacao& comparacao) {
    TAbasPaineis abas;
    // Cada painel carrega só quando a própria aba está à vista.
    const int indiceHistorico = paginas->count();
    // The count before addTab is the index the new tab will get. It is captured by value, so
    // inserting or moving tabs ahead of it later would make the test point at another tab.
    contexto.AbaMostrada = [paginas, indiceHistorico] {
        return paginas->currentIndex() == indiceHistorico;
    };
    abas.Historico = new TPainelHistorico(historico, contexto);
    abas.Historico->setObjectName(QStringLiteral("tabHistorico"));
    paginas->addTab(abas.Historico, QStringLiteral("Histórico de preços"));

    const int indiceComparacao = paginas->count();
    contexto.AbaMostrada = [paginas, indiceComparacao] {
        return paginas->currentIndex() == indiceComparacao;
    };
    abas.Comparacao = new TPainelComparacao(comparacao, contexto);
    abas.Comparacao->setObjectName(QStringLiteral("tabComparacao"));
    paginas->addTab(abas.Comparacao, QStringLiteral("Comparação por estado"));
    return abas;
}

} // namespace velquin
