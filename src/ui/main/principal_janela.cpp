#include "ui/main/principal_janela.h"

#include "cache/cache_consultas.h"
#include "domain/codigos.h"
#include "domain/colunas_resultado.h"
#include "service/api_cliente.h"
#include "ui/comum/caixa_mensagem.h"
#include "ui/dialogs/sobre_janela.h"
#include "ui/main/janela_orcamento_base.h"
#include "ui_principal_janela.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QTimer>

namespace velquin {

namespace {
const QString TEXTO_SESSAO = QStringLiteral("Sessão autenticada");
const QString TEXTO_CACHE_INDISPONIVEL = QStringLiteral("Cache local indisponível");
} // namespace

TfrmPrincipal::TfrmPrincipal(QWidget* pai) : QWidget(pai), ui(new Ui::TfrmPrincipal) {
    ui->setupUi(this);
    AplicarAparencia();
    if (const QScreen* tela = QGuiApplication::primaryScreen()) {
        QRect area(QPoint(0, 0), size());
        area.moveCenter(tela->availableGeometry().center());
        move(area.topLeft());
    }
    CriarAbasPesquisa();

    // 1-2. Campos zerados (na declaração) e configurações.
    CarregarConfiguracoes(FConfiguracoes);

    // 3. Cache: sem ele a janela funciona, cada página vai ao serviço.
    QString motivo;
    (void)AbrirCache(motivo);

    // 4-5. Logo, e-mail e rodapé.
    CarregarLogo();
    const QString email = EmailUsuario().trimmed();
    ui->lblEmailUsuario->setText(email.isEmpty() ? TEXTO_SESSAO : email);
    MostrarStatusSessao();
    ui->lblVersao->setText(QStringLiteral("Velquin Consulta"));

    // 6. Estados.
    CarregarEstados();
    ui->cbEstado->setCurrentIndex(0);
    SelecionarEstado(FConfiguracoes.Estado);

    // 7. Referências; só então o tratador de troca de referência.
    CarregarReferencias();
    connect(ui->cbReferencia, &QComboBox::currentIndexChanged, this,
            [this](int) { cbReferenciaChange(); });

    // 8. Regime; depois os tratadores de estado e regime.
    SelecionarRegime(FConfiguracoes.Regime);
    connect(ui->cbEstado, &QComboBox::currentIndexChanged, this, [this](int) { cbEstadoChange(); });
    connect(ui->cbRegime, &QComboBox::currentIndexChanged, this, [this](int) { cbRegimeChange(); });

    // 9-10. Consultas vazias.
    FAbaInsumos->RecomecarEm(EstadoSelecionado());
    FAbaComposicoes->RecomecarEm(EstadoSelecionado());
    for (auto* botao :
         {ui->btnAnterior, ui->btnProxima, ui->btnAnteriorComposicoes, ui->btnProximaComposicoes})
        botao->setEnabled(false);
    ui->cbPaginaInsumos->setEnabled(false);
    ui->cbPaginaComposicoes->setEnabled(false);
    ui->lblPaginacao->setText(QStringLiteral("Nenhum resultado"));
    ui->lblPaginacaoComposicoes->setText(QStringLiteral("Nenhum resultado"));

    // 11. Aba inicial.
    MostrarAbaInicial();

    // 12. Grades, menu e demais tratadores.
    // A fonte das grades antes das colunas: as larguras são medidas nela.
    ConfigurarGrades();
    ConfigurarGradeInsumos();
    ConfigurarGradeComposicoes();
    MontarMenuGrade();
    LigarTratadores();

    // 13. Favoritos.
    CriarAbasFavoritos();
    connect(ui->pgPrincipal, &QTabWidget::currentChanged, this,
            [this](int pagina) { pgPrincipalChange(pagina); });
    CarregarContextosFavoritos();
    // Cabeçalho: "Exportar..." e "Orçamento" à esquerda de "Configurações...".
    ConfigurarOrcamento();
    ConfigurarExportacao();
    ConfigurarAtalhos();

    // 14.
    FormResize();

    // 15. Buscas da partida.
    if (FConfiguracoes.CarregarInsumosAoIniciar) {
        FAbaInsumos->ConsultarDesdeAPrimeira();
        if (TipoExisteNoEstado(TIPO_COMPOSICAO, EstadoSelecionado())) {
            FAbaComposicoes->ConsultarDesdeAPrimeira();
        } else {
            ui->lblPaginacaoComposicoes->setText(TEXTO_PAGINACAO_COMPOSICOES_MEDIA_NACIONAL);
        }
    } else {
        ui->lblPaginacaoComposicoes->setText(
            QStringLiteral("Consulta não realizada automaticamente."));
    }
}

TfrmPrincipal::~TfrmPrincipal() = default;

void TfrmPrincipal::MostrarStatusSessao() {
    ui->lblStatusConexao->setText(CacheDisponivel() ? TEXTO_SESSAO : TEXTO_CACHE_INDISPONIVEL);
}

void TfrmPrincipal::PaginaConsultada() {
    // O aviso sai quando uma gravação conseguiu abrir o cache.
    if (ui->lblStatusConexao->text() == TEXTO_CACHE_INDISPONIVEL && CacheDisponivel())
        ui->lblStatusConexao->setText(TEXTO_SESSAO);
}

QString TfrmPrincipal::EstadoSelecionado() const {
    if (ui->cbEstado->currentIndex() < 0)
        return {};
    return SiglaDoTexto(ui->cbEstado->currentText());
}

int TfrmPrincipal::IdEstadoSelecionado() const {
    return IdEstado(EstadoSelecionado());
}

QString TfrmPrincipal::RegimeSelecionado() const {
    switch (ui->cbRegime->currentIndex()) {
    case 1:
        return REGIME_NAO_DESONERADO;
    case 2:
        return REGIME_SEM_ENCARGOS;
    default:
        return REGIME_DESONERADO;
    }
}

QString TfrmPrincipal::DataReferenciaSelecionada() const {
    const int posicao = ui->cbReferencia->currentIndex();
    if (posicao < 0 || posicao >= FValoresReferencia.size())
        return {};
    return FValoresReferencia.at(posicao);
}

QString TfrmPrincipal::CampoPrecoRegime(const Json& item) const {
    if (item.is_null())
        return {};
    return PrecoNoRegime(item, RegimeDaGrade(RegimeSelecionado()));
}

void TfrmPrincipal::BitBtn1Click() {
    if (TfrmSobre* sobre = JanelaSobre())
        ExecutarModal(sobre);
}

void TfrmPrincipal::FormResize() {
    if (!FAbaInsumos || !FAbaComposicoes)
        return;
    FAbaInsumos->AjustarColunaDescricao();
    FAbaComposicoes->AjustarColunaDescricao();
}

bool TfrmPrincipal::FormCloseQuery() {
    TConfiguracoes configuracoes;
    CarregarConfiguracoes(configuracoes);
    if (!configuracoes.ConfirmarAoSair)
        return true;
    return Perguntar(this, QStringLiteral("Deseja realmente sair do Velquin Consulta?"));
}

void TfrmPrincipal::resizeEvent(QResizeEvent* evento) {
    QWidget::resizeEvent(evento);
    FormResize();
}

void TfrmPrincipal::showEvent(QShowEvent* evento) {
    QWidget::showEvent(evento);
    FormResize();
    // A oferta vem com a janela já na tela, depois da entrada, uma vez por partida.
    if (!FPartidaOferecida) {
        FPartidaOferecida = true;
        QTimer::singleShot(0, this, [this] { OferecerOrcamentoAutossalvo(); });
    }
}

void TfrmPrincipal::closeEvent(QCloseEvent* evento) {
    // Depois do "Deseja realmente sair?", o orçamento aberto pergunta pelas suas alterações; o
    // "Cancelar" dele deixa o programa aberto.
    if (FormCloseQuery() && (!JanelaOrcamentoAberta() || FOrcamento->close()))
        evento->accept();
    else
        evento->ignore();
}

} // namespace velquin
