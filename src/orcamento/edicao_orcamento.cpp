/*
 * Every edit of the budget follows the same path: check the request, build new values from copies,
 * and hand a list of operations to Executar, which applies them, records one undo step and
 * recalculates the totals. Methods return false when nothing changed, with a message when there is
 * something to tell the user. Loading, undoing and redoing bypass Executar but also end in
 * Recalcular, so FTotais matches FOrcamento when the observer hears of it.
 */
#include "orcamento/edicao_orcamento.h"

#include "orcamento/composicoes_proprias.h"
#include "orcamento/expressao_quantidade.h"
#include "orcamento/itens_proprios.h"

#include <algorithm>

namespace velquin {

// Calculates the totals of the empty budget, so they are valid before anything is loaded.
TEdicaoOrcamento::TEdicaoOrcamento() {
    Recalcular();
}

// Must run after each change to FOrcamento. The observer is told last, when the new totals can
// already be read.
void TEdicaoOrcamento::Recalcular() {
    FTotais = CalcularTotais(FOrcamento);
    if (FObservador)
        FObservador->TotaisRecalculados();
}

// The operations are applied before the history receives their result, so the whole list becomes
// one step under "texto". The methods do their checks beforehand because nothing is refused here.
void TEdicaoOrcamento::Executar(const QString& texto, TListaOperacoes operacoes) {
    FHistorico.Registrar(texto, AplicarOperacoes(FOrcamento, std::move(operacoes), FObservador));
    Recalcular();
}

// The observer is warned while the old budget is still in place. The history is emptied because
// its steps hold positions and contents of the budget being replaced; the load itself cannot be
// undone.
void TEdicaoOrcamento::Carregar(TOrcamento orcamento) {
    if (FObservador)
        FObservador->AntesDeRecarregar();
    FOrcamento = std::move(orcamento);
    FHistorico.Limpar();
    Recalcular();
}

bool TEdicaoOrcamento::InserirLinhas(size_t posicao, std::vector<TLinhaOrcamento> linhas,
                                     const QString& texto, QString& mensagem,
                                     const TContextoOrcamento* contexto) {
    mensagem.clear();
    if (linhas.empty())
        return false;
    const size_t atuais = FOrcamento.Linhas.size();
    // All or nothing: with room for 10 lines, a block of 11 inserts none.
    if (atuais + linhas.size() > MAXIMO_LINHAS_ORCAMENTO) {
        mensagem = QStringLiteral("O orçamento pode ter no máximo 100.000 linhas: já tem %1 e "
                                  "ficaria com %2. Nada foi inserido.")
                       .arg(atuais)
                       .arg(atuais + linhas.size());
        return false;
    }
    posicao = std::min(posicao, atuais);
    TListaOperacoes operacoes;
    // A different context enters the same step as the lines, so undoing restores both together. A
    // null or equal context adds no operation.
    if (contexto && !(*contexto == FOrcamento.Contexto))
        operacoes.push_back(TOperacaoOrcamento::TrocarContexto(*contexto));
    operacoes.push_back(TOperacaoOrcamento::Inserir(posicao, std::move(linhas)));
    Executar(texto, std::move(operacoes));
    return true;
}

// Accepts indices in any order, repeated or out of range. A stage takes its whole block with it.
bool TEdicaoOrcamento::ExcluirLinhas(const std::vector<size_t>& indices, QString& mensagem) {
    mensagem.clear();
    const auto& linhas = FOrcamento.Linhas;
    std::vector<bool> sai(linhas.size(), false);
    size_t quantas = 0;
    for (const size_t i : indices) {
        if (i >= linhas.size())
            continue;
        const size_t fim = linhas[i].EhEtapa() ? FimDoBloco(linhas, i) : i + 1;
        // The marks prevent double counting: selecting a stage and also one of its items counts
        // that item once.
        for (size_t j = i; j < fim; ++j)
            if (!sai[j]) {
                sai[j] = true;
                ++quantas;
            }
    }
    if (quantas == 0)
        return false;
    // Trechos contíguos, do último para o primeiro: as posições dos anteriores não mudam.
    TListaOperacoes operacoes;
    size_t i = linhas.size();
    while (i > 0) {
        if (!sai[i - 1]) {
            --i;
            continue;
        }
        const size_t fim = i;
        while (i > 0 && sai[i - 1])
            --i;
        operacoes.push_back(TOperacaoOrcamento::Remover(i, fim - i));
    }
    Executar(quantas == 1 ? QStringLiteral("Excluir linha")
                          : QStringLiteral("Excluir %1 linhas").arg(quantas),
             std::move(operacoes));
    return true;
}

// "quantidade" is in ten-thousandths, so 1,5 arrives as 15000. Stage lines have no quantity to
// edit and are refused without a message.
bool TEdicaoOrcamento::DefinirQuantidade(size_t linha, int64_t quantidade, QString& mensagem,
                                         const QString& expressao) {
    mensagem.clear();
    if (linha >= FOrcamento.Linhas.size() || FOrcamento.Linhas[linha].EhEtapa())
        return false;
    if (quantidade < 0 || quantidade > QUANTIDADE_MAXIMA) {
        mensagem = QStringLiteral("A quantidade deve ficar entre 0 e 1.000.000.000.");
        return false;
    }
    if (expressao.size() > TAMANHO_MAXIMO_EXPRESSAO) {
        mensagem = QStringLiteral("A expressão pode ter no máximo 1.000 caracteres.");
        return false;
    }
    TLinhaOrcamento nova = FOrcamento.Linhas[linha];
    // Both are compared: swapping a typed 6 for an expression worth 6 keeps the quantity but is
    // still a change.
    if (nova.Quantidade == quantidade && nova.Expressao == expressao)
        return false;
    nova.Quantidade = quantidade;
    nova.Expressao = expressao;
    Executar(QStringLiteral("Alterar quantidade"),
             {TOperacaoOrcamento::Substituir(linha, {std::move(nova)})});
    return true;
}

// Reads a number or an expression and passes both results to DefinirQuantidade, which applies the
// limits and records the step.
bool TEdicaoOrcamento::DigitarQuantidade(size_t linha, const QString& texto, QString& mensagem) {
    int64_t quantidade = 0;
    QString expressao;
    if (!LerQuantidadeOuExpressao(texto, quantidade, expressao, mensagem))
        return false;
    return DefinirQuantidade(linha, quantidade, mensagem, expressao);
}

bool TEdicaoOrcamento::DefinirObservacao(size_t linha, const QString& observacao,
                                         QString& mensagem) {
    mensagem.clear();
    if (linha >= FOrcamento.Linhas.size() || FOrcamento.Linhas[linha].EhEtapa())
        return false;
    // Uma linha só na grade: quebras viram espaço, como no título da etapa.
    const QString aparada = observacao.simplified();
    // The limit applies to the text after the spaces are collapsed. An empty text is accepted and
    // clears the note.
    if (aparada.size() > TAMANHO_MAXIMO_OBSERVACAO) {
        mensagem = QStringLiteral("A observação pode ter no máximo 1.000 caracteres.");
        return false;
    }
    TLinhaOrcamento nova = FOrcamento.Linhas[linha];
    if (nova.Observacao == aparada)
        return false;
    nova.Observacao = aparada;
    Executar(QStringLiteral("Alterar observação"),
             {TOperacaoOrcamento::Substituir(linha, {std::move(nova)})});
    return true;
}

// The title is kept in the line's Descricao. Unlike a note, it cannot be left empty.
bool TEdicaoOrcamento::RenomearEtapa(size_t linha, const QString& titulo, QString& mensagem) {
    mensagem.clear();
    if (linha >= FOrcamento.Linhas.size() || !FOrcamento.Linhas[linha].EhEtapa())
        return false;
    const QString aparado = titulo.simplified();
    if (aparado.isEmpty()) {
        mensagem = QStringLiteral("Informe o título da etapa.");
        return false;
    }
    if (aparado.size() > TAMANHO_MAXIMO_TITULO) {
        mensagem = QStringLiteral("O título da etapa pode ter no máximo 300 caracteres.");
        return false;
    }
    TLinhaOrcamento nova = FOrcamento.Linhas[linha];
    if (nova.Descricao == aparado)
        return false;
    nova.Descricao = aparado;
    Executar(QStringLiteral("Renomear etapa"),
             {TOperacaoOrcamento::Substituir(linha, {std::move(nova)})});
    return true;
}

// An item moves up one position, even across a stage title, which changes the stage it belongs to.
// A stage moves with its whole block above the previous stage. "novaPosicao" is set only when the
// move happens.
bool TEdicaoOrcamento::Subir(size_t linha, size_t& novaPosicao) {
    const auto& linhas = FOrcamento.Linhas;
    if (linha == 0 || linha >= linhas.size())
        return false;
    if (!linhas[linha].EhEtapa()) {
        novaPosicao = linha - 1;
        Executar(QStringLiteral("Subir linha"), {TOperacaoOrcamento::Mover(linha, 1, linha - 1)});
        return true;
    }
    // Example: item at 0, stage A at 1 with an item at 2, stage B at 3 with an item at 4. Moving B
    // up, the scan stops at 2, the step back gives 1, and the two lines of B go to 1. The item at
    // 0 stays first.
    size_t anterior = linha;
    while (anterior > 0 && !linhas[anterior - 1].EhEtapa())
        --anterior;
    if (anterior == 0)
        return false; // não há etapa acima (só itens do primeiro nível)
    --anterior;
    novaPosicao = anterior;
    Executar(QStringLiteral("Subir etapa"),
             {TOperacaoOrcamento::Mover(linha, FimDoBloco(linhas, linha) - linha, anterior)});
    return true;
}

// Mirror of Subir: an item goes down one position, and a stage passes the whole block of the next
// one.
bool TEdicaoOrcamento::Descer(size_t linha, size_t& novaPosicao) {
    const auto& linhas = FOrcamento.Linhas;
    if (linha + 1 >= linhas.size())
        return false;
    if (!linhas[linha].EhEtapa()) {
        novaPosicao = linha + 1;
        Executar(QStringLiteral("Descer linha"), {TOperacaoOrcamento::Mover(linha, 1, linha + 2)});
        return true;
    }
    const size_t proxima = FimDoBloco(linhas, linha);
    if (proxima >= linhas.size())
        return false;
    // With A at 1 and 2 and B at 3 and 4, the destination is 5, also counted before A leaves. A
    // ends at 1 + (5 - 3) = 3, since the two lines of B now come before it.
    const size_t fimProxima = FimDoBloco(linhas, proxima);
    novaPosicao = linha + (fimProxima - proxima);
    Executar(QStringLiteral("Descer etapa"),
             {TOperacaoOrcamento::Mover(linha, proxima - linha, fimProxima)});
    return true;
}

// Sets a single typed percentage, in hundredths of a point, for the three entries of Informado,
// and turns off the composed BDI.
bool TEdicaoOrcamento::DefinirBdi(int bdi) {
    if (bdi < 0 || bdi > BDI_MAXIMO)
        return false;
    TContextoOrcamento contexto = FOrcamento.Contexto;
    TBdiOrcamento& b = contexto.Bdi;
    // Enquanto o BDI reduzido não foi feito diferente, ele acompanha o digitado: um orçamento
    // de BDI único continua com um BDI só, marcadas ou não as linhas de fornecimento.
    const bool acompanha = b.Fornecimento == b.Principal;
    // "acompanha" had to be read before this change. With both at 2550, typing 2000 changes both;
    // with the reduced one at 1500, it stays at 1500.
    b.Principal.Composto = false;
    b.Principal.Informado = {bdi, bdi, bdi};
    if (acompanha)
        b.Fornecimento = b.Principal;
    if (contexto == FOrcamento.Contexto)
        return false;
    Executar(QStringLiteral("Alterar BDI"), {TOperacaoOrcamento::TrocarContexto(contexto)});
    return true;
}

// Replaces the main and reduced definitions together, once both are valid. The prefix in the
// message tells the user which of the two failed.
bool TEdicaoOrcamento::DefinirBdiOrcamento(const TBdiOrcamento& bdi, QString& mensagem) {
    mensagem.clear();
    if (!ValidarDefinicaoBdi(bdi.Principal, mensagem))
        return false;
    if (!ValidarDefinicaoBdi(bdi.Fornecimento, mensagem)) {
        mensagem = QStringLiteral("BDI reduzido: ") + mensagem;
        return false;
    }
    if (bdi == FOrcamento.Contexto.Bdi)
        return false;
    TContextoOrcamento contexto = FOrcamento.Contexto;
    contexto.Bdi = bdi;
    Executar(QStringLiteral("Alterar a composição do BDI"),
             {TOperacaoOrcamento::TrocarContexto(contexto)});
    return true;
}

// Marks or unmarks several lines in one undo step. Stages, positions out of range and lines
// already in the requested state are skipped; if none is left, no step is created.
bool TEdicaoOrcamento::DefinirFornecimento(const std::vector<size_t>& linhas, bool fornecimento) {
    TListaOperacoes operacoes;
    for (const size_t i : linhas) {
        if (i >= FOrcamento.Linhas.size() || FOrcamento.Linhas[i].EhEtapa() ||
            FOrcamento.Linhas[i].Fornecimento == fornecimento)
            continue;
        TLinhaOrcamento nova = FOrcamento.Linhas[i];
        nova.Fornecimento = fornecimento;
        operacoes.push_back(TOperacaoOrcamento::Substituir(i, {std::move(nova)}));
    }
    if (operacoes.empty())
        return false;
    Executar(fornecimento ? QStringLiteral("Marcar como fornecimento")
                          : QStringLiteral("Desmarcar fornecimento"),
             std::move(operacoes));
    return true;
}

// An unknown regime and the current one are both refused without a message. Only the context
// changes; the recalculation in Executar brings the totals to the new regime.
bool TEdicaoOrcamento::DefinirRegime(const QString& regime) {
    if (IndiceRegime(regime) < 0 || regime == FOrcamento.Contexto.Regime)
        return false;
    TContextoOrcamento contexto = FOrcamento.Contexto;
    contexto.Regime = regime;
    Executar(QStringLiteral("Trocar o regime dos totais"),
             {TOperacaoOrcamento::TrocarContexto(contexto)});
    return true;
}

bool TEdicaoOrcamento::DefinirDadosObra(const TDadosObra& obra) {
    if (obra == FOrcamento.Obra)
        return false;
    Executar(QStringLiteral("Alterar os dados da obra"), {TOperacaoOrcamento::TrocarObra(obra)});
    return true;
}

// "linhas" must be the whole budget in its current order, since it replaces everything from
// position 0; a different size is refused. With "composicoes", the own compositions are swapped in
// the same step.
bool TEdicaoOrcamento::AplicarPrecificacao(const TContextoOrcamento& contexto,
                                           std::vector<TLinhaOrcamento> linhas,
                                           const QString& texto,
                                           const std::vector<TComposicaoPropria>* composicoes) {
    if (linhas.size() != FOrcamento.Linhas.size())
        return false;
    TListaOperacoes operacoes{TOperacaoOrcamento::TrocarContexto(contexto)};
    if (composicoes) {
        operacoes.push_back(TOperacaoOrcamento::TrocarComposicoesProprias(*composicoes));
        // Uses the compositions received, not those in FOrcamento, which still holds the old ones
        // until Executar runs.
        linhas = LinhasComComposicoes(std::move(linhas), *composicoes, FOrcamento.ItensProprios);
    }
    // An empty budget has no line to replace, but the new context is still recorded.
    if (!linhas.empty())
        operacoes.push_back(TOperacaoOrcamento::Substituir(0, std::move(linhas)));
    Executar(texto, std::move(operacoes));
    return true;
}

// Does not go through Executar, which would record the undo as a new edit. With nothing to undo,
// the totals stay as they are.
bool TEdicaoOrcamento::Desfazer() {
    if (!FHistorico.Desfazer(FOrcamento, FObservador))
        return false;
    Recalcular();
    return true;
}

bool TEdicaoOrcamento::Refazer() {
    if (!FHistorico.Refazer(FOrcamento, FObservador))
        return false;
    Recalcular();
    return true;
}

} // namespace velquin
