// Linhas da grade do orçamento: onde entram os itens novos (insercao_orcamento.h), seleção, edição
// pelo F2 (e da observação pelo Shift+F2), cópia para planilha, nova etapa, excluir, subir e
// descer, desfazer e refazer.

#include "orcamento/copia_orcamento.h"
#include "ui/comum/caixa_mensagem.h"
#include "ui/orcamento/janela_orcamento.h"
#include "ui/orcamento/modelo_orcamento.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QItemSelectionModel>
#include <QTableView>
#include <algorithm>

namespace velquin {

TLugarInsercao TfrmOrcamento::LugarDeInsercao() const {
    const int atual = grdOrcamento->currentIndex().row();
    return PlanejarInsercao(FEdicao.Orcamento().Linhas,
                            atual >= 0 ? std::optional<size_t>(size_t(atual)) : std::nullopt);
}

std::vector<size_t> TfrmOrcamento::LinhasSelecionadas() const {
    std::vector<size_t> linhas;
    for (const QModelIndex& indice : grdOrcamento->selectionModel()->selectedRows())
        linhas.push_back(size_t(indice.row()));
    std::sort(linhas.begin(), linhas.end());
    return linhas;
}

void TfrmOrcamento::SelecionarLinha(size_t linha) {
    if (linha >= FEdicao.Orcamento().Linhas.size())
        return;
    const QModelIndex indice = FModelo->index(int(linha), COL_ORC_DESCRICAO);
    grdOrcamento->selectionModel()->setCurrentIndex(indice, QItemSelectionModel::ClearAndSelect |
                                                                QItemSelectionModel::Rows);
    grdOrcamento->scrollTo(indice);
}

void TfrmOrcamento::EditarLinhaAtual() {
    const int linha = grdOrcamento->currentIndex().row();
    const auto& linhas = FEdicao.Orcamento().Linhas;
    if (linha < 0 || size_t(linha) >= linhas.size())
        return;
    // Na coluna da observação, o F2 edita a observação; nas outras, a quantidade.
    const bool etapa = linhas[size_t(linha)].EhEtapa();
    if (!etapa && grdOrcamento->currentIndex().column() == COL_ORC_OBSERVACAO) {
        EditarObservacao();
        return;
    }
    const QModelIndex indice =
        FModelo->index(linha, etapa ? COL_ORC_DESCRICAO : COL_ORC_QUANTIDADE);
    grdOrcamento->selectionModel()->setCurrentIndex(indice, QItemSelectionModel::NoUpdate);
    grdOrcamento->edit(indice);
}

void TfrmOrcamento::EditarObservacao() {
    const int linha = grdOrcamento->currentIndex().row();
    const auto& linhas = FEdicao.Orcamento().Linhas;
    if (linha < 0 || size_t(linha) >= linhas.size() || linhas[size_t(linha)].EhEtapa())
        return;
    const QModelIndex indice = FModelo->index(linha, COL_ORC_OBSERVACAO);
    // Numa grade estreita a coluna está escondida: aparece enquanto o editor estiver aberto.
    if (grdOrcamento->isColumnHidden(COL_ORC_OBSERVACAO)) {
        FColunaEmEdicao = COL_ORC_OBSERVACAO;
        AjustarColunasOrcamento(grdOrcamento, FLarguras, FColunaEmEdicao);
    }
    grdOrcamento->selectionModel()->setCurrentIndex(indice, QItemSelectionModel::NoUpdate);
    grdOrcamento->scrollTo(indice);
    grdOrcamento->edit(indice);
}

void TfrmOrcamento::Copiar() {
    const std::vector<size_t> linhas = LinhasSelecionadas();
    if (linhas.empty())
        return;
    const QString texto = CopiarLinhasOrcamento(FEdicao.Orcamento(), FEdicao.Totais(), linhas);
    QGuiApplication::clipboard()->setText(texto);
    MostrarStatus(linhas.size() == 1 ? QStringLiteral("1 linha copiada.")
                                     : QStringLiteral("%1 linhas copiadas.").arg(linhas.size()));
}

void TfrmOrcamento::InserirEtapa() {
    const auto& linhas = FEdicao.Orcamento().Linhas;
    const int atual = grdOrcamento->currentIndex().row();
    // A etapa nova começa na linha atual: os itens dali para baixo passam a ser dela.
    const size_t posicao =
        atual >= 0 && size_t(atual) < linhas.size() ? size_t(atual) : linhas.size();
    QString mensagem;
    if (!FEdicao.InserirLinhas(posicao, {NovaEtapa(QStringLiteral("Nova etapa"))},
                               QStringLiteral("Inserir etapa"), mensagem)) {
        if (!mensagem.isEmpty())
            MostrarAviso(this, mensagem, QMessageBox::Warning);
        return;
    }
    SelecionarLinha(posicao);
    grdOrcamento->edit(FModelo->index(int(posicao), COL_ORC_DESCRICAO));
    MostrarStatus(QStringLiteral("Etapa inserida: digite o título e tecle Enter."));
}

void TfrmOrcamento::ExcluirSelecionadas() {
    const std::vector<size_t> selecionadas = LinhasSelecionadas();
    if (selecionadas.empty())
        return;
    QString mensagem;
    const size_t antes = FEdicao.Orcamento().Linhas.size();
    if (!FEdicao.ExcluirLinhas(selecionadas, mensagem))
        return;
    const size_t excluidas = antes - FEdicao.Orcamento().Linhas.size();
    SelecionarLinha(std::min(selecionadas.front(), FEdicao.Orcamento().Linhas.size() - 1));
    MostrarStatus((excluidas == 1 ? QStringLiteral("1 linha excluída.")
                                  : QStringLiteral("%1 linhas excluídas.").arg(excluidas)) +
                  QStringLiteral(" Ctrl+Z desfaz."));
}

void TfrmOrcamento::SubirLinha() {
    const int atual = grdOrcamento->currentIndex().row();
    size_t nova = 0;
    if (atual >= 0 && FEdicao.Subir(size_t(atual), nova))
        SelecionarLinha(nova);
}

void TfrmOrcamento::DescerLinha() {
    const int atual = grdOrcamento->currentIndex().row();
    size_t nova = 0;
    if (atual >= 0 && FEdicao.Descer(size_t(atual), nova))
        SelecionarLinha(nova);
}

void TfrmOrcamento::Desfazer() {
    const QString texto = FEdicao.Historico().TextoDesfazer();
    if (FEdicao.Desfazer())
        MostrarStatus(QStringLiteral("Desfeito: ") + TextoDoPassoNaFrase(texto) + QLatin1Char('.'));
}

void TfrmOrcamento::Refazer() {
    const QString texto = FEdicao.Historico().TextoRefazer();
    if (FEdicao.Refazer())
        MostrarStatus(QStringLiteral("Refeito: ") + TextoDoPassoNaFrase(texto) + QLatin1Char('.'));
}

} // namespace velquin
