// "Exportar..." do cabeçalho: as páginas da consulta da aba mostrada, com as colunas da tabela
// da sua grade, numa planilha XLSX ou CSV; as da pesquisa são lidas pelo cache (as que faltam
// vão ao serviço e ficam no cache).

#include "domain/colunas_resultado.h"
#include "ui/comum/caixa_mensagem.h"
#include "ui/main/aba_favoritos.h"
#include "ui/main/exportacao_consulta.h"
#include "ui/main/principal_janela.h"
#include "ui_principal_janela.h"

#include <QPushButton>

namespace velquin {

namespace {

// Todas as páginas da consulta de uma aba de pesquisa, com as colunas da sua grade.
void ExportarPesquisa(QWidget* dono, TAbaPesquisa& aba, const QString& regime,
                      const QString& semConsulta, const QString& nomeBase,
                      const QString& nomeFolha) {
    if (!aba.ConsultaAtiva()) {
        MostrarMensagem(dono, semConsulta);
        return;
    }
    ExportarConsulta(dono, {nomeBase,
                            {nomeFolha, aba.Definicao().Colunas, &RegimeDaGrade(regime),
                             [&aba](int pagina, Json& resposta, QString& mensagem) {
                                 return aba.LerPagina(pagina, resposta, mensagem);
                             }}});
}

} // namespace

// Um botão só, no cabeçalho, à esquerda de "Orçamento": exporta a consulta da aba mostrada. Na
// linha de pesquisa ele empurrava "Atualizar" para fora da borda direita no tamanho mínimo da
// janela.
void TfrmPrincipal::ConfigurarExportacao() {
    auto* botao = new QPushButton(QStringLiteral("Exportar..."), ui->pnlCabecalho);
    botao->setObjectName(QStringLiteral("btnExportar"));
    botao->setToolTip(QStringLiteral("Grava numa planilha (XLSX ou CSV) todas as páginas da "
                                     "consulta da aba mostrada."));
    InserirBotaoCabecalho(botao, FBotaoOrcamento);
    connect(botao, &QPushButton::clicked, this, [this] { btnExportarClick(); });
}

void TfrmPrincipal::btnExportarClick() {
    const QWidget* aba = ui->pgPrincipal->currentWidget();
    if (aba == ui->tabInsumos)
        btnExportarInsumosClick();
    else if (aba == ui->tabComposicoes)
        btnExportarComposicoesClick();
    else
        for (TAbaFavoritos* favoritos : {FAbaFavInsumos, FAbaFavComposicoes})
            if (favoritos && aba == favoritos->Registro().tabFavoritos)
                ExportarFavoritos(*favoritos);
}

void TfrmPrincipal::ExportarFavoritos(TAbaFavoritos& aba) {
    // Os favoritos não passam pelo cache de consultas: cada página vem do serviço.
    const bool composicao = aba.Registro().Tipo == QLatin1String("composicao");
    ExportarConsulta(this, {composicao ? QStringLiteral("composicoes-favoritas")
                                       : QStringLiteral("insumos-favoritos"),
                            {composicao ? QStringLiteral("Composições favoritas")
                                        : QStringLiteral("Insumos favoritos"),
                             &aba.Colunas(), &aba.RegimeDaLista(),
                             [&aba](int pagina, Json& resposta, QString& mensagem) {
                                 return aba.LerPagina(pagina, resposta, mensagem);
                             },
                             CONTADORES_FAVORITOS}});
}

void TfrmPrincipal::btnExportarInsumosClick() {
    ExportarPesquisa(this, *FAbaInsumos, RegimeSelecionado(),
                     QStringLiteral("Não há uma consulta de insumos para exportar."),
                     QStringLiteral("insumos"), QStringLiteral("Insumos"));
}

void TfrmPrincipal::btnExportarComposicoesClick() {
    ExportarPesquisa(this, *FAbaComposicoes, RegimeSelecionado(),
                     QStringLiteral("Não há uma consulta de composições para exportar."),
                     QStringLiteral("composicoes"), QStringLiteral("Composições"));
}

} // namespace velquin
