#pragma once

// O que o documento do orçamento diz, em texto, antes de qualquer medida de página: o
// cabeçalho com os dados da obra e a origem dos preços, as linhas da tabela (etapas com o
// subtotal, itens com os preços do regime escolhido), o fecho com o total por extenso, as
// observações, a assinatura e, quando pedida, a comparação de regimes (de uso interno).
// A diagramação (diagramacao_documento.h) mede e distribui isto em páginas.

#include "documento/valores_documento.h"
#include "orcamento/orcamento.h"
#include "orcamento/totais_orcamento.h"

#include <QString>
#include <QStringList>
#include <array>
#include <vector>

namespace velquin {

// As colunas da tabela, da esquerda para a direita.
enum EColunaDocumento {
    COLUNA_ITEM,
    COLUNA_CODIGO,
    COLUNA_FONTE,
    COLUNA_DESCRICAO,
    COLUNA_UNIDADE,
    COLUNA_QUANTIDADE,
    COLUNA_PRECO,
    COLUNA_PRECO_BDI,
    COLUNA_TOTAL,
    QUANTIDADE_COLUNAS_DOCUMENTO
};

struct TColunaDocumento {
    QString Titulo;
    bool Direita = false; // números à direita
};
const std::array<TColunaDocumento, QUANTIDADE_COLUNAS_DOCUMENTO>& ColunasDocumento();

struct TLinhaDocumento {
    bool Etapa = false;
    std::array<QString, QUANTIDADE_COLUNAS_DOCUMENTO> Celulas;
};

// Um rótulo e o seu valor no fecho ("Custo direto", "R$ 1.234,56").
struct TValorFecho {
    QString Rotulo;
    QString Valor;
    bool Destaque = false;
};

struct TOpcoesDocumento {
    bool Retrato = false;           // o padrão é a folha A4 deitada
    bool ComparacaoRegimes = false; // página de uso interno, fora do documento do cliente
};

struct TDocumentoOrcamento {
    QString Titulo;        // "Orçamento - Escola Municipal"
    QStringList Cabecalho; // linhas de dados da obra; a última é a origem dos preços
    std::vector<TLinhaDocumento> Linhas;
    std::vector<TValorFecho> Fecho;
    QString TotalPorExtenso;  // "Valor total: mil e quinhentos reais e dez centavos."
    QString Observacoes;      // vazio: sem observações
    QStringList Assinatura;   // nome, registro, ART/RRT, local e data
    QString TituloComparacao; // vazio: sem a página de comparação
    std::vector<std::array<QString, 5>> Comparacao; // a primeira linha são os títulos
};

// "Preços: SINAPI SP 03/2025, Desonerado, consultados em 05/03/2026 14:07".
QString TextoOrigemPrecos(const TContextoOrcamento& contexto);

TDocumentoOrcamento MontarDocumentoOrcamento(const TOrcamento& orcamento,
                                             const TTotaisOrcamento& totais,
                                             const TOpcoesDocumento& opcoes);

} // namespace velquin
