#pragma once

// O que as abas de pesquisa, as ações das grades e as abas de favoritos leem da janela
// principal no momento de cada ação: os filtros, o tamanho da página e o dono das caixas de
// mensagem. A janela o implementa direto; os testes, com valores fixos.

#include <QString>

class QWidget;

namespace velquin {

class IContextoFiltros {
public:
    virtual ~IContextoFiltros() = default;
    // 1..27; 0 para "BR" ou nenhum estado.
    virtual int IdEstadoSelecionado() const = 0;
    // Data crua da referência selecionada; "" sem seleção.
    virtual QString DataReferenciaSelecionada() const = 0;
    // "DESONERADO", "NAO_DESONERADO" ou "SEM_ENCARGOS" (terceira posição do seletor).
    virtual QString RegimeSelecionado() const = 0;
    virtual int ResultadosPorPagina() const = 0;
    virtual QWidget* DonoDasMensagens() const = 0;
    // Ao fim de cada página de pesquisa (a gravação pode ter aberto um cache que estava
    // indisponível).
    virtual void PaginaConsultada() {}
};

} // namespace velquin
