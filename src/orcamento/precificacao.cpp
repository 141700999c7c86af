#include "orcamento/precificacao.h"

#include "cache/cache_consultas.h"
#include "domain/codigos.h"
#include "service/api_cliente.h"

#include <QStringList>

namespace velquin {

namespace {

const QString SEM_MEDIA_NACIONAL =
    QStringLiteral("composições não têm preço na média nacional (BR)");

bool PaginaValida(const Json& resposta) {
    const auto dados = resposta.is_object() ? resposta.find("dados") : resposta.end();
    return resposta.is_object() && dados != resposta.end() && dados->is_array();
}

bool LerDoCache(const QString& tipo, const QString& chave, Json& resposta) {
    std::string texto;
    if (!LerCache(tipo, chave, texto))
        return false;
    Json lida = Json::parse(texto, nullptr, false);
    if (!PaginaValida(lida))
        return false; // texto guardado que não é uma página vale como falta
    resposta = std::move(lida);
    return true;
}

bool Consultar(const TItemCatalogo& item, const QString& estado, const QString& referencia,
               Json& resposta, QString& mensagem) {
    if (item.Tipo == TIPO_COMPOSICAO)
        return ConsultarComposicoes(item.Codigo, estado, REGIME_TODOS, referencia, 1, 1, resposta,
                                    mensagem);
    return ConsultarInsumos(item.Codigo, estado, REGIME_TODOS, referencia, 1, 1, false, resposta,
                            mensagem);
}

// O item pedido na página (o serviço pode responder outro, ou nenhum).
TItemPrecificado LerItem(const TItemCatalogo& item, const Json& pagina, const QString& estado,
                         const QString& referencia) {
    TItemPrecificado lido;
    for (const Json& registro : pagina["dados"]) {
        if (NormalizarCodigo(LerTexto(registro, "codigo")) != item.Codigo)
            continue;
        lido.Encontrado = true;
        lido.Descricao = LerTexto(registro, item.Tipo == TIPO_COMPOSICAO ? "descricao" : "nome");
        lido.Unidade = LerTexto(registro, "unidade");
        const auto& regimes = Regimes();
        for (size_t r = 0; r < lido.Precos.size(); ++r) {
            const auto campo = regimes.at(qsizetype(r)).CampoPreco.toStdString();
            const auto it = registro.find(campo);
            int64_t preco = 0;
            // Ausente, nulo ou ilegível: sem preço nesse regime, nunca zero.
            if (it != registro.end() && LerDecimalJson(*it, CASAS_PRECO, PRECO_MAXIMO, preco))
                lido.Precos[r] = preco;
        }
        return lido;
    }
    lido.Motivo =
        QStringLiteral("não existe em %1, %2").arg(estado, FormatarReferencia(referencia));
    return lido;
}

} // namespace

QString ChavePrecoItem(const QString& codigo, const QString& estado, const QString& referencia) {
    return QStringList{codigo, estado, referencia, QStringLiteral("1"), QStringLiteral("1")}.join(
        QLatin1Char('|'));
}

TResultadoPrecificacao PrecificarItens(const std::vector<TItemCatalogo>& itens,
                                       const QString& estado, const QString& referencia,
                                       const TProgressoPrecificacao& progresso) {
    TResultadoPrecificacao resultado;
    const int total = int(itens.size());
    int feitos = 0;
    for (const TItemCatalogo& item : itens) {
        if (item.Tipo == TIPO_COMPOSICAO && estado == ESTADO_BR) {
            TItemPrecificado sem;
            sem.Motivo = SEM_MEDIA_NACIONAL;
            resultado.Itens[item] = std::move(sem);
        } else {
            const QString chave = ChavePrecoItem(item.Codigo, estado, referencia);
            Json pagina;
            if (LerDoCache(item.Tipo, chave, pagina)) {
                ++resultado.DoCache;
            } else {
                QString mensagem;
                if (!Consultar(item, estado, referencia, pagina, mensagem) ||
                    !PaginaValida(pagina)) {
                    resultado.Fim = EFimPrecificacao::Falhou;
                    resultado.Mensagem =
                        !mensagem.isEmpty() ? mensagem
                        : item.Tipo == TIPO_COMPOSICAO
                            ? QStringLiteral("A resposta da API não contém uma lista "
                                             "válida de composições.")
                            : QStringLiteral(
                                  "A resposta da API não contém uma lista válida de insumos.");
                    return resultado;
                }
                ++resultado.DoServico;
                QString motivo;
                GravarCache(item.Tipo, chave,
                            pagina.dump(-1, ' ', false, Json::error_handler_t::replace), motivo);
            }
            resultado.Itens[item] = LerItem(item, pagina, estado, referencia);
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
