/*
 * Fetches the exploded composition of one code in a given context and turns its JSON into typed
 * rows. ObterExplosao tries the cache first, then the service, and stores what the service
 * returned; GuardarExplosao lets a caller that already holds a response store it under the same
 * key. RespostaExplosaoValida is the shared gate for what gets written, read back or parsed.
 * LerExplosao then converts the rows, keeping the bad ones marked with their problem instead of
 * dropping them.
 */
#include "orcamento/explosao_composicao.h"

#include "cache/cache_consultas.h"
#include "domain/codigos.h"
#include "domain/dinheiro.h"
#include "domain/leitores_json.h"
#include "orcamento/itens_orcamento.h"
#include "service/api_cliente.h"

#include <QStringList>

namespace velquin {

namespace {

// A code that normalizes to empty keeps its trimmed text in the key, so two different unreadable
// codes don't end up sharing one cache entry.
QString CodigoDaChave(const QString& codigo) {
    const QString normalizado = NormalizarCodigo(codigo);
    return normalizado.isEmpty() ? codigo.trimmed() : normalizado;
}

// Parsing runs with exceptions off: damaged text gives a discarded value, which is not an object
// and so fails the validity test. "resposta" is assigned only on success, so a miss leaves the
// caller's value as it was.
bool LerDoCache(const QString& chave, Json& resposta) {
    std::string texto;
    if (!LerCache(TIPO_CACHE_EXPLOSAO, chave, texto))
        return false;
    Json lida = Json::parse(texto, nullptr, false);
    if (!RespostaExplosaoValida(lida))
        return false; // texto guardado que não é uma composição explodida vale como falta
    resposta = std::move(lida);
    return true;
}

// Invalid UTF-8 in the response is swapped for the replacement character; with the default
// handler, dump would throw here.
void Gravar(const QString& chave, const Json& resposta) {
    QString motivo;
    // Falha do cache nunca impede a consulta: a resposta já está em mãos.
    (void)GravarCache(TIPO_CACHE_EXPLOSAO, chave,
                      resposta.dump(-1, ' ', false, Json::error_handler_t::replace), motivo);
}

// O tipo como o serviço o escreve ("INSUMO", "COMPOSICAO") sai direto; outra grafia passa pela
// leitura tolerante dos tipos, que é cara demais para milhares de linhas.
QString LerTipo(const Json& linha) {
    const auto tipo = linha.is_object() ? linha.find("tipo") : linha.end();
    if (tipo != linha.end() && tipo->is_string()) {
        const std::string& texto = tipo->get_ref<const std::string&>();
        if (texto == "INSUMO")
            return TIPO_INSUMO;
        if (texto == "COMPOSICAO")
            return TIPO_COMPOSICAO;
    }
    return TipoItemDeTexto(LerTexto(linha, "tipo"));
}

// The checks run in order and stop at the first failure, so Problema names a single cause, while
// the texts read before it stay in the row. A missing price sets no Problema; a missing or
// unreadable coefficient does.
TComponenteExplosao LerComponente(const Json& linha) {
    TComponenteExplosao c;
    c.Tipo = LerTipo(linha);
    c.Codigo = NormalizarCodigo(LerTexto(linha, "codigo"));
    c.Descricao = LerTexto(linha, "nome");
    c.Unidade = LerTexto(linha, "unidade");
    if (!linha.is_object()) {
        c.Problema = QStringLiteral("linha ilegível na composição explodida");
        return c;
    }
    if (c.Codigo.isEmpty()) {
        c.Problema = QStringLiteral("código ilegível na composição explodida");
        return c;
    }
    if (c.Tipo.isEmpty()) {
        c.Problema = QStringLiteral("tipo de item desconhecido na composição explodida");
        return c;
    }
    const auto quantidade = linha.find("quantidade");
    if (quantidade == linha.end() ||
        !LerDecimalJson(*quantidade, CASAS_COEFICIENTE, COEFICIENTE_MAXIMO, c.Coeficiente)) {
        c.Problema = QStringLiteral("coeficiente ilegível na composição explodida");
        return c;
    }
    const auto preco = linha.find("preco_unitario");
    TPreco valor;
    // Ausente, nulo ou ilegível: sem preço, nunca zero.
    if (preco != linha.end() && LerPrecoJson(*preco, valor))
        c.Preco = valor;
    return c;
}

} // namespace

// Only the code and the regime are adjusted, so "desonerado" and "DESONERADO" meet in one entry.
// State and reference go in exactly as given, and a different spelling of either makes another
// key.
QString ChaveExplosao(const QString& codigo, const QString& estado, const QString& regime,
                      const QString& referencia) {
    return QStringList{CodigoDaChave(codigo), estado, regime.toUpper(), referencia}.join(
        QLatin1Char('|'));
}

bool RespostaExplosaoValida(const Json& resposta) {
    if (!resposta.is_object())
        return false;
    const auto insumos = resposta.find("insumos");
    return insumos != resposta.end() && insumos->is_array();
}

void GuardarExplosao(const QString& codigo, const QString& estado, const QString& regime,
                     const QString& referencia, const Json& resposta) {
    if (CacheDisponivel() && RespostaExplosaoValida(resposta))
        Gravar(ChaveExplosao(codigo, estado, regime, referencia), resposta);
}

bool ObterExplosao(const QString& codigo, const QString& estado, const QString& regime,
                   const QString& referencia, Json& resposta, QString& mensagem,
                   EOrigemExplosao& origem) {
    mensagem.clear();
    const QString chave = ChaveExplosao(codigo, estado, regime, referencia);
    if (LerDoCache(chave, resposta)) {
        origem = EOrigemExplosao::Cache;
        return true;
    }
    origem = EOrigemExplosao::Servico;
    if (!ConsultarComposicaoExplodida(codigo, estado, regime, referencia, resposta, mensagem))
        return false;
    if (!RespostaExplosaoValida(resposta)) {
        // Drops the rejected response, so that the caller doesn't receive a value without the list
        // along with the failure.
        resposta = Json();
        mensagem = MENSAGEM_SEM_LISTA_INSUMOS;
        return false;
    }
    Gravar(chave, resposta);
    return true;
}

TExplosao LerExplosao(const Json& resposta) {
    TExplosao explosao;
    if (!RespostaExplosaoValida(resposta)) {
        explosao.Mensagem = MENSAGEM_SEM_LISTA_INSUMOS;
        return explosao;
    }
    explosao.Obtida = true;
    const Json& insumos = resposta["insumos"];
    explosao.Componentes.reserve(insumos.size());
    for (const Json& linha : insumos)
        explosao.Componentes.push_back(LerComponente(linha));
    return explosao;
}

} // namespace velquin
