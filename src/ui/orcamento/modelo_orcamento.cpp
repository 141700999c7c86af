/*
 * Shows the budget held by TEdicaoOrcamento as a table without copying it: cells are read from
 * FEdicao on demand, and setData hands edits back to it. The model is also the observer of that
 * object, whose Antes and Depois calls become Qt's begin and end notifications and must come in
 * pairs around the change. TotaisRecalculados closes the cycle: it ends a pending reset or
 * refreshes the derived columns, then emits Recalculado.
 */
#include "ui/orcamento/modelo_orcamento.h"

#include "domain/codigos.h"
#include "orcamento/itens_proprios.h"

namespace velquin {

namespace {

// Texto writes this label and data() compares against it for PAPEL_SEM_PRECO, so both must use the
// same text.
const QString& SEM_PRECO = ROTULO_SEM_PRECO;

} // namespace

TModeloOrcamento::TModeloOrcamento(TEdicaoOrcamento& edicao, QObject* pai)
    : QAbstractTableModel(pai), FEdicao(edicao) {
    // FEdicao is held by reference and is called again in the destructor, so it must outlive the
    // model.
    FEdicao.DefinirObservador(this);
}

TModeloOrcamento::~TModeloOrcamento() {
    // Without this, the next edit would call back into a destroyed model.
    FEdicao.DefinirObservador(nullptr);
}

int TModeloOrcamento::rowCount(const QModelIndex& pai) const {
    return pai.isValid() ? 0 : int(FEdicao.Orcamento().Linhas.size());
}

int TModeloOrcamento::columnCount(const QModelIndex& pai) const {
    return pai.isValid() ? 0 : COLUNAS_ORCAMENTO;
}

QVariant TModeloOrcamento::Texto(int linha, int coluna) const {
    const TOrcamento& orcamento = FEdicao.Orcamento();
    const TLinhaOrcamento& l = orcamento.Linhas[size_t(linha)];
    const int regime = IndiceRegime(orcamento.Contexto.Regime);
    switch (coluna) {
    case COL_ORC_PRECO: {
        // Two kinds of missing value are kept apart: a stage, or a regime with no index, leaves
        // the cell blank, while an item with no price in the regime shows the label.
        if (l.EhEtapa() || regime < 0)
            return QString();
        const auto& preco = l.Precos[size_t(regime)];
        return preco ? FormatarPreco(*preco) : SEM_PRECO;
    }
    case COL_ORC_TOTAL: {
        if (regime < 0)
            return QString();
        if (l.EhEtapa()) {
            // No meio de uma edição os totais ainda são os de antes: só vale o que existe.
            const TTotaisOrcamento& totais = FEdicao.Totais();
            // Etapa maps a grid row to its index in Subtotais. With 11 rows and an Etapa still
            // holding 10 entries, row 10 gets -1 and the cell stays blank; the test below also
            // covers an index past the end of Subtotais.
            const int etapa =
                size_t(linha) < totais.Etapa.size() ? totais.Etapa[size_t(linha)] : -1;
            return etapa < 0 || size_t(etapa) >= totais.Subtotais.size()
                       ? QString()
                       : TextoTotal(totais.Subtotais[size_t(etapa)][size_t(regime)]);
        }
        const auto total = TotalDaLinha(l, regime);
        return total ? FormatarDinheiro(*total) : SEM_PRECO;
    }
    case COL_ORC_PRECO_BDI: {
        if (l.EhEtapa() || regime < 0)
            return QString();
        const auto preco = PrecoComBdiDaLinha(l, FEdicao.Totais().Bdis, regime);
        return preco ? FormatarDinheiro(*preco) : SEM_PRECO;
    }
    case COL_ORC_TOTAL_BDI: {
        if (regime < 0)
            return QString();
        // The BDI rates come with the totals, so this column follows the last recalculation, for
        // stages and items alike.
        const TTotaisOrcamento& totais = FEdicao.Totais();
        if (l.EhEtapa()) {
            const int etapa =
                size_t(linha) < totais.Etapa.size() ? totais.Etapa[size_t(linha)] : -1;
            return etapa < 0 || size_t(etapa) >= totais.Subtotais.size()
                       ? QString()
                       : TextoTotal(totais.Subtotais[size_t(etapa)][size_t(regime)], true);
        }
        const auto total = TotalComBdiDaLinha(l, totais.Bdis, regime);
        return total ? FormatarDinheiro(*total) : SEM_PRECO;
    }
    default:
        return TextoDaLinha(orcamento, FEdicao.Totais(), size_t(linha), EColunaOrcamento(coluna));
    }
}

QVariant TModeloOrcamento::data(const QModelIndex& indice, int papel) const {
    if (!indice.isValid() || indice.row() >= rowCount())
        return {};
    const TLinhaOrcamento& l = FEdicao.Orcamento().Linhas[size_t(indice.row())];
    switch (papel) {
    case Qt::DisplayRole:
        return Texto(indice.row(), indice.column());
    case Qt::EditRole:
        // A conta volta ao editor como foi digitada: é ela que se corrige.
        if (indice.column() == COL_ORC_QUANTIDADE)
            return l.Expressao.isEmpty() ? FormatarDecimal(l.Quantidade, CASAS_QUANTIDADE, 0)
                                         : l.Expressao;
        // A missing price opens as an empty editor, so the label shown in the grid never becomes
        // text to be edited.
        if (indice.column() == COL_ORC_PRECO) {
            const int regime = IndiceRegime(FEdicao.Orcamento().Contexto.Regime);
            // Combining nullopt with the stored optional yields a temporary copy; the const
            // reference keeps it alive until the return.
            const auto& preco = regime < 0 ? std::nullopt : l.Precos[size_t(regime)];
            return preco ? FormatarPrecoDecimal(*preco, CASAS_PRECO, 2) : QString();
        }
        return Texto(indice.row(), indice.column());
    case Qt::ToolTipRole:
        if (indice.column() == COL_ORC_QUANTIDADE && !l.Expressao.isEmpty())
            return QStringLiteral("Memória de cálculo: %1 = %2")
                .arg(l.Expressao, FormatarDecimal(l.Quantidade, CASAS_QUANTIDADE, 4));
        if (indice.column() == COL_ORC_FORNECIMENTO && !l.EhEtapa())
            return QStringLiteral("Fornecimento de material/equipamento: a linha leva o BDI "
                                  "reduzido");
        return indice.column() == COL_ORC_DESCRICAO || indice.column() == COL_ORC_OBSERVACAO
                   ? QVariant(Texto(indice.row(), indice.column()))
                   : QVariant();
    case Qt::CheckStateRole:
        if (indice.column() == COL_ORC_FORNECIMENTO && !l.EhEtapa())
            return l.Fornecimento ? Qt::Checked : Qt::Unchecked;
        return {};
    case Qt::TextAlignmentRole:
        if (ColunaOrcamento(EColunaOrcamento(indice.column())).Valor == EValorColuna::Marca)
            return int(Qt::AlignCenter);
        if (ValorNumerico(EColunaOrcamento(indice.column())))
            return int(Qt::AlignRight | Qt::AlignVCenter);
        return int(Qt::AlignLeft | Qt::AlignVCenter);
    case PAPEL_SEM_PRECO:
        // Compares the text Texto produced instead of testing the prices again, so the role stays
        // true to what the cell shows.
        return (indice.column() == COL_ORC_PRECO || indice.column() == COL_ORC_TOTAL ||
                indice.column() == COL_ORC_PRECO_BDI || indice.column() == COL_ORC_TOTAL_BDI) &&
               Texto(indice.row(), indice.column()).toString() == SEM_PRECO;
    case PAPEL_ETAPA:
        return l.EhEtapa();
    default:
        return {};
    }
}

QVariant TModeloOrcamento::headerData(int secao, Qt::Orientation orientacao, int papel) const {
    if (orientacao != Qt::Horizontal || papel != Qt::DisplayRole || secao < 0 ||
        secao >= COLUNAS_ORCAMENTO)
        return QAbstractTableModel::headerData(secao, orientacao, papel);
    // Os totais levam no título o regime mostrado.
    return TituloColuna(EColunaOrcamento(secao), ESaidaOrcamento::Grade,
                        IndiceRegime(FEdicao.Orcamento().Contexto.Regime));
}

Qt::ItemFlags TModeloOrcamento::flags(const QModelIndex& indice) const {
    if (!indice.isValid())
        return Qt::NoItemFlags;
    Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    const bool etapa = data(indice, PAPEL_ETAPA).toBool();
    const bool proprio =
        !etapa && FEdicao.Orcamento().Linhas[size_t(indice.row())].TipoItem == TIPO_PROPRIO;
    const int c = indice.column();
    // What can be edited depends on the kind of row: quantity and note on items, the description
    // on stages, and also description, unit and price on own items. setData uses these flags as
    // its gate, so a new editable column needs a branch there too.
    if ((!etapa && (c == COL_ORC_QUANTIDADE || c == COL_ORC_OBSERVACAO)) ||
        (etapa && c == COL_ORC_DESCRICAO) ||
        (proprio && (c == COL_ORC_DESCRICAO || c == COL_ORC_UNIDADE || c == COL_ORC_PRECO)))
        f |= Qt::ItemIsEditable;
    if (!etapa && indice.column() == COL_ORC_FORNECIMENTO)
        f |= Qt::ItemIsUserCheckable;
    return f;
}

bool TModeloOrcamento::setData(const QModelIndex& indice, const QVariant& valor, int papel) {
    // The check box arrives under its own role and must be handled before the test below, which
    // refuses whatever is not EditRole.
    if (indice.isValid() && papel == Qt::CheckStateRole &&
        (flags(indice) & Qt::ItemIsUserCheckable))
        return FEdicao.DefinirFornecimento({size_t(indice.row())}, valor.toInt() == Qt::Checked);
    if (!indice.isValid() || papel != Qt::EditRole || !(flags(indice) & Qt::ItemIsEditable))
        return false;
    QString mensagem;
    bool mudou = false;
    const size_t linha = size_t(indice.row());
    // The flags have already narrowed the cases: after quantity and note, what remains is a stage
    // title or the description, unit or price of an own item, so the last branch needs no further
    // test.
    if (indice.column() == COL_ORC_QUANTIDADE)
        mudou = FEdicao.DigitarQuantidade(linha, valor.toString(), mensagem);
    else if (indice.column() == COL_ORC_OBSERVACAO)
        mudou = FEdicao.DefinirObservacao(linha, valor.toString(), mensagem);
    else if (data(indice, PAPEL_ETAPA).toBool())
        mudou = FEdicao.RenomearEtapa(linha, valor.toString(), mensagem);
    else
        mudou = EditarItemProprio(indice.row(), indice.column(), valor.toString(), mensagem);
    // The signal follows the message and not the result: an edit that returns false with no
    // message raises no refusal.
    if (!mensagem.isEmpty())
        emit EdicaoRecusada(mensagem, indice);
    // dataChanged is not emitted here; the observer callbacks announce what changed.
    return mudou;
}

bool TModeloOrcamento::EditarItemProprio(int linha, int coluna, const QString& texto,
                                         QString& mensagem) {
    const TOrcamento& orcamento = FEdicao.Orcamento();
    // Changes go to a local item and reach the budget through DefinirItemProprio, so a refused
    // price leaves the budget untouched.
    TItemProprio item = ItemDaLinha(orcamento.Linhas[size_t(linha)], orcamento.ItensProprios);
    if (coluna == COL_ORC_PRECO) {
        if (!DefinirPrecoProprio(item, IndiceRegime(orcamento.Contexto.Regime), texto, mensagem))
            return false;
    } else if (coluna == COL_ORC_DESCRICAO) {
        item.Descricao = texto.trimmed();
    } else {
        item.Unidade = texto.trimmed();
    }
    return FEdicao.DefinirItemProprio(item, mensagem);
}

void TModeloOrcamento::AntesDeInserir(size_t posicao, size_t quantidade) {
    // Qt expects the last row inclusive: position 3 with quantity 2 announces rows 3 to 4.
    beginInsertRows({}, int(posicao), int(posicao + quantidade) - 1);
}

void TModeloOrcamento::DepoisDeInserir() {
    endInsertRows();
}

void TModeloOrcamento::AntesDeRemover(size_t posicao, size_t quantidade) {
    beginRemoveRows({}, int(posicao), int(posicao + quantidade) - 1);
}

void TModeloOrcamento::DepoisDeRemover() {
    endRemoveRows();
}

void TModeloOrcamento::AntesDeMover(size_t inicio, size_t quantidade, size_t destino) {
    // destino counts rows as they stand before the move. With inicio 2, quantidade 2 and destino
    // 6, old rows 2 and 3 go before old row 6 and end up as rows 4 and 5. Qt refuses a destination
    // from 2 to 4, which would move nothing.
    beginMoveRows({}, int(inicio), int(inicio + quantidade) - 1, {}, int(destino));
}

void TModeloOrcamento::DepoisDeMover() {
    endMoveRows();
}

void TModeloOrcamento::LinhasAlteradas(size_t inicio, size_t quantidade) {
    if (quantidade > 0)
        emit dataChanged(index(int(inicio), 0),
                         index(int(inicio + quantidade) - 1, COLUNAS_ORCAMENTO - 1));
}

void TModeloOrcamento::ContextoAlterado() {
    // O regime muda preço e total de todas as linhas e os títulos dessas colunas.
    emit headerDataChanged(Qt::Horizontal, COL_ORC_PRECO, COL_ORC_TOTAL_BDI);
}

void TModeloOrcamento::AntesDeRecarregar() {
    // The reset stays open until TotaisRecalculados, so the view does not read rows whose totals
    // are not ready. A reload that never reached that call would leave the model in reset.
    beginResetModel();
    FRecarregando = true;
}

void TModeloOrcamento::TotaisRecalculados() {
    if (FRecarregando) {
        // Cleared before endResetModel, whose signal runs connected code that may come back to
        // this model.
        FRecarregando = false;
        endResetModel();
    } else if (rowCount() > 0) {
        // Numeração e totais mudam além das linhas tocadas: só as colunas derivadas.
        emit dataChanged(index(0, COL_ORC_ITEM), index(rowCount() - 1, COL_ORC_ITEM));
        emit dataChanged(index(0, COL_ORC_PRECO), index(rowCount() - 1, COL_ORC_TOTAL_BDI));
    }
    // Emitted last, so receivers find the grid already notified of the new totals.
    emit Recalculado();
}

} // namespace velquin
