/*
 * Serves a result grid from one flat, row-major vector of texts, whose row width is the number of
 * titles. Columns have to be set before rows, because Preencher sizes the vector by the titles and
 * DefinirColunas drops whatever rows were there. Each change of shape runs inside a model reset,
 * so attached views discard their old indexes, and data reads through the bounds-checked Celula.
 */
#include "ui/main/modelo_resultados.h"

namespace velquin {

TModeloResultados::TModeloResultados(QObject* pai) : QAbstractTableModel(pai) {}

void TModeloResultados::DefinirColunas(const QStringList& titulos,
                                       std::vector<Qt::Alignment> alinhamentos) {
    beginResetModel();
    FTitulos = titulos;
    FAlinhamentos = std::move(alinhamentos);
    // A short list is padded with the default and a long one cut, leaving one alignment per title.
    FAlinhamentos.resize(size_t(FTitulos.size()), Qt::AlignLeft | Qt::AlignVCenter);
    FCelulas.clear();
    FLinhas = 0;
    endResetModel();
}

void TModeloResultados::Preencher(int linhas, std::vector<QString>&& celulas) {
    beginResetModel();
    FCelulas = std::move(celulas);
    FLinhas = linhas;
    // Um vetor curto demais nunca deixa o modelo ler fora dos limites.
    FCelulas.resize(size_t(FLinhas) * size_t(FTitulos.size()));
    endResetModel();
}

void TModeloResultados::Cortar() {
    // An already empty model skips the reset, which would make views discard their state for
    // nothing.
    if (FLinhas == 0)
        return;
    beginResetModel();
    FCelulas.clear();
    FLinhas = 0;
    endResetModel();
}

QString TModeloResultados::Celula(int linha, int coluna) const {
    if (linha < 0 || linha >= FLinhas || coluna < 0 || coluna >= FTitulos.size())
        return {};
    // With 5 columns, row 2 and column 3 read position 2 × 5 + 3 = 13.
    return FCelulas[size_t(linha) * size_t(FTitulos.size()) + size_t(coluna)];
}

int TModeloResultados::rowCount(const QModelIndex& pai) const {
    // Items have no children, so a valid parent must report zero rows.
    return pai.isValid() ? 0 : FLinhas;
}

int TModeloResultados::columnCount(const QModelIndex& pai) const {
    return pai.isValid() ? 0 : int(FTitulos.size());
}

QVariant TModeloResultados::data(const QModelIndex& indice, int papel) const {
    if (papel == Qt::TextAlignmentRole && indice.column() >= 0 &&
        indice.column() < int(FAlinhamentos.size()))
        return FAlinhamentos[size_t(indice.column())].toInt();
    if (papel != Qt::DisplayRole)
        return {};
    return Celula(indice.row(), indice.column());
}

QVariant TModeloResultados::headerData(int secao, Qt::Orientation orientacao, int papel) const {
    if (orientacao != Qt::Horizontal || papel != Qt::DisplayRole || secao < 0 ||
        secao >= FTitulos.size())
        return QAbstractTableModel::headerData(secao, orientacao, papel);
    return FTitulos.at(secao);
}

Qt::ItemFlags TModeloResultados::flags(const QModelIndex& indice) const {
    if (!indice.isValid())
        return Qt::NoItemFlags;
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable;
}

} // namespace velquin
