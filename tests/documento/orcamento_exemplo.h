/*
 * Builds a fixed, deterministic budget in memory, so the document tests can compare layouts,
 * labels and totals with known values. The function that makes the budget fills in the context and
 * the work data, then appends stages and items by index, taking the long text from the other
 * function for one item. Codes, quantities and prices are all linear in the index, so a given line
 * count yields the same budget on every call.
 */
#pragma once

// Um orçamento de exemplo para os testes do documento: duas etapas e itens com preço nos três
// regimes, um deles com uma descrição longa que termina numa palavra que só ela tem.

#include "orcamento/orcamento.h"

namespace velquin::teste {

inline const QString FIM_DESCRICAO_LONGA = QStringLiteral("FIMDADESCRICAOLONGA");

inline QString DescricaoLonga() {
    return QStringLiteral("EXECUÇÃO DE ESTRUTURA DE CONCRETO ARMADO PARA EDIFICAÇÃO "
                          "INSTITUCIONAL TÉRREA, FCK = 25 MPA, INCLUINDO FORMAS DE MADEIRA "
                          "SERRADA, ARMAÇÃO COM AÇO CA-50 E CA-60, LANÇAMENTO, ADENSAMENTO, "
                          "ACABAMENTO E CURA DO CONCRETO, ESCORAMENTO METÁLICO E DESFORMA, "
                          "CONFORME PROJETO ESTRUTURAL E ESPECIFICAÇÕES TÉCNICAS DO CADERNO DE "
                          "ENCARGOS ") +
           FIM_DESCRICAO_LONGA;
}

// "linhas" linhas ao todo, contadas as duas etapas (a segunda começa na metade).
inline TOrcamento OrcamentoExemplo(int linhas) {
    // These literals reappear in the tests' expected text, such as "SINAPI SP 03/2025", "BDI
    // (25,50%)" from 2550 and "14:07", so change both together.
    TOrcamento o;
    o.Contexto.Estado = QStringLiteral("SP");
    o.Contexto.Referencia = QStringLiteral("2025-03-01");
    o.Contexto.Bdi = BdiInformado(2550);
    o.Contexto.Regime = REGIME_DESONERADO;
    o.Contexto.PrecosConsultadosEm = QDateTime(QDate(2026, 3, 5), QTime(14, 7, 9));
    o.Obra.Obra = QStringLiteral("Escola Municipal Paulo Freire - ampliação");
    o.Obra.Cliente = QStringLiteral("Prefeitura Municipal de Campinas");
    o.Obra.Local = QStringLiteral("Rua das Palmeiras, 120 - Campinas/SP");
    o.Obra.ResponsavelTecnico = QStringLiteral("Maria José da Silva");
    o.Obra.RegistroProfissional = QStringLiteral("CREA-SP 5060123456");
    o.Obra.NumeroArt = QStringLiteral("28027230201234567");
    o.Obra.DataOrcamento = QDate(2026, 3, 6);
    o.Obra.Observacoes = QStringLiteral("Preços sem frete até o canteiro.");
    // Integer division: 40 puts the stages at indexes 0 and 20. With 1 they coincide, leaving a
    // single stage.
    const int metade = linhas / 2;
    for (int i = 0; i < linhas; ++i) {
        if (i == 0 || i == metade) {
            o.Linhas.push_back(NovaEtapa(i == 0 ? QStringLiteral("SERVIÇOS PRELIMINARES")
                                                : QStringLiteral("ESTRUTURA")));
            continue;
        }
        TLinhaOrcamento l;
        l.TipoItem = i % 3 ? TIPO_COMPOSICAO : TIPO_INSUMO;
        l.Codigo = QString::number(87000 + i * 37);
        // Index 5 is an item only if the budget has more than five lines and its half isn't 5;
        // with 10, that index is the second stage and the long text is absent.
        l.Descricao = i == 5 ? DescricaoLonga()
                             : QStringLiteral("SERVIÇO DE TESTE NÚMERO %1 COM ARGAMASSA TRAÇO "
                                              "1:3 (CIMENTO E AREIA)")
                                   .arg(i);
        l.Unidade = i % 2 ? QStringLiteral("M2") : QStringLiteral("M3");
        l.Quantidade = int64_t(12345 + i * 9871); // 1,2345 ...
        // Four implied decimals: index 1 gives 1244574, or 124,4574. The third regime stays
        // unpriced, which exercises the incomplete total.
        l.Precos = {int64_t(1234567 + i * 10007), int64_t(1134567 + i * 9001), std::nullopt};
        o.Linhas.push_back(l);
    }
    return o;
}

} // namespace velquin::teste
