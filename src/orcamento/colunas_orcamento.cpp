/*
 * Describes the budget columns in one table and derives from it the layout of each output.
 * DisporColunas takes the column order from Ordem and the title and value kind from Tabela, then
 * repeats the price columns per regime where the output shows them all. TextoDaLinha is separate:
 * it gives the text of one line in one column, whatever the output. The tables are built on first
 * use and then only read, so the returned references stay valid while the program runs.
 */
#include "orcamento/colunas_orcamento.h"

#include "orcamento/itens_proprios.h"
#include "orcamento/totais_orcamento.h"

#include <QStringList>

namespace velquin {

namespace {

using V = EValorColuna;

// Keeps titles as plain UTF-8 pointers so that TABELA can be constexpr, which an array of QString
// could not be. Tabela() makes the QString form that the rest of the code uses.
struct TColunaEscrita {
    EColunaOrcamento Coluna;
    EValorColuna Valor;
    bool PorRegime;
    std::array<const char*, SAIDAS_ORCAMENTO> Titulos; // UTF-8
};

// Títulos na ordem das saídas: grade, planilha de trabalho, CSV, cópia, planilha da obra,
// documento e memória de cálculo. O documento é texto: os valores em reais levam "(R$)" no título.
constexpr std::array<TColunaEscrita, TODAS_COLUNAS_ORCAMENTO> TABELA = {{
    {COL_ORC_ITEM, V::Texto, false, {"Item", "Item", "Item", "Item", "Item", "Item", "Item"}},
    {COL_ORC_TIPO, V::Texto, false, {"Tipo", "Tipo", "Tipo", "Tipo", "", "", ""}},
    {COL_ORC_FONTE, V::Texto, false, {"Fonte", "Fonte", "Fonte", "Fonte", "Fonte", "Fonte", ""}},
    {COL_ORC_CODIGO,
     V::Texto,
     false,
     {"Código", "Código", "Código", "Código", "Código", "Código", "Código"}},
    {COL_ORC_DESCRICAO,
     V::Texto,
     false,
     {"Descrição", "Descrição", "Descrição", "Descrição", "Descrição", "Descrição", "Descrição"}},
    {COL_ORC_UNIDADE,
     V::Texto,
     false,
     {"Unid.", "Unidade", "Unidade", "Unidade", "Unid.", "Unid.", "Unid."}},
    {COL_ORC_QUANTIDADE,
     V::Quantidade,
     false,
     {"Quantidade", "Quantidade", "Quantidade", "Quantidade", "Quant.", "Quant.", "Quantidade"}},
    {COL_ORC_PRECO,
     V::Dinheiro,
     true,
     {"Preço unitário", "Preço unitário %1 (R$)", "Preço unitário %1 (R$)",
      "Preço unitário %1 (R$)", "Preço unitário", "Preço unitário (R$)", ""}},
    {COL_ORC_TOTAL,
     V::Dinheiro,
     true,
     {"Total (%1)", "Total %1 (R$)", "Total %1 (R$)", "Total %1 (R$)", "", "", ""}},
    {COL_ORC_FORNECIMENTO,
     V::Marca,
     false,
     {"Fornec.", "Fornecimento (BDI reduzido)", "Fornecimento (BDI reduzido)", "Fornecimento", "",
      "", ""}},
    {COL_ORC_PRECO_BDI,
     V::Dinheiro,
     true,
     {"Preço unitário com BDI", "Preço unitário com BDI %1 (R$)", "Preço unitário com BDI %1 (R$)",
      "", "Preço unitário com BDI", "Preço unitário com BDI (R$)", ""}},
    // Na planilha da obra e no documento o total é o com BDI: é o que vai para o cliente.
    {COL_ORC_TOTAL_BDI,
     V::Dinheiro,
     true,
     {"Total com BDI (%1)", "Total com BDI %1 (R$)", "Total com BDI %1 (R$)", "", "Total",
      "Total (R$)", ""}},
    {COL_ORC_OBSERVACAO,
     V::Texto,
     false,
     {"Observação", "", "Observação", "Observação", "", "", "Observação"}},
    // Nas planilhas XLSX a memória e a observação vão na folha "Memória de cálculo"; no
    // documento, no anexo de mesmo nome.
    {COL_ORC_MEMORIA,
     V::Texto,
     false,
     {"", "", "Memória de cálculo", "Memória de cálculo", "", "", "Memória de cálculo"}},
}};

// Converts TABELA once, on the first call, keeping its row order. That order must equal
// EColunaOrcamento, because ColunaOrcamento uses the enum value as the row index.
const std::array<TColunaOrcamento, TODAS_COLUNAS_ORCAMENTO>& Tabela() {
    static const std::array<TColunaOrcamento, TODAS_COLUNAS_ORCAMENTO> tabela = [] {
        std::array<TColunaOrcamento, TODAS_COLUNAS_ORCAMENTO> t;
        for (size_t c = 0; c < TABELA.size(); ++c) {
            t[c] = {TABELA[c].Coluna, TABELA[c].Valor, TABELA[c].PorRegime, {}};
            for (size_t s = 0; s < SAIDAS_ORCAMENTO; ++s)
                t[c].Titulos[s] = QString::fromUtf8(TABELA[c].Titulos[s]);
        }
        return t;
    }();
    return tabela;
}

// A ordem das colunas de cada saída. As colunas novas das planilhas de trabalho e da cópia
// entram no fim: quem lê essas planilhas pela posição das colunas continua achando as de antes.
const std::vector<EColunaOrcamento>& Ordem(ESaidaOrcamento saida) {
    static const std::vector<EColunaOrcamento> grade = {
        COL_ORC_ITEM,      COL_ORC_TIPO,         COL_ORC_FONTE,      COL_ORC_CODIGO,
        COL_ORC_DESCRICAO, COL_ORC_UNIDADE,      COL_ORC_QUANTIDADE, COL_ORC_PRECO,
        COL_ORC_TOTAL,     COL_ORC_FORNECIMENTO, COL_ORC_PRECO_BDI,  COL_ORC_TOTAL_BDI,
        COL_ORC_OBSERVACAO};
    static const std::vector<EColunaOrcamento> planilha = {
        COL_ORC_ITEM,         COL_ORC_TIPO,       COL_ORC_CODIGO,    COL_ORC_DESCRICAO,
        COL_ORC_UNIDADE,      COL_ORC_QUANTIDADE, COL_ORC_PRECO,     COL_ORC_TOTAL,
        COL_ORC_FORNECIMENTO, COL_ORC_PRECO_BDI,  COL_ORC_TOTAL_BDI, COL_ORC_FONTE};
    // Starts from the worksheet order, so a column added there reaches the CSV too, ahead of the
    // two text columns. It must stay below planilha, which has to be initialised first.
    static const std::vector<EColunaOrcamento> csv = [] {
        std::vector<EColunaOrcamento> c = planilha;
        c.push_back(COL_ORC_MEMORIA);
        c.push_back(COL_ORC_OBSERVACAO);
        return c;
    }();
    static const std::vector<EColunaOrcamento> copia = {
        COL_ORC_ITEM,    COL_ORC_TIPO,       COL_ORC_CODIGO,       COL_ORC_DESCRICAO,
        COL_ORC_UNIDADE, COL_ORC_QUANTIDADE, COL_ORC_PRECO,        COL_ORC_TOTAL,
        COL_ORC_MEMORIA, COL_ORC_OBSERVACAO, COL_ORC_FORNECIMENTO, COL_ORC_FONTE};
    // Copied from the constexpr array so that the positions PosicaoNoDocumento computes at compile
    // time match the layout built at run time.
    static const std::vector<EColunaOrcamento> documento(COLUNAS_DOCUMENTO.begin(),
                                                         COLUNAS_DOCUMENTO.end());
    static const std::vector<EColunaOrcamento> memoria = {
        COL_ORC_ITEM,    COL_ORC_CODIGO,     COL_ORC_DESCRICAO, COL_ORC_UNIDADE,
        COL_ORC_MEMORIA, COL_ORC_OBSERVACAO, COL_ORC_QUANTIDADE};
    switch (saida) {
    case ESaidaOrcamento::Memoria:
        return memoria;
    case ESaidaOrcamento::Grade:
        return grade;
    case ESaidaOrcamento::Planilha:
        return planilha;
    case ESaidaOrcamento::Csv:
        return csv;
    case ESaidaOrcamento::Copia:
        return copia;
    case ESaidaOrcamento::Obra:
    case ESaidaOrcamento::Documento:
        break;
    }
    return documento;
}

// Decides whether DisporColunas ignores the caller's regime for the price columns and writes one
// column for each regime.
bool TodosOsRegimes(ESaidaOrcamento saida) {
    return saida == ESaidaOrcamento::Planilha || saida == ESaidaOrcamento::Csv ||
           saida == ESaidaOrcamento::Copia;
}

// O título com o nome do regime; sem regime, sem ele ("Total (%1)" → "Total").
QString Titulo(const TColunaOrcamento& coluna, ESaidaOrcamento saida, int regime) {
    QString titulo = coluna.Titulos[size_t(saida)];
    if (!titulo.contains(QLatin1String("%1")))
        return titulo;
    // With the regime name "Desonerado", "Total %1 (R$)" becomes "Total Desonerado (R$)". An index
    // outside Regimes() is treated like -1 and falls through to the removal below.
    if (regime >= 0 && regime < int(Regimes().size()))
        return titulo.arg(Regimes().at(regime).Texto);
    // Both patterns include the leading space, so no double space is left: "Preço unitário %1
    // (R$)" becomes "Preço unitário (R$)".
    return titulo.remove(QStringLiteral(" (%1)")).remove(QStringLiteral(" %1"));
}

} // namespace

// The lookup is by position, not by search. COLUNAS_ORCAMENTO shares its value with
// COL_ORC_MEMORIA and so returns that row; TODAS_COLUNAS_ORCAMENTO is past the end and makes at()
// throw.
const TColunaOrcamento& ColunaOrcamento(EColunaOrcamento coluna) {
    return Tabela().at(size_t(coluna));
}

bool ValorNumerico(EColunaOrcamento coluna) {
    const EValorColuna valor = ColunaOrcamento(coluna).Valor;
    return valor == EValorColuna::Quantidade || valor == EValorColuna::Dinheiro;
}

// Walks the order once, copying ordinary columns and expanding each run of adjacent regime
// columns. In the worksheet, price and total sit at 6 and 7; with three regimes they fill 6 to 11
// as price, total, price, total, price, total. The supply mark at 8 in the order ends that run, so
// the BDI columns form a second group after it.
std::vector<TColunaPosta> DisporColunas(ESaidaOrcamento saida, int regime) {
    const std::vector<EColunaOrcamento>& ordem = Ordem(saida);
    std::vector<TColunaPosta> colunas;
    for (size_t i = 0; i < ordem.size();) {
        const TColunaOrcamento& c = ColunaOrcamento(ordem[i]);
        if (!TodosOsRegimes(saida) || !c.PorRegime) {
            colunas.push_back({c.Coluna, c.PorRegime ? regime : -1, Titulo(c, saida, regime)});
            ++i;
            continue;
        }
        // O grupo de colunas de regime seguidas, repetido para cada regime.
        size_t fim = i;
        // The run holds at least the column at i, which is already known to be a regime column, so
        // fim always passes i and the outer loop advances.
        while (fim < ordem.size() && ColunaOrcamento(ordem[fim]).PorRegime)
            ++fim;
        for (int r = 0; r < int(Regimes().size()); ++r)
            for (size_t k = i; k < fim; ++k) {
                const TColunaOrcamento& g = ColunaOrcamento(ordem[k]);
                colunas.push_back({g.Coluna, r, Titulo(g, saida, r)});
            }
        i = fim;
    }
    return colunas;
}

QString TituloColuna(EColunaOrcamento coluna, ESaidaOrcamento saida, int regime) {
    return Titulo(ColunaOrcamento(coluna), saida, regime);
}

// A negative regime accepts the first match. In the worksheet, COL_ORC_PRECO with regime 1 gives
// 8, after the price and total of regime 0. Columns without a regime store -1, so searching for
// one of them with a regime of zero or more finds nothing.
int PosicaoColuna(const std::vector<TColunaPosta>& colunas, EColunaOrcamento coluna, int regime) {
    for (size_t i = 0; i < colunas.size(); ++i)
        if (colunas[i].Coluna == coluna && (regime < 0 || colunas[i].Regime == regime))
            return int(i);
    return -1;
}

// Number, type and description are answered first because stages have them too. The index is not
// checked, so linha must be below the size of orcamento.Linhas, and totais must belong to the same
// budget for the number to match.
QString TextoDaLinha(const TOrcamento& orcamento, const TTotaisOrcamento& totais, size_t linha,
                     EColunaOrcamento coluna) {
    const TLinhaOrcamento& l = orcamento.Linhas[linha];
    switch (coluna) {
    case COL_ORC_ITEM:
        return NumeroLinha(totais, linha);
    case COL_ORC_TIPO:
        return TextoTipoLinha(l);
    case COL_ORC_DESCRICAO:
        return l.Descricao;
    default:
        break;
    }
    // From here on only items have text. Without this return a stage would show a formatted
    // quantity.
    if (l.EhEtapa())
        return {};
    switch (coluna) {
    case COL_ORC_FONTE:
        return TextoFonte(l, orcamento.ItensProprios);
    case COL_ORC_CODIGO:
        return l.Codigo;
    case COL_ORC_UNIDADE:
        return l.Unidade;
    case COL_ORC_QUANTIDADE:
        return FormatarDecimal(l.Quantidade, CASAS_QUANTIDADE, 2);
    case COL_ORC_MEMORIA:
        return l.Expressao;
    case COL_ORC_OBSERVACAO:
        return l.Observacao;
    default:
        return {};
    }
}

// Any type other than the two composition types reads as an input, so a new composition type must
// be added to this test.
QString TextoTipoItem(const QString& tipoItem) {
    return tipoItem == TIPO_COMPOSICAO || tipoItem == TIPO_COMPOSICAO_PROPRIA ? ROTULO_COMPOSICAO
                                                                              : ROTULO_INSUMO;
}

QString TextoTipoLinha(const TLinhaOrcamento& linha) {
    return linha.EhEtapa() ? ROTULO_ETAPA : TextoTipoItem(linha.TipoItem);
}

} // namespace velquin
