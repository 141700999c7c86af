#pragma once

// As edições do orçamento, cada uma um passo de desfazer: inserir itens e etapas, excluir,
// mudar quantidade e título, subir e descer, BDI, fornecimento, regime, dados da obra, a
// aplicação de uma precificação e os itens próprios (edicao_itens_proprios.cpp). Depois de cada
// mudança os totais são refeitos numa passada (O(n)); nada mais cresce com o tamanho do
// orçamento. Uma edição recusada não muda nada e diz o motivo em português.

#include "orcamento/historico_orcamento.h"
#include "orcamento/totais_orcamento.h"

#include <QString>
#include <vector>

namespace velquin {

class TEdicaoOrcamento {
public:
    TEdicaoOrcamento();

    const TOrcamento& Orcamento() const { return FOrcamento; }
    const TTotaisOrcamento& Totais() const { return FTotais; }
    void DefinirObservador(IObservadorOrcamento* observador) { FObservador = observador; }

    // Troca o orçamento inteiro (novo, aberto do arquivo): histórico vazio, sem alterações.
    void Carregar(TOrcamento orcamento);

    // Insere linhas antes de "posicao" (o fim, quando passa dele). Com "contexto", ele entra
    // no mesmo passo (a data dos preços de itens recém-precificados).
    bool InserirLinhas(size_t posicao, std::vector<TLinhaOrcamento> linhas, const QString& texto,
                       QString& mensagem, const TContextoOrcamento* contexto = nullptr);
    // As linhas escolhidas saem; uma etapa sai com os seus itens.
    bool ExcluirLinhas(const std::vector<size_t>& indices, QString& mensagem);
    // A quantidade digitada como número apaga a conta que havia; com "expressao", a conta
    // (já avaliada em "quantidade") entra junto, no mesmo passo.
    bool DefinirQuantidade(size_t linha, int64_t quantidade, QString& mensagem,
                           const QString& expressao = QString());
    // O texto da célula da quantidade: número ou conta (expressao_quantidade.h).
    bool DigitarQuantidade(size_t linha, const QString& texto, QString& mensagem);
    bool DefinirObservacao(size_t linha, const QString& observacao, QString& mensagem);
    bool RenomearEtapa(size_t linha, const QString& titulo, QString& mensagem);
    // Um item troca de lugar com a linha vizinha (e pode mudar de etapa); uma etapa troca de
    // lugar com a etapa vizinha, levando os seus itens. "novaPosicao" diz onde a linha foi parar.
    bool Subir(size_t linha, size_t& novaPosicao);
    bool Descer(size_t linha, size_t& novaPosicao);
    // O mesmo BDI informado em todos os regimes (e nas linhas de fornecimento).
    bool DefinirBdi(int bdi);
    // O BDI inteiro, como o diálogo da composição o deixou; recusado se não vale (bdi.h).
    bool DefinirBdiOrcamento(const TBdiOrcamento& bdi, QString& mensagem);
    // Marca ou desmarca os itens como fornecimento de material ou equipamento (BDI reduzido).
    bool DefinirFornecimento(const std::vector<size_t>& linhas, bool fornecimento);
    bool DefinirRegime(const QString& regime);
    // Os dados da obra, num passo de desfazer; iguais aos de agora: false, nada muda.
    bool DefinirDadosObra(const TDadosObra& obra);
    // Resultado de uma precificação: o novo contexto e os itens com os preços dele, na mesma
    // ordem e quantidade das linhas atuais (as etapas vêm iguais).
    // Com "composicoes", os preços novos dos itens das composições próprias entram no mesmo
    // passo.
    bool AplicarPrecificacao(const TContextoOrcamento& contexto,
                             std::vector<TLinhaOrcamento> linhas, const QString& texto,
                             const std::vector<TComposicaoPropria>* composicoes = nullptr);

    // Um item próprio novo entra na lista do orçamento e numa linha antes de "posicao", num
    // passo só; recusado se não vale ou se o código já é de outro item.
    bool InserirItemProprio(size_t posicao, const TItemProprio& item, QString& mensagem);
    // O item com esse código muda (ou entra na lista, se não estava) e as linhas dele passam a
    // ter a descrição, a unidade e os preços novos.
    bool DefinirItemProprio(const TItemProprio& item, QString& mensagem);
    // As listas inteiras (a mescla de uma biblioteca carregada), num passo; as linhas não mudam.
    bool DefinirItensProprios(std::vector<TItemProprio> itens,
                              std::vector<TComposicaoPropria> composicoes, const QString& texto,
                              QString& mensagem);

    // Uma composição própria nova entra na lista e numa linha antes de "posicao", num passo só;
    // recusada se não vale ou se o código já é de outro item próprio ou composição.
    bool InserirComposicaoPropria(size_t posicao, const TComposicaoPropria& composicao,
                                  QString& mensagem);
    // A composição com esse código muda (descrição, unidade, itens e coeficientes, com as
    // regras da criação e os limites das listas) e as linhas dela são refeitas no mesmo passo.
    // Igual à de agora: false sem mensagem.
    bool DefinirComposicaoPropria(const TComposicaoPropria& composicao, QString& mensagem);
    // O insumo ou a composição própria sai da lista; recusado, com onde é usado, quando uma
    // linha ou uma composição própria o usa.
    bool ExcluirItemProprio(const QString& codigo, QString& mensagem);

    bool Desfazer();
    bool Refazer();
    const THistoricoOrcamento& Historico() const { return FHistorico; }
    bool Alterado() const { return FHistorico.Alterado(); }
    void MarcarSalvo() { FHistorico.MarcarSalvo(); }

private:
    void Executar(const QString& texto, TListaOperacoes operacoes);
    void Recalcular();

    TOrcamento FOrcamento;
    TTotaisOrcamento FTotais;
    THistoricoOrcamento FHistorico;
    IObservadorOrcamento* FObservador = nullptr;
};

} // namespace velquin
