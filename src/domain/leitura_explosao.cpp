/*
 * Turns the reply for an exploded composition into a TExplosao: the outer shape is checked first,
 * then each row becomes one component, in the reply's order. A bad row is kept with a text in
 * Problema instead of being dropped, so whoever adds up the components must look at that field
 * before using the numbers.
 */
#include "domain/leitura_explosao.h"

#include "domain/codigos.h"
#include "domain/dinheiro.h"
#include "domain/leitores_json.h"

namespace velquin {

namespace {

// O tipo como o serviço o escreve ("INSUMO", "COMPOSICAO") sai direto; outra grafia passa pela
// leitura tolerante dos tipos, que é cara demais para milhares de linhas.
QString LerTipo(const Json& linha) {
    // Iterators may be compared only within the same value, so a row that is not an object yields
    // its own end().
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

TComponenteExplosao LerComponente(const Json& linha) {
    TComponenteExplosao c;
    c.Tipo = LerTipo(linha);
    c.Codigo = NormalizarCodigo(LerTexto(linha, "codigo"));
    c.Descricao = LerTexto(linha, "nome");
    c.Unidade = LerTexto(linha, "unidade");
    // The first problem found wins. A row that is not an object also has an empty code, so this
    // test must come before the next one to give the right message.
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
    // With 10 places, a quantity of 0.5 is kept as 5000000000.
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

TExplosao LerExplosao(const Json& resposta) {
    TExplosao explosao;
    if (!RespostaExplosaoValida(resposta)) {
        explosao.Mensagem = MENSAGEM_SEM_LISTA_INSUMOS;
        return explosao;
    }
    // An empty list still counts as obtained, just with no components.
    explosao.Obtida = true;
    // On a const Json, operator[] needs the key to exist; the check above guarantees it.
    const Json& insumos = resposta["insumos"];
    explosao.Componentes.reserve(insumos.size());
    for (const Json& linha : insumos)
        explosao.Componentes.push_back(LerComponente(linha));
    return explosao;
}

} // namespace velquin
