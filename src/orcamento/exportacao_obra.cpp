/*
 * Turns a budget into the client's spreadsheet for a single regime, with formulas that already
 * carry the program's results. TabelaObra fills one table from top to bottom: project data, BDI
 * cells, header, steps and items, closing summary; it then attaches the side sheets. The block at
 * the top varies in height, so cell references are worked out from the number of rows present when
 * a row is about to be added. The summary formulas tell items from steps by the cells that step
 * rows leave empty, so filling another cell of a step can change the totals.
 */
#include "orcamento/exportacao_obra.h"

#include "domain/codigos.h"
#include "exportacao/medidas_planilha.h"
#include "orcamento/colunas_orcamento.h"
#include "orcamento/dados_obra.h"
#include "orcamento/folhas_orcamento.h"
#include "orcamento/valor_extenso.h"

namespace velquin {

namespace {

using C = TCelula;

// As colunas da planilha da obra, as do documento impresso (colunas_orcamento.h).
constexpr int COL_ITEM = PosicaoNoDocumento(COL_ORC_ITEM);
constexpr int COL_CODIGO = PosicaoNoDocumento(COL_ORC_CODIGO);
constexpr int COL_FONTE = PosicaoNoDocumento(COL_ORC_FONTE);
constexpr int COL_DESCRICAO = PosicaoNoDocumento(COL_ORC_DESCRICAO);
constexpr int COL_UNIDADE = PosicaoNoDocumento(COL_ORC_UNIDADE);
constexpr int COL_QUANTIDADE = PosicaoNoDocumento(COL_ORC_QUANTIDADE);
constexpr int COL_PRECO = PosicaoNoDocumento(COL_ORC_PRECO);
constexpr int COL_PRECO_BDI = PosicaoNoDocumento(COL_ORC_PRECO_BDI);
constexpr int COL_TOTAL = PosicaoNoDocumento(COL_ORC_TOTAL_BDI); // o total com BDI
constexpr int COLUNAS_OBRA = int(COLUNAS_DOCUMENTO.size());

// One shared text serves as the result inside the formulas, as the value they carry and as the
// criterion that counts unpriced items; the three must stay identical.
const QString& SEM_PRECO = ROTULO_SEM_PRECO;
constexpr int COLUNAS_ROTULO = COL_DESCRICAO; // o rótulo dos dados ocupa Item, Código e Fonte

// Um dado da obra: o rótulo mesclado nas três primeiras colunas e o valor no resto.
TLinhaTabela LinhaDado(const QString& rotulo, TCelula valor) {
    TCelula celulaRotulo = C::DeTexto(rotulo);
    celulaRotulo.Colunas = COLUNAS_ROTULO;
    valor.Colunas = COLUNAS_OBRA - COLUNAS_ROTULO;
    // The row keeps its full width: the cells covered by the merged label stay empty and the value
    // starts at index COLUNAS_ROTULO, the column that the BDI references point to.
    std::vector<TCelula> celulas(COLUNAS_OBRA);
    celulas[0] = celulaRotulo;
    celulas[COLUNAS_ROTULO] = std::move(valor);
    return {EEstiloLinha::Normal, std::move(celulas)};
}

// Uma linha de texto na largura toda da tabela, quebrada na altura que precisar.
TLinhaTabela LinhaLarga(const QString& texto) {
    TCelula celula = C::DeTexto(texto);
    celula.Colunas = COLUNAS_OBRA;
    return {EEstiloLinha::Normal, {celula}};
}

// Resumo: o rótulo na descrição e o valor no total.
TLinhaTabela LinhaResumo(EEstiloLinha estilo, const QString& rotulo, TCelula valor) {
    std::vector<TCelula> celulas(COLUNAS_OBRA);
    celulas[COL_DESCRICAO] = C::DeTexto(rotulo);
    // The amount must be in this column, because the BDI line of the summary subtracts two cells
    // of COL_TOTAL.
    celulas[COL_TOTAL] = std::move(valor);
    return {estilo, std::move(celulas)};
}

// Takes the program's result in centavos and stores it beside the formula, converted to reais.
TCelula Dinheiro(const QString& formula, TCentavos valor) {
    return C::DeFormula(formula, CentavosEmReais(valor), EFormatoCelula::Dinheiro);
}

} // namespace

TTabelaExportacao TabelaObra(const TOrcamento& orcamento, const TTotaisOrcamento& totais,
                             const QString& titulo) {
    const TContextoOrcamento& contexto = orcamento.Contexto;
    // An unknown regime code gives a negative index, which is raised to 0 so that the array
    // accesses below stay in range; the first regime is then used.
    const int regime = std::max(IndiceRegime(contexto.Regime), 0);
    const int bdi = totais.Bdis.Principal[size_t(regime)];
    const int bdiReduzido = totais.Bdis.Fornecimento[size_t(regime)];
    TTabelaExportacao tabela;
    tabela.NomeFolha = QStringLiteral("Orçamento");
    auto& linhas = tabela.Linhas;
    const TDadosObra& obra = orcamento.Obra;
    const QString nome = obra.Obra.isEmpty() ? QStringLiteral("Orçamento: ") + titulo
                                             : QStringLiteral("Orçamento — ") + obra.Obra;
    linhas.push_back({EEstiloLinha::Titulo, {C::DeTexto(nome)}});
    // Os dados da obra que foram preenchidos, como no cabeçalho do documento impresso.
    const std::pair<QString, QString> dados[] = {
        {QStringLiteral("Cliente/órgão"), obra.Cliente},
        {QStringLiteral("Local"), obra.Local},
        {QStringLiteral("Responsável técnico"), obra.ResponsavelTecnico},
        {QStringLiteral("Registro profissional"), obra.RegistroProfissional},
        {QStringLiteral("ART/RRT"), obra.NumeroArt},
        {QStringLiteral("Data do orçamento"), FormatarDataOrcamento(obra.DataOrcamento)}};
    // Empty fields add no row, so the BDI row has between one and seven rows above it, the title
    // included.
    for (const auto& [rotulo, valor] : dados)
        if (!valor.isEmpty())
            linhas.push_back(LinhaDado(rotulo, C::DeTexto(valor)));
    // The size before the push is the index, from 0, of the row about to be added. With the title
    // and two filled fields it is 3, which is row 4 in the spreadsheet. Taking it after the push
    // would point one row too low.
    const QString celulaBdi = ReferenciaCelula(int(linhas.size()), COLUNAS_ROTULO, true);
    linhas.push_back(LinhaDado(QStringLiteral("BDI"),
                               C::DeNumero(DecimalEmDouble(bdi, 4), EFormatoCelula::Percentual)));
    // Starts as the main BDI cell, so the item formulas have a valid reference even when the row
    // of the reduced BDI is not written.
    QString celulaReduzido = celulaBdi;
    if (totais.TemFornecimento) {
        celulaReduzido = ReferenciaCelula(int(linhas.size()), COLUNAS_ROTULO, true);
        linhas.push_back(
            LinhaDado(QStringLiteral("BDI de fornecimento"),
                      C::DeNumero(DecimalEmDouble(bdiReduzido, 4), EFormatoCelula::Percentual)));
    }
    linhas.push_back(LinhaLarga(TextoOrigemPrecos(contexto)));
    linhas.push_back({EEstiloLinha::Normal, {}});

    // Kept as an index from 0, unlike the formula rows below, because the fixed rows and the print
    // layout are both given from it.
    const int linhaCabecalho = int(linhas.size());
    std::vector<TCelula> cabecalho;
    // The titles come from DisporColunas while the data cells are placed by COLUNAS_DOCUMENTO, so
    // both must yield the same columns in the same order.
    for (const TColunaPosta& coluna : DisporColunas(ESaidaOrcamento::Obra, regime))
        cabecalho.push_back(C::DeTexto(coluna.Titulo));
    linhas.push_back({EEstiloLinha::Cabecalho, std::move(cabecalho), true});
    tabela.LinhasFixas = linhaCabecalho + 1;

    const int primeira = int(linhas.size()) + 1; // linhas do Excel, contadas de 1
    const auto& itens = orcamento.Linhas;
    for (size_t i = 0; i < itens.size(); ++i) {
        const TLinhaOrcamento& item = itens[i];
        const int r = int(linhas.size()) + 1;
        std::vector<TCelula> celulas(COLUNAS_OBRA);
        // Takes a position in the sheet and looks up the budget column it stands for, which is
        // what TextoDaLinha expects.
        const auto texto = [&](int coluna) {
            celulas[size_t(coluna)] =
                C::DeTexto(TextoDaLinha(orcamento, totais, i, COLUNAS_DOCUMENTO[size_t(coluna)]));
        };
        texto(COL_ITEM);
        texto(COL_DESCRICAO);
        if (item.EhEtapa()) {
            // The end is exclusive: the items of the step are those from i + 1 up to fim - 1.
            const size_t fim = FimDoBloco(itens, i);
            const TCentavos subtotal =
                totais.Subtotais[size_t(totais.Etapa[i])][size_t(regime)].ComBdi;
            // A step on row 12 with three items has fim - i - 1 = 3 and sums rows 13 to 15; "sem
            // preço" texts in that range are ignored by SUM. A step without items would get a
            // reversed range that includes its own cell, hence the plain 0.
            celulas[COL_TOTAL] = fim > i + 1 ? Dinheiro(QStringLiteral("=SUM(%1%2:%1%3)")
                                                            .arg(LetraColuna(COL_TOTAL))
                                                            .arg(r + 1)
                                                            .arg(r + int(fim - i - 1)),
                                                        subtotal)
                                             : C::DeNumero(0, EFormatoCelula::Dinheiro);
            // The row ends here with source, quantity and price still empty. The summary relies on
            // that: the empty source keeps the subtotal out of the grand total, and the empty
            // quantity and price add nothing to the direct cost.
            linhas.push_back({EEstiloLinha::Destaque, std::move(celulas), true});
            continue;
        }
        for (const int coluna : {COL_CODIGO, COL_FONTE, COL_UNIDADE})
            texto(coluna);
        celulas[COL_QUANTIDADE] = C::DeNumero(DecimalEmDouble(item.Quantidade, CASAS_QUANTIDADE),
                                              EFormatoCelula::Quantidade);
        const QString preco = LetraColuna(COL_PRECO) + QString::number(r);
        const QString precoBdi = LetraColuna(COL_PRECO_BDI) + QString::number(r);
        const QString quantidade = LetraColuna(COL_QUANTIDADE) + QString::number(r);
        // The price with BDI is rounded before it is multiplied: 10.33 with 25% gives 12.9125,
        // rounded to 12.91, and three units cost 38.73. Rounding only at the end would give 38.74
        // and disagree with the displayed price.
        const QString formulaPrecoBdi =
            QStringLiteral("=IF(%1=\"\",\"%2\",ROUND(%1*(1+%3),2))")
                .arg(preco, SEM_PRECO, item.Fornecimento ? celulaReduzido : celulaBdi);
        const QString formulaTotal = QStringLiteral("=IF(%1=\"\",\"%2\",ROUND(%3*%4,2))")
                                         .arg(preco, SEM_PRECO, quantidade, precoBdi);
        const auto& unitario = item.Precos[size_t(regime)];
        const auto comBdi = PrecoComBdiDaLinha(item, totais.Bdis, regime);
        const auto total = TotalComBdiDaLinha(item, totais.Bdis, regime);
        // The three values are written together or not at all. If one is missing the price cell
        // stays empty too, so the formulas evaluate to the same "sem preço" text that they carry.
        if (unitario && comBdi && total) {
            celulas[COL_PRECO] = C::DeNumero(PrecoEmDouble(*unitario), EFormatoCelula::Dinheiro);
            celulas[COL_PRECO_BDI] = Dinheiro(formulaPrecoBdi, *comBdi);
            celulas[COL_TOTAL] = Dinheiro(formulaTotal, *total);
        } else {
            // Sem preço a célula fica vazia, nunca 0; as fórmulas dizem "sem preço".
            celulas[COL_PRECO_BDI] = C::DeFormulaTexto(formulaPrecoBdi, SEM_PRECO);
            celulas[COL_TOTAL] = C::DeFormulaTexto(formulaTotal, SEM_PRECO);
        }
        linhas.push_back({EEstiloLinha::Normal, std::move(celulas), true});
    }
    // The size after the last item is also its spreadsheet row, counted from 1. With no lines it
    // equals primeira - 1, and the summary then avoids ranges, which would be reversed.
    const int ultima = int(linhas.size());
    const bool temLinhas = ultima >= primeira;
    linhas.push_back({EEstiloLinha::Normal, {}});

    const TTotalRegime& soma = totais.Regimes[size_t(regime)];
    // Covers step rows as well as items. In the SUMPRODUCT of the direct cost an empty quantity or
    // price counts as zero, while a text there would turn the whole sum into an error.
    const auto faixa = [&](int coluna) {
        return QStringLiteral("%1%2:%1%3").arg(LetraColuna(coluna)).arg(primeira).arg(ultima);
    };
    // The next three rows must be direct cost, BDI and total, in this order, because the BDI
    // formula cites the total two rows below the direct cost before that row exists.
    const int linhaDireto = int(linhas.size()) + 1;
    const int linhaTotal = linhaDireto + 2;
    // O custo direto soma quantidade × preço de cada item, arredondado linha a linha; o total
    // soma só as linhas de item (as que citam a fonte), sem os subtotais das etapas.
    linhas.push_back(LinhaResumo(EEstiloLinha::Normal, QStringLiteral("Custo direto"),
                                 temLinhas
                                     ? Dinheiro(QStringLiteral("=SUMPRODUCT(ROUND(%1*%2,2))")
                                                    .arg(faixa(COL_QUANTIDADE), faixa(COL_PRECO)),
                                                soma.Direto)
                                     : C::DeNumero(0, EFormatoCelula::Dinheiro)));
    const QString textoBdi = totais.TemFornecimento
                                 ? QStringLiteral("BDI (%1; fornecimento %2)")
                                       .arg(TextoPercentual(bdi), TextoPercentual(bdiReduzido))
                                 : QStringLiteral("BDI (%1)").arg(TextoPercentual(bdi));
    const QString colTotal = LetraColuna(COL_TOTAL);
    // The BDI amount is the difference of two sums of rounded lines, not the percentage applied to
    // the direct cost, so the three summary rows always close to the centavo.
    linhas.push_back(LinhaResumo(
        EEstiloLinha::Normal, textoBdi,
        Dinheiro(QStringLiteral("=%1%2-%1%3").arg(colTotal).arg(linhaTotal).arg(linhaDireto),
                 soma.ComBdi - soma.Direto)));
    // The criterion "<>" selects rows whose source cell is not empty, which leaves out the steps;
    // unpriced items are selected, but their text adds nothing to the sum.
    linhas.push_back(LinhaResumo(EEstiloLinha::Total, QStringLiteral("Total geral"),
                                 temLinhas ? Dinheiro(QStringLiteral("=SUMIF(%1,\"<>\",%2)")
                                                          .arg(faixa(COL_FONTE), faixa(COL_TOTAL)),
                                                      soma.ComBdi)
                                           : C::DeNumero(0, EFormatoCelula::Dinheiro)));
    // This optional row comes after the total, so its presence does not shift the rows cited
    // above. Step rows hold numbers in the total column and are not counted.
    if (soma.SemPreco > 0)
        linhas.push_back(LinhaResumo(
            EEstiloLinha::Normal, QStringLiteral("Itens sem preço"),
            C::DeFormula(QStringLiteral("=COUNTIF(%1,\"%2\")").arg(faixa(COL_TOTAL), SEM_PRECO),
                         soma.SemPreco, EFormatoCelula::Inteiro)));
    // Figure and words come from the same program value and are plain text, so they show the total
    // as it was at export.
    linhas.push_back(LinhaLarga(QStringLiteral("Valor total: ") + FormatarDinheiro(soma.ComBdi) +
                                QStringLiteral(" (") + EscreverReaisPorExtenso(soma.ComBdi) +
                                QLatin1Char(')')));
    if (!obra.Observacoes.isEmpty()) {
        linhas.push_back({EEstiloLinha::Normal, {}});
        linhas.push_back(LinhaLarga(QStringLiteral("Observações: ") + obra.Observacoes));
    }

    std::vector<double> maximas(COLUNAS_OBRA, 0);
    maximas[COL_DESCRICAO] = LARGURA_DESCRICAO_PLANILHA;
    // Runs after the last row is in place; only the description column was given a maximum width.
    DiagramarParaImpressao(tabela, maximas, linhaCabecalho, nome);
    tabela.Pagina.Rodape = TextoOrigemPrecos(contexto);
    // A memória de cálculo e as composições próprias vão em folhas suas, no regime escolhido.
    const QString tituloFolhas = obra.Obra.isEmpty() ? titulo : obra.Obra;
    // Either sheet may be absent, hence the test. The loop variable is a copy because the elements
    // of an initializer list are const, and it has to be changed and then moved.
    for (auto folha : {FolhaMemoriaCalculo(orcamento, totais, tituloFolhas),
                       FolhaComposicoesProprias(orcamento, regime, tituloFolhas)})
        if (folha) {
            // The footer is copied from the main sheet, so it must already be set there before
            // this loop.
            folha->Pagina.Rodape = tabela.Pagina.Rodape;
            tabela.Folhas.push_back(std::move(*folha));
        }
    return tabela;
}

} // namespace velquin
