// As edições das linhas que a janela pede à grade (grade_orcamento.h tem a seleção, o F2, subir
// e descer): cópia para planilha, nova etapa, excluir, desfazer e refazer, dados da obra, com a
// frase do status.

#include "orcamento/copia_orcamento.h"
#include "ui/comum/caixa_mensagem.h"
#include "ui/orcamento/dados_obra_dialogo.h"
#include "ui/orcamento/janela_orcamento.h"

#include <QClipboard>
#include <QGuiApplication>
#include <algorithm>

namespace velquin {

// An empty selection returns before touching the clipboard, so what the user copied earlier is
// still there. The text is built with the current totals, not only with the lines.
void TfrmOrcamento::Copiar() {
    const std::vector<size_t> linhas = grdOrcamento->LinhasSelecionadas();
    if (linhas.empty())
        return;
    const QString texto = CopiarLinhasOrcamento(FEdicao.Orcamento(), FEdicao.Totais(), linhas);
    QGuiApplication::clipboard()->setText(texto);
    MostrarStatus(linhas.size() == 1 ? QStringLiteral("1 linha copiada.")
                                     : QStringLiteral("%1 linhas copiadas.").arg(linhas.size()));
}

// With no current line the stage goes to the end: in a budget of 8 lines, value_or gives position
// 8, one past the last.
void TfrmOrcamento::InserirEtapa() {
    const auto& linhas = FEdicao.Orcamento().Linhas;
    // A etapa nova começa na linha atual: os itens dali para baixo passam a ser dela.
    const size_t posicao = grdOrcamento->LinhaAtual().value_or(linhas.size());
    QString mensagem;
    // InserirLinhas can refuse with or without a message. Without one the method ends quietly,
    // since an empty warning box would tell the user nothing.
    if (!FEdicao.InserirLinhas(posicao, {NovaEtapa(QStringLiteral("Nova etapa"))},
                               QStringLiteral("Inserir etapa"), mensagem)) {
        if (!mensagem.isEmpty())
            MostrarAviso(this, mensagem, QMessageBox::Warning);
        return;
    }
    // The line is selected first and then its title is opened for typing, both at the position
    // just inserted.
    SelecionarLinha(posicao);
    grdOrcamento->EditarTitulo(posicao);
    MostrarStatus(QStringLiteral("Etapa inserida: digite o título e tecle Enter."));
}

void TfrmOrcamento::ExcluirSelecionadas() {
    const std::vector<size_t> selecionadas = grdOrcamento->LinhasSelecionadas();
    if (selecionadas.empty())
        return;
    QString mensagem;
    // The size is kept before the deletion because the status reports how many lines really left
    // the budget, not how many were selected: 10 before and 6 after gives "4 linhas excluídas."
    const size_t antes = FEdicao.Orcamento().Linhas.size();
    if (!FEdicao.ExcluirLinhas(selecionadas, mensagem))
        return;
    const size_t excluidas = antes - FEdicao.Orcamento().Linhas.size();
    SelecionarLinha(std::min(selecionadas.front(), FEdicao.Orcamento().Linhas.size() - 1));
    MostrarStatus((excluidas == 1 ? QStringLiteral("1 linha excluída.")
                                  : QStringLiteral("%1 linhas excluídas.").arg(excluidas)) +
                  QStringLiteral(" Ctrl+Z desfaz."));
}

void TfrmOrcamento::Desfazer() {
    // The step's text is read before undoing. Afterwards the history has moved on and
    // TextoDesfazer would describe another step.
    const QString texto = FEdicao.Historico().TextoDesfazer();
    if (FEdicao.Desfazer())
        MostrarStatus(QStringLiteral("Desfeito: ") + TextoDoPassoNaFrase(texto) + QLatin1Char('.'));
}

void TfrmOrcamento::Refazer() {
    // As in Desfazer, the text has to be taken before the step is redone and leaves the redo side
    // of the history.
    const QString texto = FEdicao.Historico().TextoRefazer();
    if (FEdicao.Refazer())
        MostrarStatus(QStringLiteral("Refeito: ") + TextoDoPassoNaFrase(texto) + QLatin1Char('.'));
}

void TfrmOrcamento::EditarDadosDaObra() {
    TDadosObra obra = FEdicao.Orcamento().Obra;
    if (!EditarDadosObra(this, obra))
        return;
    if (FEdicao.DefinirDadosObra(obra))
        MostrarStatus(QStringLiteral("Dados da obra alterados."));
}

} // namespace velquin
