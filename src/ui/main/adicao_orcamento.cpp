/*
 * Turns the chosen rows of a grid into budget items and words the menu entry for their number.
 */
#include "ui/main/adicao_orcamento.h"

#include "domain/colunas_resultado.h"
#include "ui/comum/copia_grade.h"

#include <QAbstractItemModel>
#include <QTableView>

namespace velquin {

QString TextoAdicionarOrcamento(size_t quantidade) {
    // Zero rows share the singular caption with one row.
    if (quantidade <= 1)
        return TEXTO_ADICIONAR_ORCAMENTO;
    return QStringLiteral("Adicionar %1 itens ao orçamento").arg(quantidade);
}

std::vector<TItemGrade> ItensParaOrcamento(const QTableView& grade,
                                           const TColunasResultado& colunas, const QString& tipo) {
    std::vector<TItemGrade> itens;
    const QAbstractItemModel* modelo = grade.model();
    if (!modelo)
        return itens;
    const auto celula = [&](int linha, EPapelColuna papel) {
        const int coluna = colunas.PosicaoNaGrade(papel);
        // A column that the grid lacks has a negative position and yields empty text, so an item
        // can still be built with an empty "unidade".
        return coluna < 0 ? QString() : modelo->index(linha, coluna).data().toString().trimmed();
    };
    for (const int linha : LinhasSelecionadas(grade)) {
        const QString codigo = celula(linha, EPapelColuna::Codigo);
        // The code is the only required field; rows skipped here make the result shorter than the
        // selection.
        if (codigo.isEmpty())
            continue;
        itens.push_back(
            {tipo, Json{{"codigo", codigo.toStdString()},
                        {"descricao", celula(linha, EPapelColuna::Descricao).toStdString()},
                        {"unidade", celula(linha, EPapelColuna::Unidade).toStdString()}}});
    }
    return itens;
}

} // namespace velquin
