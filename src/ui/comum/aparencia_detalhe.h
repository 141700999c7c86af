#pragma once

// Fontes, cores de texto e o traço de um rótulo das janelas de detalhe e dos seus gráficos
// (aparencia_detalhe.cpp): o histórico, a comparação e os que vierem leem daqui.

#include <QColor>
#include <QFont>
#include <QString>

class QPainter;
class QPoint;

namespace velquin {

// Fonte "Segoe UI" do tamanho pedido (cai para a do sistema quando não há).
QFont FonteDetalhe(int pontos, bool negrito = false);
// Cor de texto cinza do sistema.
QColor CinzaTextoSistema();
// Texto escuro das legendas, siglas e preços dos gráficos.
QColor CorTextoGrafico();

// Uma linha de texto com o canto de cima à esquerda em "posicao", na fonte e na caneta do
// pintor, sem quebrar nem cortar.
void EscreverLinha(QPainter& pintor, const QPoint& posicao, const QString& texto);

} // namespace velquin
