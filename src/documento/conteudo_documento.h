#pragma once

// O que o documento do orçamento diz, em texto, antes de qualquer medida de página: o
// cabeçalho com os dados da obra e a origem dos preços, as linhas da tabela (etapas com o
// subtotal, itens com os preços do regime escolhido), o fecho com o total por extenso, as
// observações, a assinatura e os anexos: os pedidos (a curva ABC dos serviços com o gráfico de
// Pareto, as composições analíticas e a comparação de regimes, de uso interno) e os que vão
// sempre que há o que mostrar: a memória de cálculo (as linhas com conta ou observação) e as
// composições próprias que as linhas usam, com os seus itens.
// A diagramação (diagramacao_documento.h) mede e distribui isto em páginas.

#include "documento/valores_documento.h"
#include "orcamento/analiticas_orcamento.h"
#include "orcamento/colunas_orcamento.h"
#include "orcamento/curva_abc.h"
#include "orcamento/orcamento.h"
#include "orcamento/totais_orcamento.h"

#include <QImage>
#include <QString>
#include <QStringList>
#include <array>
#include <vector>

namespace velquin {

// As colunas da tabela, da esquerda para a direita: as posições de COLUNAS_DOCUMENTO
// (orcamento/colunas_orcamento.h), de onde vêm os títulos.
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
    // > 0: a coluna não passa desta fração da largura da página e quebra em linhas o texto que
    // passaria dela (a conta e a observação da memória de cálculo).
    double LarguraMaxima = 0;
};
const std::vector<TColunaDocumento>& ColunasDocumento();
static_assert(COLUNA_ITEM == PosicaoNoDocumento(COL_ORC_ITEM) &&
              COLUNA_CODIGO == PosicaoNoDocumento(COL_ORC_CODIGO) &&
              COLUNA_FONTE == PosicaoNoDocumento(COL_ORC_FONTE) &&
              COLUNA_DESCRICAO == PosicaoNoDocumento(COL_ORC_DESCRICAO) &&
              COLUNA_UNIDADE == PosicaoNoDocumento(COL_ORC_UNIDADE) &&
              COLUNA_QUANTIDADE == PosicaoNoDocumento(COL_ORC_QUANTIDADE) &&
              COLUNA_PRECO == PosicaoNoDocumento(COL_ORC_PRECO) &&
              COLUNA_PRECO_BDI == PosicaoNoDocumento(COL_ORC_PRECO_BDI) &&
              COLUNA_TOTAL == PosicaoNoDocumento(COL_ORC_TOTAL_BDI) &&
              QUANTIDADE_COLUNAS_DOCUMENTO == int(COLUNAS_DOCUMENTO.size()));

struct TLinhaDocumento {
    bool Etapa = false; // em negrito, sobre fundo cinza
    std::vector<QString> Celulas;
};

// Uma tabela do documento: a do orçamento ou a de um anexo. Uma coluna quebra em linhas e fica
// com a largura que sobra (a descrição); as outras ficam da largura do seu maior valor, até a
// largura máxima das que a têm, que quebram o resto.
struct TTabelaDocumento {
    std::vector<TColunaDocumento> Colunas;
    int ColunaQuebra = 0;
    std::vector<TLinhaDocumento> Linhas;
};

// Página à parte depois do documento: título, figura opcional (na largura da página) e tabela.
struct TAnexoDocumento {
    QString Titulo;
    QImage Figura; // nula: sem figura
    QString Nota;  // uma linha de texto antes da tabela; vazia: nenhuma
    TTabelaDocumento Tabela;
};

// Um rótulo e o seu valor no fecho ("Custo direto", "R$ 1.234,56").
struct TValorFecho {
    QString Rotulo;
    QString Valor;
    bool Destaque = false;
};

struct TOpcoesDocumento {
    bool Retrato = false;               // o padrão é a folha A4 deitada
    bool ComparacaoRegimes = false;     // página de uso interno, fora do documento do cliente
    bool CurvaAbc = false;              // anexo com a curva ABC dos serviços
    bool ComposicoesAnaliticas = false; // anexo com os itens de cada composição
    TLimitesAbc LimitesAbc;             // os das classes da curva (a janela lembra os do usuário)
};

struct TDocumentoOrcamento {
    QString Titulo;          // "Orçamento - Escola Municipal"
    QStringList Cabecalho;   // linhas de dados da obra; a última é a origem dos preços
    TTabelaDocumento Tabela; // as colunas de ColunasDocumento()
    std::vector<TValorFecho> Fecho;
    QString TotalPorExtenso; // "Valor total: mil e quinhentos reais e dez centavos."
    QString Observacoes;     // vazio: sem observações
    QStringList Assinatura;  // nome, registro, ART/RRT, local e data
    std::vector<TAnexoDocumento> Anexos;
};

// A origem dos preços da última linha do cabeçalho: TextoOrigemPrecos (orcamento.h).

// O que os anexos pedem de fora do orçamento: o gráfico de Pareto já pintado (a pintura é da
// interface) e as composições analíticas já consultadas. Só valem com a opção do anexo.
struct TExtrasDocumento {
    QImage GraficoAbc;
    std::vector<TComposicaoAnalitica> Analiticas;
};

TDocumentoOrcamento MontarDocumentoOrcamento(const TOrcamento& orcamento,
                                             const TTotaisOrcamento& totais,
                                             const TOpcoesDocumento& opcoes,
                                             const TExtrasDocumento& extras = {});

} // namespace velquin
