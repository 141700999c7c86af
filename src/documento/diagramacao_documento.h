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

struct TPaginaDesenho {
    std::vector<QRectF> Fundos; // cinza dos títulos das colunas e das etapas
    std::vector<QLineF> Tracos;
    std::vector<TTextoPosto> Textos;
};

struct TDiagramacao {
    QSizeF Area;            // área útil da página (dentro das margens)
    double EscalaFonte = 1; // < 1 quando a tabela só coube na largura com letra menor
    std::array<double, QUANTIDADE_COLUNAS_DOCUMENTO + 1> XColunas{}; // bordas das colunas
    std::vector<TPaginaDesenho> Paginas;
    std::vector<int> PaginaDaLinha; // página (desde 0) em que cada linha da tabela começa
};

// A4 deitada (ou em pé) com margem de encadernação à esquerda.
QPageLayout LayoutPaginaDocumento(bool retrato);

// A fonte de cada estilo, na escala dada (1: corpo de 8 pontos).
QFont FonteDocumento(EFonteDocumento fonte, double escala);

// "medidor": o dispositivo em que se vai pintar (ou um de mesma resolução).
TDiagramacao DiagramarDocumento(const TDocumentoOrcamento& documento, const QSizeF& area,
                                const QPaintDevice* medidor);

} // namespace velquin
