#include "orcamento/precificacao.h"

#include "cache/cache_consultas.h"
#include "domain/codigos.h"
#include "domain/referencias.h"
#include "orcamento/pagina_item.h"
#include "service/api_cliente.h"

namespace velquin {

namespace {

bool Consultar(const TItemCatalogo& item, const QString& estado, const QString& referencia,
               Json& resposta, QString& mensagem) {
    if (item.Tipo == TIPO_COMPOSICAO)
        return ConsultarComposicoes(item.Codigo, estado, REGIME_TODOS, referencia, 1, 1, resposta,
                                    mensagem);
    return ConsultarInsumos(item.Codigo, estado, REGIME_TODOS, referencia, 1, 1, false, resposta,
                            mensagem);
}

TItemPrecificado Precificado(ELeituraPagina leitura, TRegistroItem registro, const QString& estado,
                             const QString& referencia) {
    TItemPrecificado item;
    item.Encontrado = leitura == ELeituraPagina::Encontrado;
    if (item.Encontrado) {
        item.Descricao = std::move(registro.Descricao);
        item.Unidade = std::move(registro.Unidade);
        item.Precos = registro.Precos;
    } else {
        item.Motivo =
            QStringLiteral("não existe em %1, %2").arg(estado, FormatarReferencia(referencia));
    }
    return item;
}

} // namespace

QString ChavePrecoItem(const QString& codigo, const QString& estado, const QString& referencia) {
    return codigo + QLatin1Char('|') + estado + QLatin1Char('|') + referencia +
           QLatin1String("|1|1");
}

TResultadoPrecificacao PrecificarItens(const std::vector<TItemCatalogo>& itens,
                                       const QString& estado, const QString& referencia,
                                       const TProgressoPrecificacao& progresso) {
    TResultadoPrecificacao resultado;
    const int total = int(itens.size());
    std::string texto;
    resultado.Itens.reserve(itens.size());
    int feitos = 0;
    for (const TItemCatalogo& item : itens) {
        if (!TipoExisteNoEstado(item.Tipo, estado)) {
            TItemPrecificado sem;
            sem.Motivo = MENSAGEM_COMPOSICOES_MEDIA_NACIONAL;
            resultado.Itens[item] = std::move(sem);
        } else {
            const QString chave = ChavePrecoItem(item.Codigo, estado, referencia);
            TRegistroItem registro;
            // Texto guardado que não é uma página vale como falta: o serviço é consultado.
            ELeituraPagina leitura = ELeituraPagina::NaoEPagina;
            if (LerCache(item.Tipo, chave, texto))
                leitura = LerItemDaPagina(texto, item, registro);
            if (leitura != ELeituraPagina::NaoEPagina) {
                ++resultado.DoCache;
            } else {
                Json pagina;
                QString mensagem;
                const bool respondeu = Consultar(item, estado, referencia, pagina, mensagem);
                if (respondeu) {
                    texto = pagina.dump(-1, ' ', false, Json::error_handler_t::replace);
                    leitura = LerItemDaPagina(texto, item, registro);
                }
                if (leitura == ELeituraPagina::NaoEPagina) {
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
                ++resultado.DoServico;
                // Falha do cache nunca impede o preço: a resposta já está em mãos.
                QString motivo;
                (void)GravarCache(item.Tipo, chave, texto, motivo);
            }
            resultado.Itens[item] = Precificado(leitura, std::move(registro), estado, referencia);
        }
        ++feitos;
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
        if (it == resultado.Itens.end())
            continue;
        const TItemPrecificado& item = it->second;
        linha.Precos = item.Encontrado ? item.Precos : TPrecosItem{};
        if (item.Encontrado) {
            if (!item.Descricao.isEmpty())
                linha.Descricao = item.Descricao;
            if (!item.Unidade.isEmpty())
                linha.Unidade = item.Unidade;
        }
    }
    return novas;
}

} // namespace velquin
