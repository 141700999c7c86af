#pragma once

// As faixas das janelas (cabeçalho, filtros, barra, contexto, rodapé): um painel com nome,
// fundo próprio e, quando dado, alto fixo.

#include <QColor>

class QWidget;

namespace velquin {

QWidget* NovaFaixa(QWidget* pai, const char* nome, int altura, const QColor& fundo);
// O fundo de uma faixa que é um widget próprio.
void PintarFaixa(QWidget* painel, const QColor& fundo);

} // namespace velquin
