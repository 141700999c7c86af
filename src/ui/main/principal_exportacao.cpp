// "Exportar CSV..." do cabeçalho: as páginas da consulta da aba mostrada, com as colunas da
// tabela da sua grade, lidas pelo cache (as que faltam vão ao serviço e ficam no cache).

#include "domain/codigos.h"
#include "domain/colunas_resultado.h"
#include "domain/leitores_json.h"
#include "domain/referencias.h"
#include "ui/comum/caixa_mensagem.h"
#include "ui/main/aba_favoritos.h"
#include "ui/main/exportacao_csv.h"
#include "ui/main/principal_janela.h"
#include "ui_principal_janela.h"

#include <QHBoxLayout>
#include <QPushButton>

namespace velquin {

namespace {

const QString TEXTO_EXPORTAR = QStringLiteral("Exportar CSV...");

// Todas as páginas da consulta de uma aba de pesquisa, com as colunas da sua grade.
void ExportarPesquisa(QWidget* dono, TAbaPesquisa& aba, const QString& regime,
                      const QString& semConsulta, const QString& nomeSugerido) {
    if (!aba.ConsultaAtiva()) {
        MostrarMensagem(dono, semConsulta);
        return;
    }
    TExportacaoCsv exportacao;
    exportacao.NomeSugerido = nomeSugerido;
    exportacao.Colunas = ColunasCsv(*aba.Definicao().Colunas, RegimeDaGrade(regime));
    exportacao.BuscarPagina = [&aba](int pagina, Json& resposta, QString& mensagem) {
        return aba.LerPagina(pagina, resposta, mensagem);
    };
    ExportarCsv(dono, exportacao);
}

} // namespace

// Um botão só, no cabeçalho, à esquerda de "Configurações...": exporta a consulta da aba
// mostrada. Na linha de pesquisa ele empurrava "Atualizar" para fora da borda direita no
// tamanho mínimo da janela.
void TfrmPrincipal::ConfigurarExportacao() {
    auto* botao = new QPushButton(TEXTO_EXPORTAR, ui->pnlCabecalho);
    botao->setObjectName(QStringLiteral("btnExportar"));
    botao->setFixedSize(ui->btnConfiguracoes->minimumSize());
    botao->setToolTip(
        QStringLiteral("Grava num arquivo CSV todas as páginas da consulta da aba mostrada."));
    QHBoxLayout* linha = ui->pnlCabecalhoLayout;
    const int posicao = linha->indexOf(ui->btnConfiguracoes);
    linha->insertWidget(posicao, botao);
    linha->insertSpacing(posicao + 1, 5);
    if (QWidget* antes = ui->btnConfiguracoes->previousInFocusChain())
        QWidget::setTabOrder(antes, botao);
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
    TExportacaoCsv exportacao;
    exportacao.NomeSugerido = composicao ? QStringLiteral("composicoes-favoritas.csv")
                                         : QStringLiteral("insumos-favoritos.csv");
    exportacao.Colunas = ColunasCsv(aba.Colunas(), aba.RegimeDaLista());
    exportacao.BuscarPagina = [&aba](int pagina, Json& resposta, QString& mensagem) {
        return aba.LerPagina(pagina, resposta, mensagem);
    };
    ExportarCsv(this, exportacao);
}

void TfrmPrincipal::btnExportarInsumosClick() {
    ExportarPesquisa(this, *FAbaInsumos, RegimeSelecionado(),
                     QStringLiteral("Não há uma consulta de insumos para exportar."),
                     QStringLiteral("insumos.csv"));
}

void TfrmPrincipal::btnExportarComposicoesClick() {
    ExportarPesquisa(this, *FAbaComposicoes, RegimeSelecionado(),
                     QStringLiteral("Não há uma consulta de composições para exportar."),
                     QStringLiteral("composicoes.csv"));
}

} // namespace velquin
