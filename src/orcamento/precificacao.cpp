/*
 * Prices catalogue items one at a time and copies the outcome onto budget lines. PrecificarItens
 * hands each item to the supplied query together with a callback that parses the page through
 * LerItemDaPagina, and stores the result under the item's type and code. A failure or a
 * cancellation ends the run at once, leaving in Itens what was done until then. LinhasPrecificadas
 * does not look at Fim, so the caller has to check it before applying a result.
 */
#include "orcamento/precificacao.h"

#include "domain/codigos.h"
#include "domain/referencias.h"
#include "orcamento/pagina_item.h"

namespace velquin {

namespace {

TItemPrecificado Precificado(ELeituraPagina leitura, TRegistroItem registro, const QString& estado,
                             const QString& referencia) {
    TItemPrecificado item;
    item.Encontrado = leitura == ELeituraPagina::Encontrado;
    if (item.Encontrado) {
        item.Descricao = std::move(registro.Descricao);
        item.Unidade = std::move(registro.Unidade);
        item.Precos = registro.Precos;
    } else {
        // An absent item is a valid outcome: it carries a reason and no prices, and the run goes
        // on.
        item.Motivo =
            QStringLiteral("não existe em %1, %2").arg(estado, FormatarReferencia(referencia));
    }
    return item;
}

} // namespace

TResultadoPrecificacao PrecificarItens(const std::vector<TItemCatalogo>& itens,
                                       const QString& estado, const QString& referencia,
                                       const TConsultaPaginaItem& consultar,
                                       const TProgressoPrecificacao& progresso) {
    TResultadoPrecificacao resultado;
    const int total = int(itens.size());
    resultado.Itens.reserve(itens.size());
    int feitos = 0;
    for (const TItemCatalogo& item : itens) {
        // This pair needs no query, so it raises neither DoCache nor DoServico, though it still
        // counts as progress.
        if (!TipoExisteNoEstado(item.Tipo, estado)) {
            TItemPrecificado sem;
            sem.Motivo = MENSAGEM_COMPOSICOES_MEDIA_NACIONAL;
            resultado.Itens[item] = std::move(sem);
        } else {
            TRegistroItem registro;
            ELeituraPagina leitura = ELeituraPagina::NaoEPagina;
            const auto ler = [&](const std::string& texto) {
                // The query may call this twice, first with the stored page and then with the one
                // from the service. Each attempt starts from a blank record, so the last call
                // alone decides registro and leitura.
                registro = {};
                leitura = LerItemDaPagina(texto, item, registro);
                // A page without the item is still accepted as a page.
                return leitura != ELeituraPagina::NaoEPagina;
            };
            bool doCache = false;
            bool lida = false;
            QString mensagem;
            const bool respondeu =
                consultar(item.Tipo, item.Codigo, estado, referencia, ler, doCache, lida, mensagem);
            // Two failures meet here: the query itself failed and brings its own message, or it
            // answered but no text was accepted as a page.
            if (!respondeu || !lida) {
                resultado.Fim = EFimPrecificacao::Falhou;
                resultado.Mensagem =
                    !respondeu ? mensagem
                    : item.Tipo == TIPO_COMPOSICAO
                        ? QStringLiteral("A resposta da API não contém uma lista válida de "
                                         "composições.")
                        : QStringLiteral(
                              "A resposta da API não contém uma lista válida de insumos.");
                return resultado;
            }
            ++(doCache ? resultado.DoCache : resultado.DoServico);
            resultado.Itens[item] = Precificado(leitura, std::move(registro), estado, referencia);
        }
        ++feitos;
        // Runs after the item is stored; with three items the calls are (1,3), (2,3) and (3,3).
        // Returning false on the last one still marks the run as cancelled.
        if (progresso && !progresso(feitos, total)) {
            resultado.Fim = EFimPrecificacao::Cancelada;
            return resultado;
        }
    }
    return resultado;
}

std::vector<TLinhaOrcamento> LinhasPrecificadas(const std::vector<TLinhaOrcamento>& linhas,
                                                const TResultadoPrecificacao& resultado) {
    std::vector<TLinhaOrcamento> novas = linhas;
    for (TLinhaOrcamento& linha : novas) {
        if (linha.EhEtapa())
            continue;
        const auto it = resultado.Itens.find({linha.TipoItem, linha.Codigo});
        // A line whose item is not in the result keeps its prices, whereas one that was looked up
        // and not found loses them below.
        if (it == resultado.Itens.end())
            continue;
        const TItemPrecificado& item = it->second;
        linha.Precos = item.Encontrado ? item.Precos : TPrecosItem{};
        if (item.Encontrado) {
            // An empty text from the page does not erase what the line already shows.
            if (!item.Descricao.isEmpty())
                linha.Descricao = item.Descricao;
            if (!item.Unidade.isEmpty())
                linha.Unidade = item.Unidade;
        }
    }
    return novas;
}

} // namespace velquin
