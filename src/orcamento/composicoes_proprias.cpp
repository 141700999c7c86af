/*
 * Checks the office's own compositions and works out their prices from their items. For pricing,
 * ItensParaPrecificar gathers the catalogue items to look up, ComposicoesPrecificadas writes the
 * result into a copy of the compositions, and LinhasComComposicoes then carries the computed
 * prices to the budget lines. That order matters, since the last step sums the prices stored by
 * the one before. Items of type TIPO_PROPRIO stay out of the lookup: their prices are read from
 * the budget's own items at each calculation.
 */
#include "orcamento/composicoes_proprias.h"

#include "domain/codigos.h"
#include "domain/dinheiro.h"
#include "orcamento/itens_proprios.h"

#include <set>

namespace velquin {

namespace {} // namespace

// Stops at the first failure and leaves its reason in mensagem, which is empty on success. The
// composition's items are checked last, against the own items passed in, so those must already be
// up to date.
bool ValidarComposicaoPropria(const TComposicaoPropria& composicao,
                              const std::vector<TItemProprio>& proprios, QString& mensagem) {
    mensagem = MotivoCodigoProprio(composicao.Codigo);
    if (!mensagem.isEmpty())
        return false;
    // The code is compared with its normalised form and refused if different, not corrected, so
    // the caller has to normalise it beforehand.
    if (composicao.Codigo != NormalizarCodigoProprio(composicao.Codigo)) {
        mensagem = QStringLiteral("O código da composição própria deve estar em maiúsculas e "
                                  "sem espaços nas pontas.");
        return false;
    }
    if (ProcurarItemProprio(proprios, composicao.Codigo)) {
        mensagem = QStringLiteral("O código %1 já é de um insumo próprio do orçamento.")
                       .arg(composicao.Codigo);
        return false;
    }
    if (composicao.Descricao.trimmed().isEmpty() ||
        composicao.Descricao.size() > TAMANHO_MAXIMO_DESCRICAO_PROPRIA) {
        mensagem = QStringLiteral("Informe a descrição da composição própria (até 500 "
                                  "caracteres).");
        return false;
    }
    if (composicao.Unidade.trimmed().isEmpty() ||
        composicao.Unidade.size() > TAMANHO_MAXIMO_UNIDADE_PROPRIA) {
        mensagem = QStringLiteral("Informe a unidade da composição própria (até 20 "
                                  "caracteres).");
        return false;
    }
    if (composicao.Itens.empty() || composicao.Itens.size() > MAXIMO_ITENS_COMPOSICAO_PROPRIA) {
        mensagem = QStringLiteral("A composição própria precisa de 1 a 500 itens.");
        return false;
    }
    // The key is type plus code: an input and a composition with the same number may both appear,
    // but the same pair twice is refused.
    std::set<std::pair<QString, QString>> vistos;
    for (const TItemComposicaoPropria& item : composicao.Itens) {
        const QString nome = item.Codigo.left(20);
        // Only own inputs, catalogue inputs and catalogue compositions pass. An own composition
        // inside another is refused, which is why pricing needs no recursion and cannot meet a
        // cycle.
        if (item.Tipo == TIPO_PROPRIO) {
            if (!ProcurarItemProprio(proprios, item.Codigo)) {
                mensagem = QStringLiteral("O insumo próprio %1 não está no orçamento.").arg(nome);
                return false;
            }
        } else if ((item.Tipo != TIPO_INSUMO && item.Tipo != TIPO_COMPOSICAO) ||
                   NormalizarCodigo(item.Codigo) != item.Codigo) {
            mensagem = QStringLiteral("O item %1 não é um insumo, uma composição do SINAPI nem "
                                      "um insumo próprio.")
                           .arg(nome);
            return false;
        }
        if (item.Coeficiente <= 0 || item.Coeficiente > COEFICIENTE_MAXIMO) {
            mensagem = QStringLiteral("O coeficiente do item %1 deve ser maior que zero e no "
                                      "máximo 100.000.")
                           .arg(nome);
            return false;
        }
        if (!vistos.insert({item.Tipo, item.Codigo}).second) {
            mensagem = QStringLiteral("O item %1 aparece mais de uma vez na composição.").arg(nome);
            return false;
        }
    }
    return true;
}

// Covers only limits that span the whole budget; the contents of each composition are the task of
// ValidarComposicaoPropria. For example, 201 compositions of 500 items each are valid one by one,
// but their 100,500 items exceed the joint limit.
bool ValidarLimitesProprios(const std::vector<TItemProprio>& itens,
                            const std::vector<TComposicaoPropria>& composicoes, QString& mensagem) {
    mensagem.clear();
    if (itens.size() > MAXIMO_ITENS_PROPRIOS) {
        mensagem = QStringLiteral("O orçamento pode ter no máximo 10.000 itens próprios.");
        return false;
    }
    if (composicoes.size() > MAXIMO_ITENS_PROPRIOS) {
        mensagem = QStringLiteral("O orçamento pode ter no máximo 10.000 composições próprias.");
        return false;
    }
    size_t total = 0;
    for (const TComposicaoPropria& c : composicoes)
        total += c.Itens.size();
    if (total > MAXIMO_ITENS_EM_COMPOSICOES_PROPRIAS) {
        mensagem = QStringLiteral("As composições próprias do orçamento podem ter no máximo "
                                  "100.000 itens juntas (ficariam com %1).")
                       .arg(FormatarValor(double(total), 0));
        return false;
    }
    return true;
}

// An own item that is no longer in the list gives empty prices, which later leaves the whole
// composition without a price.
TPrecosItem PrecosDoItem(const TItemComposicaoPropria& item,
                         const std::vector<TItemProprio>& proprios) {
    if (item.Tipo != TIPO_PROPRIO)
        return item.Precos;
    const TItemProprio* proprio = ProcurarItemProprio(proprios, item.Codigo);
    return proprio ? proprio->Precos : TPrecosItem{};
}

QString TextoFonteItem(const TItemComposicaoPropria& item,
                       const std::vector<TItemProprio>& proprios) {
    if (item.Tipo != TIPO_PROPRIO)
        return FONTE_PRECOS;
    const TItemProprio* proprio = ProcurarItemProprio(proprios, item.Codigo);
    return TextoFonte(proprio ? proprio->Fonte : EFonteItemProprio::Proprio);
}

// The pointers refer to elements of orcamento.ComposicoesProprias, so they last only while that
// vector is alive and unchanged. The order is that of first use in the lines, and a code without a
// composition is skipped.
std::vector<const TComposicaoPropria*> ComposicoesUsadas(const TOrcamento& orcamento) {
    std::vector<const TComposicaoPropria*> usadas;
    std::set<QString> vistas;
    for (const TLinhaOrcamento& linha : orcamento.Linhas) {
        if (linha.TipoItem != TIPO_COMPOSICAO_PROPRIA || !vistas.insert(linha.Codigo).second)
            continue;
        if (const TComposicaoPropria* c =
                ProcurarComposicaoPropria(orcamento.ComposicoesProprias, linha.Codigo))
            usadas.push_back(c);
    }
    return usadas;
}

// With coefficient 0.3 and price 12.3457, the product 3×10⁹ × 12,345,700,000 is divided by 10¹⁵,
// giving 37,037.1, rounded to 37,037, or R$ 3.7037. The cast to TCentavos comes before the
// multiplication because that product, about 3.7×10¹⁹, does not fit in an int64_t.
std::optional<TPreco> ParcelaDoItem(const TItemComposicaoPropria& item,
                                    const std::vector<TItemProprio>& proprios, int regime) {
    if (regime < 0 || regime >= QUANTIDADE_REGIMES)
        return std::nullopt;
    const std::optional<TPreco> preco = PrecosDoItem(item, proprios)[size_t(regime)];
    if (!preco)
        return std::nullopt;
    // ARRED(coeficiente × preço; 4): coeficiente (10⁻¹⁰) × preço (10⁻⁹ real) volta a 10⁻⁴ real
    // arredondando.
    return TPreco(DividirArredondando(TCentavos(item.Coeficiente) * preco->Bilionesimos(),
                                      TCentavos(UNIDADE_COEFICIENTE) * 100'000));
}

// Each regime is computed alone, so one may have a price while another has none. One item without
// a price voids that regime, since a partial sum would pass for the full cost. The parcels are
// added already rounded: ten parcels of 3.70371 give 37.0370, not 37.0371.
TPrecosItem PrecosDaComposicao(const TComposicaoPropria& composicao,
                               const std::vector<TItemProprio>& proprios) {
    TPrecosItem precos;
    for (size_t r = 0; r < precos.size(); ++r) {
        TCentavos soma = 0;
        bool completo = !composicao.Itens.empty();
        for (const TItemComposicaoPropria& item : composicao.Itens) {
            const std::optional<TPreco> parcela = ParcelaDoItem(item, proprios, int(r));
            if (!parcela) {
                completo = false;
                break;
            }
            soma += parcela->Bilionesimos();
        }
        // The limit is tested while the sum is still a TCentavos, before it is narrowed to
        // int64_t. A sum above it leaves the regime without a price.
        if (completo && soma <= PRECO_MAXIMO_LIDO.Bilionesimos())
            precos[r] = TPreco::DeBilionesimos(int64_t(soma));
    }
    return precos;
}

// The set only detects repeats; the vector keeps the order of first appearance. The key is copied
// into the set before being moved to the result.
std::vector<TItemCatalogo> ItensDasComposicoes(const std::vector<TComposicaoPropria>& composicoes) {
    std::vector<TItemCatalogo> itens;
    std::set<TItemCatalogo> vistos;
    for (const TComposicaoPropria& c : composicoes)
        for (const TItemComposicaoPropria& item : c.Itens)
            if (item.Tipo != TIPO_PROPRIO) {
                TItemCatalogo chave{item.Tipo, item.Codigo};
                if (vistos.insert(chave).second)
                    itens.push_back(std::move(chave));
            }
    return itens;
}

// Seeding the set with the items of the lines keeps an item used both directly and inside a
// composition from being requested twice.
std::vector<TItemCatalogo> ItensParaPrecificar(const TOrcamento& orcamento) {
    std::vector<TItemCatalogo> itens = ItensDistintos(orcamento.Linhas);
    std::set<TItemCatalogo> vistos(itens.begin(), itens.end());
    for (TItemCatalogo& item : ItensDasComposicoes(orcamento.ComposicoesProprias))
        if (vistos.insert(item).second)
            itens.push_back(std::move(item));
    return itens;
}

// An item absent from the result keeps its old prices, while one present but not found has them
// cleared. Description and unit are replaced only by non-empty text, so the previous ones survive
// a lookup that brings none.
std::vector<TComposicaoPropria>
ComposicoesPrecificadas(const std::vector<TComposicaoPropria>& composicoes,
                        const TResultadoPrecificacao& resultado) {
    std::vector<TComposicaoPropria> novas = composicoes;
    for (TComposicaoPropria& c : novas)
        for (TItemComposicaoPropria& item : c.Itens) {
            if (item.Tipo == TIPO_PROPRIO)
                continue;
            const auto it = resultado.Itens.find({item.Tipo, item.Codigo});
            if (it == resultado.Itens.end())
                continue;
            item.Precos = it->second.Encontrado ? it->second.Precos : TPrecosItem{};
            if (it->second.Encontrado && !it->second.Descricao.isEmpty())
                item.Descricao = it->second.Descricao;
            if (it->second.Encontrado && !it->second.Unidade.isEmpty())
                item.Unidade = it->second.Unidade;
        }
    return novas;
}

// Works on its own copy of the lines. A line whose composition does not exist keeps its
// description, unit and prices as they were.
std::vector<TLinhaOrcamento>
LinhasComComposicoes(std::vector<TLinhaOrcamento> linhas,
                     const std::vector<TComposicaoPropria>& composicoes,
                     const std::vector<TItemProprio>& proprios) {
    for (TLinhaOrcamento& linha : linhas) {
        if (linha.TipoItem != TIPO_COMPOSICAO_PROPRIA)
            continue;
        const TComposicaoPropria* c = ProcurarComposicaoPropria(composicoes, linha.Codigo);
        if (!c)
            continue;
        linha.Descricao = c->Descricao;
        linha.Unidade = c->Unidade;
        linha.Precos = PrecosDaComposicao(*c, proprios);
    }
    return linhas;
}

} // namespace velquin
