#pragma once

// Os dois pontos por onde as ações das grades e as abas de favoritos abrem janelas (detalhe do
// item e menu das linhas), substituíveis nos testes, e a seleção da linha do menu. O que elas leem
// da janela principal fica em contexto_filtros.h.

#include <QString>
#include <functional>

class QMenu;
class QModelIndex;
class QPoint;
class QTableView;
class QWidget;

namespace velquin {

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
// A linha sob o botão direito passa a ser a corrente. Se ela já estava selecionada, a seleção
// fica como está (o menu age em todas as linhas selecionadas); senão, só ela fica selecionada.
void SelecionarLinhaDoMenu(QTableView* grade, const QModelIndex& indice);

// Ganchos de teste: nullptr volta ao comportamento real.
using AbridorDetalhe = std::function<void(const TPedidoDetalhe&)>;
using AbridorMenu = std::function<void(QMenu*, const QPoint&)>;
void DefinirAbridorDetalhe(AbridorDetalhe abridor);
void DefinirAbridorMenu(AbridorMenu abridor);

} // namespace velquin
