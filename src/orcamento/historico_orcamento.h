#pragma once

// Desfazer e refazer sem widgets: cada edição é uma lista de operações primitivas sobre o
// orçamento (inserir, remover, substituir e mover linhas, trocar o contexto); aplicar uma
// operação devolve a que a desfaz. Os itens próprios do orçamento trocam de uma vez, como o
// contexto. O histórico guarda, de cada edição, a lista que a desfaz,
// e marca o ponto em que o orçamento foi salvo para saber se há alterações.

#include "orcamento/orcamento.h"

#include <QString>
#include <deque>
#include <vector>

namespace velquin {

// Quem mostra o orçamento acompanha as mudanças linha a linha (a grade não recarrega tudo).
// As posições seguem a convenção dos modelos do Qt: mover [inicio, inicio + quantidade) para
// antes da linha "destino", contada antes da mudança.
class IObservadorOrcamento {
public:
    virtual ~IObservadorOrcamento() = default;
    virtual void AntesDeInserir(size_t posicao, size_t quantidade) = 0;
    virtual void DepoisDeInserir() = 0;
    virtual void AntesDeRemover(size_t posicao, size_t quantidade) = 0;
    virtual void DepoisDeRemover() = 0;
    virtual void AntesDeMover(size_t inicio, size_t quantidade, size_t destino) = 0;
    virtual void DepoisDeMover() = 0;
    virtual void LinhasAlteradas(size_t inicio, size_t quantidade) = 0;
    virtual void ContextoAlterado() = 0;
    // O orçamento inteiro vai ser trocado (novo, aberto); a troca termina em TotaisRecalculados.
    virtual void AntesDeRecarregar() = 0;
    // Fim de uma edição: totais e numeração já refeitos.
    virtual void TotaisRecalculados() = 0;
};

struct TOperacaoOrcamento {
    enum class ETipo {
        Inserir,
        Remover,
        Substituir,
        Mover,
        Contexto,
        Obra,
        ItensProprios,
        ComposicoesProprias
    };
    ETipo Tipo = ETipo::Inserir;
    size_t Posicao = 0;                          // Inserir, Remover, Substituir, Mover (início)
    size_t Quantidade = 0;                       // Remover, Mover
    size_t Destino = 0;                          // Mover
    std::vector<TLinhaOrcamento> Linhas;         // Inserir, Substituir
    TContextoOrcamento Contexto;                 // Contexto
    TDadosObra Obra;                             // Obra
    std::vector<TItemProprio> Proprios;          // ItensProprios (a lista inteira)
    std::vector<TComposicaoPropria> Composicoes; // ComposicoesProprias (a lista inteira)

    static TOperacaoOrcamento Inserir(size_t posicao, std::vector<TLinhaOrcamento> linhas);
    static TOperacaoOrcamento Remover(size_t posicao, size_t quantidade);
    static TOperacaoOrcamento Substituir(size_t posicao, std::vector<TLinhaOrcamento> linhas);
    static TOperacaoOrcamento Mover(size_t inicio, size_t quantidade, size_t destino);
    static TOperacaoOrcamento TrocarContexto(TContextoOrcamento contexto);
    static TOperacaoOrcamento TrocarObra(TDadosObra obra);
    static TOperacaoOrcamento TrocarItensProprios(std::vector<TItemProprio> itens);
    static TOperacaoOrcamento
    TrocarComposicoesProprias(std::vector<TComposicaoPropria> composicoes);
};
using TListaOperacoes = std::vector<TOperacaoOrcamento>;

// Aplica as operações em ordem e devolve as que as desfazem (já na ordem de aplicar).
TListaOperacoes AplicarOperacoes(TOrcamento& orcamento, TListaOperacoes operacoes,
                                 IObservadorOrcamento* observador);

// O texto de um passo dentro de uma frase ("Desfeito: precificar para PE - Pernambuco,
// Outubro/2023."): só a primeira letra desce para minúscula, os nomes ficam como são.
QString TextoDoPassoNaFrase(const QString& texto);

class THistoricoOrcamento {
public:
    // Edições guardadas, no máximo; as mais antigas saem primeiro.
    static constexpr size_t LIMITE = 200;

    // Registra uma edição já aplicada, com a lista que a desfaz; o que havia para refazer some.
    void Registrar(const QString& texto, TListaOperacoes desfazer);
    bool PodeDesfazer() const { return !FDesfazer.empty(); }
    bool PodeRefazer() const { return !FRefazer.empty(); }
    QString TextoDesfazer() const;
    QString TextoRefazer() const;
    // Desfaz ou refaz a última; false quando não há.
    bool Desfazer(TOrcamento& orcamento, IObservadorOrcamento* observador);
    bool Refazer(TOrcamento& orcamento, IObservadorOrcamento* observador);

    void Limpar();
    void MarcarSalvo();
    // Diferente do ponto salvo (também quando o ponto salvo saiu do histórico).
    bool Alterado() const;

private:
    struct TPasso {
        QString Texto;
        TListaOperacoes Operacoes;
    };
    std::deque<TPasso> FDesfazer;
    std::vector<TPasso> FRefazer;
    // Quantos passos de desfazer havia ao salvar; -1 quando esse ponto não existe mais.
    long FPontoSalvo = 0;
};

} // namespace velquin
