#pragma once

// Conferências de leitura na tela para os testes de janelas: um texto inteiro à vista e
// controles que não se sobrepõem.

#include <QList>
#include <QString>

class QLabel;
class QWidget;

namespace velquin::teste {

// O texto inteiro do rótulo cabe na parte dele que está à vista (nada cortado pela borda do
// rótulo nem por um pai); com quebra de linha quando o rótulo quebra. A janela precisa estar
// mostrada. Em "motivo", o que não coube.
bool TextoInteiroVisivel(const QLabel* rotulo, QString* motivo = nullptr);

} // namespace velquin::teste
