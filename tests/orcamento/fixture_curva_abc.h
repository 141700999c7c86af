#pragma once

// Orçamento pequeno, em duas etapas, cuja curva ABC foi calculada à mão (regime Desonerado,
// SP, Março/2025), e as composições explodidas que o serviço responde para ele, no formato do
// serviço de referência (uma linha por insumo, quantidade por unidade da composição).
//
// Etapa 1 "Fundação"                       Etapa 2 "Estrutura"
//  1.1 C100 CONCRETO  10,0 m3 × 500,00     2.1 C100 CONCRETO   2,5 m3 × 500,00
//  1.2 I1   CIMENTO  100,0 kg ×   0,50     2.2 C300 ALVENARIA 50,0 m2 ×  60,00
//  1.3 C200 FORMA     20,0 m2 ×  40,00     2.3 I2   AREIA      3,0 m3 × 120,00
//                                          2.4 I3   AÇO       10,0 kg, sem preço
//                                          2.5 C400 PINTURA    8,0 m2 ×  12,3456
//
// Serviços (C100 em duas etapas vira uma linha, 12,5 m3): total R$ 10.558,76
//  C100 6.250,00 | C300 3.000,00 | C200 800,00 | I2 360,00 | C400 98,76 (8 × 12,3456 = 98,7648)
//  | I1 50,00; fora: I3 (sem preço).
//  Acumulado = acumulado/10.558,76 arredondado a 0,01%: 59,19 | 87,60 | 95,18 | 98,59 | 99,53
//  | 100,00. Participações: as diferenças (59,19 | 28,41 | 7,58 | 3,41 | 0,94 | 0,47).
//  Classes 80/95: C100 A; C300 A (atravessa 80% partindo de 59,19%); C200 B (atravessa 95%
//  partindo de 87,60%); I2, C400, I1 C.
//
// Composições explodidas (por unidade):
//  C100: I1 300 kg e de novo I1 50 kg (o insumo em dois níveis), I2 0,6 m3, I10 0,8 m3 × 90,00,
//        I20 2,5 h × 25,1234
//  C200: I30 0,3 m2 × 80,00, I20 1,2 h, e a subcomposição C250 0,5 (aberta pela explosão dela)
//  C250: I40 0,1 L × 15,00, I20 0,05 h
//  C300: I50 12,5 un × 3,20, I1 4 kg, I60 0,02 kg sem preço
//  C400: o serviço falha ("Serviço em manutenção.")
//
// Insumos: total R$ 8.393,13
//  I1  100 + 12,5 × 350 + 50 × 4 = 4.675 kg × 0,50 = 2.337,50
//  I50 50 × 12,5 = 625 un × 3,20 = 2.000,00
//  I20 12,5 × 2,5 + 20 × 1,2 + 20 × 0,5 × 0,05 = 55,75 h × 25,1234 = 1.400,62955 → 1.400,63
//  I2  3 + 12,5 × 0,6 = 10,5 m3 × 120,00 = 1.260,00
//  I10 12,5 × 0,8 = 10 m3 × 90,00 = 900,00
//  I30 20 × 0,3 = 6 m2 × 80,00 = 480,00
//  I40 20 × 0,5 × 0,1 = 1 L × 15,00 = 15,00
//  Acumulado: 27,85 | 51,68 | 68,37 | 83,38 | 94,10 | 99,82 | 100,00 → A A A A B B C
//  Fora: I3 (sem preço, 10 kg), I60 (sem preço, 50 × 0,02 = 1 kg), C400 (a falha, 8 m2).
//  Cobertura: 4 de 7 itens por inteiro (C100, I1, C200, I2): R$ 7.460,00 de R$ 10.558,76
//  (70,65%).

#include "domain/codigos.h"
#include "domain/leitura_explosao.h"
#include "orcamento/orcamento.h"

#include <string>
#include <vector>

namespace velquin::teste {

inline TLinhaOrcamento ItemFixture(const QString& tipo, const char* codigo, const char* descricao,
                                   const char* unidade, int64_t quantidade,
                                   std::optional<int64_t> desonerado) {
    TLinhaOrcamento l;
    l.TipoItem = tipo;
    l.Codigo = QString::fromLatin1(codigo);
    l.Descricao = QString::fromUtf8(descricao);
    l.Unidade = QString::fromLatin1(unidade);
    l.Quantidade = quantidade;
    // O não desonerado é outro, para que um regime trocado apareça na conta.
    l.Precos = {desonerado, desonerado ? std::optional<int64_t>(*desonerado * 2) : std::nullopt,
                std::nullopt};
    return l;
}

inline TOrcamento OrcamentoFixture() {
    TOrcamento o;
    o.Contexto.Estado = QStringLiteral("SP");
    o.Contexto.Referencia = QStringLiteral("2025-03-01");
    o.Contexto.Regime = REGIME_DESONERADO;
    o.Linhas = {
        NovaEtapa(QStringLiteral("Fundação")),
        ItemFixture(TIPO_COMPOSICAO, "100", "CONCRETO FCK 25 MPA", "M3", 100000, 5000000),
        ItemFixture(TIPO_INSUMO, "1", "CIMENTO PORTLAND", "KG", 1000000, 5000),
        ItemFixture(TIPO_COMPOSICAO, "200", "FORMA DE MADEIRA", "M2", 200000, 400000),
        NovaEtapa(QStringLiteral("Estrutura")),
        ItemFixture(TIPO_COMPOSICAO, "100", "CONCRETO FCK 25 MPA", "M3", 25000, 5000000),
        ItemFixture(TIPO_COMPOSICAO, "300", "ALVENARIA DE BLOCOS", "M2", 500000, 600000),
        ItemFixture(TIPO_INSUMO, "2", "AREIA MEDIA", "M3", 30000, 1200000),
        ItemFixture(TIPO_INSUMO, "3", "AÇO CA-50", "KG", 100000, std::nullopt),
        ItemFixture(TIPO_COMPOSICAO, "400", "PINTURA LATEX", "M2", 80000, 123456),
    };
    return o;
}

inline Json LinhaExplosaoFixture(const char* tipo, const char* codigo, const char* nome,
                                 const char* unidade, double quantidade, const Json& preco) {
    Json valor = nullptr;
    if (preco.is_number())
        valor = quantidade * preco.get<double>();
    return {{"tipo", tipo},        {"codigo", codigo},         {"nome", nome},
            {"unidade", unidade},  {"quantidade", quantidade}, {"preco_unitario", preco},
            {"valor_total", valor}};
}

inline Json RespostaExplosaoFixture(const char* codigo, Json insumos) {
    return {{"success", true},
            {"codigo", codigo},
            {"estado", "SP"},
            {"regime", "DESONERADO"},
            {"data_referencia", "2025-03-01"},
            {"insumos", std::move(insumos)},
            {"valor_total", 0},
            {"itens_sem_preco", 0}};
}

// As respostas das composições que têm composição explodida, por código.
inline std::vector<std::pair<std::string, Json>> RespostasExplosaoFixture() {
    const Json pedreiro = 25.1234;
    return {
        {"100",
         RespostaExplosaoFixture(
             "100", {LinhaExplosaoFixture("INSUMO", "1", "CIMENTO PORTLAND", "KG", 300, 0.5),
                     LinhaExplosaoFixture("INSUMO", "2", "AREIA MEDIA", "M3", 0.6, 120),
                     LinhaExplosaoFixture("INSUMO", "10", "BRITA 1", "M3", 0.8, 90),
                     LinhaExplosaoFixture("INSUMO", "20", "PEDREIRO", "H", 2.5, pedreiro),
                     LinhaExplosaoFixture("INSUMO", "1", "CIMENTO PORTLAND", "KG", 50, 0.5)})},
        {"200", RespostaExplosaoFixture(
                    "200", {LinhaExplosaoFixture("INSUMO", "30", "CHAPA COMPENSADA", "M2", 0.3, 80),
                            LinhaExplosaoFixture("INSUMO", "20", "PEDREIRO", "H", 1.2, pedreiro),
                            LinhaExplosaoFixture("COMPOSICAO", "250", "DESMOLDANTE APLICADO", "M2",
                                                 0.5, 0.25)})},
        {"300", RespostaExplosaoFixture(
                    "300", {LinhaExplosaoFixture("INSUMO", "50", "BLOCO CERAMICO", "UN", 12.5, 3.2),
                            LinhaExplosaoFixture("INSUMO", "1", "CIMENTO PORTLAND", "KG", 4, 0.5),
                            LinhaExplosaoFixture("INSUMO", "60", "ARGAMASSA ESPECIAL", "KG", 0.02,
                                                 nullptr)})},
        {"250",
         RespostaExplosaoFixture(
             "250", {LinhaExplosaoFixture("INSUMO", "40", "DESMOLDANTE", "L", 0.1, 15),
                     LinhaExplosaoFixture("INSUMO", "20", "PEDREIRO", "H", 0.05, pedreiro)})},
    };
}

inline const QString FALHA_C400 = QStringLiteral("Serviço em manutenção.");

// As composições explodidas já lidas, como BuscarExplosoes as entregaria.
inline TExplosoes ExplosoesFixture() {
    TExplosoes explosoes;
    for (const auto& [codigo, resposta] : RespostasExplosaoFixture())
        explosoes[QString::fromStdString(codigo)] = LerExplosao(resposta);
    explosoes[QStringLiteral("400")].Mensagem = FALHA_C400;
    return explosoes;
}

} // namespace velquin::teste
