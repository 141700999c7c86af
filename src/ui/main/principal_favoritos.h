#pragma once

// Abas de favoritos da janela principal: duas construções iguais, uma por tipo de item.

#include <QString>
#include <QStringList>

class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;
class QWidget;

namespace velquin {

struct TFavoritosUI {
    QWidget* tabFavoritos = nullptr;
    QFrame* pnlFiltrosFavoritos = nullptr;
    QFrame* pnlPaginacaoFavoritos = nullptr;
    QComboBox* cbEstadoFavoritos = nullptr;
    QComboBox* cbReferenciaFavoritos = nullptr;
    QLineEdit* edPesquisaFavoritos = nullptr;
    QPushButton* btnPesquisarFavoritos = nullptr;
    QTableView* grdFavoritos = nullptr;
    QLabel* lblPaginacaoFavoritos = nullptr;
    QPushButton* btnAnteriorFavoritos = nullptr;
    QPushButton* btnProximaFavoritos = nullptr;
    int Pagina = 1;
    int TotalPaginas = 0;
    int TotalResultados = 0;
    QString Tipo; // "insumo" ou "composicao"
    QStringList ValoresReferencia;
};

} // namespace velquin
