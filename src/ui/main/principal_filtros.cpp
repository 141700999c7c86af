// Filtros da janela principal: estados, referências, regime e o efeito do diálogo de
// configurações.

#include "domain/codigos.h"
#include "domain/referencias.h"
#include "service/api_cliente.h"
#include "ui/comum/caixa_mensagem.h"
#include "ui/dialogs/configuracoes_dialogo.h"
#include "ui/main/principal_janela.h"
#include "ui_principal_janela.h"

namespace velquin {

namespace {

// Liga um indicador até o fim do bloco, também quando algo lança.
class TEnquanto {
public:
    // Keeps a reference, so the flag must outlive this object. The destructor writes false instead
    // of restoring the earlier value, so a nested use on the same flag would clear it when the
    // inner block ends.
    explicit TEnquanto(bool& indicador) : FIndicador(indicador) { FIndicador = true; }
    ~TEnquanto() { FIndicador = false; }
    TEnquanto(const TEnquanto&) = delete;
    TEnquanto& operator=(const TEnquanto&) = delete;

private:
    bool& FIndicador;
};

} // namespace

// Puts TEXTO_ESTADO_BR first, so index 0 is always that entry. The constructor runs this before
// connecting cbEstado, so refilling the list does not reach cbEstadoChange.
void TfrmPrincipal::CarregarEstados() {
    QStringList textos;
    textos << TEXTO_ESTADO_BR;
    for (const auto& estado : EstadosPorNome())
        textos << estado.Texto;
    ui->cbEstado->clear();
    ui->cbEstado->addItems(textos);
}

// Compares the code extracted from each entry's text, not the text itself. With no match the
// current selection stays as it was.
void TfrmPrincipal::SelecionarEstado(const QString& sigla) {
    for (int i = 0; i < ui->cbEstado->count(); ++i) {
        if (SiglaDoTexto(ui->cbEstado->itemText(i)) == sigla) {
            ui->cbEstado->setCurrentIndex(i);
            return;
        }
    }
}

// Positions mirror RegimeSelecionado: 0 is REGIME_DESONERADO, 1 is REGIME_NAO_DESONERADO. An empty
// or unknown value falls back to 0.
void TfrmPrincipal::SelecionarRegime(const QString& regime) {
    // "SEM_ENCARGOS" seria a terceira posição, que a lista não tem: nada muda.
    if (regime == REGIME_NAO_DESONERADO)
        ui->cbRegime->setCurrentIndex(1);
    else if (regime != REGIME_SEM_ENCARGOS)
        ui->cbRegime->setCurrentIndex(0);
}

void TfrmPrincipal::MostrarAbaInicial() {
    ui->pgPrincipal->setCurrentWidget(FConfiguracoes.AbaInicial == QStringLiteral("COMPOSICOES")
                                          ? ui->tabComposicoes
                                          : ui->tabInsumos);
}

// FValoresReferencia holds the raw value for each combo position, and DataReferenciaSelecionada
// indexes it by that position. Both are emptied first, so after a failed load the selected
// reference is an empty string.
void TfrmPrincipal::CarregarReferencias() {
    ui->cbReferencia->clear();
    FValoresReferencia.clear();

    Json resposta;
    QString mensagem;
    if (!ObterReferencias(resposta, mensagem)) {
        ui->lblStatusConexao->setText(QStringLiteral("Erro ao carregar referências"));
        MostrarMensagem(this, mensagem);
        return;
    }
    const auto lista = resposta.find("referencias");
    if (lista == resposta.end() || !lista->is_array()) {
        MostrarMensagem(this,
                        QStringLiteral("A API não retornou uma lista válida de referências."));
        return;
    }
    QStringList textos;
    for (const auto& elemento : *lista) {
        // An element that is not a string goes through its JSON text, so a number 5 becomes "5"
        // and must still pass ReferenciaValida.
        const QString texto = elemento.is_string()
                                  ? QString::fromStdString(elemento.get<std::string>())
                                  : QString::fromStdString(elemento.dump());
        // Skipping before either append keeps both lists the same length and in the same order.
        if (!ReferenciaValida(texto))
            continue;
        FValoresReferencia << texto;
        textos << FormatarReferencia(texto);
    }
    if (FValoresReferencia.isEmpty()) {
        MostrarMensagem(this, QStringLiteral("Nenhuma referência válida foi encontrada."));
        return;
    }
    ui->cbReferencia->addItems(textos);
    ui->cbReferencia->setCurrentIndex(0);
    MostrarStatusSessao();
}

void TfrmPrincipal::cbEstadoChange() {
    if (FAplicandoConfiguracoes)
        return;
    FAbaInsumos->Encerrar(QStringLiteral("Estado alterado. Pesquise ou clique em Carregar todos."));
    FAbaComposicoes->Encerrar(
        QStringLiteral("Estado alterado. Pesquise ou clique em Carregar todas."));
}

// Unlike a change of state, this reruns from the first page, and only in tabs that have an active
// query.
void TfrmPrincipal::cbRegimeChange() {
    if (FAplicandoConfiguracoes)
        return;
    if (FAbaInsumos->ConsultaAtiva())
        FAbaInsumos->ReexecutarPrimeiraPagina();
    if (FAbaComposicoes->ConsultaAtiva())
        FAbaComposicoes->ReexecutarPrimeiraPagina();
}

void TfrmPrincipal::cbReferenciaChange() {
    cbRegimeChange();
}

void TfrmPrincipal::btnConfiguracoesClick() {
    {
        TfrmConfiguracoes dialogo(this);
        if (ExecutarModal(&dialogo) != QDialog::Accepted)
            return;
    }

    // These values must be read before CarregarConfiguracoes overwrites FConfiguracoes and before
    // the combos and tabs are changed below.
    const QString estadoAntes = SiglaDoTexto(ui->cbEstado->currentText());
    const int regimeAntes = ui->cbRegime->currentIndex();
    const QString referenciaAntes = DataReferenciaSelecionada();
    const bool insumosExistiam = FAbaInsumos->ConsultaAtiva();
    const bool composicoesExistiam = FAbaComposicoes->ConsultaAtiva();
    const int tamanhoAntes = FConfiguracoes.ResultadosPorPagina;

    CarregarConfiguracoes(FConfiguracoes);

    {
        // Setting the combos fires their change handlers. With the flag on they return at once, so
        // changing state, regime and reference together does not end or rerun the queries once per
        // combo.
        TEnquanto aplicando(FAplicandoConfiguracoes);
        SelecionarEstado(FConfiguracoes.Estado);
        SelecionarRegime(FConfiguracoes.Regime);
        ui->cbReferencia->setCurrentIndex(-1);
        if (!FValoresReferencia.isEmpty()) {
            int posicao = 0;
            // A saved reference missing from the list gives indexOf -1, which qMax turns into 0,
            // the same first entry that "AUTOMATICA" selects.
            if (FConfiguracoes.Referencia != QStringLiteral("AUTOMATICA"))
                posicao = qMax(0, FValoresReferencia.indexOf(FConfiguracoes.Referencia));
            ui->cbReferencia->setCurrentIndex(posicao);
        }
        MostrarAbaInicial();
    }

    // If only other settings changed, such as the initial tab, the loaded results stay and nothing
    // is queried again.
    const QString estadoNovo = SiglaDoTexto(ui->cbEstado->currentText());
    if (estadoNovo == estadoAntes && ui->cbRegime->currentIndex() == regimeAntes &&
        DataReferenciaSelecionada() == referenciaAntes &&
        FConfiguracoes.ResultadosPorPagina == tamanhoAntes)
        return;

    FAbaInsumos->RecomecarEm(estadoNovo);
    FAbaComposicoes->RecomecarEm(estadoNovo);

    if (estadoNovo != estadoAntes) {
        const QString texto = QStringLiteral("Atualizando consulta para o novo estado...");
        FAbaInsumos->CortarGrade();
        FAbaComposicoes->CortarGrade();
        ui->lblPaginacao->setText(texto);
        ui->lblPaginacaoComposicoes->setText(texto);
    }
    bool composicoes = composicoesExistiam;
    // Clearing the local flag stops the query at the end for a state without compositions, even if
    // one was active before. Inputs are still queried.
    if (!TipoExisteNoEstado(TIPO_COMPOSICAO, estadoNovo)) {
        FAbaComposicoes->Desativar();
        composicoes = false;
        FAbaComposicoes->CortarGrade();
        ui->lblPaginacaoComposicoes->setText(TEXTO_PAGINACAO_COMPOSICOES_MEDIA_NACIONAL);
    }
    // Only tabs that had a query before the dialog are queried again; the flags were saved because
    // both tabs have since been restarted.
    if (insumosExistiam)
        ConsultarPaginaInsumos();
    if (composicoes)
        ConsultarPaginaComposicoes();
}

} // namespace velquin
