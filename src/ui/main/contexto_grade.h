#pragma once

// O que as ações das grades e as abas de favoritos leem da janela principal, e os dois pontos
// por onde abrem janelas (detalhe do item e menu das linhas), substituíveis nos testes.

#include <QString>
#include <functional>

class QMenu;
class QPoint;
class QWidget;

namespace velquin {

class IContextoGrade {
public:
    virtual ~IContextoGrade() = default;
    // 1..27; 0 para "BR" ou nenhum estado.
    virtual int IdEstadoSelecionado() const = 0;
    // Data crua da referência selecionada; "" sem seleção.
    virtual QString DataReferenciaSelecionada() const = 0;
    // "DESONERADO", "NAO_DESONERADO" ou "SEM_ENCARGOS" (terceira posição do seletor).
    virtual QString RegimeSelecionado() const = 0;
    virtual int ResultadosPorPagina() const = 0;
    virtual QWidget* DonoDasMensagens() const = 0;
};

// Adaptador para qualquer janela que já tenha esses métodos públicos com os mesmos nomes.
template <class TJanela> class TContextoDaJanela : public IContextoGrade {
public:
    explicit TContextoDaJanela(const TJanela& janela) : FJanela(janela) {}
    int IdEstadoSelecionado() const override { return FJanela.IdEstadoSelecionado(); }
    QString DataReferenciaSelecionada() const override {
        return FJanela.DataReferenciaSelecionada();
    }
    QString RegimeSelecionado() const override { return FJanela.RegimeSelecionado(); }
    int ResultadosPorPagina() const override { return FJanela.ResultadosPorPagina(); }
    QWidget* DonoDasMensagens() const override { return FJanela.DonoDasMensagens(); }

private:
    const TJanela& FJanela;
};

struct TPedidoDetalhe {
    QWidget* Dono = nullptr;
    QString Tipo; // "INSUMO" ou "COMPOSICAO"
    QString Codigo;
    QString Estado;
    QString Regime;
    QString Referencia;
};

// Abre, modal, a janela de detalhe do tipo do pedido e volta quando ela fecha.
void AbrirDetalheItem(const TPedidoDetalhe& pedido);
// Abre o menu na posição de tela dada; volta quando ele fecha (a ação escolhida já disparou).
void AbrirMenuGrade(QMenu* menu, const QPoint& posicaoTela);

// Ganchos de teste: nullptr volta ao comportamento real.
using AbridorDetalhe = std::function<void(const TPedidoDetalhe&)>;
using AbridorMenu = std::function<void(QMenu*, const QPoint&)>;
void DefinirAbridorDetalhe(AbridorDetalhe abridor);
void DefinirAbridorMenu(AbridorMenu abridor);

} // namespace velquin
