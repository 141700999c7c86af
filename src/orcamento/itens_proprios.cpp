/*
 * Holds the rules for a budget's own items: which codes are valid, which code comes next, what an
 * item must contain, and how items get into budget lines. Lines refer to an item by code and carry
 * copies of its description, unit and prices, so LinhaAtualizada must be applied again after an
 * item changes. Codes are compared exactly, which is why they are stored trimmed and in capitals.
 * Functions that can refuse return false or a text with the reason, and an empty reason means
 * acceptance. Items and own compositions share one space of codes, as the merge and the paste
 * show.
 */
#include "orcamento/itens_proprios.h"

#include "domain/codigos.h"
#include "domain/dinheiro.h"
#include "orcamento/composicoes_proprias.h"

#include <QDate>
#include <algorithm>
#include <set>

namespace velquin {

namespace {

// Accepts capitals only, so the text must be put in upper case before the test.
bool CaractereDeCodigo(QChar c) {
    return (c >= QLatin1Char('A') && c <= QLatin1Char('Z')) ||
           (c >= QLatin1Char('0') && c <= QLatin1Char('9')) || c == QLatin1Char('-') ||
           c == QLatin1Char('.') || c == QLatin1Char('/');
}

// A price of zero counts as a price; only an absent one doesn't.
bool TemPreco(const TPrecosItem& precos) {
    for (const auto& p : precos)
        if (p)
            return true;
    return false;
}

// True when all regimes have a price and it is the same. Reading precos[0] is sound because the
// first turn of the loop already returns if it is absent.
bool PrecoUnico(const TPrecosItem& precos) {
    for (const auto& p : precos)
        if (!p || *p != *precos[0])
            return false;
    return true;
}

} // namespace

// Judges the text as it would be stored, trimmed and in capitals, so " p-0001 " passes here even
// though ValidarItemProprio refuses it in that form.
QString MotivoCodigoProprio(const QString& texto) {
    const QString codigo = texto.trimmed().toUpper();
    if (codigo.isEmpty())
        return QStringLiteral("Informe o código do item próprio (como \"P-0001\").");
    if (codigo.size() > TAMANHO_MAXIMO_CODIGO_PROPRIO)
        return QStringLiteral("O código do item próprio pode ter no máximo 20 caracteres.");
    bool letra = false;
    for (const QChar c : codigo) {
        if (!CaractereDeCodigo(c))
            return QStringLiteral("O código do item próprio só pode ter letras sem acento, "
                                  "números, \"-\", \".\" e \"/\".");
        // The letter is what tells an own code from a catalogue one: "123-4" has valid characters
        // but is refused below.
        letra = letra || c.isLetter();
    }
    if (!letra)
        return QStringLiteral("O código do item próprio precisa de ao menos uma letra (como "
                              "\"P-0001\"): códigos só com números são os do SINAPI.");
    return {};
}

QString NormalizarCodigoProprio(const QString& texto) {
    return MotivoCodigoProprio(texto).isEmpty() ? texto.trimmed().toUpper() : QString();
}

namespace {

// Takes the lowest free number, so gaps are filled: with P-0001 and P-0003 in use it gives P-0002.
// Four digits are a minimum, and after P-9999 comes P-10000.
QString PrimeiroLivre(QChar prefixo, const std::set<QString>& usados) {
    for (int n = 1;; ++n) {
        QString codigo = QString(prefixo) + QStringLiteral("-%1").arg(n, 4, 10, QLatin1Char('0'));
        if (!usados.count(codigo))
            return codigo;
    }
}

} // namespace

QString ProximoCodigoProprio(const std::vector<TItemProprio>& itens) {
    std::set<QString> usados;
    for (const TItemProprio& item : itens)
        usados.insert(item.Codigo);
    return PrimeiroLivre(QLatin1Char('P'), usados);
}

// Looks at items and compositions together, because an item may already have been given a code
// that starts with C.
QString ProximoCodigoComposicao(const TOrcamento& orcamento) {
    std::set<QString> usados;
    for (const TItemProprio& item : orcamento.ItensProprios)
        usados.insert(item.Codigo);
    for (const TComposicaoPropria& c : orcamento.ComposicoesProprias)
        usados.insert(c.Codigo);
    return PrimeiroLivre(QLatin1Char('C'), usados);
}

// Stops at the first problem and leaves its text in mensagem, which ends empty when the item is
// valid. It corrects nothing: the code must arrive already normalized.
bool ValidarItemProprio(const TItemProprio& item, QString& mensagem) {
    mensagem = MotivoCodigoProprio(item.Codigo);
    if (mensagem.isEmpty() && item.Codigo != NormalizarCodigoProprio(item.Codigo))
        mensagem = QStringLiteral("O código do item próprio deve estar em maiúsculas e sem "
                                  "espaços nas pontas.");
    else if (mensagem.isEmpty() && item.Descricao.trimmed().isEmpty())
        mensagem = QStringLiteral("Informe a descrição do item próprio.");
    else if (mensagem.isEmpty() && item.Descricao.size() > TAMANHO_MAXIMO_DESCRICAO_PROPRIA)
        mensagem = QStringLiteral("A descrição do item próprio pode ter no máximo 500 "
                                  "caracteres.");
    else if (mensagem.isEmpty() && item.Unidade.trimmed().isEmpty())
        mensagem = QStringLiteral("Informe a unidade do item próprio.");
    else if (mensagem.isEmpty() && item.Unidade.size() > TAMANHO_MAXIMO_UNIDADE_PROPRIA)
        mensagem = QStringLiteral("A unidade do item próprio pode ter no máximo 20 caracteres.");
    else if (mensagem.isEmpty() && !TemPreco(item.Precos))
        mensagem = QStringLiteral("Informe o preço do item próprio em ao menos um regime.");
    if (!mensagem.isEmpty())
        return false;
    // An absent price is accepted, as long as another regime has one; both zero and PRECO_MAXIMO
    // are within the range.
    for (const auto& p : item.Precos)
        if (p && (*p < 0 || *p > PRECO_MAXIMO)) {
            mensagem = QStringLiteral("O preço do item próprio deve estar entre R$ 0,00 e "
                                      "R$ 1.000.000.000,00.");
            return false;
        }
    if (item.Fornecedor.size() > TAMANHO_MAXIMO_TEXTO_COTACAO ||
        item.Documento.size() > TAMANHO_MAXIMO_TEXTO_COTACAO) {
        mensagem = QStringLiteral("O fornecedor e o documento da cotação podem ter no máximo "
                                  "200 caracteres.");
        return false;
    }
    // Supplier and date are required just for a quotation. The date must exist in the calendar and
    // be in ISO form: "2023-02-28" passes and "2023-02-30" doesn't.
    if (item.Fonte == EFonteItemProprio::Cotacao) {
        if (item.Fornecedor.trimmed().isEmpty()) {
            mensagem = QStringLiteral("Informe o fornecedor da cotação.");
            return false;
        }
        if (!QDate::fromString(item.DataCotacao, Qt::ISODate).isValid()) {
            mensagem = QStringLiteral("Informe a data da cotação.");
            return false;
        }
    }
    return true;
}

// The pointer leads into the caller's vector, so it stops being valid when that vector grows or is
// destroyed. The comparison is exact, with no normalization.
const TItemProprio* ProcurarItemProprio(const std::vector<TItemProprio>& itens,
                                        const QString& codigo) {
    for (const TItemProprio& item : itens)
        if (item.Codigo == codigo)
            return &item;
    return nullptr;
}

const TComposicaoPropria*
ProcurarComposicaoPropria(const std::vector<TComposicaoPropria>& composicoes,
                          const QString& codigo) {
    for (const TComposicaoPropria& c : composicoes)
        if (c.Codigo == codigo)
            return &c;
    return nullptr;
}

// Returns a copy. When the budget has no item with this code, one is rebuilt from what the line
// carries; the fields a line doesn't have, such as supplier and source, keep their defaults.
TItemProprio ItemDaLinha(const TLinhaOrcamento& linha, const std::vector<TItemProprio>& itens) {
    if (const TItemProprio* item = ProcurarItemProprio(itens, linha.Codigo))
        return *item;
    TItemProprio item;
    item.Codigo = linha.Codigo;
    item.Descricao = linha.Descricao;
    item.Unidade = linha.Unidade;
    item.Precos = linha.Precos;
    return item;
}

TLinhaOrcamento LinhaDeItemProprio(const TItemProprio& item) {
    TLinhaOrcamento linha;
    linha.TipoItem = TIPO_PROPRIO;
    linha.Codigo = item.Codigo;
    return LinhaAtualizada(std::move(linha), item);
}

// Changes only the three fields copied from the item; quantity, expression and notes stay with the
// line.
TLinhaOrcamento LinhaAtualizada(TLinhaOrcamento linha, const TItemProprio& item) {
    linha.Descricao = item.Descricao;
    linha.Unidade = item.Unidade;
    linha.Precos = item.Precos;
    return linha;
}

QString TextoFonte(EFonteItemProprio fonte) {
    return fonte == EFonteItemProprio::Cotacao ? QStringLiteral("Cotação")
                                               : QStringLiteral("Próprio");
}

QString TextoFonte(const TLinhaOrcamento& linha, const std::vector<TItemProprio>& itens) {
    if (linha.EhEtapa())
        return {};
    if (linha.TipoItem == TIPO_COMPOSICAO_PROPRIA)
        return TextoFonte(EFonteItemProprio::Proprio);
    if (linha.TipoItem != TIPO_PROPRIO)
        return FONTE_PRECOS;
    // A line whose item is no longer in the list is still shown as own.
    const TItemProprio* item = ProcurarItemProprio(itens, linha.Codigo);
    return TextoFonte(item ? item->Fonte : EFonteItemProprio::Proprio);
}

// Empty text is a valid answer that means "no price", so true with an empty preco differs from a
// price of zero. On failure preco is empty too, and mensagem holds the reason.
bool LerPrecoProprio(const QString& texto, std::optional<TPreco>& preco, QString& mensagem) {
    mensagem.clear();
    preco.reset();
    int64_t valor = 0;
    switch (LerNumeroBrasileiro(texto, CASAS_PRECO, PRECO_MAXIMO, valor)) {
    case ELeituraNumero::Ok:
        preco = valor;
        return true;
    case ELeituraNumero::Vazio:
        return true;
    case ELeituraNumero::Negativo:
        mensagem = QStringLiteral("O preço não pode ser negativo.");
        return false;
    case ELeituraNumero::CasasDemais:
        mensagem = QStringLiteral("O preço pode ter no máximo 4 casas decimais.");
        return false;
    case ELeituraNumero::Grande:
        mensagem = QStringLiteral("O preço pode ser no máximo R$ 1.000.000.000,00.");
        return false;
    default:
        mensagem = QStringLiteral("\"%1\" não é um preço (use vírgula decimal, como "
                                  "\"12,50\").")
                       .arg(texto.left(30));
        return false;
    }
}

bool DefinirPrecoProprio(TItemProprio& item, int regime, const QString& texto, QString& mensagem) {
    mensagem.clear();
    // A regime out of range is refused with no message, unlike a bad price.
    if (regime < 0 || size_t(regime) >= item.Precos.size())
        return false;
    std::optional<TPreco> preco;
    if (!LerPrecoProprio(texto, preco, mensagem))
        return false;
    TItemProprio novo = item;
    // While all regimes share one price, typing a new one changes them all: 10, 10, 10 with 12
    // typed becomes 12, 12, 12. Once they differ, or when the text is empty, only the chosen
    // regime changes.
    if (PrecoUnico(item.Precos) && preco)
        novo.Precos.fill(preco);
    else
        novo.Precos[size_t(regime)] = preco;
    // The whole copy is validated before it replaces the item, so a refused edit leaves the item
    // as it was. This is also what stops the last remaining price from being cleared.
    if (!ValidarItemProprio(novo, mensagem))
        return false;
    item = std::move(novo);
    return true;
}

// Works on copies and leaves the budget untouched; the caller decides whether to apply the result.
// What the budget already has wins over the incoming content. Items go first because the
// compositions need to know which of them were in conflict.
TMesclaItensProprios MesclarItensProprios(const TOrcamento& atual,
                                          const std::vector<TItemProprio>& itens,
                                          const std::vector<TComposicaoPropria>& composicoes) {
    TMesclaItensProprios mescla;
    mescla.Itens = atual.ItensProprios;
    mescla.Composicoes = atual.ComposicoesProprias;
    // Searches the merged list and not the budget's, so it also sees compositions added during
    // this merge.
    const auto composicaoDe = [&](const QString& codigo) {
        return ProcurarComposicaoPropria(mescla.Composicoes, codigo);
    };
    for (const TItemProprio& item : itens) {
        const TItemProprio* existente = ProcurarItemProprio(mescla.Itens, item.Codigo);
        // The code must be free among the compositions too. An item repeated in the incoming list
        // falls into the other branches the second time, as equal or in conflict.
        if (!existente && !composicaoDe(item.Codigo)) {
            mescla.Itens.push_back(item);
            mescla.Acrescentados << item.Codigo;
        } else if (existente && *existente == item) {
            mescla.Iguais << item.Codigo;
        } else {
            mescla.Conflitantes << item.Codigo;
        }
    }
    for (const TComposicaoPropria& c : composicoes) {
        const TComposicaoPropria* existente = composicaoDe(c.Codigo);
        // A new composition is refused if an item has its code, or if it uses an own item that was
        // in conflict: it would be priced with the budget's version of that item, not the one it
        // was built with. An identical composition already in the budget still counts as equal.
        bool conflito = ProcurarItemProprio(mescla.Itens, c.Codigo) != nullptr;
        for (const TItemComposicaoPropria& item : c.Itens)
            conflito = conflito ||
                       (item.Tipo == TIPO_PROPRIO && mescla.Conflitantes.contains(item.Codigo));
        if (existente && *existente == c) {
            mescla.Iguais << c.Codigo;
        } else if (existente || conflito) {
            mescla.Conflitantes << c.Codigo;
        } else {
            mescla.Composicoes.push_back(c);
            mescla.Acrescentados << c.Codigo;
        }
    }
    return mescla;
}

QString TextoMescla(const TMesclaItensProprios& mescla, const QString& nome) {
    QString texto = QStringLiteral("Da biblioteca %1: %2 itens acrescentados, %3 já estavam no "
                                   "orçamento.")
                        .arg(nome)
                        .arg(mescla.Acrescentados.size())
                        .arg(mescla.Iguais.size());
    if (!mescla.Conflitantes.isEmpty())
        texto += QStringLiteral("\n\nEstes códigos já existem no orçamento com outro conteúdo e "
                                "ficaram como estavam no orçamento (os preços das linhas não "
                                "mudam): %1.")
                     .arg(mescla.Conflitantes.join(QStringLiteral(", ")));
    return texto;
}

namespace {

// Códigos mostrados numa recusa, no máximo; os outros viram "mais N".
constexpr qsizetype USOS_MOSTRADOS = 5;

// "1.2", "1.2 e 3", "1.2, 3, 4, 5, 6 e mais 2".
QString JuntarUsos(const QStringList& usos) {
    QStringList mostrados = usos.mid(0, USOS_MOSTRADOS);
    if (usos.size() > USOS_MOSTRADOS)
        mostrados << QStringLiteral("mais %1").arg(usos.size() - USOS_MOSTRADOS);
    // Needs at least one use, which both calls ensure by testing the list first. With 7 uses,
    // mostrados has five numbers plus "mais 2", and that last piece is the one joined by "e".
    const QString ultimo = mostrados.takeLast();
    return mostrados.isEmpty()
               ? ultimo
               : mostrados.join(QStringLiteral(", ")) + QStringLiteral(" e ") + ultimo;
}

} // namespace

// An empty result means that the code can be removed. Both places are gathered before answering,
// as in "no item 1.2 do orçamento e na composição própria C-0001", so the user sees them at once.
QString MotivoItemProprioEmUso(const TOrcamento& orcamento, const TTotaisOrcamento& totais,
                               const QString& codigo) {
    // The kind comes from the code itself: if a composition has it, lines of that type are
    // searched; otherwise it is treated as an own item, which can also be used inside
    // compositions.
    const bool composicao = ProcurarComposicaoPropria(orcamento.ComposicoesProprias, codigo);
    const QString tipo = composicao ? TIPO_COMPOSICAO_PROPRIA : TIPO_PROPRIO;
    QStringList linhas;
    for (size_t i = 0; i < orcamento.Linhas.size(); ++i) {
        const TLinhaOrcamento& linha = orcamento.Linhas[i];
        if (linha.Tipo == ETipoLinha::Item && linha.TipoItem == tipo && linha.Codigo == codigo)
            linhas << NumeroLinha(totais, i);
    }
    QStringList composicoes;
    if (!composicao)
        for (const TComposicaoPropria& c : orcamento.ComposicoesProprias)
            if (std::any_of(c.Itens.begin(), c.Itens.end(), [&](const TItemComposicaoPropria& i) {
                    return i.Tipo == TIPO_PROPRIO && i.Codigo == codigo;
                }))
                composicoes << c.Codigo;
    if (linhas.isEmpty() && composicoes.isEmpty())
        return {};
    QStringList usos;
    if (!linhas.isEmpty())
        usos << (linhas.size() == 1 ? QStringLiteral("no item ") : QStringLiteral("nos itens ")) +
                    JuntarUsos(linhas) + QStringLiteral(" do orçamento");
    if (!composicoes.isEmpty())
        usos << (composicoes.size() == 1 ? QStringLiteral("na composição própria ")
                                         : QStringLiteral("nas composições próprias ")) +
                    JuntarUsos(composicoes);
    return (composicao ? QStringLiteral("A composição própria %1 não pode ser excluída: é usada ")
                       : QStringLiteral("O insumo próprio %1 não pode ser excluído: é usado "))
               .arg(codigo) +
           usos.join(QStringLiteral(" e ")) + QLatin1Char('.');
}

// Looks only for a letter and doesn't validate the rest; empty text gives false.
bool EhCodigoProprio(const QString& codigo) {
    return std::any_of(codigo.begin(), codigo.end(), [](QChar c) { return c.isLetter(); });
}

// On refusal only motivo is written and linha keeps its content. The reason starts in lower case,
// with no full stop, to fit inside a longer sentence.
bool LinhaPropriaColada(const TOrcamento& orcamento, const TItemColado& item,
                        TLinhaOrcamento& linha, QString& motivo) {
    const TItemProprio* insumo = ProcurarItemProprio(orcamento.ItensProprios, item.Codigo);
    const bool ehComposicao = ProcurarComposicaoPropria(orcamento.ComposicoesProprias, item.Codigo);
    if (!insumo && !ehComposicao) {
        motivo = QStringLiteral("o item próprio %1 não está no orçamento (crie-o ou carregue a "
                                "biblioteca antes de colar)")
                     .arg(item.Codigo);
        return false;
    }
    // The type written in the pasted row must agree with what the code is in the budget; any other
    // value of item.Tipo passes and the code decides.
    if ((item.Tipo == TIPO_COMPOSICAO && insumo) || (item.Tipo == TIPO_INSUMO && ehComposicao)) {
        motivo = QStringLiteral("%1 é %2 do orçamento, não %3")
                     .arg(item.Codigo,
                          insumo ? QStringLiteral("um insumo próprio")
                                 : QStringLiteral("uma composição própria"),
                          insumo ? QStringLiteral("uma composição") : QStringLiteral("um insumo"));
        return false;
    }
    TLinhaOrcamento nova;
    if (insumo) {
        nova = LinhaDeItemProprio(*insumo);
    } else {
        nova.TipoItem = TIPO_COMPOSICAO_PROPRIA;
        nova.Codigo = item.Codigo;
        nova = LinhasComComposicoes({nova}, orcamento.ComposicoesProprias, orcamento.ItensProprios)
                   .front();
    }
    // These come after the line is built, since both branches above replace nova entirely and
    // would erase them.
    nova.Quantidade = item.Quantidade;
    nova.Expressao = item.Expressao;
    nova.Observacao = item.Observacao;
    nova.Fornecimento = item.Fornecimento;
    linha = std::move(nova);
    return true;
}

} // namespace velquin
