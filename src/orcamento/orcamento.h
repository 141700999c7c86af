#pragma once

// O orçamento: o contexto (estado, referência, BDI, regime dos totais das linhas), os dados da
// obra e as linhas na ordem em que aparecem. Uma linha é uma etapa (um título) ou um item; o item
// pertence à etapa mais próxima acima dele, e os que vêm antes da primeira etapa ficam no
// primeiro nível.
// Só dados: quem altera é TEdicaoOrcamento (edicao_orcamento.h), que guarda o histórico.

#include "domain/codigos.h"
#include "domain/dinheiro.h"
#include "orcamento/bdi.h"

#include <QDate>
#include <QDateTime>
#include <QString>
#include <array>
#include <cstdint>
#include <optional>
#include <vector>

namespace velquin {

// Posição do regime em Regimes(); -1 para código desconhecido.
int IndiceRegime(const QString& codigo);

// Preço unitário do item em cada regime, como veio (TPreco). Vazio: o item não tem preço nesse
// regime no contexto ("sem preço"), o que nunca é o mesmo que zero.
using TPrecosItem = std::array<std::optional<TPreco>, QUANTIDADE_REGIMES>;

enum class ETipoLinha { Etapa, Item };

// Tipo das linhas e dos itens do próprio escritório: os códigos deles ("P-0001") nunca se
// confundem com os do SINAPI, que são só dígitos (itens_proprios.h).
inline const QString TIPO_PROPRIO = QStringLiteral("PROPRIO");

// De onde vem o preço de um item próprio.
enum class EFonteItemProprio { Cotacao, Proprio };

// Um insumo próprio: o preço é o do escritório (ou o de uma cotação), não o do serviço, e não
// muda quando o orçamento é precificado em outro estado ou mês.
struct TItemProprio {
    QString Codigo; // "P-0001"
    QString Descricao;
    QString Unidade;
    TPrecosItem Precos;
    EFonteItemProprio Fonte = EFonteItemProprio::Proprio;
    QString Fornecedor;  // só na cotação
    QString DataCotacao; // "2026-03-05"; só na cotação
    QString Documento;   // número da proposta ou do orçamento do fornecedor; pode faltar

    bool operator==(const TItemProprio&) const = default;
};

// Tipo das linhas das composições do escritório (composicoes_proprias.h).
inline const QString TIPO_COMPOSICAO_PROPRIA = QStringLiteral("COMPOSICAO_PROPRIA");

// Um item de uma composição própria: um insumo ou composição do SINAPI, ou um insumo próprio,
// com o coeficiente (com as 10 casas da composição explodida, UNIDADE_COEFICIENTE) e, nos do
// SINAPI, os preços da última precificação do orçamento (os dos próprios vêm da lista de itens
// próprios).
struct TItemComposicaoPropria {
    QString Tipo; // TIPO_INSUMO, TIPO_COMPOSICAO ou TIPO_PROPRIO
    QString Codigo;
    QString Descricao;
    QString Unidade;
    int64_t Coeficiente = 0;
    TPrecosItem Precos;

    bool operator==(const TItemComposicaoPropria&) const = default;
};

struct TComposicaoPropria {
    QString Codigo; // "C-0001"; nunca o de um insumo próprio
    QString Descricao;
    QString Unidade;
    std::vector<TItemComposicaoPropria> Itens;

    bool operator==(const TComposicaoPropria&) const = default;
};

struct TLinhaOrcamento {
    ETipoLinha Tipo = ETipoLinha::Item;
    QString TipoItem; // TIPO_INSUMO, TIPO_COMPOSICAO ou TIPO_PROPRIO; vazio nas etapas
    QString Codigo;   // só dígitos, sem zeros à esquerda; o próprio código nos itens próprios
    QString Descricao; // a do item, ou o título da etapa
    QString Unidade;
    int64_t Quantidade = UNIDADE_QUANTIDADE;
    TPrecosItem Precos;
    // Memória de cálculo da quantidade: a conta digitada ("0,5*0,4*20"), vazia quando a
    // quantidade foi digitada como número, e uma observação livre ("parede eixo A").
    QString Expressao;
    QString Observacao;
    // Fornecimento de material ou equipamento: a linha leva o BDI reduzido.
    bool Fornecimento = false;

    bool EhEtapa() const { return Tipo == ETipoLinha::Etapa; }
    bool operator==(const TLinhaOrcamento&) const = default;
};

TLinhaOrcamento NovaEtapa(const QString& titulo);
inline constexpr qsizetype TAMANHO_MAXIMO_TITULO = 300; // caracteres do título de uma etapa

struct TContextoOrcamento {
    QString Estado;     // "SP"; "BR" (média nacional) só serve a insumos
    QString Referencia; // "2025-03-01"
    TBdiOrcamento Bdi;  // componentes, informados e intervalos (bdi.h)
    QString Regime = REGIME_DESONERADO;
    QDateTime PrecosConsultadosEm; // inválida: preços nunca consultados

    bool operator==(const TContextoOrcamento&) const = default;
};

// Os dados da obra que o documento do orçamento leva no cabeçalho e no fecho. Todos opcionais:
// um orçamento de arquivo antigo tem todos vazios.
struct TDadosObra {
    QString Obra;
    QString Cliente; // cliente ou órgão
    QString Local;
    QString ResponsavelTecnico;
    QString RegistroProfissional; // CREA ou CAU
    QString NumeroArt;            // ART ou RRT
    QDate DataOrcamento;          // inválida: não informada
    QString Observacoes;          // pode ter várias linhas

    bool operator==(const TDadosObra&) const = default;
};

// Limites dos dados da obra: o diálogo não deixa passar deles e o arquivo que passa é recusado.
inline constexpr int MAXIMO_CARACTERES_DADO_OBRA = 500;
inline constexpr int MAXIMO_CARACTERES_OBSERVACOES = 5000;

struct TOrcamento {
    TContextoOrcamento Contexto;
    TDadosObra Obra;
    std::vector<TLinhaOrcamento> Linhas;
    // Os itens próprios que o orçamento conhece, usados ou não nas linhas (a biblioteca dele).
    std::vector<TItemProprio> ItensProprios;
    std::vector<TComposicaoPropria> ComposicoesProprias;
};

// Limite de linhas de um orçamento (a grade, o arquivo e os totais continuam leves até aqui).
inline constexpr size_t MAXIMO_LINHAS_ORCAMENTO = 100000;
// Textos de uma linha, em caracteres (como QString::size()). A maior descrição do SINAPI tem
// pouco mais de 300; 4.000 ainda cabem na dica da grade e numa célula da planilha (32.767), e a
// grade os desenha sem demora. As unidades do SINAPI têm até 6.
inline constexpr qsizetype TAMANHO_MAXIMO_DESCRICAO = 4000;
inline constexpr qsizetype TAMANHO_MAXIMO_UNIDADE = 20;

// "SP - São Paulo"; "BR - Brasil (Média nacional)"; o próprio código quando desconhecido.
QString TextoEstado(const QString& sigla);
// Agora, sem os milissegundos (o arquivo guarda até os segundos: relido, é o mesmo).
QDateTime MomentoAtual();
// "05/03/2026 14:07".
QString FormatarDataHora(const QDateTime& momento);
// "Preços de PE - Pernambuco, Outubro/2024, consultados em 05/03/2026 14:07".
QString TextoContextoPrecos(const TContextoOrcamento& contexto);
// A base de preços dos itens que não são próprios (TextoFonte, itens_proprios.h).
inline const QString FONTE_PRECOS = QStringLiteral("SINAPI");
// A origem dos preços como o documento impresso e a planilha da obra a citam, com o regime
// escolhido: "Preços: SINAPI SP 03/2025, Desonerado, consultados em 05/03/2026 14:07".
QString TextoOrigemPrecos(const TContextoOrcamento& contexto);

// O item tem memória de cálculo a mostrar: a conta da quantidade ou uma observação.
bool TemMemoriaDeCalculo(const TLinhaOrcamento& linha);

// Fim (exclusivo) do bloco que começa na linha: a etapa com os seus itens, ou o próprio item.
size_t FimDoBloco(const std::vector<TLinhaOrcamento>& linhas, size_t inicio);

} // namespace velquin
