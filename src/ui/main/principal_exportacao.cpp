// "Exportar CSV..." do cabeçalho: as colunas de cada aba no formato da planilha e as páginas da
// consulta da aba mostrada, lidas pelo cache (as que faltam vão ao serviço e ficam no cache).

#include "domain/codigos.h"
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

// Campo de preço do regime (o mesmo que a grade mostra).
const char* CampoPreco(const QString& regime) {
    return regime == REGIME_DESONERADO       ? "preco_desonerado"
           : regime == REGIME_NAO_DESONERADO ? "preco_naodesonerado"
                                             : "preco_semencargos";
}

TColunaCsv Texto(const QString& titulo, const char* membro) {
    return {titulo, [membro](const Json& item) { return LerTexto(item, membro); }, false};
}

TColunaCsv Referencia() {
    return {QStringLiteral("Referência"),
            [](const Json& item) { return FormatarReferencia(LerTexto(item, "data_referencia")); },
            false};
}

TColunaCsv Preco(const QString& regime) {
    const char* campo = CampoPreco(regime);
    return {QStringLiteral("Preço unitário (R$)"),
            [campo](const Json& item) { return PrecoCsv(item, campo); }, true};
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
    const char* descricao = composicao ? "descricao" : "nome";
    TExportacaoCsv exportacao;
    exportacao.NomeSugerido = composicao ? QStringLiteral("composicoes-favoritas.csv")
                                         : QStringLiteral("insumos-favoritos.csv");
    exportacao.Colunas = {Texto(QStringLiteral("Código"), "codigo"),
                          Texto(QStringLiteral("Descrição"), descricao),
                          Texto(QStringLiteral("Unidade"), "unidade"),
                          {QStringLiteral("Preço unitário (R$)"),
                           [](const Json& item) { return PrecoCsv(item, "preco"); }, true},
                          {QStringLiteral("Estado"),
                           [](const Json& item) {
                               double id = 0;
                               if (!TentarLerNumero(item, "estado_id", id))
                                   return QStringLiteral("Não definido");
                               return NomeEstadoFavorito(int(id));
                           },
                           false},
                          {QStringLiteral("Referência"),
                           [](const Json& item) {
                               const QString data = LerTexto(item, "data_referencia");
                               return data.isEmpty() ? QStringLiteral("Não definida")
                                                     : FormatarReferencia(data);
                           },
                           false}};
    exportacao.BuscarPagina = [&aba](int pagina, Json& resposta, QString& mensagem) {
        return aba.LerPagina(pagina, resposta, mensagem);
    };
    ExportarCsv(this, exportacao);
}

void TfrmPrincipal::btnExportarInsumosClick() {
    if (!FAbaInsumos->ConsultaAtiva()) {
        MostrarMensagem(this, QStringLiteral("Não há uma consulta de insumos para exportar."));
        return;
    }
    TExportacaoCsv exportacao;
    exportacao.NomeSugerido = QStringLiteral("insumos.csv");
    exportacao.Colunas = {Texto(QStringLiteral("Código"), "codigo"),
                          Texto(QStringLiteral("Descrição"), "nome"),
                          Texto(QStringLiteral("Unidade"), "unidade"),
                          Texto(QStringLiteral("Tipo"), "tipo"),
                          Preco(RegimeSelecionado()),
                          Referencia()};
    exportacao.BuscarPagina = [this](int pagina, Json& resposta, QString& mensagem) {
        return FAbaInsumos->LerPagina(pagina, resposta, mensagem);
    };
    ExportarCsv(this, exportacao);
}

void TfrmPrincipal::btnExportarComposicoesClick() {
    if (!FAbaComposicoes->ConsultaAtiva()) {
        MostrarMensagem(this, QStringLiteral("Não há uma consulta de composições para exportar."));
        return;
    }
    const QString regime = RegimeSelecionado();
    TColunaCsv maoDeObra{QStringLiteral("M.O. (%)"), [](const Json&) { return QString(); }, true};
    if (regime == REGIME_DESONERADO)
        maoDeObra.Valor = [](const Json& item) {
            return DecimalCsv(item, "percentual_mao_obra_desonerado");
        };
    else if (regime == REGIME_NAO_DESONERADO)
        maoDeObra.Valor = [](const Json& item) {
            return DecimalCsv(item, "percentual_mao_obra_naodesonerado");
        };

    TExportacaoCsv exportacao;
    exportacao.NomeSugerido = QStringLiteral("composicoes.csv");
    exportacao.Colunas = {Texto(QStringLiteral("Código"), "codigo"),
                          Texto(QStringLiteral("Descrição"), "descricao"),
                          Texto(QStringLiteral("Unidade"), "unidade"),
                          Texto(QStringLiteral("Grupo"), "grupo"),
                          Preco(regime),
                          maoDeObra,
                          Referencia()};
    exportacao.BuscarPagina = [this](int pagina, Json& resposta, QString& mensagem) {
        return FAbaComposicoes->LerPagina(pagina, resposta, mensagem);
    };
    ExportarCsv(this, exportacao);
}

} // namespace velquin
