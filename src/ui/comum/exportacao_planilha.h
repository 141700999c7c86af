#pragma once

// O caminho de toda exportação de planilha do programa: o diálogo do arquivo (na pasta do
// documento ou na última usada, e no formato da última exportação, preferencias_exportacao.h), o
// formato dado pela extensão escolhida, a gravação e a frase que diz onde o arquivo foi parar. A
// planilha em si vem do núcleo (TTabelaExportacao), a mesma em XLSX e em CSV.

#include "exportacao/formato_planilha.h"

#include <QString>
#include <optional>
#include <vector>

class QWidget;

namespace velquin {

struct TPedidoExportacao {
    QString Titulo;   // do diálogo: "Exportar orçamento"
    QString NomeBase; // nome sugerido, sem extensão: "obra"
    // Os formatos oferecidos no diálogo; o da última exportação vem escolhido, se estiver entre
    // eles, senão o primeiro.
    std::vector<EFormatoPlanilha> Formatos = {EFormatoPlanilha::Xlsx, EFormatoPlanilha::Csv};
    // A pasta do documento exportado (a do orçamento salvo), onde o diálogo abre; vazia: a
    // última pasta usada.
    QString PastaDocumento = {};
};

struct TDestinoExportacao {
    QString Caminho;
    EFormatoPlanilha Formato = EFormatoPlanilha::Xlsx;
};

// Pergunta o arquivo e lembra a pasta e o formato; vazio quando o usuário desistiu. A
// extensão decide o formato; um nome sem extensão oferecida ganha a do formato que o diálogo
// trouxe escolhido.
std::optional<TDestinoExportacao> EscolherDestinoExportacao(QWidget* dono,
                                                            const TPedidoExportacao& pedido);

// O fluxo inteiro para uma planilha já pronta. "concluida": a frase do fim, com %1 no lugar do
// caminho ("Orçamento exportado para %1.").
void ExportarTabela(QWidget* dono, const TPedidoExportacao& pedido, const TTabelaExportacao& tabela,
                    const QString& concluida);

} // namespace velquin
