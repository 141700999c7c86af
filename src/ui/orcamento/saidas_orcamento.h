#pragma once

// O que sai do orçamento aberto: a planilha de trabalho (exportacao_orcamento.h) em XLSX, com
// números e fórmulas, ou em CSV; a planilha da obra para o cliente (exportacao_obra.h), só em
// XLSX, pelo caminho de toda exportação (exportacao_planilha.h); e o documento (documento/), visto
// antes de imprimir, impresso ou salvo em PDF, sempre no regime do orçamento e com as opções do
// diálogo de opções (a curva ABC com o gráfico pintado aqui; as composições analíticas
// consultadas aqui, cache primeiro, com progresso e "Cancelar"). O nome sugerido e o título saem
// do arquivo do orçamento.

#include "documento/conteudo_documento.h"
#include "exportacao/formato_planilha.h"
#include "orcamento/ciclo_orcamento.h"

#include <QString>
#include <functional>
#include <optional>

class QWidget;

namespace velquin {

class TSaidasOrcamento {
public:
    // "status": a frase do fim (ou da consulta cancelada) na barra de status da janela.
    TSaidasOrcamento(QWidget* dono, const TCicloOrcamento& ciclo,
                     std::function<void(const QString&)> status);

    void ExportarXlsx();
    void ExportarCsv();
    // A planilha para o cliente: só o regime escolhido, com as colunas do documento.
    void ExportarObra();
    void VisualizarImpressao();
    void Imprimir();
    void SalvarPdf();

private:
    void Exportar(EFormatoPlanilha formato);
    // O documento com as opções escolhidas; vazio quando o usuário cancelou a consulta das
    // composições analíticas.
    std::optional<TDocumentoOrcamento> DocumentoAtual();
    // Pergunta as opções (o título do diálogo é a ação) e monta o documento; vazio: desistiu.
    std::optional<TDocumentoOrcamento> PedirDocumento(const QString& acao);

    QWidget* FDono;
    const TCicloOrcamento& FCiclo;
    std::function<void(const QString&)> FStatus;
    TOpcoesDocumento FOpcoesDocumento; // as últimas escolhidas, nesta sessão
};

} // namespace velquin
