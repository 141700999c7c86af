// Edição do orçamento: numeração das etapas, subtotais e totais por regime com os itens sem
// preço contados à parte, a comparação dos regimes, e desfazer/refazer de cada edição
// (inclusive uma sequência longa desfeita e refeita até o fim).

#include "orcamento/edicao_orcamento.h"

#include <gtest/gtest.h>
#include <random>

using namespace velquin;

namespace {

// Drives TEdicaoOrcamento through its public calls and checks the lines, numbering, totals,
// history texts and saved state that result. The editor cases load the small budget from Exemplo,
// apply edits whose bool result tells whether anything changed, and compare Orcamento(), Totais()
// and Historico() with expected values. Quantities and prices are integers in ten-thousandths,
// while totals are in centavos. ConferirTotais recomputes the totals from scratch to check the
// ones the editor maintains. The regime comparison and the undo phrase are free functions, so
// their cases feed them ready-made values without an editor.
TLinhaOrcamento Item(const char* codigo, const char* quantidade, std::optional<int64_t> desonerado,
                     std::optional<int64_t> naoDesonerado = std::nullopt) {
    TLinhaOrcamento linha;
    linha.TipoItem = TIPO_INSUMO;
    linha.Codigo = QString::fromLatin1(codigo);
    linha.Descricao = QStringLiteral("Item ") + linha.Codigo;
    int64_t q = 0;
    // The 4 asks for four decimal places, so "0,5" becomes 5000 and "3" becomes 30000.
    LerNumeroBrasileiro(QString::fromUtf8(quantidade), 4, QUANTIDADE_MAXIMA, q);
    linha.Quantidade = q;
    linha.Precos[0] = desonerado;
    linha.Precos[1] = naoDesonerado;
    return linha;
}

// Itens soltos no começo, duas etapas: 1, 2, 3 (etapa) 3.1 3.2, 4 (etapa) 4.1.
TOrcamento Exemplo() {
    TOrcamento o;
    o.Contexto.Estado = QStringLiteral("PE");
    o.Contexto.Referencia = QStringLiteral("2024-10-01");
    // A stage is a line of its own in a flat list, and the items after it belong to it until the
    // next stage. Item 10 has no price in regime 1, item 13 has none in regime 0, and no item has
    // one in regime 2, so every regime starts incomplete. Tests address lines by index here: the
    // stages sit at 2 and 5.
    o.Linhas = {Item("10", "1", 10000),
                Item("11", "2", 25000, 30000),
                NovaEtapa(QStringLiteral("Fundações")),
                Item("12", "3", 10000, 10000),
                Item("13", "1", std::nullopt, 50000),
                NovaEtapa(QStringLiteral("Alvenaria")),
                Item("14", "0,5", 10001, 10001)};
    return o;
}

// Decodes the literals as UTF-8, which accented titles such as "Fundações" need to compare equal.
QStringList Lista(std::initializer_list<const char*> textos) {
    QStringList lista;
    for (const char* t : textos)
        lista << QString::fromUtf8(t);
    return lista;
}

// The numbers come from the totals, not from the lines themselves, so this also shows that the
// totals were updated after a move.
QStringList Numeros(const TEdicaoOrcamento& e) {
    QStringList numeros;
    for (size_t i = 0; i < e.Orcamento().Linhas.size(); ++i)
        numeros << NumeroLinha(e.Totais(), i);
    return numeros;
}

// A stage is shown by its title, so the list gives the order of every line and a stage moved
// without its items would be noticed.
QStringList Codigos(const TEdicaoOrcamento& e) {
    QStringList codigos;
    for (const auto& l : e.Orcamento().Linhas)
        codigos << (l.EhEtapa() ? l.Descricao : l.Codigo);
    return codigos;
}

TEST(EdicaoOrcamento, NumeracaoSubtotaisEItensSemPreco) {
    TEdicaoOrcamento e;
    e.Carregar(Exemplo());
    EXPECT_EQ(Numeros(e), Lista({"1", "2", "3", "3.1", "3.2", "4", "4.1"}));
    const TTotaisOrcamento& t = e.Totais();
    // Desonerado: 1,00 + 5,00 + 3,00 + (sem preço) + 0,50005→0,50
    // BDI 0: o total com BDI é o próprio custo direto.
    EXPECT_EQ(t.Regimes[0], (TTotalRegime{950, 1, 950}));
    // 600 is item 11 at 2 × 3,00; 300, 500 and 50 are items 12, 13 and 14. Item 10 has no price in
    // this regime, so it adds nothing to the sum and is the one counted apart.
    EXPECT_EQ(t.Regimes[1], (TTotalRegime{600 + 300 + 500 + 50, 1, 1450}));
    EXPECT_EQ(t.Regimes[2], (TTotalRegime{0, 5, 0}));
    ASSERT_EQ(t.Subtotais.size(), 2u);
    // The first index is the stage and the second the regime. In regime 0 "Fundações" sums only 3
    // × 1,00, since item 13 has no price there; regime 1 adds its 5,00 and reaches 800. The loose
    // items 10 and 11 enter no subtotal.
    EXPECT_EQ(t.Subtotais[0][0], (TTotalRegime{300, 1, 300}));
    EXPECT_EQ(t.Subtotais[0][1], (TTotalRegime{800, 0, 800}));
    EXPECT_EQ(t.Subtotais[1][0], (TTotalRegime{50, 0, 50}));
    // Stage titles are not items: seven lines less two stages.
    EXPECT_EQ(t.Itens, 5);
    EXPECT_EQ(TextoTotal(t.Regimes[0]), QStringLiteral("R$ 9,50 (1 item sem preço)"));
    EXPECT_EQ(TextoTotal(t.Regimes[2]), QStringLiteral("R$ 0,00 (5 itens sem preço)"));
}

// Totais de regimes já somados (o total com BDI vem das linhas), para a comparação.
TTotaisOrcamento TotaisDe(const TTotaisRegimes& regimes, int itens) {
    TTotaisOrcamento t;
    t.Regimes = regimes;
    t.Itens = itens;
    return t;
}

TEST(EdicaoOrcamento, ComparacaoSoEntreRegimesCompletos) {
    // The three values of each regime are the direct cost, the number of items without a price and
    // the total with BDI.
    TTotaisRegimes totais{};
    totais[0] = {100000, 0, 120000};
    totais[1] = {102350, 0, 122820};
    totais[2] = {90000, 4, 108000}; // mais barato, mas com itens sem preço: não entra
    const TComparacaoRegimes c = CompararRegimes(TotaisDe(totais, 9));
    EXPECT_EQ(c[0].ComBdi, TCentavos(120000));
    EXPECT_EQ(c[1].ComBdi, TCentavos(122820));
    // The BDI amount is the total with BDI less the direct cost: 122820 - 102350 = 20470.
    EXPECT_EQ(c[1].Bdi, TCentavos(20470));
    EXPECT_TRUE(c[0].MaisBarato);
    EXPECT_FALSE(c[1].MaisBarato);
    EXPECT_FALSE(c[2].MaisBarato);
    EXPECT_EQ(*c[0].Diferenca, TCentavos(0));
    EXPECT_EQ(*c[1].Diferenca, TCentavos(2820));
    // Hundredths of a percent over the cheapest total: 2820 / 120000 = 0.0235, hence 235.
    EXPECT_EQ(*c[1].DiferencaPercentual, 235); // 2,35%
    EXPECT_FALSE(c[2].Diferenca.has_value());

    // Um só regime completo: não há com quem comparar.
    totais[1].SemPreco = 1;
    // Regime 1 now misses a price and regime 2 already did, so regime 0 stands alone and gets
    // neither the mark nor a difference.
    const TComparacaoRegimes sozinho = CompararRegimes(TotaisDe(totais, 9));
    EXPECT_FALSE(sozinho[0].MaisBarato);
    EXPECT_FALSE(sozinho[0].Diferenca.has_value());

    // Empate: os dois são o mais barato.
    TTotaisRegimes iguais{};
    iguais[0] = {500, 0, 500};
    iguais[1] = {500, 0, 500};
    iguais[2] = {0, 2, 0};
    const TComparacaoRegimes empate = CompararRegimes(TotaisDe(iguais, 2));
    EXPECT_TRUE(empate[0].MaisBarato && empate[1].MaisBarato);

    // Orçamento vazio: os três custam zero e nenhum é "o mais barato".
    const TComparacaoRegimes vazio = CompararRegimes(TotaisDe(TTotaisRegimes{}, 0));
    for (const TComparacaoRegime& c : vazio) {
        EXPECT_FALSE(c.MaisBarato);
        EXPECT_FALSE(c.Diferenca.has_value());
    }
}

TEST(EdicaoOrcamento, EtapaSobeEDesceComOsSeusItens) {
    TEdicaoOrcamento e;
    e.Carregar(Exemplo());
    size_t nova = 0;
    // Moving a stage swaps whole blocks. "Alvenaria" and item 14 jump over the three lines of
    // "Fundações", so the title goes from index 5 to 2, and nova reports where it landed.
    ASSERT_TRUE(e.Subir(5, nova)); // "Alvenaria" passa para antes de "Fundações"
    EXPECT_EQ(nova, 2u);
    EXPECT_EQ(Codigos(e), Lista({"10", "11", "Alvenaria", "14", "Fundações", "12", "13"}));
    EXPECT_FALSE(e.Subir(2, nova)); // acima dela só há itens soltos
    ASSERT_TRUE(e.Descer(2, nova));
    // The block has to clear the three lines of "Fundações": 2 + 3 = 5.
    EXPECT_EQ(nova, 5u);
    EXPECT_EQ(Codigos(e), Lista({"10", "11", "Fundações", "12", "13", "Alvenaria", "14"}));
    EXPECT_FALSE(e.Descer(5, nova)); // é a última etapa
}

TEST(EdicaoOrcamento, ItemQueSobePassaAEtapaDeCima) {
    TEdicaoOrcamento e;
    e.Carregar(Exemplo());
    size_t nova = 0;
    // An item moves by one line only. Swapping with a stage title is enough to change its owner,
    // because ownership follows from position.
    ASSERT_TRUE(e.Subir(6, nova)); // "14" sobe acima de "Alvenaria": agora é 3.3
    EXPECT_EQ(nova, 5u);
    EXPECT_EQ(Numeros(e), Lista({"1", "2", "3", "3.1", "3.2", "3.3", "4"}));
    // The subtotal follows the item: 300 of item 12 plus the 50 of item 14.
    EXPECT_EQ(e.Totais().Subtotais[0][0].Direto, TCentavos(350));
    ASSERT_TRUE(e.Descer(1, nova)); // "11" desce para dentro de "Fundações"
    EXPECT_EQ(Codigos(e).mid(0, 3), Lista({"10", "Fundações", "11"}));
    EXPECT_FALSE(e.Subir(0, nova));
    // Index 6 now holds "Alvenaria", left without items and already last.
    EXPECT_FALSE(e.Descer(6, nova));
}

TEST(EdicaoOrcamento, ExcluirEtapaLevaOsItens) {
    TEdicaoOrcamento e;
    e.Carregar(Exemplo());
    QString mensagem;
    // The indexes need not be sorted, and both refer to the list before the removal. Stage 2 takes
    // items 12 and 13 along, and index 0 adds item 10, hence the 4 lines in the history text.
    ASSERT_TRUE(e.ExcluirLinhas({2, 0}, mensagem));
    EXPECT_EQ(Codigos(e), Lista({"11", "Alvenaria", "14"}));
    EXPECT_EQ(e.Historico().TextoDesfazer(), QStringLiteral("Excluir 4 linhas"));
    ASSERT_TRUE(e.Desfazer());
    // One undo brings back all four lines in their old places, not only the two that were
    // selected.
    EXPECT_EQ(e.Orcamento().Linhas, Exemplo().Linhas);
}

// A single editor takes all the refusals in turn, so the two checks at the end cover every one:
// any edit let through would leave a history step behind.
TEST(EdicaoOrcamento, EdicoesRecusadasNaoMudamNada) {
    TEdicaoOrcamento e;
    e.Carregar(Exemplo());
    QString mensagem;
    EXPECT_FALSE(e.DefinirQuantidade(2, 10000, mensagem)); // etapa não tem quantidade
    EXPECT_FALSE(e.DefinirQuantidade(0, -1, mensagem));
    EXPECT_EQ(mensagem, QStringLiteral("A quantidade deve ficar entre 0 e 1.000.000.000."));
    EXPECT_FALSE(e.DefinirQuantidade(0, UNIDADE_QUANTIDADE, mensagem)); // igual: não é edição
    EXPECT_FALSE(e.RenomearEtapa(2, QStringLiteral("   "), mensagem));
    EXPECT_EQ(mensagem, QStringLiteral("Informe o título da etapa."));
    EXPECT_FALSE(e.RenomearEtapa(0, QStringLiteral("X"), mensagem)); // item não é etapa
    // Values are in hundredths of a percent, so this is 100,01%.
    EXPECT_FALSE(e.DefinirBdi(10001));
    EXPECT_FALSE(e.DefinirRegime(QStringLiteral("TODOS")));
    // These lines alone would fit the limit. The limit applies to the size after insertion, 7 +
    // 100000 = 100007, and the insertion is all or nothing.
    std::vector<TLinhaOrcamento> demais(MAXIMO_LINHAS_ORCAMENTO, Item("1", "1", 1));
    EXPECT_FALSE(e.InserirLinhas(0, std::move(demais), QStringLiteral("Colar"), mensagem));
    EXPECT_EQ(mensagem, QStringLiteral("O orçamento pode ter no máximo 100.000 linhas: já tem 7 e "
                                       "ficaria com 100007. Nada foi inserido."));
    EXPECT_FALSE(e.Alterado());
    EXPECT_FALSE(e.Historico().PodeDesfazer());
}

// A conta digitada entra com o valor num passo só; o número digitado depois apaga a conta; a
// observação é outro passo; desfazer devolve cada uma; a conta inválida não muda nada.
TEST(EdicaoOrcamento, MemoriaDeCalculoComDesfazer) {
    TEdicaoOrcamento e;
    e.Carregar(Exemplo());
    QString mensagem;
    // The expression is stored without the outer spaces, and its result goes to the quantity: 0,5
    // × 0,4 × 20 = 4, kept as 40000.
    ASSERT_TRUE(e.DigitarQuantidade(0, QStringLiteral(" 0,5*0,4*20 "), mensagem));
    EXPECT_EQ(e.Orcamento().Linhas[0].Quantidade, 40000);
    EXPECT_EQ(e.Orcamento().Linhas[0].Expressao, QStringLiteral("0,5*0,4*20"));
    EXPECT_EQ(e.Historico().TextoDesfazer(), QStringLiteral("Alterar quantidade"));

    ASSERT_TRUE(
        e.DefinirObservacao(0, QStringLiteral(" parede eixo A,\n descontado vão "), mensagem));
    // The note is kept on one line: the line break and the space after it become a single space,
    // and the ends are trimmed.
    EXPECT_EQ(e.Orcamento().Linhas[0].Observacao, QStringLiteral("parede eixo A, descontado vão"));
    EXPECT_EQ(e.Historico().TextoDesfazer(), QStringLiteral("Alterar observação"));

    // The position in the message counts from 1: in "2*(3" the parenthesis is the third character.
    EXPECT_FALSE(e.DigitarQuantidade(0, QStringLiteral("2*(3"), mensagem));
    EXPECT_EQ(mensagem, QStringLiteral("Expressão inválida: falta fechar o parêntese aberto na "
                                       "posição 3."));
    EXPECT_FALSE(e.DigitarQuantidade(0, QStringLiteral("0,5*0,4*20"), mensagem)); // igual
    EXPECT_FALSE(e.DefinirObservacao(2, QStringLiteral("etapa"), mensagem));      // etapa não tem
    // One character over the limit of 1.000.
    EXPECT_FALSE(e.DefinirObservacao(0, QString(1001, QLatin1Char('x')), mensagem));
    EXPECT_EQ(mensagem, QStringLiteral("A observação pode ter no máximo 1.000 caracteres."));

    // O mesmo valor digitado como número: a conta sai, e isso é uma edição.
    ASSERT_TRUE(e.DigitarQuantidade(0, QStringLiteral("4"), mensagem));
    EXPECT_TRUE(e.Orcamento().Linhas[0].Expressao.isEmpty());
    EXPECT_EQ(e.Orcamento().Linhas[0].Quantidade, 40000);
    EXPECT_EQ(e.Orcamento().Linhas[0].Observacao, QStringLiteral("parede eixo A, descontado vão"));

    // Undo goes backwards through three steps: the plain number, the note, then the first
    // expression. The refused calls in between left no step to undo.
    ASSERT_TRUE(e.Desfazer());
    EXPECT_EQ(e.Orcamento().Linhas[0].Expressao, QStringLiteral("0,5*0,4*20"));
    ASSERT_TRUE(e.Desfazer());
    EXPECT_TRUE(e.Orcamento().Linhas[0].Observacao.isEmpty());
    EXPECT_EQ(e.Orcamento().Linhas[0].Quantidade, 40000);
    ASSERT_TRUE(e.Desfazer());
    EXPECT_EQ(e.Orcamento().Linhas, Exemplo().Linhas);
    // Redo brings the expression back together with its value, as both belong to one step.
    ASSERT_TRUE(e.Refazer());
    EXPECT_EQ(e.Orcamento().Linhas[0].Expressao, QStringLiteral("0,5*0,4*20"));
}

TEST(EdicaoOrcamento, PontoSalvo) {
    TEdicaoOrcamento e;
    e.Carregar(Exemplo());
    EXPECT_FALSE(e.Alterado());
    ASSERT_TRUE(e.DefinirBdi(2500));
    EXPECT_TRUE(e.Alterado());
    e.MarcarSalvo();
    EXPECT_FALSE(e.Alterado());
    // The saved state is a position in the history, so leaving it backwards counts as a change
    // just as a new edit does, and redoing up to it clears the flag again.
    ASSERT_TRUE(e.Desfazer());
    EXPECT_TRUE(e.Alterado());
    ASSERT_TRUE(e.Refazer());
    EXPECT_FALSE(e.Alterado());
    // Desfaz o ponto salvo e faz outra edição: o ponto salvo não existe mais.
    ASSERT_TRUE(e.Desfazer());
    // A new edit after an undo discards the steps that could be redone, and the saved 25% is among
    // them.
    ASSERT_TRUE(e.DefinirRegime(REGIME_NAO_DESONERADO));
    EXPECT_TRUE(e.Alterado());
    ASSERT_TRUE(e.Desfazer());
    EXPECT_TRUE(e.Alterado()); // BDI 0 de novo, mas não é o que foi salvo (25%)
    EXPECT_FALSE(e.Historico().PodeDesfazer());
}

// Cada edição, aplicada ao acaso muitas vezes, é desfeita até o orçamento inicial e refeita
// até o final, linha por linha e contexto.
// Os totais que a edição mantém são os de uma passada inteira pelo orçamento como ficou.
void ConferirTotais(const TEdicaoOrcamento& e) {
    // A full pass is the reference. Each field is compared on its own, so a failure names the part
    // that the editor's update missed, including the numbering arrays and not only the money.
    const TTotaisOrcamento passada = CalcularTotais(e.Orcamento());
    const TTotaisOrcamento& t = e.Totais();
    EXPECT_EQ(t.Regimes, passada.Regimes);
    EXPECT_EQ(t.Subtotais, passada.Subtotais);
    EXPECT_EQ(t.Itens, passada.Itens);
    EXPECT_EQ(t.TemFornecimento, passada.TemFornecimento);
    EXPECT_EQ(t.Bdis, passada.Bdis);
    EXPECT_EQ(t.Numero, passada.Numero);
    EXPECT_EQ(t.SubNumero, passada.SubNumero);
    EXPECT_EQ(t.Etapa, passada.Etapa);
}

// Uma linha trocada no lugar acerta os totais pela diferença: dentro e fora de etapa, item sem
// preço num regime, quantidade zero, título de etapa, observação e a marca de fornecimento (que
// volta à passada), e de novo depois de desfazer e refazer.
TEST(EdicaoOrcamento, TrocaNoLugarDaOsTotaisDaPassada) {
    TEdicaoOrcamento e;
    TOrcamento o = Exemplo();
    // A BDI of 25% makes the direct cost and the total with BDI differ, so an update that got only
    // one of them right would show.
    o.Contexto.Bdi = BdiInformado(2500);
    e.Carregar(o);
    QString mensagem;
    ASSERT_TRUE(e.DefinirQuantidade(0, 123456, mensagem)); // fora de etapa
    ConferirTotais(e);
    // Gives 7,5 on item 13, which has no price in regime 0: there the missing count must stay as
    // it is while regime 1 changes.
    ASSERT_TRUE(e.DigitarQuantidade(4, QStringLiteral("2,5*3"), mensagem)); // sem preço no 1º
    ConferirTotais(e);
    ASSERT_TRUE(e.DefinirQuantidade(6, 0, mensagem)); // na segunda etapa, zero
    ConferirTotais(e);
    ASSERT_TRUE(e.RenomearEtapa(2, QStringLiteral("Fundações e baldrame"), mensagem));
    ConferirTotais(e);
    ASSERT_TRUE(e.DefinirObservacao(3, QStringLiteral("eixo A"), mensagem));
    ConferirTotais(e);
    ASSERT_TRUE(e.DefinirFornecimento({3}, true));
    ConferirTotais(e);
    // Item 12 carries the supply mark by now, so this change has to use the reduced BDI of the
    // supply items instead of the main one.
    ASSERT_TRUE(e.DefinirQuantidade(3, 99999, mensagem)); // com BDI reduzido
    ConferirTotais(e);
    ASSERT_TRUE(e.Desfazer());
    ConferirTotais(e);
    ASSERT_TRUE(e.Refazer());
    ConferirTotais(e);
}

TEST(EdicaoOrcamento, DesfazerERefazerTudo) {
    TEdicaoOrcamento e;
    e.Carregar(Exemplo());
    const TOrcamento inicial = e.Orcamento();
    // The fixed seed gives the same sequence of edits on every run, so a failure can be repeated.
    std::mt19937 sorteio(20250301);
    QString mensagem;
    int edicoes = 0;
    for (int passo = 0; passo < 150; ++passo) {
        const size_t n = e.Orcamento().Linhas.size();
        // Deletions may empty the budget, and a remainder by zero is undefined, so n is tested
        // first.
        const size_t linha = n ? sorteio() % n : 0;
        size_t nova = 0;
        bool fez = false;
        switch (sorteio() % 12) {
        case 0:
            fez = e.InserirLinhas(linha, {Item("99", "2", 500), NovaEtapa(QStringLiteral("E"))},
                                  QStringLiteral("Adicionar"), mensagem);
            break;
        case 1:
            // The test on n comes first and short-circuits: small budgets are not deleted any
            // further, and the remainder is reached only with n above 3.
            fez = n > 3 && e.ExcluirLinhas({linha, (linha + 2) % n}, mensagem);
            break;
        case 2:
            fez = e.DefinirQuantidade(linha, int64_t(sorteio() % 1000000), mensagem);
            break;
        case 3:
            // The step number in the title keeps it different from every earlier one. On an item
            // line the call is refused, which the loop accepts.
            fez = e.RenomearEtapa(linha, QStringLiteral("Etapa %1").arg(passo), mensagem);
            break;
        case 4:
            fez = e.Subir(linha, nova);
            break;
        case 5:
            fez = e.Descer(linha, nova);
            break;
        case 6:
            fez = e.DefinirBdi(int(sorteio() % 10001));
            break;
        case 7:
            fez = e.DefinirRegime(Regimes().at(qsizetype(sorteio() % 3)).Codigo);
            break;
        case 8: {
            TContextoOrcamento contexto = e.Orcamento().Contexto;
            contexto.Estado = QStringLiteral("SC");
            std::vector<TLinhaOrcamento> linhas = e.Orcamento().Linhas;
            // Prices change on items only. Regime 1 ends up without prices and regime 2 with a
            // fixed one, so missing counts move along with the sums.
            for (auto& l : linhas)
                if (!l.EhEtapa())
                    l.Precos = {int64_t(sorteio() % 100000), std::nullopt, int64_t(7)};
            fez = e.AplicarPrecificacao(contexto, std::move(linhas), QStringLiteral("Precificar"));
            break;
        }
        case 9:
            // The max keeps the divisor at 1 or more when the budget is empty.
            fez = e.DefinirFornecimento({linha, (linha + 1) % std::max<size_t>(n, 1)},
                                        sorteio() % 2 == 0);
            break;
        case 10: {
            TBdiOrcamento bdi = e.Orcamento().Contexto.Bdi;
            // Flipping the flag makes the BDI differ from the current one on each visit, whatever
            // the draws below give.
            bdi.Principal.Composto = !bdi.Principal.Composto;
            bdi.Principal.Componentes[BDI_L] = int(sorteio() % 1000);
            bdi.Fornecimento.Informado[1] = int(sorteio() % 3000);
            fez = e.DefinirBdiOrcamento(bdi, mensagem);
            break;
        }
        case 11: {
            TDadosObra obra = e.Orcamento().Obra;
            obra.Obra = QStringLiteral("Obra %1").arg(sorteio() % 3);
            // Days run from 1 to 28, so the date is valid.
            obra.DataOrcamento = QDate(2026, 3, int(sorteio() % 28) + 1);
            fez = e.DefinirDadosObra(obra);
            break;
        }
        }
        // Adds 1 only for an accepted edit. Refused calls must leave no history step, and the
        // number of undos further down is checked against this sum.
        edicoes += fez;
        ConferirTotais(e);
    }
    // Guards against a run in which nearly every edit was refused and the test proved little.
    ASSERT_GT(edicoes, 50);
    // Copies, not references: the undos below change the editor's own budget.
    const TOrcamento final = e.Orcamento();
    const TTotaisOrcamento totaisFinais = e.Totais();
    int desfeitas = 0;
    while (e.Desfazer())
        ++desfeitas;
    // Holds only while the accepted edits fit in THistoricoOrcamento::LIMITE, since older steps
    // are dropped. Keep that in mind when raising the number of passes.
    EXPECT_EQ(desfeitas, edicoes);
    EXPECT_EQ(e.Orcamento().Linhas, inicial.Linhas);
    EXPECT_EQ(e.Orcamento().Contexto, inicial.Contexto);
    EXPECT_EQ(e.Orcamento().Obra, inicial.Obra);
    // Loading set the saved point, and undoing everything returns to it.
    EXPECT_FALSE(e.Alterado());
    while (e.Refazer()) {
    }
    EXPECT_EQ(e.Orcamento().Linhas, final.Linhas);
    EXPECT_EQ(e.Orcamento().Contexto, final.Contexto);
    EXPECT_EQ(e.Orcamento().Obra, final.Obra);
    EXPECT_EQ(e.Totais().Regimes, totaisFinais.Regimes);
}

TEST(EdicaoOrcamento, HistoricoGuardaNoMaximoOLimite) {
    TEdicaoOrcamento e;
    e.Carregar(Exemplo());
    // Ten edits more than the history holds, each with a different BDI so that none is refused as
    // equal.
    for (int i = 1; i <= int(THistoricoOrcamento::LIMITE) + 10; ++i)
        ASSERT_TRUE(e.DefinirBdi(i));
    int desfeitas = 0;
    while (e.Desfazer())
        ++desfeitas;
    EXPECT_EQ(desfeitas, int(THistoricoOrcamento::LIMITE));
    // The ten oldest steps are gone, so undoing stops at the state left by the tenth edit, BDI 10,
    // and not at the loaded 0.
    EXPECT_EQ(e.Orcamento().Contexto.Bdi, BdiInformado(10));
    EXPECT_TRUE(e.Alterado()); // o ponto salvo (BDI 0) saiu do histórico
}

} // namespace

namespace {

TEST(EdicaoOrcamento, BdiDigitadoLevaOReduzidoSoEnquantoEleAcompanha) {
    TEdicaoOrcamento e;
    e.Carregar(Exemplo());
    // Typing one BDI sets the main and the supply rates together while the two are equal.
    ASSERT_TRUE(e.DefinirBdi(2500));
    EXPECT_EQ(e.Orcamento().Contexto.Bdi, BdiInformado(2500));
    TBdiOrcamento bdi = e.Orcamento().Contexto.Bdi;
    bdi.Fornecimento.Informado = {1400, 1400, 1400};
    QString mensagem;
    ASSERT_TRUE(e.DefinirBdiOrcamento(bdi, mensagem));
    // The supply rates were set apart at 14%, so this typed value changes only the main ones.
    ASSERT_TRUE(e.DefinirBdi(2000));
    EXPECT_EQ(e.Totais().Bdis.Principal, (TBdisRegimes{2000, 2000, 2000}));
    EXPECT_EQ(e.Totais().Bdis.Fornecimento, (TBdisRegimes{1400, 1400, 1400}));
    // Tributos de 100%: recusado com o motivo, nada muda.
    bdi.Principal.Composto = true;
    bdi.Principal.Componentes[BDI_ISS] = 9550;
    EXPECT_FALSE(e.DefinirBdiOrcamento(bdi, mensagem));
    EXPECT_TRUE(mensagem.startsWith(QStringLiteral("Os tributos (I = PIS + COFINS + ISS + CPRB)")));
    EXPECT_FALSE(e.Orcamento().Contexto.Bdi.Principal.Composto);
}

TEST(EdicaoOrcamento, FornecimentoMarcaItensNumPassoDeDesfazer) {
    TEdicaoOrcamento e;
    e.Carregar(Exemplo());
    ASSERT_TRUE(e.DefinirBdi(2500));
    TBdiOrcamento bdi = e.Orcamento().Contexto.Bdi;
    bdi.Fornecimento.Informado = {1000, 1000, 1000};
    QString mensagem;
    ASSERT_TRUE(e.DefinirBdiOrcamento(bdi, mensagem));
    const TCentavos antes = e.Totais().Regimes[1].ComBdi;
    // Index 2 is a stage. With nothing to mark there is no edit and no history step.
    EXPECT_FALSE(e.DefinirFornecimento({2}, true)); // etapa: nada a marcar
    // The stage in the selection does not hold back the two items, and marking both is a single
    // step.
    ASSERT_TRUE(e.DefinirFornecimento({0, 1, 2}, true));
    EXPECT_TRUE(e.Orcamento().Linhas[0].Fornecimento && e.Orcamento().Linhas[1].Fornecimento);
    // As this changes nothing it adds no step, so the undo below reverts the marking itself. Item
    // 10 has no price in regime 1, which is why only item 11 moves that total.
    EXPECT_FALSE(e.DefinirFornecimento({0}, true)); // já marcado
    // Item 11: 2 × 3,00; com 25%: 3,75 × 2 = 7,50; com 10%: 3,30 × 2 = 6,60.
    EXPECT_EQ(e.Totais().Regimes[1].ComBdi, antes - 750 + 660);
    EXPECT_TRUE(e.Totais().TemFornecimento);
    ASSERT_TRUE(e.Desfazer());
    EXPECT_FALSE(e.Orcamento().Linhas[0].Fornecimento || e.Orcamento().Linhas[1].Fornecimento);
    EXPECT_EQ(e.Totais().Regimes[1].ComBdi, antes);
}

} // namespace

namespace {

// Nome becomes part of the test name, so it must be unique and use only letters, digits and
// underscores. Incompleta is the sentence expected for the whole comparison, and FaltaSemEncargos
// the text expected for regime 2 alone.
struct TCasoComparacao {
    const char* Nome;
    TTotaisRegimes Regimes;
    int Itens;
    const char* Incompleta;
    const char* FaltaSemEncargos;
};

class ComparacaoIncompleta : public testing::TestWithParam<TCasoComparacao> {};

TEST_P(ComparacaoIncompleta, DizPorQueNaoHaMaisBarato) {
    const TCasoComparacao& caso = GetParam();
    const TComparacaoRegimes c = CompararRegimes(TotaisDe(caso.Regimes, caso.Itens));
    // An empty expected text means there is nothing to explain: either two regimes are complete
    // and can be compared, or the budget has no items.
    EXPECT_EQ(TextoComparacaoIncompleta(c), QString::fromUtf8(caso.Incompleta));
    EXPECT_EQ(TextoFaltaRegime(c[2]), QString::fromUtf8(caso.FaltaSemEncargos));
    // Um regime sem nenhum preço nunca é o mais barato nem tem diferença.
    if (c[2].SemNenhumPreco) {
        EXPECT_FALSE(c[2].MaisBarato || c[2].Diferenca.has_value());
    }
}

// With 3 items, 3 missing prices read as no priced item at all, while 2 missing read as an
// incomplete total. The empty budget has 0 of 0 missing and must fall in neither group.
INSTANTIATE_TEST_SUITE_P(
    Casos, ComparacaoIncompleta,
    testing::Values(
        TCasoComparacao{
            "dois_completos_e_um_sem_preco",
            {TTotalRegime{100, 0, 125}, TTotalRegime{110, 0, 135}, TTotalRegime{0, 3, 0}},
            3,
            "",
            "nenhum item com preço"},
        TCasoComparacao{"um_completo",
                        {TTotalRegime{100, 0, 125}, TTotalRegime{50, 1, 60}, TTotalRegime{0, 3, 0}},
                        3,
                        "Comparação incompleta: Não desonerado tem 1 item sem preço e Sem "
                        "encargos não tem nenhum item com preço.",
                        "nenhum item com preço"},
        TCasoComparacao{
            "nenhum_completo",
            {TTotalRegime{90, 2, 100}, TTotalRegime{50, 1, 60}, TTotalRegime{10, 2, 12}},
            3,
            "Comparação incompleta: Desonerado tem 2 itens sem preço, Não desonerado "
            "tem 1 item sem preço e Sem encargos tem 2 itens sem preço.",
            "2 itens sem preço: total incompleto"},
        TCasoComparacao{"orcamento_vazio", {}, 0, "", ""}),
    [](const auto& info) { return std::string(info.param.Nome); });

} // namespace

namespace {

// Na frase do desfazer, só o verbo do começo desce: siglas, estados e meses ficam como são.
struct CasoPassoNaFrase {
    const char* Passo;
    const char* NaFrase;
};

class PassoNaFrase : public testing::TestWithParam<CasoPassoNaFrase> {};

TEST_P(PassoNaFrase, SoAPrimeiraLetraDesce) {
    // "Édito" checks a first letter that takes two bytes in UTF-8, so lowering must work on the
    // decoded character. The empty text has no first letter and must come back empty.
    EXPECT_EQ(TextoDoPassoNaFrase(QString::fromUtf8(GetParam().Passo)),
              QString::fromUtf8(GetParam().NaFrase));
}

INSTANTIATE_TEST_SUITE_P(
    Casos, PassoNaFrase,
    testing::Values(CasoPassoNaFrase{"Precificar para PE - Pernambuco, Outubro/2023",
                                     "precificar para PE - Pernambuco, Outubro/2023"},
                    CasoPassoNaFrase{"Renomear etapa \"Fundações SESC\"",
                                     "renomear etapa \"Fundações SESC\""},
                    CasoPassoNaFrase{"Inserir etapa", "inserir etapa"},
                    CasoPassoNaFrase{"Édito", "édito"}, CasoPassoNaFrase{"", ""}));

} // namespace
