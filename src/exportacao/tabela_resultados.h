#pragma once

// Uma consulta de resultados (pesquisa de insumos ou de composições, favoritos) como planilha:
// as colunas da tabela da grade (colunas_resultado.h) que têm título de planilha, na ordem
// dela, e uma linha por item de todas as páginas da consulta. Preços saem como números em
// dinheiro, percentuais como números, o resto como texto; um valor que não se lê como número
// sai como o texto da coluna (vazio, num preço ausente). A mesma tabela vira XLSX ou CSV
// (formato_planilha.h).

#include "domain/colunas_resultado.h"
#include "domain/pagina_resposta.h"
#include "exportacao/tabela_exportacao.h"

#include <QString>
#include <functional>

namespace velquin {

// Uma página da consulta (1, 2, ...): true com o objeto da resposta (com "dados" e
// "total_paginas"), ou false com a mensagem para o usuário.
using BuscaPagina = std::function<bool(int pagina, Json& resposta, QString& mensagem)>;
// Andamento da leitura: páginas lidas e o total; devolve false para cancelar.
using AndamentoPaginas = std::function<bool(int lidas, int total)>;

struct TConsultaPlanilha {
    QString NomeFolha; // "Insumos"
    // A tabela e o regime têm de durar tanto quanto a leitura.
    const TColunasResultado* Colunas = nullptr;
    const TRegime* Regime = nullptr;
    BuscaPagina BuscarPagina;
    // A aceitação da página da aba de onde a consulta vem (domain/pagina_resposta.h).
    EContadoresPagina Contadores = CONTADORES_PESQUISA;
};

enum class EFimLeitura { Concluida, Cancelada, Falhou };

struct TPlanilhaConsulta {
    EFimLeitura Fim = EFimLeitura::Falhou;
    TTabelaExportacao Tabela;
    int Linhas = 0;   // itens lidos
    QString Mensagem; // da busca, quando falhou
};

// A planilha só com a linha de títulos.
TTabelaExportacao TabelaResultados(const TColunasResultado& colunas, const QString& nomeFolha);
// Uma linha por item da lista "dados", no regime dado.
void AcrescentarItens(TTabelaExportacao& tabela, const Json& dados,
                      const TColunasResultado& colunas, const TRegime& regime);
// Todas as páginas, pelo "total_paginas" da primeira lido como a aba o lê (sem ele, ou acima de
// um milhão, só a primeira). Cancelada ou com falha, a tabela não serve para gravar.
TPlanilhaConsulta LerConsulta(const TConsultaPlanilha& consulta, const AndamentoPaginas& andamento);

} // namespace velquin
