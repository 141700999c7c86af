/*
 * Carries out edits on the budget and keeps the steps that undo and redo them. Each operation is
 * applied by swapping or moving data between it and the budget, and what comes out is used to
 * build its inverse, so nothing is recalculated and whole copies are avoided. A new edit goes
 * first through AplicarOperacoes, and the list returned is handed to Registrar; Desfazer and
 * Refazer then pass the same step back and forth between two stacks, inverting it on each trip.
 * The saved state is kept as a depth of the undo stack, so comparing two numbers tells whether the
 * budget has changed.
 */
#include "orcamento/historico_orcamento.h"

#include <algorithm>
#include <iterator>

namespace velquin {

using ETipo = TOperacaoOrcamento::ETipo;

// Like the other factories, it fills just the fields that its kind of operation reads; the rest
// keep their defaults.
TOperacaoOrcamento TOperacaoOrcamento::Inserir(size_t posicao,
                                               std::vector<TLinhaOrcamento> linhas) {
    TOperacaoOrcamento op;
    op.Tipo = ETipo::Inserir;
    op.Posicao = posicao;
    op.Linhas = std::move(linhas);
    return op;
}

TOperacaoOrcamento TOperacaoOrcamento::Remover(size_t posicao, size_t quantidade) {
    TOperacaoOrcamento op;
    op.Tipo = ETipo::Remover;
    op.Posicao = posicao;
    op.Quantidade = quantidade;
    return op;
}

// There is no separate count: as many lines are replaced as the list brings.
TOperacaoOrcamento TOperacaoOrcamento::Substituir(size_t posicao,
                                                  std::vector<TLinhaOrcamento> linhas) {
    TOperacaoOrcamento op;
    op.Tipo = ETipo::Substituir;
    op.Posicao = posicao;
    op.Linhas = std::move(linhas);
    return op;
}

TOperacaoOrcamento TOperacaoOrcamento::Mover(size_t inicio, size_t quantidade, size_t destino) {
    TOperacaoOrcamento op;
    op.Tipo = ETipo::Mover;
    op.Posicao = inicio;
    op.Quantidade = quantidade;
    op.Destino = destino;
    return op;
}

TOperacaoOrcamento TOperacaoOrcamento::TrocarContexto(TContextoOrcamento contexto) {
    TOperacaoOrcamento op;
    op.Tipo = ETipo::Contexto;
    op.Contexto = std::move(contexto);
    return op;
}

TOperacaoOrcamento TOperacaoOrcamento::TrocarItensProprios(std::vector<TItemProprio> itens) {
    TOperacaoOrcamento op;
    op.Tipo = ETipo::ItensProprios;
    op.Proprios = std::move(itens);
    return op;
}

TOperacaoOrcamento
TOperacaoOrcamento::TrocarComposicoesProprias(std::vector<TComposicaoPropria> composicoes) {
    TOperacaoOrcamento op;
    op.Tipo = ETipo::ComposicoesProprias;
    op.Composicoes = std::move(composicoes);
    return op;
}

TOperacaoOrcamento TOperacaoOrcamento::TrocarObra(TDadosObra obra) {
    TOperacaoOrcamento op;
    op.Tipo = ETipo::Obra;
    op.Obra = std::move(obra);
    return op;
}

namespace {

using TLinhas = std::vector<TLinhaOrcamento>;

// Applies one operation and returns its inverse. It empties op on the way, so op can't be applied
// again. Positions are not checked here: they must be valid for the budget as it stands at this
// moment, after the operations before it in the list.
TOperacaoOrcamento Aplicar(TOrcamento& orcamento, TOperacaoOrcamento& op,
                           IObservadorOrcamento* observador) {
    TLinhas& linhas = orcamento.Linhas;
    switch (op.Tipo) {
    case ETipo::Inserir: {
        const size_t n = op.Linhas.size();
        if (observador)
            observador->AntesDeInserir(op.Posicao, n);
        linhas.insert(linhas.begin() + long(op.Posicao), std::make_move_iterator(op.Linhas.begin()),
                      std::make_move_iterator(op.Linhas.end()));
        if (observador)
            observador->DepoisDeInserir();
        return TOperacaoOrcamento::Remover(op.Posicao, n);
    }
    case ETipo::Remover: {
        if (observador)
            observador->AntesDeRemover(op.Posicao, op.Quantidade);
        const auto inicio = linhas.begin() + long(op.Posicao);
        const auto fim = inicio + long(op.Quantidade);
        // The lines are moved out before the erase, because they become the content of the inverse
        // insertion.
        TLinhas removidas(std::make_move_iterator(inicio), std::make_move_iterator(fim));
        linhas.erase(inicio, fim);
        if (observador)
            observador->DepoisDeRemover();
        return TOperacaoOrcamento::Inserir(op.Posicao, std::move(removidas));
    }
    case ETipo::Substituir: {
        const size_t n = op.Linhas.size();
        for (size_t i = 0; i < n; ++i)
            std::swap(linhas[op.Posicao + i], op.Linhas[i]);
        if (observador)
            observador->LinhasAlteradas(op.Posicao, n);
        // op.Linhas ficou com as antigas: é a própria desfazedora.
        return TOperacaoOrcamento::Substituir(op.Posicao, std::move(op.Linhas));
    }
    // The block can't be sent inside itself: destino must be below inicio or above inicio + n.
    // Moving up, A B C D E with inicio 3, n 2 and destino 1 becomes A D E B C, and the inverse is
    // Mover(1, 2, 5). Moving down, inicio 0, n 2 and destino 4 give C D A B E, and the inverse is
    // Mover(2, 2, 0).
    case ETipo::Mover: {
        const size_t inicio = op.Posicao;
        const size_t n = op.Quantidade;
        const size_t destino = op.Destino;
        if (observador)
            observador->AntesDeMover(inicio, n, destino);
        const auto base = linhas.begin();
        size_t novoInicio = 0;
        if (destino < inicio) {
            std::rotate(base + long(destino), base + long(inicio), base + long(inicio + n));
            novoInicio = destino;
        } else {
            std::rotate(base + long(inicio), base + long(inicio + n), base + long(destino));
            // destino was counted with the block still in its old place, so the n lines that left
            // from above it are taken off.
            novoInicio = destino - n;
        }
        if (observador)
            observador->DepoisDeMover();
        // De volta: subiu, desce até o lugar antigo; desceu, sobe até ele.
        const size_t volta = novoInicio < inicio ? inicio + n : inicio;
        return TOperacaoOrcamento::Mover(novoInicio, n, volta);
    }
    case ETipo::Contexto: {
        std::swap(orcamento.Contexto, op.Contexto);
        if (observador)
            observador->ContextoAlterado();
        return TOperacaoOrcamento::TrocarContexto(std::move(op.Contexto));
    }
    // No observer call goes out for this kind nor for the compositions, so whoever shows these
    // lists must refresh by another path.
    case ETipo::ItensProprios: {
        std::swap(orcamento.ItensProprios, op.Proprios);
        return TOperacaoOrcamento::TrocarItensProprios(std::move(op.Proprios));
    }
    case ETipo::ComposicoesProprias: {
        std::swap(orcamento.ComposicoesProprias, op.Composicoes);
        return TOperacaoOrcamento::TrocarComposicoesProprias(std::move(op.Composicoes));
    }
    case ETipo::Obra: {
        // Os dados da obra não mudam preço nem total; quem mostra o contexto mostra também eles.
        std::swap(orcamento.Obra, op.Obra);
        if (observador)
            observador->ContextoAlterado();
        return TOperacaoOrcamento::TrocarObra(std::move(op.Obra));
    }
    }
    return {};
}

} // namespace

TListaOperacoes AplicarOperacoes(TOrcamento& orcamento, TListaOperacoes operacoes,
                                 IObservadorOrcamento* observador) {
    TListaOperacoes inversas;
    inversas.reserve(operacoes.size());
    for (TOperacaoOrcamento& op : operacoes)
        inversas.push_back(Aplicar(orcamento, op, observador));
    // The last change has to be undone first, since the positions of each operation assume the
    // ones before it. Inserting at 0 and then removing at 5 is undone by inserting at 5 and then
    // removing at 0.
    std::reverse(inversas.begin(), inversas.end());
    return inversas;
}

void THistoricoOrcamento::Registrar(const QString& texto, TListaOperacoes desfazer) {
    FRefazer.clear();
    // Must come before the push. Saved with 2 steps and undone once, the stack holds 1; the new
    // step brings it back to 2, and without this test the budget would pass as saved with
    // different content.
    if (FPontoSalvo > long(FDesfazer.size()))
        FPontoSalvo = -1; // o ponto salvo estava no ramo que acabou de sumir
    FDesfazer.push_back({texto, std::move(desfazer)});
    // Dropping the oldest step lowers every depth by one, so a saved point of 200 becomes 199. A
    // saved point of 0 was the state before the dropped step and can't be reached any more, hence
    // -1.
    if (FDesfazer.size() > LIMITE) {
        FDesfazer.pop_front();
        FPontoSalvo = FPontoSalvo > 0 ? FPontoSalvo - 1 : -1;
    }
}

QString TextoDoPassoNaFrase(const QString& texto) {
    if (texto.isEmpty())
        return texto;
    return texto.left(1).toLower() + texto.mid(1);
}

QString THistoricoOrcamento::TextoDesfazer() const {
    return FDesfazer.empty() ? QString() : FDesfazer.back().Texto;
}

QString THistoricoOrcamento::TextoRefazer() const {
    return FRefazer.empty() ? QString() : FRefazer.back().Texto;
}

bool THistoricoOrcamento::Desfazer(TOrcamento& orcamento, IObservadorOrcamento* observador) {
    if (FDesfazer.empty())
        return false;
    TPasso passo = std::move(FDesfazer.back());
    FDesfazer.pop_back();
    // The list that undid the edit is replaced by its inverse, so the same step, with the same
    // text, is ready for Refazer.
    passo.Operacoes = AplicarOperacoes(orcamento, std::move(passo.Operacoes), observador);
    FRefazer.push_back(std::move(passo));
    return true;
}

bool THistoricoOrcamento::Refazer(TOrcamento& orcamento, IObservadorOrcamento* observador) {
    if (FRefazer.empty())
        return false;
    TPasso passo = std::move(FRefazer.back());
    FRefazer.pop_back();
    passo.Operacoes = AplicarOperacoes(orcamento, std::move(passo.Operacoes), observador);
    // No limit check is needed: this step came out of FDesfazer earlier, and Registrar, the one
    // place that adds steps, clears FRefazer first.
    FDesfazer.push_back(std::move(passo));
    return true;
}

void THistoricoOrcamento::Limpar() {
    FDesfazer.clear();
    FRefazer.clear();
    // An empty history with the point at 0 counts as unchanged, as for a budget just created or
    // opened.
    FPontoSalvo = 0;
}

void THistoricoOrcamento::MarcarSalvo() {
    FPontoSalvo = long(FDesfazer.size());
}

bool THistoricoOrcamento::Alterado() const {
    // Undoing back to the saved depth makes this false again. A point of -1 matches no size, so
    // the budget stays changed until the next MarcarSalvo.
    return FPontoSalvo != long(FDesfazer.size());
}

} // namespace velquin
