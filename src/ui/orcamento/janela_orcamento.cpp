#include "ui/orcamento/janela_orcamento.h"

#include "domain/configuracoes.h"
#include "domain/referencias.h"
#include "service/api_cliente.h"
#include "ui/comum/caixa_mensagem.h"
#include "ui/comum/posicao_janela.h"
#include "ui/orcamento/acoes_orcamento.h"
#include "ui/orcamento/dialogo_bdi.h"
#include "ui/orcamento/modelo_orcamento.h"
#include "ui/orcamento/painel_contexto_orcamento.h"
#include "ui/orcamento/painel_totais.h"
#include "ui/orcamento/saidas_orcamento.h"

#include <QAction>
#include <QCloseEvent>
#include <QDir>
#include <QGuiApplication>
#include <QLabel>
#include <QScreen>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace velquin {

namespace {

// O tamanho da janela quando a tela tem espaço para ele.
constexpr QSize TAMANHO_PREFERIDO(1180, 740);

} // namespace

TfrmOrcamento::TfrmOrcamento(QWidget* pai) : TJanelaOrcamentoBase(pai, Qt::Window) {
    setObjectName(QStringLiteral("frmOrcamento"));
    setAttribute(Qt::WA_DeleteOnClose, false);
    FModelo = new TModeloOrcamento(FEdicao, this);
    FCiclo.Substituir(NovoOrcamento());
    FAcoes = std::make_unique<TAcoesOrcamento>(this);
    FSaidas = std::make_unique<TSaidasOrcamento>(
        this, FCiclo, [this](const QString& texto) { MostrarStatus(texto); });

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    MontarCabecalho();
    layout->addWidget(findChild<QWidget*>(QStringLiteral("pnlCabecalho")));
    layout->addWidget(FAcoes->MontarBarra(this));
    pnlContexto =
        new TPainelContextoOrcamento(this, FAcoes->acComposicaoBdi, FAcoes->ItensProprios());
    layout->addWidget(pnlContexto);
    grdOrcamento = new TGradeOrcamento(this, FEdicao, FModelo);
    layout->addWidget(grdOrcamento, 1);
    pnlTotais = new TPainelTotais(this);
    layout->addWidget(pnlTotais);
    layout->addWidget(MontarRodape());
    LigarAcoes();
    connect(FModelo, &TModeloOrcamento::Recalculado, this, [this] { Recalculado(); });
    MostrarStatus(QStringLiteral("Adicione itens pelas pesquisas e favoritos, ou cole linhas de "
                                 "uma planilha (Ctrl+V)."));
    AtualizarTela();
    AjustarTamanhoMinimo();
    Posicionar();
}

void TfrmOrcamento::Posicionar() {
    const QSize preferido = TAMANHO_PREFERIDO;
    QWidget* principal = parentWidget() ? parentWidget()->window() : nullptr;
    QScreen* tela = principal ? principal->screen() : QGuiApplication::primaryScreen();
    if (!tela) {
        resize(preferido);
        return;
    }
    const QRect area = tela->availableGeometry();
    if (!principal) {
        resize(preferido);
        move(area.center() - QPoint(width() / 2, height() / 2));
        return;
    }
    // Ao lado da janela principal, não por cima dela: o orçamento fica aberto enquanto se
    // pesquisa o que lhe acrescentar. A barra e o contexto quebram em linhas, e o mínimo é
    // estreito o bastante para a principal continuar à vista.
    const QSize minimo = minimumSize().expandedTo(minimumSizeHint());
    const QRect lugar =
        GeometriaAoLadoSemCobrir(principal->frameGeometry(), preferido, minimo, area)
            .value_or(GeometriaAoLado(principal->frameGeometry(), preferido, minimo, area));
    resize(lugar.size());
    move(lugar.topLeft());
}

bool TfrmOrcamento::CabeAoLadoDaPrincipal() const {
    const QWidget* principal = parentWidget() ? parentWidget()->window() : nullptr;
    if (!principal || !principal->screen())
        return true;
    return GeometriaAoLadoSemCobrir(principal->frameGeometry(), TAMANHO_PREFERIDO,
                                    minimumSize().expandedTo(minimumSizeHint()),
                                    principal->screen()->availableGeometry())
        .has_value();
}

void TfrmOrcamento::MostrarEncaixada(bool encaixada) {
    FEncaixada = encaixada;
    btnEncaixe->setVisible(true);
    btnEncaixe->setText(encaixada ? QStringLiteral("Em janela própria")
                                  : QStringLiteral("Na janela principal"));
    btnEncaixe->setToolTip(encaixada
                               ? QStringLiteral("Abre o orçamento numa janela à parte.")
                               : QStringLiteral("Põe o orçamento dentro da janela principal, ao "
                                                "lado das abas de pesquisa."));
    btnFechar->setVisible(encaixada);
    // Encaixada, a janela é a principal: os atalhos do orçamento valem com o foco nele.
    for (QAction* acao : actions())
        acao->setShortcutContext(encaixada ? Qt::WidgetWithChildrenShortcut : Qt::WindowShortcut);
    AjustarTamanhoMinimo();
}

TfrmOrcamento::~TfrmOrcamento() {
    // O modelo observa FEdicao, que morre antes dos filhos da janela: ele sai primeiro.
    delete FModelo;
}

TOrcamento TfrmOrcamento::NovoOrcamento() const {
    TConfiguracoes configuracoes;
    CarregarConfiguracoes(configuracoes);
    TOrcamento orcamento;
    const QString estado = configuracoes.Estado;
    orcamento.Contexto.Estado =
        estado == ESTADO_BR || SIGLAS_ESTADOS().contains(estado) ? estado : ESTADO_BR;
    orcamento.Contexto.Referencia = FReferencias.value(0);
    if (IndiceRegime(configuracoes.Regime) >= 0)
        orcamento.Contexto.Regime = configuracoes.Regime;
    return orcamento;
}

bool TfrmOrcamento::Alterado() const {
    return FCiclo.Alterado();
}

void TfrmOrcamento::Recalculado() {
    if (FCiclo.Carregando())
        return;
    // A frase do status é de uma edição: a seguinte a apaga, e quem fez esta escreve a sua logo
    // depois ("Etapa inserida: digite o título..." não fica depois do título digitado).
    MostrarStatus(QString());
    AtualizarTela();
    Autossalvar();
}

void TfrmOrcamento::AtualizarTela() {
    const QString nome = FCiclo.Nome();
    setWindowTitle(nome + (Alterado() ? QStringLiteral("*") : QString()));
    lblTitulo->setText(nome);
    lblArquivo->setText(QStringLiteral("Orçamento  ·  ") +
                        (FCiclo.Caminho().isEmpty() ? QStringLiteral("ainda não salvo")
                                                    : QDir::toNativeSeparators(FCiclo.Caminho())));
    AtualizarContexto();
    pnlTotais->Mostrar(CompararRegimes(FEdicao.Totais()), FEdicao.Orcamento().Contexto.Regime);
    AtualizarAcoes();
}

void TfrmOrcamento::AjustarTamanhoMinimo() {
    // Barra e contexto descem para linhas a mais quando a janela estreita: a largura mínima é a
    // do que não quebra (os valores dos totais, o nome do arquivo), que muda com o texto. O alto
    // mínimo soma as linhas a mais nessa largura, para a grade continuar com as linhas de
    // sempre: uma janela não tira sozinha o alto mínimo do heightForWidth do layout.
    const QLayout* l = layout();
    const int largura = l->minimumSize().width();
    const int linhasAMais =
        l->totalHeightForWidth(largura) - l->totalHeightForWidth(l->sizeHint().width());
    const QSize antes = size();
    const QSize minimoAntes = minimumSize();
    setMinimumSize(largura, 560 + linhasAMais);
    if (minimumSize() != minimoAntes)
        emit MinimoMudou();
    // Alargada pelo mínimo novo, não passa da borda da tela: volta para dentro dela.
    if (isWindow() && isVisible() && size() != antes && screen())
        move(pos() + DentroDaArea(frameGeometry(), screen()->availableGeometry()).topLeft() -
             frameGeometry().topLeft());
}

void TfrmOrcamento::AtualizarContexto() {
    pnlContexto->Mostrar(FEdicao.Orcamento().Contexto, FReferencias, FEdicao.Totais());
}

void TfrmOrcamento::AtualizarAcoes() {
    FAcoes->Aplicar(EstadoDasAcoes(FEdicao, !grdOrcamento->LinhasSelecionadas().empty()));
}

void TfrmOrcamento::MostrarStatus(const QString& texto) {
    lblStatus->setText(texto);
}

bool TfrmOrcamento::event(QEvent* evento) {
    const bool tratado = QWidget::event(evento);
    // O layout acabou de se refazer com os textos novos (totais, arquivo): o mínimo acompanha.
    // Escondida, a janela não refaz o layout; o showEvent ajusta ao mostrar.
    if (evento->type() == QEvent::LayoutRequest && isVisible())
        AjustarTamanhoMinimo();
    return tratado;
}

void TfrmOrcamento::showEvent(QShowEvent* evento) {
    QWidget::showEvent(evento);
    AjustarTamanhoMinimo();
    if (FReferencias.isEmpty())
        QTimer::singleShot(0, this, [this] { CarregarReferencias(); });
}

void TfrmOrcamento::closeEvent(QCloseEvent* evento) {
    if (!PerguntarSalvarAlteracoes()) {
        evento->ignore();
        return;
    }
    FCiclo.Fechar();
    evento->accept();
}

void TfrmOrcamento::CarregarReferencias() {
    if (!FReferencias.isEmpty())
        return;
    Json resposta;
    QString mensagem;
    if (!ObterReferencias(resposta, mensagem)) {
        MostrarStatus(QStringLiteral("Referências não carregadas: ") + mensagem);
        return;
    }
    QStringList referencias;
    for (const Json& r : resposta["referencias"])
        if (r.is_string() && ReferenciaValida(QString::fromStdString(r.get<std::string>())))
            referencias << QString::fromStdString(r.get<std::string>());
    DefinirReferencias(referencias);
}

void TfrmOrcamento::DefinirReferencias(const QStringList& referencias) {
    FReferencias.clear();
    for (const QString& r : referencias)
        if (ReferenciaValida(r) && !FReferencias.contains(r))
            FReferencias << r;
    // Um orçamento ainda vazio e sem referência ganha a mais recente, sem virar alteração.
    const TOrcamento& atual = FEdicao.Orcamento();
    if (atual.Contexto.Referencia.isEmpty() && atual.Linhas.empty() && !Alterado() &&
        !FReferencias.isEmpty()) {
        TOrcamento orcamento = atual;
        orcamento.Contexto.Referencia = FReferencias.first();
        FCiclo.Substituir(std::move(orcamento));
    }
    AtualizarTela();
}

void TfrmOrcamento::ComporBdi() {
    TBdiOrcamento bdi = FEdicao.Orcamento().Contexto.Bdi;
    if (!EditarComposicaoBdi(this, bdi))
        return;
    QString mensagem;
    if (FEdicao.DefinirBdiOrcamento(bdi, mensagem)) {
        QStringList partes;
        for (int r = 0; r < QUANTIDADE_REGIMES; ++r)
            partes << Regimes().at(r).Texto + QLatin1Char(' ') +
                          TextoPercentual(FEdicao.Totais().Bdis.Principal[size_t(r)]);
        MostrarStatus(QStringLiteral("BDI de cada regime: ") + partes.join(QStringLiteral(", ")) +
                      QLatin1Char('.'));
    } else if (!mensagem.isEmpty()) {
        MostrarAviso(this, mensagem, QMessageBox::Warning);
    }
}

} // namespace velquin
