#pragma once

// "Exportar..." do cabeçalho: todas as páginas da consulta de uma aba (pesquisa ou favoritos)
// numa planilha, XLSX ou CSV à escolha no diálogo do arquivo, com as colunas da tabela da sua
// grade (tabela_resultados.h). As páginas são lidas com progresso e "Cancelar"; o arquivo só
// aparece no disco quando a leitura termina (cancelada ou com falha, nada é gravado).

#include "exportacao/tabela_resultados.h"
#include "ui/comum/exportacao_planilha.h"

#include <QString>

class QWidget;

namespace velquin {

struct TExportacaoConsulta {
    QString NomeBase; // nome sugerido, sem extensão: "insumos"
    TConsultaPlanilha Consulta;
};

struct TResultadoExportacao {
    EFimLeitura Fim = EFimLeitura::Falhou;
    int Linhas = 0;
    QString Mensagem; // da busca ou da gravação, quando falhou
};

// Lê todas as páginas (com o diálogo de progresso, filho de "dono") e grava no destino.
TResultadoExportacao GravarConsulta(const TConsultaPlanilha& consulta,
                                    const TDestinoExportacao& destino, QWidget* dono);

// O fluxo do botão: escolha do arquivo e do formato, leitura, gravação e a mensagem do fim.
void ExportarConsulta(QWidget* dono, const TExportacaoConsulta& exportacao);

} // namespace velquin
