#pragma once

// Pintura do documento do orçamento em qualquer dispositivo de páginas: QPdfWriter para o PDF,
// QPrinter para a impressora e a visualização. A diagramação é feita para o próprio
// dispositivo (diagramacao_documento.h); aqui só se desenha o que ela pôs em cada página.

#include "documento/diagramacao_documento.h"

#include <QString>

class QPagedPaintDevice;
class QPainter;

namespace velquin {

void PintarPagina(QPainter& pintor, const TDiagramacao& diagramacao, int pagina);

// Diagrama e pinta todas as páginas (o layout da página já posto no dispositivo). Em falha
// (dispositivo que não abre), a mensagem.
bool PintarDocumento(QPagedPaintDevice& dispositivo, const TDocumentoOrcamento& documento,
                     QString& mensagem);

// O documento em PDF no caminho, por inteiro ou nada: numa falha o arquivo anterior fica.
bool GravarPdfDocumento(const QString& caminho, const TDocumentoOrcamento& documento,
                        const TOpcoesDocumento& opcoes, QString& mensagem);

} // namespace velquin
