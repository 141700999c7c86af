/*
 * Turns a parsed paste into budget lines in three steps. ConferirColagem finds reasons not to go
 * ahead, CandidatosDaColagem lists the catalogue items to look up, and ResolverColagem joins the
 * prices found for them with the pasted rows. The lookup happens between the last two, and a
 * candidate left out of it is reported as nonexistent. A bad row becomes a problem message and
 * does not hold back the others. The budget is only read; the new lines go back to the caller.
 */
#include "orcamento/resolucao_colagem.h"

#include "domain/codigos.h"
#include "domain/referencias.h"
#include "orcamento/avisos_precificacao.h"
#include "orcamento/itens_proprios.h"

#include <algorithm>

namespace velquin {

namespace {

QStringList ProblemasDaLeitura(const TColagem& colagem) {
    QStringList problemas;
    for (const TRejeicaoColagem& r : colagem.Rejeitadas)
        problemas << QStringLiteral("Linha %1: %2").arg(r.LinhaTexto).arg(r.Motivo);
    return problemas;
}

// Stage titles do not count as items, since they have no code to look up.
bool TemItens(const TColagem& colagem) {
    return std::any_of(colagem.Itens.begin(), colagem.Itens.end(),
                       [](const TItemColado& item) { return !item.Etapa; });
}

} // namespace

TConferenciaColagem ConferirColagem(const TColagem& colagem, const TContextoOrcamento& contexto) {
    // The checks go from the broadest to the narrowest: a paste refused as a whole, then one
    // without usable rows, then one that lacks a reference for its codes.
    if (!colagem.Recusa.isEmpty())
        return {EAvisoColagem::Atencao, colagem.Recusa};
    if (colagem.Itens.empty()) {
        // With nothing usable, the rejected rows explain why; if there are none either, the text
        // simply had no item rows.
        const QStringList problemas = ProblemasDaLeitura(colagem);
        return {EAvisoColagem::Atencao,
                problemas.isEmpty()
                    ? QStringLiteral("A área de transferência não tem linhas com códigos de "
                                     "itens para colar.")
                    : QStringLiteral("Nenhum item foi colado.\n\n") +
                          ListarParaMensagem(problemas)};
    }
    // A paste made only of titles passes without a reference, because nothing in it has to be
    // looked up.
    if (TemItens(colagem) && contexto.Referencia.isEmpty())
        return {EAvisoColagem::Informacao,
                QStringLiteral("Escolha a referência do orçamento antes de colar: os códigos "
                               "colados são conferidos nela.")};
    return {};
}

std::vector<TItemCatalogo> CandidatosDaColagem(const TColagem& colagem) {
    std::vector<TItemCatalogo> candidatos;
    for (const TItemColado& item : colagem.Itens) {
        if (item.Etapa || EhCodigoProprio(item.Codigo))
            continue;
        // An empty type passes both tests. Code 1379 with no type yields an input and a
        // composition candidate, while a row with a stated type yields just its own.
        if (item.Tipo != TIPO_COMPOSICAO)
            candidatos.push_back({TIPO_INSUMO, item.Codigo});
        if (item.Tipo != TIPO_INSUMO)
            candidatos.push_back({TIPO_COMPOSICAO, item.Codigo});
    }
    // unique() removes only neighbouring duplicates, so the sort has to come first. A code pasted
    // ten times with the same type then costs one query.
    std::sort(candidatos.begin(), candidatos.end());
    candidatos.erase(std::unique(candidatos.begin(), candidatos.end()), candidatos.end());
    return candidatos;
}

TColagemResolvida ResolverColagem(const TColagem& colagem, const TResultadoPrecificacao& precos,
                                  const TOrcamento& orcamento) {
    const TContextoOrcamento& contexto = orcamento.Contexto;
    TColagemResolvida r;
    // The rows rejected in reading come first, so the messages do not follow the order of the text
    // throughout.
    r.Problemas = ProblemasDaLeitura(colagem);
    // Counts titles and rejected rows too: five read and two rejected give 7.
    r.LinhasDoTexto = int(colagem.Itens.size() + colagem.Rejeitadas.size());
    r.TemItens = TemItens(colagem);
    // Merges two cases into null: the pair was not looked up, or it was and the context does not
    // have it. The pointer refers into precos and is not a copy.
    const auto encontrado = [&](const QString& tipo,
                                const QString& codigo) -> const TItemPrecificado* {
        const auto it = precos.Itens.find({tipo, codigo});
        return it != precos.Itens.end() && it->second.Encontrado ? &it->second : nullptr;
    };
    const QString onde = TextoEstado(contexto.Estado) + QStringLiteral(", ") +
                         FormatarReferencia(contexto.Referencia);
    for (const TItemColado& item : colagem.Itens) {
        if (item.Etapa) {
            r.Linhas.push_back(NovaEtapa(item.Titulo));
            continue;
        }
        // Um item próprio vem da lista do orçamento, nunca do serviço.
        if (EhCodigoProprio(item.Codigo)) {
            // The helper fills either the line or the reason, according to its return value.
            TLinhaOrcamento linha;
            QString motivo;
            if (LinhaPropriaColada(orcamento, item, linha, motivo))
                r.Linhas.push_back(std::move(linha));
            else
                r.Problemas << QStringLiteral("Linha %1: %2").arg(item.LinhaTexto).arg(motivo);
            continue;
        }
        QString tipo = item.Tipo;
        const TItemPrecificado* achado = nullptr;
        if (!tipo.isEmpty()) {
            achado = encontrado(tipo, item.Codigo);
        } else {
            const TItemPrecificado* insumo = encontrado(TIPO_INSUMO, item.Codigo);
            const TItemPrecificado* composicao = encontrado(TIPO_COMPOSICAO, item.Codigo);
            // Both kinds have this code, and choosing one could bring in the wrong price, so the
            // row is turned down and the user is asked for the type.
            if (insumo && composicao) {
                r.Problemas << QStringLiteral("Linha %1: o código %2 existe como insumo e como "
                                              "composição; informe o tipo na coluna antes do "
                                              "código.")
                                   .arg(item.LinhaTexto)
                                   .arg(item.Codigo);
                continue;
            }
            achado = insumo ? insumo : composicao;
            // When neither kind was found this settles on composition, but the message below tests
            // item.Tipo, so the assumed type is never shown to the user.
            tipo = insumo ? TIPO_INSUMO : TIPO_COMPOSICAO;
        }
        if (!achado) {
            r.Problemas << QStringLiteral("Linha %1: o código %2 não existe em %3.")
                               .arg(item.LinhaTexto)
                               .arg(item.Codigo, item.Tipo.isEmpty()
                                                     ? onde
                                                     : onde + QStringLiteral(" (") +
                                                           NomeDoTipo(tipo) + QLatin1Char(')'));
            continue;
        }
        // The description, unit and prices come from the lookup; the quantity, its expression, the
        // note and the supply mark come from the pasted row. An item that exists without a price
        // still enters, with that regime empty.
        TLinhaOrcamento linha;
        linha.TipoItem = tipo;
        linha.Codigo = item.Codigo;
        linha.Descricao = achado->Descricao;
        linha.Unidade = achado->Unidade;
        linha.Quantidade = item.Quantidade;
        linha.Expressao = item.Expressao;
        linha.Observacao = item.Observacao;
        linha.Fornecimento = item.Fornecimento;
        linha.Precos = achado->Precos;
        r.Linhas.push_back(std::move(linha));
    }
    // One title is enough to change the wording: three items and a title give "Colar 4 linhas",
    // three items alone "Colar 3 itens". If every row was turned down, the test holds for the
    // empty list and the text says 0 itens.
    const bool soItens = std::none_of(r.Linhas.begin(), r.Linhas.end(),
                                      [](const TLinhaOrcamento& l) { return l.EhEtapa(); });
    r.TextoDoPasso = soItens ? QStringLiteral("Colar %1 itens").arg(r.Linhas.size())
                             : QStringLiteral("Colar %1 linhas").arg(r.Linhas.size());
    return r;
}

} // namespace velquin
