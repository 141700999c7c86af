#pragma once

// A diagramação do documento do orçamento como dados, sem pintar nada: larguras das colunas,
// linhas de cada descrição quebrada, alturas, quebras de página e cada texto, fundo e traço no
// seu lugar. Assim o documento se testa em números (nada fora da página, nenhuma coluna
// partida, cabeçalho e "Página N de M" em todas) e a pintura (pintura_documento.h) só desenha.
//
// Medidas em pontos do dispositivo (o medidor dá a resolução e as métricas das fontes): a
// diagramação feita para um QPdfWriter ou um QPrinter é a que ele pinta.

#include "documento/conteudo_documento.h"

#include <QFont>
#include <QImage>
#include <QLineF>
#include <QPageLayout>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <array>
#include <vector>

class QPaintDevice;

namespace velquin {

enum class EFonteDocumento { Normal, Negrito, Titulo, Pequeno };

struct TTextoPosto {
    QRectF Caixa; // uma linha de texto, inteira dentro da caixa
    QString Texto;
    EFonteDocumento Fonte = EFonteDocumento::Normal;
    Qt::Alignment Alinhamento = Qt::AlignLeft;
};

struct TFiguraPosta {
    QRectF Caixa; // a figura esticada nela (a caixa já tem a proporção da figura)
    QImage Imagem;
};

struct TPaginaDesenho {
    std::vector<QRectF> Fundos; // cinza dos títulos das colunas e das etapas
    std::vector<QLineF> Tracos;
    std::vector<TTextoPosto> Textos;
    std::vector<TFiguraPosta> Figuras;
};

struct TDiagramacao {
    QSizeF Area;                  // área útil da página (dentro das margens)
    double EscalaFonte = 1;       // < 1 quando a tabela só coube na largura com letra menor
    std::vector<double> XColunas; // bordas das colunas da tabela do orçamento
    std::vector<TPaginaDesenho> Paginas;
    std::vector<int> PaginaDaLinha; // página (desde 0) em que cada linha da tabela começa
    std::vector<int> PaginaDoAnexo; // página em que cada anexo começa
};

// A4 deitada (ou em pé) com margem de encadernação à esquerda.
QPageLayout LayoutPaginaDocumento(bool retrato);

// A fonte de cada estilo, na escala dada (1: corpo de 8 pontos).
QFont FonteDocumento(EFonteDocumento fonte, double escala);

// "medidor": o dispositivo em que se vai pintar (ou um de mesma resolução).
TDiagramacao DiagramarDocumento(const TDocumentoOrcamento& documento, const QSizeF& area,
                                const QPaintDevice* medidor);

} // namespace velquin
