/*
 * Edits the stored settings in a dialog of fixed size. The constructor creates the controls, fills
 * the reference list and only then selects the entries that match the loaded settings.
 * FConfiguracoes is the working copy: Salvar collects the controls into it and writes it out,
 * while Cancelar leaves without collecting anything. Clearing the cache is a separate action that
 * takes effect at once, whichever button closes the dialog.
 */
#include "ui/dialogs/configuracoes_dialogo.h"

#include "cache/cache_consultas.h"
#include "domain/codigos.h"
#include "domain/referencias.h"
#include "service/api_cliente.h"
#include "ui/comum/caixa_mensagem.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>

namespace velquin {

namespace {

// Stored value behind the "Automática" entry, and the fallback when no valid entry is selected.
const QString REFERENCIA_AUTOMATICA = QStringLiteral("AUTOMATICA");

QLabel* CriarRotulo(QWidget* pai, const QString& texto, int x, int y, int largura, int altura) {
    auto* rotulo = new QLabel(texto, pai);
    rotulo->setGeometry(x, y, largura, altura);
    return rotulo;
}

// Lista suspensa que só aceita escolher uma entrada (sem texto digitado).
QComboBox* CriarLista(QWidget* pai, const QString& nome, int x, int y, int largura, int altura) {
    auto* lista = new QComboBox(pai);
    lista->setObjectName(nome);
    lista->setEditable(false);
    lista->setGeometry(x, y, largura, altura);
    return lista;
}

QGroupBox* CriarGrupo(QWidget* pai, const QString& titulo, int x, int y, int largura, int altura) {
    auto* grupo = new QGroupBox(titulo, pai);
    grupo->setGeometry(x, y, largura, altura);
    return grupo;
}

// Legenda de uma referência válida: mês em minúsculas, "/", ano ("maio/2024").
QString LegendaReferencia(const QString& referencia) {
    // The year comes from positions 0 to 3 and the month from positions 5 and 6. Month 05 reads
    // index 4 of the list of names, so the caller must have validated the text: a month of 0 would
    // ask for index -1.
    const int ano = referencia.left(4).toInt();
    const int mes = referencia.mid(5, 2).toInt();
    return NomesMesesMinusculos().at(mes - 1) + QLatin1Char('/') + QString::number(ano);
}

} // namespace

TfrmConfiguracoes::TfrmConfiguracoes(QWidget* pai) : QDialog(pai) {
    setWindowTitle(QStringLiteral("Configurações"));
    // Borda fixa de diálogo, só o menu do sistema (fechar) na barra de título.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    setFixedSize(550, 535);
    // The order matters: ExibirConfiguracoes can only select entries that already exist. The
    // reference request runs here too, so the dialog appears only after ObterReferencias returns.
    MontarControles();
    CarregarReferencias();
    ExibirConfiguracoes();
}

TfrmConfiguracoes::~TfrmConfiguracoes() = default;

// Creates the controls at fixed coordinates, relative to the group that holds them. The order of
// the entries is part of the contract: ExibirConfiguracoes and GravarConfiguracoes translate
// settings by index, so a reordered list would store the wrong value.
void TfrmConfiguracoes::MontarControles() {
    auto* grupoConsulta =
        CriarGrupo(this, QStringLiteral("Preferências de consulta"), 16, 16, 502, 210);
    CriarRotulo(grupoConsulta, QStringLiteral("Estado:"), 16, 30, 120, 20);
    cbEstado = CriarLista(grupoConsulta, QStringLiteral("cbEstado"), 16, 52, 220, 28);
    // Must stay first, since entry 0 is the fallback both when showing and when collecting the
    // state.
    cbEstado->addItem(TEXTO_ESTADO_BR_CONFIGURACOES);
    for (const TEstado& estado : EstadosPorNome())
        cbEstado->addItem(estado.Texto);

    CriarRotulo(grupoConsulta, QStringLiteral("Resultados por consulta:"), 260, 30, 220, 20);
    cbResultadosPorPagina =
        CriarLista(grupoConsulta, QStringLiteral("cbResultadosPorPagina"), 260, 52, 210, 28);
    // Indexes 0, 1 and 2 stand for 20, 50 and 100; the numbers are never read back from the text.
    cbResultadosPorPagina->addItems({QStringLiteral("20 resultados"),
                                     QStringLiteral("50 resultados"),
                                     QStringLiteral("100 resultados")});

    CriarRotulo(grupoConsulta, QStringLiteral("Regime de encargos:"), 16, 100, 220, 20);
    cbRegime = CriarLista(grupoConsulta, QStringLiteral("cbRegime"), 16, 122, 220, 28);
    cbRegime->addItems({QStringLiteral("Desonerado"), QStringLiteral("Não desonerado")});

    CriarRotulo(grupoConsulta, QStringLiteral("Referência SINAPI:"), 260, 100, 220, 20);
    cbReferencia = CriarLista(grupoConsulta, QStringLiteral("cbReferencia"), 260, 122, 210, 28);

    auto* grupoInicio =
        CriarGrupo(this, QStringLiteral("Inicialização do programa"), 16, 238, 502, 125);
    CriarRotulo(grupoInicio, QStringLiteral("Aba inicial:"), 16, 28, 150, 20);
    cbAbaInicial = CriarLista(grupoInicio, QStringLiteral("cbAbaInicial"), 16, 50, 220, 28);
    // Index 1 is stored as "COMPOSICOES" and index 0 as "INSUMOS".
    cbAbaInicial->addItems({QStringLiteral("Insumos"), QStringLiteral("Composições")});
    chkCarregarAoIniciar = new QCheckBox(QStringLiteral("Carregar dados ao iniciar"), grupoInicio);
    chkCarregarAoIniciar->setObjectName(QStringLiteral("chkCarregarAoIniciar"));
    chkCarregarAoIniciar->setGeometry(260, 35, 240, 24);
    chkConfirmarAoSair = new QCheckBox(QStringLiteral("Confirmar antes de sair"), grupoInicio);
    chkConfirmarAoSair->setObjectName(QStringLiteral("chkConfirmarAoSair"));
    chkConfirmarAoSair->setGeometry(260, 75, 240, 24);

    auto* grupoArmazenamento =
        CriarGrupo(this, QStringLiteral("Armazenamento local"), 16, 375, 502, 85);
    auto* rotuloCache =
        CriarRotulo(grupoArmazenamento,
                    QStringLiteral("Remove os dados de consultas armazenados neste computador."),
                    16, 16, 300, 45);
    // Lets the sentence break into lines inside its 300 by 45 pixels.
    rotuloCache->setWordWrap(true);
    btnLimparCache = new QPushButton(QStringLiteral("Limpar cache local"), grupoArmazenamento);
    btnLimparCache->setObjectName(QStringLiteral("btnLimparCache"));
    btnLimparCache->setGeometry(335, 16, 150, 32);
    // Push buttons in a dialog are automatic defaults, so Enter with the focus here would start
    // clearing the cache. With this off, Enter goes to Salvar; the same is done for Cancelar.
    btnLimparCache->setAutoDefault(false);

    btnSalvar = new QPushButton(QStringLiteral("Salvar"), this);
    btnSalvar->setObjectName(QStringLiteral("btnSalvar"));
    btnSalvar->setGeometry(310, 475, 100, 32);
    btnSalvar->setDefault(true);
    btnCancelar = new QPushButton(QStringLiteral("Cancelar"), this);
    btnCancelar->setObjectName(QStringLiteral("btnCancelar"));
    btnCancelar->setGeometry(418, 475, 100, 32);
    btnCancelar->setAutoDefault(false);

    connect(btnSalvar, &QPushButton::clicked, this, &TfrmConfiguracoes::btnSalvarClick);
    connect(btnCancelar, &QPushButton::clicked, this, &TfrmConfiguracoes::btnCancelarClick);
    connect(btnLimparCache, &QPushButton::clicked, this, &TfrmConfiguracoes::btnLimparCacheClick);
}

// Fills two parallel lists: entry i of cbReferencia shows the legend of FValoresReferencia[i].
// They must be cleared and extended together, because the index is the only link between them.
void TfrmConfiguracoes::CarregarReferencias() {
    cbReferencia->clear();
    FValoresReferencia.clear();
    // Added before the request, so index 0 exists even when the request fails.
    cbReferencia->addItem(QStringLiteral("Automática"));
    FValoresReferencia.append(REFERENCIA_AUTOMATICA);

    // Sem lista utilizável não há mensagem: fica só "Automática".
    Json resposta;
    QString mensagem;
    if (!ObterReferencias(resposta, mensagem))
        return;
    // The object test comes before the key lookup, and the lookup before the type test, so each
    // step relies on the one before it.
    if (!resposta.is_object() || !resposta.contains("referencias") ||
        !resposta["referencias"].is_array())
        return;
    for (const Json& elemento : resposta["referencias"]) {
        // Asking a non-string element for a string would throw, so such elements are skipped one
        // by one and the rest of the list is still used.
        if (!elemento.is_string())
            continue;
        const QString referencia = QString::fromStdString(elemento.get<std::string>());
        // A rejected element enters neither list, which keeps the indexes aligned. If the second
        // of three elements is rejected, the first gets index 1 and the third index 2. The check
        // also protects LegendaReferencia from a bad month.
        if (!ReferenciaValida(referencia))
            continue;
        FValoresReferencia.append(referencia);
        cbReferencia->addItem(LegendaReferencia(referencia));
    }
}

// Loads the settings into FConfiguracoes and selects the matching entries. Most settings have a
// default selection for values the lists do not offer.
void TfrmConfiguracoes::ExibirConfiguracoes() {
    CarregarConfiguracoes(FConfiguracoes);

    // The first entry is selected beforehand and remains if no entry matches the stored state.
    cbEstado->setCurrentIndex(0);
    for (int i = 0; i < cbEstado->count(); ++i) {
        // Compares the code extracted from the entry, not its visible text, with the same function
        // GravarConfiguracoes uses to store it.
        if (SiglaDoTexto(cbEstado->itemText(i)) == FConfiguracoes.Estado) {
            cbEstado->setCurrentIndex(i);
            break;
        }
    }

    // A count outside the three options, such as 30, is shown as 20 results.
    if (FConfiguracoes.ResultadosPorPagina == 50)
        cbResultadosPorPagina->setCurrentIndex(1);
    else if (FConfiguracoes.ResultadosPorPagina == 100)
        cbResultadosPorPagina->setCurrentIndex(2);
    else
        cbResultadosPorPagina->setCurrentIndex(0);

    // "SEM_ENCARGOS" não tem entrada na lista: fica sem seleção.
    if (FConfiguracoes.Regime == REGIME_NAO_DESONERADO)
        cbRegime->setCurrentIndex(1);
    else if (FConfiguracoes.Regime == REGIME_SEM_ENCARGOS)
        cbRegime->setCurrentIndex(-1);
    else
        cbRegime->setCurrentIndex(0);

    cbReferencia->setCurrentIndex(0);
    // A stored reference that is not in the current list gives -1, and "Automática" stays
    // selected.
    const int posicao = FValoresReferencia.indexOf(FConfiguracoes.Referencia);
    if (posicao >= 0)
        cbReferencia->setCurrentIndex(posicao);

    cbAbaInicial->setCurrentIndex(FConfiguracoes.AbaInicial == QStringLiteral("COMPOSICOES") ? 1
                                                                                             : 0);
    chkCarregarAoIniciar->setChecked(FConfiguracoes.CarregarInsumosAoIniciar);
    chkConfirmarAoSair->setChecked(FConfiguracoes.ConfirmarAoSair);
}

// Copies the controls into FConfiguracoes in memory only; btnSalvarClick does the writing. Fields
// without a control keep what CarregarConfiguracoes put there.
void TfrmConfiguracoes::GravarConfiguracoes() {
    // With no selection the first entry is used, which MontarControles guarantees to exist.
    FConfiguracoes.Estado = cbEstado->currentIndex() >= 0 ? SiglaDoTexto(cbEstado->currentText())
                                                          : SiglaDoTexto(cbEstado->itemText(0));

    // The default branch covers index 0 and also -1, when nothing is selected.
    switch (cbResultadosPorPagina->currentIndex()) {
    case 1:
        FConfiguracoes.ResultadosPorPagina = 50;
        break;
    case 2:
        FConfiguracoes.ResultadosPorPagina = 100;
        break;
    default:
        FConfiguracoes.ResultadosPorPagina = 20;
    }

    FConfiguracoes.Regime =
        cbRegime->currentIndex() == 1 ? REGIME_NAO_DESONERADO : REGIME_DESONERADO;

    // The index is checked against the list of values, not the combo, because that is where it is
    // read.
    const int referencia = cbReferencia->currentIndex();
    FConfiguracoes.Referencia = referencia >= 0 && referencia < FValoresReferencia.size()
                                    ? FValoresReferencia.at(referencia)
                                    : REFERENCIA_AUTOMATICA;

    FConfiguracoes.AbaInicial = cbAbaInicial->currentIndex() == 1 ? QStringLiteral("COMPOSICOES")
                                                                  : QStringLiteral("INSUMOS");
    FConfiguracoes.CarregarInsumosAoIniciar = chkCarregarAoIniciar->isChecked();
    FConfiguracoes.ConfirmarAoSair = chkConfirmarAoSair->isChecked();
}

void TfrmConfiguracoes::btnSalvarClick() {
    GravarConfiguracoes();
    // Uma falha de gravação (ErroConfiguracoes) não é tratada aqui: sobe até o relatório
    // geral de erros da aplicação, e o diálogo continua aberto sem resultado.
    SalvarConfiguracoes(FConfiguracoes);
    // Reached only when the write returns normally, so an accepted result means the settings were
    // handed over for saving.
    accept();
}

// The controls are not collected, so unsaved choices are lost, but a cache already cleared stays
// cleared.
void TfrmConfiguracoes::btnCancelarClick() {
    reject();
}

// Asks first, and a refusal changes nothing. LimparCache gives the reason for a failure through
// motivo, which is appended to the message. The dialog stays open in either case and the choices
// made in it are kept.
void TfrmConfiguracoes::btnLimparCacheClick() {
    if (!Perguntar(this, QStringLiteral("Deseja realmente limpar todo o cache local?\r\n\r\n"
                                        "Os dados armazenados das consultas serão removidos.")))
        return;
    QString motivo;
    if (LimparCache(motivo))
        MostrarMensagem(this, QStringLiteral("Cache local limpo com sucesso."));
    else
        MostrarMensagem(this, QStringLiteral("Não foi possível limpar o cache: ") + motivo);
}

} // namespace velquin
