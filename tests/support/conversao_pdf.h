#pragma once

// Uma planilha impressa pelo LibreOffice de verdade (soffice --headless, num perfil próprio
// numa pasta temporária, nunca o do usuário) e o PDF relido pelo poppler: o número de páginas,
// o tamanho delas e, por página, o texto e a maior coordenada horizontal de uma palavra —
// o que diz se a folha coube na largura da página.

#include <QString>
#include <vector>

namespace velquin::teste {

struct TPaginaPdf {
    double Largura = 0; // pontos
    double Altura = 0;
    double DireitaDoTexto = 0; // o xMax da palavra mais à direita
    QString Texto;
    int Figuras = 0; // imagens desenhadas na página (pdfimages -list)
};

struct TPdfLido {
    QString Erro; // vazio: lido
    std::vector<TPaginaPdf> Paginas;
};

// Converte "planilha" num PDF ao lado dela e o lê.
TPdfLido ImprimirComLibreOffice(const QString& planilha);

} // namespace velquin::teste
