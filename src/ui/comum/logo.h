#pragma once

// O logo do programa nos lugares das janelas (cabeçalho da principal, "Sobre").

#include <QPixmap>
#include <QSize>
#include <QString>

namespace velquin {

// Arquivo do logo: pasta do executável + "/logo-velquin.png".
QString CaminhoLogo();
// Testes: outro arquivo de logo, para não mexer no que fica ao lado do executável (vazio volta
// ao padrão).
void DefinirCaminhoLogoParaTestes(const QString& caminho);

// O logo do arquivo ajustado ao lugar, proporcional e suavizado; nulo sem arquivo ou com
// arquivo ilegível (o lugar fica sem imagem). Uma figura de proporção mais que o dobro da do
// lugar, como a marca em palavra de 472 × 96 num lugar quadrado, viraria uma faixa ilegível:
// ali vai a marca quadrada do programa (o mesmo desenho do ícone).
QPixmap LogoNoLugar(const QString& arquivo, const QSize& lugar);

} // namespace velquin
