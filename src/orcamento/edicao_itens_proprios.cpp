// As edições dos itens próprios do orçamento (TEdicaoOrcamento, edicao_orcamento.h): inserir,
// alterar e excluir insumos e composições próprios, e trocar as listas inteiras pela mescla de
// uma biblioteca. Cada uma é um passo de desfazer que leva junto as linhas que mudam de preço.

#include "orcamento/composicoes_proprias.h"
#include "orcamento/edicao_orcamento.h"
#include "orcamento/itens_proprios.h"

#include <algorithm>

namespace velquin {

namespace {

// As trocas das linhas que "refeitas" mudou, uma por linha.
void SubstituirMudadas(const std::vector<TLinhaOrcamento>& linhas,
                       const std::vector<TLinhaOrcamento>& refeitas, TListaOperacoes& operacoes) {
    for (size_t i = 0; i < linhas.size(); ++i)
        if (!(refeitas[i] == linhas[i]))
            operacoes.push_back(TOperacaoOrcamento::Substituir(i, {refeitas[i]}));
}

// Um item próprio novo entra com a sua linha: cabem a linha e as listas com ele?
bool CabeOutraLinha(const TOrcamento& orcamento, const std::vector<TItemProprio>& itens,
                    const std::vector<TComposicaoPropria>& composicoes, QString& mensagem) {
    // The comparison is >= because one more line is about to enter: a budget already at the limit
    // is refused, one line below it still passes. "itens" and "composicoes" must come with the new
    // item already added, since the limits are checked on the lists as they would end up.
    if (orcamento.Linhas.size() >= MAXIMO_LINHAS_ORCAMENTO) {
        mensagem = QStringLiteral("O orçamento pode ter no máximo 100.000 linhas.");
    } else if (ValidarLimitesProprios(itens, composicoes, mensagem)) {
        return true;
    }
    // Reached by both refusals; the ending is appended to whichever reason was written above.
    mensagem += QStringLiteral(" Nada foi inserido.");
    return false;
}

} // namespace

// Adds the item to the list and a line that uses it, in a single undo step, so undoing removes
// both. Nothing in the budget changes before Executar: every check runs against a copy of the
// list.
bool TEdicaoOrcamento::InserirItemProprio(size_t posicao, const TItemProprio& item,
                                          QString& mensagem) {
    if (!ValidarItemProprio(item, mensagem))
        return false;
    // Own items and own compositions share one space of codes here, so both lists are searched.
    if (ProcurarComposicaoPropria(FOrcamento.ComposicoesProprias, item.Codigo) ||
        ProcurarItemProprio(FOrcamento.ItensProprios, item.Codigo)) {
        mensagem =
            QStringLiteral("O código %1 já é de outro item próprio do orçamento.").arg(item.Codigo);
        return false;
    }
    std::vector<TItemProprio> itens = FOrcamento.ItensProprios;
    itens.push_back(item);
    if (!CabeOutraLinha(FOrcamento, itens, FOrcamento.ComposicoesProprias, mensagem))
        return false;
    TListaOperacoes operacoes;
    operacoes.push_back(TOperacaoOrcamento::TrocarItensProprios(std::move(itens)));
    // A position past the end becomes the end: with 12 lines, 99 inserts at 12.
    operacoes.push_back(TOperacaoOrcamento::Inserir(std::min(posicao, FOrcamento.Linhas.size()),
                                                    {LinhaDeItemProprio(item)}));
    Executar(QStringLiteral("Inserir o item próprio ") + item.Codigo, std::move(operacoes));
    return true;
}

// Replaces the item with the same code or, if there is none, appends it to the list without
// creating a budget line, unlike InserirItemProprio. The lines and compositions that use it go
// into the same undo step.
bool TEdicaoOrcamento::DefinirItemProprio(const TItemProprio& item, QString& mensagem) {
    if (!ValidarItemProprio(item, mensagem))
        return false;
    std::vector<TItemProprio> itens = FOrcamento.ItensProprios;
    auto it = std::find_if(itens.begin(), itens.end(),
                           [&](const TItemProprio& i) { return i.Codigo == item.Codigo; });
    // An identical item returns false and leaves no empty step in the history.
    if (it != itens.end() && *it == item)
        return false;
    if (it == itens.end()) {
        // Only an addition can exceed the count; replacing an item keeps the list the same size,
        // so it skips this test.
        if (itens.size() >= MAXIMO_ITENS_PROPRIOS) {
            mensagem = QStringLiteral("O orçamento pode ter no máximo 10.000 itens próprios.");
            return false;
        }
        itens.push_back(item);
    } else {
        *it = item;
    }
    const auto& linhas = FOrcamento.Linhas;
    // As composições próprias que levam o item mudam de preço com ele.
    std::vector<TLinhaOrcamento> refeitas =
        LinhasComComposicoes(linhas, FOrcamento.ComposicoesProprias, itens);
    // Lines that use the item directly are redone from the item itself, starting from the line as
    // it is in the budget. The call above receives the new item list, not the one still held by
    // FOrcamento.
    for (size_t i = 0; i < linhas.size(); ++i)
        if (linhas[i].TipoItem == TIPO_PROPRIO && linhas[i].Codigo == item.Codigo)
            refeitas[i] = LinhaAtualizada(linhas[i], item);
    TListaOperacoes operacoes;
    // The list is moved away here, so the lines had to be recalculated before this point.
    operacoes.push_back(TOperacaoOrcamento::TrocarItensProprios(std::move(itens)));
    // As composições guardam a descrição e a unidade dos seus itens (a folha e o anexo das
    // composições próprias as mostram): acompanham o insumo no mesmo passo.
    std::vector<TComposicaoPropria> composicoes = FOrcamento.ComposicoesProprias;
    // Stays false when only the price changed: going from 10,00 to 12,00 swaps the item list and
    // the affected lines, but does not store another copy of the compositions in the step.
    bool composicoesMudaram = false;
    for (TComposicaoPropria& composicao : composicoes)
        for (TItemComposicaoPropria& i : composicao.Itens)
            if (i.Tipo == TIPO_PROPRIO && i.Codigo == item.Codigo &&
                (i.Descricao != item.Descricao || i.Unidade != item.Unidade)) {
                i.Descricao = item.Descricao;
                i.Unidade = item.Unidade;
                composicoesMudaram = true;
            }
    if (composicoesMudaram)
        operacoes.push_back(TOperacaoOrcamento::TrocarComposicoesProprias(std::move(composicoes)));
    // "linhas" still refers to the budget before the change, which is what the comparison needs;
    // Executar only runs afterwards.
    SubstituirMudadas(linhas, refeitas, operacoes);
    Executar(QStringLiteral("Alterar o item próprio ") + item.Codigo, std::move(operacoes));
    return true;
}

// Swaps both lists together, with "texto" as the name of the undo step. The budget lines are not
// part of this step. The limits are tested before the comparison, so lists that are too large are
// refused with a message.
bool TEdicaoOrcamento::DefinirItensProprios(std::vector<TItemProprio> itens,
                                            std::vector<TComposicaoPropria> composicoes,
                                            const QString& texto, QString& mensagem) {
    if (!ValidarLimitesProprios(itens, composicoes, mensagem)) {
        mensagem += QStringLiteral(" Nada foi carregado.");
        return false;
    }
    // If either list differs, both are swapped; if neither does, no step is recorded.
    if (itens == FOrcamento.ItensProprios && composicoes == FOrcamento.ComposicoesProprias)
        return false;
    Executar(texto, {TOperacaoOrcamento::TrocarItensProprios(std::move(itens)),
                     TOperacaoOrcamento::TrocarComposicoesProprias(std::move(composicoes))});
    return true;
}

// Works like InserirItemProprio, but the new line gets its content from the composition
// calculation. The composition is validated against the own items already in the budget, so those
// must be inserted first.
bool TEdicaoOrcamento::InserirComposicaoPropria(size_t posicao,
                                                const TComposicaoPropria& composicao,
                                                QString& mensagem) {
    if (!ValidarComposicaoPropria(composicao, FOrcamento.ItensProprios, mensagem))
        return false;
    if (ProcurarComposicaoPropria(FOrcamento.ComposicoesProprias, composicao.Codigo)) {
        mensagem = QStringLiteral("O código %1 já é de outra composição própria do orçamento.")
                       .arg(composicao.Codigo);
        return false;
    }
    std::vector<TComposicaoPropria> composicoes = FOrcamento.ComposicoesProprias;
    composicoes.push_back(composicao);
    if (!CabeOutraLinha(FOrcamento, FOrcamento.ItensProprios, composicoes, mensagem))
        return false;
    // Only type and code are filled in by hand. LinhasComComposicoes receives this line alone,
    // together with the list that already contains the new composition, and its result is what
    // gets inserted. It must run before the list is moved into the operation below.
    TLinhaOrcamento linha;
    linha.TipoItem = TIPO_COMPOSICAO_PROPRIA;
    linha.Codigo = composicao.Codigo;
    std::vector<TLinhaOrcamento> linhas =
        LinhasComComposicoes({linha}, composicoes, FOrcamento.ItensProprios);
    TListaOperacoes operacoes;
    operacoes.push_back(TOperacaoOrcamento::TrocarComposicoesProprias(std::move(composicoes)));
    operacoes.push_back(TOperacaoOrcamento::Inserir(std::min(posicao, FOrcamento.Linhas.size()),
                                                    std::move(linhas)));
    Executar(QStringLiteral("Inserir a composição própria ") + composicao.Codigo,
             std::move(operacoes));
    return true;
}

// Changes only a composition that already exists; an unknown code is an error here, whereas
// DefinirItemProprio would add it. The lines whose content changes with it are replaced in the
// same undo step.
bool TEdicaoOrcamento::DefinirComposicaoPropria(const TComposicaoPropria& composicao,
                                                QString& mensagem) {
    mensagem.clear();
    std::vector<TComposicaoPropria> composicoes = FOrcamento.ComposicoesProprias;
    const auto it =
        std::find_if(composicoes.begin(), composicoes.end(),
                     [&](const TComposicaoPropria& c) { return c.Codigo == composicao.Codigo; });
    if (it == composicoes.end()) {
        mensagem = QStringLiteral("A composição própria %1 não está no orçamento.")
                       .arg(composicao.Codigo.left(TAMANHO_MAXIMO_CODIGO_PROPRIO));
        return false;
    }
    if (!ValidarComposicaoPropria(composicao, FOrcamento.ItensProprios, mensagem))
        return false;
    // Compared before the assignment below, which overwrites the old version in the copy and would
    // make the two equal.
    if (*it == composicao)
        return false;
    *it = composicao;
    // The limits are checked with the new version already in place in the copy, so a refusal
    // leaves the budget untouched.
    if (!ValidarLimitesProprios(FOrcamento.ItensProprios, composicoes, mensagem)) {
        mensagem += QStringLiteral(" Nada foi alterado.");
        return false;
    }
    const auto& linhas = FOrcamento.Linhas;
    // Calculated from the changed list while it is still here; the next operation moves it away.
    const std::vector<TLinhaOrcamento> refeitas =
        LinhasComComposicoes(linhas, composicoes, FOrcamento.ItensProprios);
    TListaOperacoes operacoes;
    operacoes.push_back(TOperacaoOrcamento::TrocarComposicoesProprias(std::move(composicoes)));
    SubstituirMudadas(linhas, refeitas, operacoes);
    Executar(QStringLiteral("Alterar a composição própria ") + composicao.Codigo,
             std::move(operacoes));
    return true;
}

// Serves both kinds of own item, identified by code alone. An item in use is refused with the
// reason. Past that check, the step only swaps the list and carries no line replacements.
bool TEdicaoOrcamento::ExcluirItemProprio(const QString& codigo, QString& mensagem) {
    mensagem = MotivoItemProprioEmUso(FOrcamento, FTotais, codigo);
    if (!mensagem.isEmpty())
        return false;
    // Compositions are searched first; the item list is consulted only when the code is not among
    // them.
    if (ProcurarComposicaoPropria(FOrcamento.ComposicoesProprias, codigo)) {
        std::vector<TComposicaoPropria> composicoes = FOrcamento.ComposicoesProprias;
        std::erase_if(composicoes, [&](const TComposicaoPropria& c) { return c.Codigo == codigo; });
        Executar(QStringLiteral("Excluir a composição própria ") + codigo,
                 {TOperacaoOrcamento::TrocarComposicoesProprias(std::move(composicoes))});
        return true;
    }
    if (!ProcurarItemProprio(FOrcamento.ItensProprios, codigo)) {
        // The code is cut in the message because it comes from the caller and has not been
        // validated.
        mensagem = QStringLiteral("O item próprio %1 não está no orçamento.")
                       .arg(codigo.left(TAMANHO_MAXIMO_CODIGO_PROPRIO));
        return false;
    }
    std::vector<TItemProprio> itens = FOrcamento.ItensProprios;
    std::erase_if(itens, [&](const TItemProprio& i) { return i.Codigo == codigo; });
    Executar(QStringLiteral("Excluir o item próprio ") + codigo,
             {TOperacaoOrcamento::TrocarItensProprios(std::move(itens))});
    return true;
}

} // namespace velquin
