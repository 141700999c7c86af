#pragma once

// "Exportar CSV...": todas as páginas da consulta de uma aba num arquivo que as planilhas
// brasileiras abrem direto: UTF-8 com BOM (sem ele o Excel lê como ANSI e estraga os
// acentos), separador ";", linhas terminadas em CRLF, campos com ";", aspas ou quebra de linha
// entre aspas (aspas dobradas). Preços saem como número com vírgula decimal, sem "R$" nem
// separador de milhar ("1234,50"), para a planilha somar; preço ausente sai vazio. O arquivo só
// aparece no disco quando a exportação termina (cancelada ou com falha, nada é gravado).

#include "domain/json.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

class QWidget;

namespace velquin {

class TColunasResultado;
struct TRegime;

// Campo pronto para a linha: entre aspas quando tem ";", aspas, CR ou LF. Texto que a planilha
// tomaria por fórmula (começa com "=", "+", "-" ou "@") ganha um apóstrofo na frente.
QString CampoCsv(const QString& texto);
// Campo numérico: nunca recebe apóstrofo (um preço negativo continua número).
QString CampoNumericoCsv(const QString& numero);
// Linha com os campos já prontos, unidos por ";" e terminada em CRLF.
QString LinhaCsv(const QStringList& campos);

struct TColunaCsv {
    QString Titulo;
    // Valor da célula, sem aspas (CampoCsv/CampoNumericoCsv são aplicados na gravação).
    std::function<QString(const Json& item)> Valor;
    bool Numerica = false;
};

// Uma página da consulta (1, 2, ...): true com o objeto da resposta (com "dados" e
// "total_paginas"), ou false com a mensagem para o usuário.
// As colunas da planilha de uma grade de resultado, na ordem da sua tabela, lidas no regime
// dado (a tabela e o regime têm de durar tanto quanto as colunas).
std::vector<TColunaCsv> ColunasCsv(const TColunasResultado& colunas, const TRegime& regime);

using BuscaPaginaCsv = std::function<bool(int pagina, Json& resposta, QString& mensagem)>;

struct TExportacaoCsv {
    QString NomeSugerido; // "insumos.csv"
    std::vector<TColunaCsv> Colunas;
    BuscaPaginaCsv BuscarPagina;
};

enum class EResultadoCsv { Concluida, Cancelada, Falhou };

struct TResultadoCsv {
    EResultadoCsv Resultado = EResultadoCsv::Falhou;
    int Linhas = 0;
    QString Mensagem; // da busca ou da gravação, quando falhou
};

// Busca todas as páginas (com diálogo de progresso que pode ser cancelado, filho de "dono")
// e grava o arquivo.
TResultadoCsv GravarCsv(const TExportacaoCsv& exportacao, const QString& caminho, QWidget* dono);

// O fluxo do botão: escolha do arquivo (começando na última pasta usada, chave
// "PastaExportacao" da seção "Programa"), gravação e a mensagem do resultado.
void ExportarCsv(QWidget* dono, const TExportacaoCsv& exportacao);

// Escolha do arquivo de destino; "" quando o usuário desistiu. Nos testes, troque por uma
// função que devolve um caminho temporário; nullptr volta ao diálogo real.
using EscolhaArquivoCsv =
    std::function<QString(QWidget* dono, const QString& titulo, const QString& sugestao)>;
void DefinirEscolhaArquivoCsv(EscolhaArquivoCsv escolha);

} // namespace velquin
