// O que a colagem vira no orçamento com os preços do contexto: o código sem tipo achado como
// insumo ou como composição (nos dois, ou em nenhum, é um problema da linha), o tipo informado,
// etapas, os itens próprios tirados do orçamento (sem consulta), as linhas recusadas na leitura
// antes dos problemas, o texto do passo de desfazer, os códigos consultados e as recusas antes de
// qualquer consulta.

#include "domain/explosao_composicao.h"
#include "orcamento/resolucao_colagem.h"

#include <gtest/gtest.h>

using namespace velquin;

namespace {

// O catálogo de PE, Outubro/2024 nestes testes: 1379 só insumo, 87886 só composição, 34 nos dois.
TResultadoPrecificacao Precos() {
    TResultadoPrecificacao r;
    // Adds a found item to r, captured by reference, under the pair of type and code. Because the
    // type is part of the key, 34 can be registered twice with different descriptions, and the
    // description then tells which of the two was chosen.
    const auto item = [&](const QString& tipo, const char* codigo, const char* descricao) {
        TItemPrecificado p;
        p.Encontrado = true;
        p.Descricao = QString::fromUtf8(descricao);
        p.Unidade = QStringLiteral("UN");
        p.Precos = {int64_t(100), int64_t(200), std::nullopt};
        r.Itens[{tipo, QString::fromLatin1(codigo)}] = p;
    };
    item(TIPO_INSUMO, "1379", "CIMENTO");
    item(TIPO_COMPOSICAO, "87886", "ALVENARIA");
    item(TIPO_INSUMO, "34", "AREIA");
    item(TIPO_COMPOSICAO, "34", "REBOCO");
    // 555 has an entry with Encontrado false, while 999 and the insumo 87886 have no entry at all.
    // The resolution must treat both situations as a code that does not exist, and the cases below
    // expect the same wording for them.
    TItemPrecificado ausente;
    ausente.Motivo = QStringLiteral("não existe");
    r.Itens[{TIPO_INSUMO, QStringLiteral("555")}] = ausente;
    return r;
}

TContextoOrcamento Contexto() {
    TContextoOrcamento c;
    c.Estado = QStringLiteral("PE");
    c.Referencia = QStringLiteral("2024-10-01");
    return c;
}

// O contexto acima, uma porta (insumo próprio) e um kit com duas (composição própria).
TOrcamento Orcamento() {
    TOrcamento o;
    o.Contexto = Contexto();
    TItemProprio porta;
    porta.Codigo = QStringLiteral("P-0001");
    porta.Descricao = QStringLiteral("PORTA");
    porta.Unidade = QStringLiteral("UN");
    porta.Precos.fill(int64_t(5000));
    o.ItensProprios = {porta};
    TComposicaoPropria kit;
    kit.Codigo = QStringLiteral("C-0001");
    kit.Descricao = QStringLiteral("KIT PORTA");
    kit.Unidade = QStringLiteral("UN");
    // The kit refers to the porta by its code, so that code must match an item in ItensProprios.
    // The coefficient is a scaled integer: 2 * UNIDADE_COEFICIENTE means two portas per kit.
    kit.Itens = {{TIPO_PROPRIO, porta.Codigo, {}, {}, 2 * UNIDADE_COEFICIENTE, {}}};
    o.ComposicoesProprias = {kit};
    return o;
}

// Flattens the lines into one text so a whole result is compared at once. Quantities appear as
// stored, in ten-thousandths: a pasted 2 shows as ×20000, and a line without a quantity shows as
// ×10000, that is, one unit. Prices and units are left out, so these cases do not check them. Each
// chained arg() fills the lowest marker still open, so the quantity must come before the supply
// suffix.
QString Resumo(const std::vector<TLinhaOrcamento>& linhas) {
    QStringList partes;
    for (const TLinhaOrcamento& l : linhas)
        partes << (l.EhEtapa()
                       ? QStringLiteral("Etapa %1").arg(l.Descricao)
                       : QStringLiteral("%1 %2 %3×%4%5")
                             .arg(l.TipoItem.left(1), l.Codigo, l.Descricao)
                             .arg(l.Quantidade)
                             .arg(l.Fornecimento ? QStringLiteral(" +fornec.") : QString()));
    return partes.join(QStringLiteral(" | "));
}

struct CasoResolucao {
    const char* Nome;
    const char* Texto;
    const char* Linhas;
    // Messages joined by " | " in the order they are returned: refusals from reading the text
    // first, then codes that could not be resolved. "Linha N" refers to the pasted text, not to
    // the resulting lines.
    const char* Problemas;
    // Counts only the lines that were accepted. It says "itens" when they are all items and
    // "linhas" once a stage is among them: two stages and two items give "Colar 4 linhas".
    const char* Passo;
    // Lines read from the text, including refused ones but not a header: "abc", 999 and 1379 count
    // 3 although one item enters, while the header plus one insumo counts 1.
    int LinhasDoTexto;
};

class ResolucaoColagem : public testing::TestWithParam<CasoResolucao> {};

// Follows the path of a real paste, text to TColagem to resolved lines, with the catalogue and the
// own items supplied in memory, so no server is needed.
TEST_P(ResolucaoColagem, LinhasEProblemas) {
    const CasoResolucao& caso = GetParam();
    const TColagem colagem = InterpretarColagem(QString::fromUtf8(caso.Texto));
    const TColagemResolvida r = ResolverColagem(colagem, Precos(), Orcamento());
    EXPECT_EQ(Resumo(r.Linhas), QString::fromUtf8(caso.Linhas));
    EXPECT_EQ(r.Problemas.join(QStringLiteral(" | ")), QString::fromUtf8(caso.Problemas));
    EXPECT_EQ(r.TextoDoPasso, QString::fromUtf8(caso.Passo));
    EXPECT_EQ(r.LinhasDoTexto, caso.LinhasDoTexto);
}

// A refused line does not block the rest: in "34\n1379" the ambiguous 34 becomes a problem and
// 1379 still enters. A number followed by text is a stage, so "2\tAlvenaria" gives Etapa
// Alvenaria, whereas "87886\t3" is an item with quantity 3. Own codes are looked up in the budget,
// and a type that contradicts the own item is refused. The lambda at the end uses Nome as the test
// name, so it must be unique and hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Orcamento, ResolucaoColagem,
    testing::Values(
        CasoResolucao{"sem_tipo_achado_no_tipo_que_existe", "1379\t2\n87886\n",
                      "I 1379 CIMENTO×20000 | C 87886 ALVENARIA×10000", "", "Colar 2 itens", 2},
        CasoResolucao{"sem_tipo_nos_dois_tipos", "34\n1379\n", "I 1379 CIMENTO×10000",
                      "Linha 1: o código 34 existe como insumo e como composição; informe o "
                      "tipo na coluna antes do código.",
                      "Colar 1 itens", 2},
        CasoResolucao{"tipo_informado_escolhe", "Composição\t34\nInsumo\t34\n",
                      "C 34 REBOCO×10000 | I 34 AREIA×10000", "", "Colar 2 itens", 2},
        CasoResolucao{"sem_tipo_em_nenhum", "999\n", "",
                      "Linha 1: o código 999 não existe em PE - Pernambuco, Outubro/2024.",
                      "Colar 0 itens", 1},
        CasoResolucao{"tipo_informado_nao_encontrado", "Insumo\t87886\nInsumo\t555\n", "",
                      "Linha 1: o código 87886 não existe em PE - Pernambuco, Outubro/2024 "
                      "(insumo). | Linha 2: o código 555 não existe em PE - Pernambuco, "
                      "Outubro/2024 (insumo).",
                      "Colar 0 itens", 2},
        CasoResolucao{"etapas_e_itens", "Etapa\tFundações\n1379\n2\tAlvenaria\n87886\t3\n",
                      "Etapa Fundações | I 1379 CIMENTO×10000 | Etapa Alvenaria | C 87886 "
                      "ALVENARIA×30000",
                      "", "Colar 4 linhas", 4},
        CasoResolucao{"recusadas_na_leitura_vem_antes", "abc\n999\n1379\n", "I 1379 CIMENTO×10000",
                      "Linha 1: \"abc\" não é um código de item | Linha 2: o código 999 não "
                      "existe em PE - Pernambuco, Outubro/2024.",
                      "Colar 1 itens", 3},
        CasoResolucao{"cabecalho_com_fornecimento",
                      "Tipo\tCódigo\tQuantidade\tFornecimento\nInsumo\t1379\t5\tSim\n",
                      "I 1379 CIMENTO×50000 +fornec.", "", "Colar 1 itens", 1},
        CasoResolucao{"proprios_da_lista_do_orcamento", "Insumo\tP-0001\t2\nC-0001\t3\n1379\n",
                      "P P-0001 PORTA×20000 | C C-0001 KIT PORTA×30000 | I 1379 CIMENTO×10000", "",
                      "Colar 3 itens", 3},
        CasoResolucao{"proprio_ausente_ou_de_outro_tipo", "P-0404\t1\nComposição\tP-0001\n", "",
                      "Linha 1: o item próprio P-0404 não está no orçamento (crie-o ou carregue "
                      "a biblioteca antes de colar) | Linha 2: P-0001 é um insumo próprio do "
                      "orçamento, não uma composição",
                      "Colar 0 itens", 2}),
    [](const testing::TestParamInfo<CasoResolucao>& info) { return info.param.Nome; });

// Os códigos próprios não vão ao serviço.
TEST(ResolucaoColagem, CandidatosSemTipoNosDoisTiposSemRepetir) {
    // The untyped 1379 has to be looked up under both types; the typed Insumo 1379 then repeats
    // one of those pairs and is dropped. With Composição 87886 that makes three candidates. The
    // stage and the own codes add none, not even C-0001 with its type given.
    const TColagem colagem = InterpretarColagem(QStringLiteral(
        "1379\nInsumo\t1379\nComposição\t87886\nEtapa\tX\nP-0001\nComposição\tC-0001\n"));
    const std::vector<TItemCatalogo> esperados = {{TIPO_COMPOSICAO, QStringLiteral("1379")},
                                                  {TIPO_COMPOSICAO, QStringLiteral("87886")},
                                                  {TIPO_INSUMO, QStringLiteral("1379")}};
    // Only the expected list is sorted, so the function itself must return its candidates in
    // order. Sorting here keeps the test independent of how the type constants compare.
    std::vector<TItemCatalogo> ordenados = esperados;
    std::sort(ordenados.begin(), ordenados.end());
    EXPECT_EQ(CandidatosDaColagem(colagem), ordenados);
}

struct CasoConferencia {
    const char* Nome;
    // A QString rather than a literal, because the oversized case builds its text at run time from
    // the limit.
    QString Texto;
    const char* Referencia;
    EAvisoColagem Aviso;
    const char* Mensagem;
};

class ConferenciaColagem : public testing::TestWithParam<CasoConferencia> {};

// ConferirColagem receives the interpreted paste and the context but no prices, so everything it
// decides is known before the service is consulted. It does not see the raw text either; the
// verdict on size has to arrive inside the TColagem.
TEST_P(ConferenciaColagem, AntesDeConsultar) {
    const CasoConferencia& caso = GetParam();
    TContextoOrcamento contexto = Contexto();
    // The reference is the one part of the context that varies between cases; the state stays PE.
    contexto.Referencia = QString::fromLatin1(caso.Referencia);
    const TConferenciaColagem c = ConferirColagem(InterpretarColagem(caso.Texto), contexto);
    EXPECT_EQ(c.Aviso, caso.Aviso);
    EXPECT_EQ(c.Mensagem, QString::fromUtf8(caso.Mensagem));
}

// A missing reference is reported as Informacao, while an empty, fully refused or oversized paste
// is Atencao. When every line is refused, the message lists the reasons, since no later step would
// show them. The oversized text is one character above TAMANHO_MAXIMO_COLAGEM, the smallest length
// that must be refused.
INSTANTIATE_TEST_SUITE_P(
    Orcamento, ConferenciaColagem,
    testing::Values(
        CasoConferencia{"segue", QStringLiteral("1379\n"), "2024-10-01", EAvisoColagem::Nenhum, ""},
        CasoConferencia{"vazia", QString(), "2024-10-01", EAvisoColagem::Atencao,
                        "A área de transferência não tem linhas com códigos de itens para "
                        "colar."},
        CasoConferencia{"so_recusadas", QStringLiteral("abc\n"), "2024-10-01",
                        EAvisoColagem::Atencao,
                        "Nenhum item foi colado.\n\nLinha 1: \"abc\" não é um código de item"},
        CasoConferencia{"sem_referencia", QStringLiteral("1379\n"), "", EAvisoColagem::Informacao,
                        "Escolha a referência do orçamento antes de colar: os códigos colados "
                        "são conferidos nela."},
        // Só etapas não precisam de preço: colam sem referência.
        CasoConferencia{"so_etapas_sem_referencia", QStringLiteral("Etapa\tFundações\n"), "",
                        EAvisoColagem::Nenhum, ""},
        CasoConferencia{"grande_demais", QString(TAMANHO_MAXIMO_COLAGEM + 1, QLatin1Char('1')),
                        "2024-10-01", EAvisoColagem::Atencao,
                        "O texto colado passa de 10 MB. Cole no máximo 10.000 linhas por vez; "
                        "nada foi adicionado."}),
    [](const testing::TestParamInfo<CasoConferencia>& info) { return info.param.Nome; });

} // namespace
