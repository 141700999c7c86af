/*
 * Builds one fixed budget in memory, with the same data on each call. Own items and the
 * composition are filled first, then the lines that refer to them by code, and at the end
 * LinhasComComposicoes makes the final lines from them and both lists. Prices and quantities are
 * integers in ten-thousandths: 950000 is 95,00 and 138000 is 13,8. A price triple holds the
 * desonerado, não desonerado and sem encargos values in that order, with nullopt for no price.
 */
#pragma once

// Um orçamento com itens de fora do SINAPI e quantidades com a sua conta, para os testes das
// saídas (planilhas, cópia, documento): um insumo cotado ("P-0001", areia de um areal), uma
// composição própria ("C-0001") de dois insumos do SINAPI e um insumo próprio ("P-0002", sem
// preço no regime sem encargos), três quantidades digitadas como conta, uma delas com
// observação, e uma linha só com observação. Os preços conferem à mão:
//   C-0001 desonerado: 350 × 0,57 + 1,1 × 120,00 + 8 × 25,00 = 199,50 + 132,00 + 200,00 = 531,50
//   C-0001 não desonerado: 350 × 0,56 + 1,1 × 118,00 + 8 × 22,00 = 196,00 + 129,80 + 176,00
//   = 501,80; sem encargos: sem preço (o P-0002 não tem).

#include "orcamento/composicoes_proprias.h"
#include "orcamento/itens_proprios.h"
#include "orcamento/orcamento.h"

namespace velquin::teste {

// One whole unit of coefficient, so that 350 * COEFICIENTE_UM means 350 units whatever the scale
// of UNIDADE_COEFICIENTE.
inline constexpr int64_t COEFICIENTE_UM = UNIDADE_COEFICIENTE;

// The braces fill the item by position, so the values must keep the order that
// TItemComposicaoPropria expects. Descriptions are decoded as UTF-8 because they have accents, as
// in PRÓPRIA; the codes are plain ASCII, for which Latin-1 gives the same text.
inline TItemComposicaoPropria ItemDaComposicao(const QString& tipo, const char* codigo,
                                               const char* descricao, const char* unidade,
                                               int64_t coeficiente, TPrecosItem precos) {
    return {tipo,
            QString::fromLatin1(codigo),
            QString::fromUtf8(descricao),
            QString::fromUtf8(unidade),
            coeficiente,
            precos};
}

inline TOrcamento OrcamentoComProprios() {
    TOrcamento o;
    o.Contexto.Estado = QStringLiteral("PE");
    o.Contexto.Referencia = QStringLiteral("2024-10-01");
    o.Contexto.Bdi = BdiInformado(2500);
    o.Contexto.Regime = REGIME_DESONERADO;
    // A fixed moment instead of the clock keeps this field equal between runs.
    o.Contexto.PrecosConsultadosEm = QDateTime(QDate(2026, 3, 5), QTime(14, 7));

    TItemProprio areia;
    areia.Codigo = QStringLiteral("P-0001");
    areia.Descricao = QStringLiteral("AREIA MÉDIA LAVADA, POSTO NA OBRA");
    areia.Unidade = QStringLiteral("M3");
    areia.Precos = {int64_t(950000), int64_t(950000), int64_t(950000)}; // 95,00
    areia.Fonte = EFonteItemProprio::Cotacao;
    areia.Fornecedor = QStringLiteral("Areal Boa Vista");
    areia.DataCotacao = QStringLiteral("2026-02-10");
    areia.Documento = QStringLiteral("PROP-118");
    TItemProprio ajudante;
    ajudante.Codigo = QStringLiteral("P-0002");
    ajudante.Descricao = QStringLiteral("AJUDANTE DA EQUIPE PRÓPRIA");
    ajudante.Unidade = QStringLiteral("H");
    // The missing third price is what leaves C-0001 without a price in sem encargos, although its
    // two SINAPI inputs have one there.
    ajudante.Precos = {int64_t(250000), int64_t(220000), std::nullopt}; // 25,00 e 22,00
    ajudante.Fonte = EFonteItemProprio::Proprio;
    o.ItensProprios = {areia, ajudante};

    TComposicaoPropria argamassa;
    argamassa.Codigo = QStringLiteral("C-0001");
    argamassa.Descricao = QStringLiteral("ARGAMASSA DE ASSENTAMENTO PREPARADA NA OBRA");
    argamassa.Unidade = QStringLiteral("M3");
    // The coefficient 1,1 is written as 11 * COEFICIENTE_UM / 10, multiplying first to stay in
    // integers. P-0002 carries no prices of its own here; its 25,00 and 22,00 are in ajudante.
    argamassa.Itens = {ItemDaComposicao(TIPO_INSUMO, "1379", "CIMENTO PORTLAND COMPOSTO CP II-32",
                                        "KG", 350 * COEFICIENTE_UM,
                                        {int64_t(5700), int64_t(5600), int64_t(5500)}),
                       ItemDaComposicao(TIPO_INSUMO, "370", "AREIA MEDIA - POSTO JAZIDA/FORNECEDOR",
                                        "M3", 11 * COEFICIENTE_UM / 10,
                                        {int64_t(1200000), int64_t(1180000), int64_t(1150000)}),
                       ItemDaComposicao(TIPO_PROPRIO, "P-0002", "AJUDANTE DA EQUIPE PRÓPRIA", "H",
                                        8 * COEFICIENTE_UM, {})};
    o.ComposicoesProprias = {argamassa};

    TLinhaOrcamento chapisco;
    chapisco.TipoItem = TIPO_COMPOSICAO;
    chapisco.Codigo = QStringLiteral("87886");
    chapisco.Descricao = QStringLiteral("CHAPISCO APLICADO EM ALVENARIAS");
    chapisco.Unidade = QStringLiteral("M2");
    chapisco.Quantidade = 40000; // 0,5*0,4*20
    chapisco.Expressao = QStringLiteral("0,5*0,4*20");
    chapisco.Observacao = QStringLiteral("parede eixo A, descontado vão da porta");
    chapisco.Precos = {int64_t(41000), int64_t(44500), std::nullopt}; // 4,10 e 4,45

    TLinhaOrcamento linhaAreia = LinhaDeItemProprio(areia);
    linhaAreia.Quantidade = 138000; // 2*(3,15+4,20)-0,9
    linhaAreia.Expressao = QStringLiteral("2*(3,15+4,20)-0,9");

    // Description, unit and prices stay unset here; the shared code ties the line to argamassa.
    TLinhaOrcamento linhaArgamassa;
    linhaArgamassa.TipoItem = TIPO_COMPOSICAO_PROPRIA;
    linhaArgamassa.Codigo = argamassa.Codigo;
    linhaArgamassa.Quantidade = 75000; // 3*2,5
    linhaArgamassa.Expressao = QStringLiteral("3*2,5");

    TLinhaOrcamento cimento;
    cimento.TipoItem = TIPO_INSUMO;
    cimento.Codigo = QStringLiteral("1379");
    cimento.Descricao = QStringLiteral("CIMENTO PORTLAND COMPOSTO CP II-32");
    cimento.Unidade = QStringLiteral("KG");
    cimento.Quantidade = 1000000; // 100
    cimento.Observacao = QStringLiteral("reserva para arremates");
    cimento.Precos = {int64_t(5700), int64_t(5600), int64_t(5500)};

    // Copied after cimento is complete, so it keeps the KG unit, the quantity 100 and the prices.
    // With the note cleared, it is the one item line having neither an expression nor a note.
    TLinhaOrcamento semConta = cimento;
    semConta.Codigo = QStringLiteral("34");
    semConta.Descricao = QStringLiteral("AÇO CA-50");
    semConta.Observacao.clear();

    o.Linhas = {NovaEtapa(QStringLiteral("Alvenaria")), chapisco, linhaAreia, linhaArgamassa,
                NovaEtapa(QStringLiteral("Materiais")), cimento,  semConta};
    // Runs last because it needs the lines, the composition and the own items all in place; its
    // result replaces the list.
    o.Linhas = LinhasComComposicoes(o.Linhas, o.ComposicoesProprias, o.ItensProprios);
    return o;
}

} // namespace velquin::teste
