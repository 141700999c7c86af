#pragma once

// O ponto de entrada das janelas de detalhe de insumo e de composição (abrir_detalhe.cpp); as
// janelas ficam em detalhe_insumo.h e detalhe_composicao.h.

#include <QString>

class QWidget;

namespace velquin {

// Abrem a janela de detalhe do item, modal, e voltam quando ela fecha.
void AbrirDetalheComposicao(QWidget* dono, const QString& codigo, const QString& estado,
                            const QString& regime, const QString& referencia);
void AbrirDetalheInsumo(QWidget* dono, const QString& codigo, const QString& estado,
                        const QString& regime, const QString& referencia);

} // namespace velquin
