#pragma once

// Conferências de leitura na tela para os testes de janelas: um texto inteiro à vista e
// controles que não se sobrepõem.

#include <QString>
#include <QStringList>

class QLabel;
class QWidget;

namespace velquin::teste {

// O texto inteiro do rótulo cabe na parte dele que está à vista (nada cortado pela borda do
// rótulo nem por um pai); com quebra de linha quando o rótulo quebra. A janela precisa estar
// mostrada. Em "motivo", o que não coube.
bool TextoInteiroVisivel(const QLabel* rotulo, QString* motivo = nullptr);

// Controles visíveis da janela (rótulos, botões, caixas, listas, grades, barras de abas) cujas
// partes à vista se cruzam, como "btnPesquisar x edPesquisa"; vazio quando nada se sobrepõe.
// As partes internas de um controle (o cabeçalho de uma grade, o que rola numa área) não contam.
QStringList ControlesSobrepostos(const QWidget* janela);

} // namespace velquin::teste
