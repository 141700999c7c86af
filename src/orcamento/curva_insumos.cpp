/*
 * Breaks a budget down into its basic inputs and returns them as an ABC curve, along with what
 * could not be priced and how much of the budget is covered. CurvaInsumos groups lines by type and
 * code, feeds them to TAgregadorInsumos and reads the curve once everything has been added. The
 * aggregator walks exploded compositions recursively, multiplying quantities on the way down, and
 * ends each branch in either Somar or Fora. Amounts stay in 128-bit integers until the end, so
 * rounding to cents happens once per input.
 */
#include "orcamento/curva_insumos.h"

#include "domain/codigos.h"
#include "orcamento/explosoes_orcamento.h"
#include "orcamento/itens_orcamento.h"
#include "orcamento/itens_proprios.h"
#include "orcamento/totais_orcamento.h"

#include <algorithm>
#include <limits>
#include <map>
#include <tuple>

namespace velquin {

namespace {

// Quantidade exata, em 10⁻¹⁴ (4 casas da linha × 10 do coeficiente); valor em 10⁻²³ real
// (o preço em bilionésimos, como veio).
using TExato = __int128;
constexpr TExato DA_QUANTIDADE_PARA_4_CASAS = UNIDADE_COEFICIENTE;
// A cent is 10⁻² and a value unit 10⁻²³, hence 10²¹. A quantity of 2 (2×10¹⁴) at 3.50 (3.5×10⁹)
// gives 7×10²³, which divides to 700 cents.
constexpr TExato DO_VALOR_PARA_CENTAVOS = TExato(100'000'000'000LL) * 10'000'000'000LL; // 10²¹

const QString MOTIVO_GRANDE = QStringLiteral("valores grandes demais para a análise");

// The builtin returns true on overflow; the negation makes true mean that the result fits.
bool MultiplicarExato(TExato a, TExato b, TExato& r) {
    return !__builtin_mul_overflow(a, b, &r);
}
bool SomarExato(TExato a, TExato b, TExato& r) {
    return !__builtin_add_overflow(a, b, &r);
}

// Running sums for one input, identified by type and code. Grande marks one whose sums overflowed,
// and Curva then leaves it out of the ranking.
struct TInsumoAcumulado {
    QString Tipo, Codigo, Descricao, Unidade;
    TExato Quantidade = 0;
    TExato Valor = 0;
    TPreco Preco{}; // o último visto, para quantidade zero
    bool Grande = false;
};

struct TForaAcumulado {
    TItemForaAbc Item;
    TExato Quantidade = 0;
    bool TemQuantidade = false;
};

// Collects priced inputs and excluded items in two lists, each in order of first appearance. The
// methods that add return false when something was left out, which tells the caller that the
// budget item is not whole.
class TAgregadorInsumos {
public:
    TAgregadorInsumos(const TExplosoes& explosoes, const TContextoOrcamento& contexto)
        : FExplosoes(explosoes), FSemPreco(MotivoSemPreco(contexto)) {}

    // Um insumo (ou composição sem insumos) com preço; false se os números estouram.
    bool Somar(const QString& tipo, const QString& codigo, const QString& descricao,
               const QString& unidade, TExato quantidade, TPreco preco) {
        // The index is the vector's size before the insertion, so it points at the entry pushed
        // next. Positions stay valid when the vector grows, which pointers would not.
        const auto [it, novo] = FIndice.try_emplace({tipo, codigo}, FInsumos.size());
        if (novo)
            FInsumos.push_back({tipo, codigo, descricao, unidade});
        TInsumoAcumulado& a = FInsumos[it->second];
        // Descriptions and units come from the first occurrence that has one; later ones only fill
        // gaps.
        if (a.Descricao.isEmpty())
            a.Descricao = descricao;
        if (a.Unidade.isEmpty())
            a.Unidade = unidade;
        a.Preco = preco;
        TExato valor = 0;
        if (!MultiplicarExato(quantidade, preco.Bilionesimos(), valor) ||
            !SomarExato(a.Quantidade, quantidade, a.Quantidade) ||
            !SomarExato(a.Valor, valor, a.Valor) || !SomarExato(FSomado, valor, FSomado)) {
            a.Grande = true;
            return false;
        }
        return true;
    }

    // O valor exato de tudo o que entrou até aqui: a diferença entre duas leituras é o que um
    // item do orçamento trouxe em insumos.
    TExato Somado() const { return FSomado; }

    // The reason is part of the key, so one code excluded for two reasons gives two rows. Without
    // a quantity in any call, the row shows none, not zero.
    void Fora(const QString& tipo, const QString& codigo, const QString& descricao,
              const std::optional<TExato>& quantidade, const QString& motivo) {
        const auto [it, novo] = FIndiceFora.try_emplace({tipo, codigo, motivo}, FFora.size());
        if (novo)
            FFora.push_back({{tipo, codigo, descricao, std::nullopt, motivo}});
        TForaAcumulado& f = FFora[it->second];
        if (quantidade) {
            f.TemQuantidade = true;
            if (!SomarExato(f.Quantidade, *quantidade, f.Quantidade))
                f.TemQuantidade = false;
        }
    }

    // Uma linha de insumo do orçamento.
    bool Insumo(const TLinhaOrcamento& linha, int regime) {
        const TExato quantidade = TExato(linha.Quantidade) * UNIDADE_COEFICIENTE;
        // A negative index means an unknown regime and is treated as no price, which also keeps it
        // from indexing the array.
        const auto& preco = regime >= 0 ? linha.Precos[size_t(regime)] : std::nullopt;
        if (!preco) {
            Fora(linha.TipoItem, linha.Codigo, linha.Descricao, quantidade, FSemPreco);
            return false;
        }
        if (!Somar(linha.TipoItem, linha.Codigo, linha.Descricao, linha.Unidade, quantidade,
                   *preco)) {
            Fora(linha.TipoItem, linha.Codigo, linha.Descricao, std::nullopt, MOTIVO_GRANDE);
            return false;
        }
        return true;
    }

    // Uma composição própria: cada item entra como um componente dela (o do SINAPI pela
    // composição explodida, o insumo próprio pelo preço do escritório); true se entrou inteira.
    bool ComposicaoPropria(const TComposicaoPropria& composicao,
                           const std::vector<TItemProprio>& proprios, int regime,
                           TExato quantidade) {
        // The path starts with the composition's own code, so a component that leads back to it is
        // caught as a cycle.
        std::vector<QString> caminho{composicao.Codigo};
        bool inteiro = true;
        for (const TItemComposicaoPropria& item : composicao.Itens) {
            TComponenteExplosao c{
                item.Tipo, item.Codigo, item.Descricao, item.Unidade, item.Coeficiente, {}, {}};
            TPrecosItem precos = item.Precos;
            // The office's current price list wins over the prices stored in the item, which
            // remain only when the code is not in the list.
            if (item.Tipo == TIPO_PROPRIO)
                if (const TItemProprio* p = ProcurarItemProprio(proprios, item.Codigo))
                    precos = p->Precos;
            if (regime >= 0)
                c.Preco = precos[size_t(regime)];
            // Componente stands on the left of && so that it runs even after an earlier failure;
            // swapped, the remaining items would be skipped.
            inteiro = Componente(composicao.Codigo, c, quantidade, caminho) && inteiro;
        }
        return inteiro;
    }

    // Uma composição do orçamento, pela composição explodida; true se entrou por inteiro.
    bool Composicao(const QString& codigo, const QString& descricao, TExato quantidade) {
        std::vector<QString> caminho{codigo};
        return Explodir(codigo, descricao, quantidade, caminho);
    }

    TCurvaAbc Curva(const TLimitesAbc& limites) {
        TCurvaAbc curva;
        std::vector<TItemAbc> itens;
        for (const TInsumoAcumulado& a : FInsumos) {
            const TExato quantidade = DividirArredondando(a.Quantidade, DA_QUANTIDADE_PARA_4_CASAS);
            // Value over quantity is the weighted average price, already in billionths (10⁻²³ /
            // 10⁻¹⁴). One unit at 3.00 and three at 5.00 give 4.50. A zero quantity cannot be a
            // divisor, so the last price seen is used.
            const TExato preco = a.Quantidade > 0 ? DividirArredondando(a.Valor, a.Quantidade)
                                                  : TExato(a.Preco.Bilionesimos());
            if (a.Grande || quantidade > std::numeric_limits<int64_t>::max() ||
                preco > std::numeric_limits<int64_t>::max()) {
                Fora(a.Tipo, a.Codigo, a.Descricao, std::nullopt, MOTIVO_GRANDE);
                continue;
            }
            TItemAbc item{a.Tipo,
                          a.Codigo,
                          a.Descricao,
                          a.Unidade,
                          int64_t(quantidade),
                          TPreco::DeBilionesimos(int64_t(preco)),
                          DividirArredondando(a.Valor, DO_VALOR_PARA_CENTAVOS)};
            curva.Total += item.Total;
            itens.push_back(std::move(item));
        }
        // This loop must follow the one above, which can still add excluded items through Fora.
        for (const TForaAcumulado& f : FFora) {
            TItemForaAbc item = f.Item;
            const TExato q = DividirArredondando(f.Quantidade, DA_QUANTIDADE_PARA_4_CASAS);
            if (f.TemQuantidade && q <= std::numeric_limits<int64_t>::max())
                item.Quantidade = int64_t(q);
            curva.Fora.push_back(std::move(item));
        }
        curva.Linhas = OrdenarCurva(std::move(itens), limites);
        return curva;
    }

private:
    // Walks the components of one composition, with "fator" as its quantity in the budget. A
    // composition that is absent, not obtained or empty goes to Fora under its own code.
    bool Explodir(const QString& codigo, const QString& descricao, TExato fator,
                  std::vector<QString>& caminho) {
        const auto it = FExplosoes.find(codigo);
        if (it == FExplosoes.end() || !it->second.Obtida) {
            Fora(TIPO_COMPOSICAO, codigo, descricao, fator,
                 it == FExplosoes.end() ? QStringLiteral("composição explodida não consultada")
                                        : it->second.Mensagem);
            return false;
        }
        const TExplosao& explosao = it->second;
        if (explosao.Componentes.empty()) {
            Fora(TIPO_COMPOSICAO, codigo, descricao, fator,
                 QStringLiteral("a composição explodida não tem insumos"));
            return false;
        }
        bool inteiro = true;
        for (const TComponenteExplosao& c : explosao.Componentes)
            inteiro = Componente(codigo, c, fator, caminho) && inteiro;
        return inteiro;
    }

    // Handles one component: a composition with inputs is exploded further, anything else is added
    // by its price. "composicao" is the parent's code, used only in the messages.
    bool Componente(const QString& composicao, const TComponenteExplosao& c, TExato fator,
                    std::vector<QString>& caminho) {
        if (!c.Problema.isEmpty()) {
            Fora(c.Tipo, c.Codigo, c.Descricao, std::nullopt,
                 QStringLiteral("%1 de %2").arg(c.Problema, composicao));
            return false;
        }
        TExato quantidade = 0;
        if (!MultiplicarExato(fator, c.Coeficiente, quantidade)) {
            Fora(c.Tipo, c.Codigo, c.Descricao, std::nullopt, MOTIVO_GRANDE);
            return false;
        }
        // The product has ten extra places, and dividing returns it to 10⁻¹⁴, so the scale is the
        // same at every level. 2×10¹⁴ (2 units) times 5×10⁹ (0.5) is 10²⁴, which becomes 10¹⁴, or
        // 1 unit.
        quantidade = DividirArredondando(quantidade, UNIDADE_COEFICIENTE);
        if (c.Tipo == TIPO_COMPOSICAO) {
            // Only the codes from the root to here are checked, so the same composition may appear
            // in separate branches; it is a cycle only when it contains itself.
            if (std::find(caminho.begin(), caminho.end(), c.Codigo) != caminho.end()) {
                Fora(c.Tipo, c.Codigo, c.Descricao, quantidade,
                     QStringLiteral("ciclo: a composição explodida de %1 volta a %2")
                         .arg(composicao, c.Codigo));
                return false;
            }
            const auto sub = FExplosoes.find(c.Codigo);
            const bool semInsumos =
                sub != FExplosoes.end() && sub->second.Obtida && sub->second.Componentes.empty();
            if (!semInsumos) {
                // Below the top level, a composition missing from the map is reported as the depth
                // limit too. The root occupies one place in the path and counts towards that
                // limit.
                if (sub == FExplosoes.end() ||
                    int(caminho.size()) >= PROFUNDIDADE_MAXIMA_EXPLOSAO) {
                    Fora(c.Tipo, c.Codigo, c.Descricao, quantidade,
                         QStringLiteral("mais de %1 níveis de composições explodidas")
                             .arg(PROFUNDIDADE_MAXIMA_EXPLOSAO));
                    return false;
                }
                caminho.push_back(c.Codigo);
                const bool inteiro = Explodir(c.Codigo, c.Descricao, quantidade, caminho);
                // Restores the path for the next sibling; a code left behind would make a
                // legitimate repetition look like a cycle.
                caminho.pop_back();
                return inteiro;
            }
            // Subcomposição sem itens analíticos: entra como está, pelo preço da linha.
        }
        if (!c.Preco) {
            Fora(c.Tipo, c.Codigo, c.Descricao, quantidade, FSemPreco);
            return false;
        }
        if (!Somar(c.Tipo, c.Codigo, c.Descricao, c.Unidade, quantidade, *c.Preco)) {
            Fora(c.Tipo, c.Codigo, c.Descricao, std::nullopt, MOTIVO_GRANDE);
            return false;
        }
        return true;
    }

    const TExplosoes& FExplosoes;
    const QString FSemPreco;
    std::map<TItemCatalogo, size_t> FIndice;
    std::vector<TInsumoAcumulado> FInsumos;
    // Keyed by type, code and reason, with the position in FFora as the value.
    std::map<std::tuple<QString, QString, QString>, size_t> FIndiceFora;
    std::vector<TForaAcumulado> FFora;
    // Only grows as inputs are added and is never split by item; callers subtract two readings to
    // learn what one item brought.
    TExato FSomado = 0;
};

// One distinct budget item, with its lines merged. Primeira points into the budget's own lines, so
// it holds only while those stay unchanged.
struct TItemOrcamento {
    const TLinhaOrcamento* Primeira = nullptr;
    int64_t Quantidade = 0;
    TCentavos Valor = 0; // soma dos totais das linhas com preço no regime
    bool Inteiro = true;
    TExato Insumos = 0; // o que entrou na curva por ele, exato
};

} // namespace

TCurvaAbc CurvaInsumos(const TOrcamento& orcamento, const TExplosoes& explosoes,
                       const TLimitesAbc& limites) {
    const int regime = IndiceRegime(orcamento.Contexto.Regime);
    TAgregadorInsumos agregador(explosoes, orcamento.Contexto);
    std::map<TItemCatalogo, size_t> indice;
    std::vector<TItemOrcamento> itens; // na ordem da primeira aparição
    for (const TLinhaOrcamento& linha : orcamento.Linhas) {
        if (linha.EhEtapa())
            continue;
        const auto [it, novo] = indice.try_emplace({linha.TipoItem, linha.Codigo}, itens.size());
        if (novo)
            itens.push_back({&linha});
        TItemOrcamento& item = itens[it->second];
        item.Quantidade += linha.Quantidade;
        if (const auto total = TotalDaLinha(linha, regime))
            item.Valor += *total;
        // Insumos entram linha a linha: cada uma com o seu preço, ou fora se não tem.
        if (linha.TipoItem != TIPO_COMPOSICAO && linha.TipoItem != TIPO_COMPOSICAO_PROPRIA) {
            // Inputs are added here and not in the next loop because lines with the same code may
            // differ in price, or lack one; a single line without a price makes the item partial.
            const TExato antes = agregador.Somado();
            if (!agregador.Insumo(linha, regime))
                item.Inteiro = false;
            item.Insumos += agregador.Somado() - antes;
        }
    }
    // Composições uma vez por item, com as quantidades das linhas somadas: a conta é linear e
    // exata, e cada composição explodida é percorrida uma vez só.
    bool temComposicao = false;
    for (TItemOrcamento& item : itens) {
        const TLinhaOrcamento& linha = *item.Primeira;
        if (linha.TipoItem != TIPO_COMPOSICAO && linha.TipoItem != TIPO_COMPOSICAO_PROPRIA)
            continue;
        temComposicao = true;
        const TExato antes = agregador.Somado();
        const TExato quantidade = TExato(item.Quantidade) * UNIDADE_COEFICIENTE;
        const TComposicaoPropria* propria =
            ProcurarComposicaoPropria(orcamento.ComposicoesProprias, linha.Codigo);
        const bool inteiro =
            linha.TipoItem == TIPO_COMPOSICAO
                ? agregador.Composicao(linha.Codigo, linha.Descricao, quantidade)
            : propria
                ? agregador.ComposicaoPropria(*propria, orcamento.ItensProprios, regime, quantidade)
                : agregador.Insumo(linha, regime);
        if (!inteiro)
            item.Inteiro = false;
        item.Insumos += agregador.Somado() - antes;
    }

    // Read only after both loops, since the total and the excluded rows depend on everything added
    // before.
    TCurvaAbc curva = agregador.Curva(limites);
    curva.Cobertura.Itens = int(itens.size());
    TExato emParte = 0;
    for (const TItemOrcamento& item : itens) {
        curva.Cobertura.ValorOrcamento += item.Valor;
        if (item.Inteiro) {
            ++curva.Cobertura.ItensInteiros;
            curva.Cobertura.ValorInteiro += item.Valor;
        } else {
            // Inputs from partial items are in the curve although their cost is not in
            // ValorInteiro, so they are set aside to keep the comparison fair.
            emParte += item.Insumos;
        }
    }
    if (temComposicao) {
        TDiferencaComposicoesAbc diferenca;
        diferenca.InsumosEmParte = DividirArredondando(emParte, DO_VALOR_PARA_CENTAVOS);
        // With 100.00 covered, a curve of 118.00 and 20.00 from partial items, the whole items
        // brought 98.00 in inputs and the difference is 2.00. It is negative when the inputs cost
        // more than the compositions.
        diferenca.Diferenca =
            curva.Cobertura.ValorInteiro - (curva.Total - diferenca.InsumosEmParte);
        curva.DiferencaComposicoes = diferenca;
    }
    return curva;
}

} // namespace velquin
