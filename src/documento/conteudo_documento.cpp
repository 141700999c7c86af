/*
 * Turns a budget and its computed totals into the content of the budget document: header, item
 * table, closing values, signature and annexes, with values already formatted as text.
 * MontarDocumentoOrcamento drives the work, resolving the regime index and then calling the
 * builders above it, which return one annex each. The totals are addressed by line position, so
 * they must have been computed from this same budget with its lines unchanged. A negative regime
 * index is expected, and the arrays indexed by regime here are read only behind a check for it.
 */
#include "documento/conteudo_documento.h"

#include "domain/explosao_composicao.h"
#include "orcamento/colunas_curva_abc.h"
#include "orcamento/colunas_orcamento.h"
#include "orcamento/composicoes_proprias.h"
#include "orcamento/curva_servicos.h"
#include "orcamento/itens_proprios.h"
#include "orcamento/valor_extenso.h"

#include <QDate>

namespace velquin {

namespace {

// A conta e a observação na memória de cálculo: até um quarto da página cada, quebradas.
constexpr double FRACAO_NOTA = 0.25;

QString TextoOuTraco(const std::optional<TCentavos>& valor) {
    return valor ? FormatarCentavos(*valor) : ROTULO_SEM_PRECO;
}

// Os pedaços não vazios de uma linha do cabeçalho, separados por travessão.
QString Juntar(const QStringList& partes) {
    QStringList cheias;
    for (const QString& p : partes)
        if (!p.isEmpty())
            cheias << p;
    return cheias.join(QStringLiteral(" — "));
}

// An empty value gives an empty string, label included, which Juntar then drops. With no client
// and the place "Recife", the header line is just "Local: Recife", with no stray dash.
QString Rotulado(const QString& rotulo, const QString& valor) {
    return valor.isEmpty() ? QString() : rotulo + QStringLiteral(": ") + valor;
}

QStringList MontarCabecalho(const TOrcamento& orcamento, const QString& bdi) {
    const TDadosObra& o = orcamento.Obra;
    QStringList linhas;
    const QString cliente = Juntar({Rotulado(QStringLiteral("Cliente/órgão"), o.Cliente),
                                    Rotulado(QStringLiteral("Local"), o.Local)});
    const QString responsavel =
        Juntar({Rotulado(QStringLiteral("Responsável técnico"), o.ResponsavelTecnico),
                Rotulado(QStringLiteral("Registro"), o.RegistroProfissional),
                Rotulado(QStringLiteral("ART/RRT"), o.NumeroArt)});
    // An invalid date becomes an empty string and vanishes like any other blank field, and so does
    // the BDI when the caller passes none.
    const QString data = Juntar(
        {Rotulado(QStringLiteral("Data do orçamento"),
                  o.DataOrcamento.isValid() ? o.DataOrcamento.toString(QStringLiteral("dd/MM/yyyy"))
                                            : QString()),
         Rotulado(QStringLiteral("BDI"), bdi)});
    for (const QString& linha : {cliente, responsavel, data})
        if (!linha.isEmpty())
            linhas << linha;
    // Added without a test, unlike the lines above, so the header has at least this line even when
    // no field of the work was filled in.
    linhas << TextoOrigemPrecos(orcamento.Contexto);
    return linhas;
}

QStringList MontarAssinatura(const TDadosObra& o) {
    QStringList linhas;
    // The first line is the place to sign, so it falls back to the generic role when no name was
    // given; the other lines are simply left out when blank.
    linhas << (o.ResponsavelTecnico.isEmpty() ? QStringLiteral("Responsável técnico")
                                              : o.ResponsavelTecnico);
    if (!o.RegistroProfissional.isEmpty())
        linhas << o.RegistroProfissional;
    if (!o.NumeroArt.isEmpty())
        linhas << QStringLiteral("ART/RRT nº ") + o.NumeroArt;
    const QString data = o.DataOrcamento.isValid()
                             ? o.DataOrcamento.toString(QStringLiteral("dd/MM/yyyy"))
                             : QString();
    const QString localData = Juntar({o.Local, data});
    if (!localData.isEmpty())
        linhas << localData;
    return linhas;
}

// A diferença só entre totais completos: um regime com itens sem preço não se compara.
QString TextoDiferenca(bool escolhido, bool incompleto, TCentavos diferenca) {
    // Tested first, so the document's own regime shows a dash even when its total is incomplete.
    if (escolhido)
        return QStringLiteral("—");
    return incompleto ? QStringLiteral("total incompleto") : FormatarDinheiro(diferenca);
}

// Os componentes de cada BDI composto, como o regime do documento os usa (a CPRB só no
// desonerado), abaixo da linha do BDI; um BDI informado não tem o que detalhar.
void AcrescentarComponentesBdi(const TBdiOrcamento& bdi, const TTotaisOrcamento& totais, int regime,
                               std::vector<TValorFecho>& fecho) {
    // Guards the indexing by regime further down: an unknown regime adds no line at all, not even
    // the title of the BDI.
    if (regime < 0 || regime >= QUANTIDADE_REGIMES)
        return;
    const auto acrescentar = [&](const TDefinicaoBdi& definicao, const QString& titulo,
                                 int percentual) {
        // The overall rate comes from "totais" and not from the definition, so an informed and a
        // composed BDI are shown through the same path. The component lines that may follow are
        // indented by four spaces to read as its parts.
        fecho.push_back({titulo, TextoPercentual(percentual), false});
        if (!definicao.Composto)
            return;
        for (int c = 0; c < COMPONENTES_BDI; ++c)
            if (c != BDI_CPRB || regime == REGIME_COM_CPRB)
                fecho.push_back({QStringLiteral("    ") + RotuloComponenteBdi(c),
                                 TextoPercentual(definicao.Componentes[size_t(c)]), false});
    };
    acrescentar(bdi.Principal,
                bdi.Principal.Composto ? QStringLiteral("BDI composto")
                                       : QStringLiteral("BDI informado"),
                totais.Bdis.Principal[size_t(regime)]);
    // The reduced rate is listed only when the totals say the budget has supply items; otherwise
    // it would show a rate that applies to nothing.
    if (totais.TemFornecimento)
        acrescentar(bdi.Fornecimento, QStringLiteral("BDI reduzido (fornecimento)"),
                    totais.Bdis.Fornecimento[size_t(regime)]);
}

TAnexoDocumento MontarComparacao(const TOrcamento& orcamento, const TTotaisOrcamento& totais) {
    TAnexoDocumento a;
    a.Titulo = QStringLiteral("Comparação de regimes (uso interno)");
    a.Tabela.Colunas = {{QStringLiteral("Regime"), false},
                        {QStringLiteral("Custo direto"), true},
                        {QStringLiteral("BDI"), true},
                        {QStringLiteral("Total com BDI"), true},
                        {QStringLiteral("Itens sem preço"), true},
                        {QStringLiteral("Diferença para o regime do documento"), true}};
    const int escolhido = IndiceRegime(orcamento.Contexto.Regime);
    const TFechoDocumento fechoBase = CalcularFechoDocumento(totais, escolhido);
    const TCentavos base = fechoBase.TotalGeral;
    // With an unknown regime there is no base to compare with. The 1 stands for "incomplete", so
    // every row says "total incompleto" instead of showing a difference from a meaningless base.
    const int semPrecoBase = escolhido >= 0 ? fechoBase.SemPreco : 1;
    for (int r = 0; r < QUANTIDADE_REGIMES; ++r) {
        const TFechoDocumento f = CalcularFechoDocumento(totais, r);
        // The difference is this regime minus the document's: totals of 105000 and 100000 cents
        // give 5000, so a positive value means this regime is dearer. An item without price on
        // either side suppresses the number.
        a.Tabela.Linhas.push_back(
            {r == escolhido,
             {Regimes().at(r).Texto, FormatarDinheiro(f.Direto), FormatarDinheiro(f.Bdi),
              FormatarDinheiro(f.TotalGeral), QString::number(f.SemPreco),
              TextoDiferenca(r == escolhido, f.SemPreco > 0 || semPrecoBase > 0,
                             f.TotalGeral - base)}});
    }
    return a;
}

// A curva ABC dos serviços no regime do orçamento.
TAnexoDocumento MontarCurvaAbc(const TOrcamento& orcamento, const TLimitesAbc& limites,
                               const QImage& grafico) {
    // The curve is computed here from the budget, but the picture comes ready from the caller, who
    // must have drawn it with the same limits for chart and table to agree.
    const TCurvaAbc curva = CurvaServicos(orcamento, limites);
    TAnexoDocumento a;
    a.Titulo = QStringLiteral("Curva ABC dos serviços");
    a.Figura = grafico;
    // Items left out of the curve get no row; this count is the only trace of them, and the note
    // stays empty when there are none.
    if (!curva.Fora.empty())
        a.Nota = QStringLiteral("Fora da curva: %1.").arg(TextoSemPreco(int(curva.Fora.size())));
    for (int c = 0; c < COLUNAS_ABC; ++c)
        a.Tabela.Colunas.push_back({TitulosColunasAbc().at(c), ColunaAbcNumerica(c)});
    a.Tabela.ColunaQuebra = COL_ABC_DESCRICAO;
    for (const TLinhaAbc& linha : curva.Linhas) {
        TLinhaDocumento l;
        for (int c = 0; c < COLUNAS_ABC; ++c)
            l.Celulas.push_back(TextoCelulaAbc(linha, c));
        a.Tabela.Linhas.push_back(std::move(l));
    }
    return a;
}

// Cada composição numa linha de destaque (com o total dos itens com preço), os seus itens
// embaixo; a que não veio diz por quê.
TAnexoDocumento MontarAnaliticas(const std::vector<TComposicaoAnalitica>& composicoes) {
    TAnexoDocumento a;
    a.Titulo = QStringLiteral("Composições analíticas");
    a.Tabela.Colunas = {{QStringLiteral("Código"), false},
                        {QStringLiteral("Descrição"), false},
                        {QStringLiteral("Unid."), false},
                        {QStringLiteral("Coeficiente"), true},
                        {QStringLiteral("Preço unitário (R$)"), true},
                        {QStringLiteral("Total (R$)"), true}};
    a.Tabela.ColunaQuebra = 1;
    for (const TComposicaoAnalitica& c : composicoes) {
        TCentavos soma = 0;
        int semPreco = 0;
        // The items are walked twice: the highlighted row comes before them and needs the sum and
        // the count first. Totals of 1250, none and 300 cents give 1550 and one item without
        // price, which adds 1 through the negated optional.
        for (const TItemAnalitico& item : c.Itens) {
            soma += item.Total.value_or(0);
            semPreco += !item.Total;
        }
        // O total só dos itens com preço, e o título diz quantos ficaram fora dele.
        const QString descricao =
            semPreco > 0
                ? QStringLiteral("%1 (%2, fora do total)").arg(c.Descricao, TextoSemPreco(semPreco))
                : c.Descricao;
        // The total stays blank when the composition was not obtained or has no items, so an empty
        // sum is not read as a price of zero. If there are items but none has a price, zero is
        // printed and the description tells how many were left out.
        a.Tabela.Linhas.push_back(
            {true,
             {c.Codigo, descricao, c.Unidade, QString(), QString(),
              c.Obtida && !c.Itens.empty() ? FormatarCentavos(soma) : QString()}});
        // Both cases get a single explanatory row in the description column, padded to the six
        // columns of the table.
        if (!c.Obtida || c.Itens.empty()) {
            a.Tabela.Linhas.push_back({false,
                                       {QString(),
                                        c.Obtida ? QStringLiteral("Sem itens analíticos.")
                                                 : QStringLiteral("Não consultada: ") + c.Mensagem,
                                        QString(), QString(), QString(), QString()}});
            continue;
        }
        for (const TItemAnalitico& item : c.Itens)
            a.Tabela.Linhas.push_back(
                {false,
                 {item.Codigo, item.Descricao, item.Unidade,
                  FormatarDecimal(item.Coeficiente, CASAS_COEFICIENTE, 4),
                  item.Preco ? FormatarPrecoDecimal(*item.Preco, CASAS_PRECO, 2)
                             : QStringLiteral("sem preço"),
                  TextoOuTraco(item.Total)}});
    }
    return a;
}

// As linhas com conta ou observação: o item, a conta, a observação e a quantidade que ela dá.
TAnexoDocumento MontarMemoria(const TOrcamento& orcamento, const TTotaisOrcamento& totais) {
    TAnexoDocumento a;
    a.Titulo = QStringLiteral("Memória de cálculo");
    // This one list gives both the headings and the cells of the rows, which keeps them aligned if
    // the layout of the memory changes.
    const std::vector<TColunaPosta> colunas = DisporColunas(ESaidaOrcamento::Memoria);
    for (const TColunaPosta& coluna : colunas) {
        // A conta e a observação podem ser longas: quebram, como a descrição.
        const bool nota = coluna.Coluna == COL_ORC_MEMORIA || coluna.Coluna == COL_ORC_OBSERVACAO;
        a.Tabela.Colunas.push_back(
            {coluna.Titulo, ValorNumerico(coluna.Coluna), nota ? FRACAO_NOTA : 0.0});
    }
    // The position is looked up because it depends on the layout of this output; the index of the
    // description in the main table may differ.
    a.Tabela.ColunaQuebra = PosicaoColuna(colunas, COL_ORC_DESCRICAO);
    for (size_t i = 0; i < orcamento.Linhas.size(); ++i) {
        // Rows are skipped, but "i" remains the position in the budget, which TextoDaLinha needs
        // to find the line and its totals. The number of the annex row would point to another
        // line.
        if (!TemMemoriaDeCalculo(orcamento.Linhas[i]))
            continue;
        TLinhaDocumento linha;
        for (const TColunaPosta& coluna : colunas)
            linha.Celulas.push_back(TextoDaLinha(orcamento, totais, i, coluna.Coluna));
        a.Tabela.Linhas.push_back(std::move(linha));
    }
    return a;
}

// Cada composição própria que as linhas usam, com o seu preço no regime do documento numa linha
// de destaque, e os seus itens embaixo: coeficiente, preço unitário e ARRED(coeficiente ×
// preço; 4), cuja soma é o preço da composição (composicoes_proprias.h).
TAnexoDocumento MontarComposicoesProprias(const TOrcamento& orcamento, int regime) {
    TAnexoDocumento a;
    a.Titulo = QStringLiteral("Composições próprias");
    const auto titulo = [](EColunaOrcamento coluna) {
        return TituloColuna(coluna, ESaidaOrcamento::Documento);
    };
    a.Tabela.Colunas = {{titulo(COL_ORC_CODIGO), false},       {titulo(COL_ORC_FONTE), false},
                        {titulo(COL_ORC_DESCRICAO), false},    {titulo(COL_ORC_UNIDADE), false},
                        {QStringLiteral("Coeficiente"), true}, {titulo(COL_ORC_PRECO), true},
                        {QStringLiteral("Total (R$)"), true}};
    a.Tabela.ColunaQuebra = 2;
    // An unknown regime gives no price instead of indexing the array with a negative number. The
    // explicit return type is needed because the two branches have different types.
    const auto preco = [&](const TPrecosItem& precos) -> std::optional<TPreco> {
        return regime >= 0 ? precos[size_t(regime)] : std::nullopt;
    };
    // The list holds only compositions in use, so a budget that uses none leaves the table without
    // rows and the caller drops the annex.
    for (const TComposicaoPropria* c : ComposicoesUsadas(orcamento)) {
        const auto total = preco(PrecosDaComposicao(*c, orcamento.ItensProprios));
        // Cells go by position and must match the seven headings above. Coefficient and unit price
        // are blank here because they belong to the items, and the price of the composition sits
        // in the total column, above the parcels.
        a.Tabela.Linhas.push_back(
            {true,
             {c->Codigo, TextoFonte(EFonteItemProprio::Proprio), c->Descricao, c->Unidade,
              QString(), QString(),
              total ? FormatarPrecoDecimal(*total, CASAS_PRECO, 2) : ROTULO_SEM_PRECO}});
        for (const TItemComposicaoPropria& item : c->Itens) {
            // Unit price and parcel are resolved separately, and each shows its own missing label,
            // so an item without price keeps its row and coefficient.
            const auto unitario = preco(PrecosDoItem(item, orcamento.ItensProprios));
            const auto parcela = ParcelaDoItem(item, orcamento.ItensProprios, regime);
            a.Tabela.Linhas.push_back(
                {false,
                 {item.Codigo, TextoFonteItem(item, orcamento.ItensProprios), item.Descricao,
                  item.Unidade, FormatarDecimal(item.Coeficiente, CASAS_COEFICIENTE, 4),
                  unitario ? FormatarPrecoDecimal(*unitario, CASAS_PRECO, 2) : ROTULO_SEM_PRECO,
                  parcela ? FormatarPrecoDecimal(*parcela, CASAS_PRECO, 2) : ROTULO_SEM_PRECO}});
        }
    }
    return a;
}

} // namespace

const std::vector<TColunaDocumento>& ColunasDocumento() {
    // Built on the first call and kept until the program ends, so callers may hold the returned
    // reference.
    static const std::vector<TColunaDocumento> colunas = [] {
        std::vector<TColunaDocumento> c;
        for (const TColunaPosta& coluna : DisporColunas(ESaidaOrcamento::Documento))
            c.push_back({coluna.Titulo, ValorNumerico(coluna.Coluna)});
        return c;
    }();
    return colunas;
}

TDocumentoOrcamento MontarDocumentoOrcamento(const TOrcamento& orcamento,
                                             const TTotaisOrcamento& totais,
                                             const TOpcoesDocumento& opcoes,
                                             const TExtrasDocumento& extras) {
    TDocumentoOrcamento d;
    const int regime = IndiceRegime(orcamento.Contexto.Regime);
    const TFechoDocumento fecho = CalcularFechoDocumento(totais, regime);
    d.Titulo = orcamento.Obra.Obra.isEmpty() ? QStringLiteral("Orçamento")
                                             : QStringLiteral("Orçamento — ") + orcamento.Obra.Obra;
    // An unknown regime passes an empty rate, and the header then omits the BDI entry.
    d.Cabecalho = MontarCabecalho(
        orcamento,
        regime >= 0 ? TextoPercentual(totais.Bdis.Principal[size_t(regime)]) : QString());
    d.Tabela.Colunas = ColunasDocumento();
    d.Tabela.ColunaQuebra = COLUNA_DESCRICAO;
    d.Tabela.Linhas.reserve(orcamento.Linhas.size());
    for (size_t i = 0; i < orcamento.Linhas.size(); ++i) {
        const TLinhaOrcamento& linha = orcamento.Linhas[i];
        TLinhaDocumento l;
        l.Etapa = linha.EhEtapa();
        // The cells start empty, so the cases below may simply skip one. The size must cover
        // COLUNAS_DOCUMENTO, whose order must also follow that of the headings from
        // ColunasDocumento.
        l.Celulas.resize(QUANTIDADE_COLUNAS_DOCUMENTO);
        // A stage has no price of its own, so it gets empty values and its line is not sent to the
        // calculation.
        const TValoresLinhaDocumento valores =
            l.Etapa ? TValoresLinhaDocumento{} : ValoresComBdiDaLinha(linha, totais, regime);
        // The conditional yields a temporary optional, and binding it to a const reference keeps
        // it alive through the loop over the columns.
        const auto& preco = regime >= 0 && !l.Etapa ? linha.Precos[size_t(regime)] : std::nullopt;
        for (size_t c = 0; c < COLUNAS_DOCUMENTO.size(); ++c) {
            QString& celula = l.Celulas[c];
            switch (COLUNAS_DOCUMENTO[c]) {
            case COL_ORC_PRECO:
                if (!l.Etapa)
                    celula =
                        preco ? FormatarPrecoDecimal(*preco, CASAS_PRECO, 2) : ROTULO_SEM_PRECO;
                break;
            case COL_ORC_PRECO_BDI:
                if (!l.Etapa)
                    celula = TextoOuTraco(valores.PrecoComBdi);
                break;
            case COL_ORC_TOTAL_BDI:
                // The same column holds two things: the total of an item, or the subtotal of a
                // stage. For a stage, totais.Etapa[i] is the position of its subtotal: a value of
                // 1 prints Subtotais[1], and a negative one leaves the cell blank.
                if (!l.Etapa)
                    celula = TextoOuTraco(valores.Total);
                else if (totais.Etapa[i] >= 0)
                    celula = FormatarCentavos(fecho.Subtotais[size_t(totais.Etapa[i])]);
                break;
            default:
                // Columns that do not depend on the closing of the document use the same text
                // function as the calculation memory, so both show a line alike.
                celula = TextoDaLinha(orcamento, totais, i, COLUNAS_DOCUMENTO[c]);
                break;
            }
        }
        d.Tabela.Linhas.push_back(std::move(l));
    }
    d.Fecho = {
        {QStringLiteral("Custo direto"), FormatarDinheiro(fecho.Direto), false},
        {fecho.RotuloBdi, FormatarDinheiro(fecho.Bdi), false},
    };
    // Must run between the BDI line and the grand total, since it appends: the breakdown would
    // otherwise land below the total.
    AcrescentarComponentesBdi(orcamento.Contexto.Bdi, totais, regime, d.Fecho);
    d.Fecho.push_back({QStringLiteral("Total geral"), FormatarDinheiro(fecho.TotalGeral), true});
    // The grand total does not include unpriced items, so this line warns the reader, and appears
    // only when there are some.
    if (fecho.SemPreco > 0)
        d.Fecho.push_back({QStringLiteral("Fora do total"), TextoSemPreco(fecho.SemPreco), false});
    // Figure and words start from the same amount in cents, so they cannot disagree.
    d.TotalPorExtenso =
        QStringLiteral("Valor total: %1 (%2).")
            .arg(FormatarDinheiro(fecho.TotalGeral), EscreverReaisPorExtenso(fecho.TotalGeral));
    d.Observacoes = orcamento.Obra.Observacoes;
    d.Assinatura = MontarAssinatura(orcamento.Obra);
    // The order of these blocks is the order of the annexes in the document. The curve and the
    // analytic compositions follow the options alone and are added even when they have no rows.
    if (opcoes.CurvaAbc)
        d.Anexos.push_back(MontarCurvaAbc(orcamento, opcoes.LimitesAbc, extras.GraficoAbc));
    if (opcoes.ComposicoesAnaliticas)
        d.Anexos.push_back(MontarAnaliticas(extras.Analiticas));
    // A memória de cálculo e as composições próprias vão quando há o que mostrar.
    TAnexoDocumento memoria = MontarMemoria(orcamento, totais);
    // The test is on the rows because the headings are filled in even when no line has a
    // calculation or a note.
    if (!memoria.Tabela.Linhas.empty())
        d.Anexos.push_back(std::move(memoria));
    TAnexoDocumento proprias = MontarComposicoesProprias(orcamento, regime);
    if (!proprias.Tabela.Linhas.empty())
        d.Anexos.push_back(std::move(proprias));
    if (opcoes.ComparacaoRegimes)
        d.Anexos.push_back(MontarComparacao(orcamento, totais));
    return d;
}

} // namespace velquin
