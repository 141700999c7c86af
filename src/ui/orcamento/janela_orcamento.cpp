#include "ui/orcamento/janela_orcamento.h"

#include "domain/configuracoes.h"
#include "domain/referencias.h"
#include "service/api_cliente.h"
#include "ui/comum/caixa_mensagem.h"
#include "ui/comum/posicao_janela.h"
#include "ui/orcamento/aviso_celula.h"
#include "ui/orcamento/dialogo_bdi.h"
#include "ui/orcamento/modelo_orcamento.h"
#include "ui/orcamento/painel_totais.h"

#include <QAction>
#include <QCloseEvent>
#include <QComboBox>
#include <QDir>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QScreen>
#include <QTableView>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>

namespace velquin {

namespace {

// O tamanho da janela quando a tela tem espaço para ele.
constexpr QSize TAMANHO_PREFERIDO(1180, 740);

} // namespace

TfrmOrcamento::TfrmOrcamento(QWidget* pai) : QWidget(pai, Qt::Window) {
    setObjectName(QStringLiteral("frmOrcamento"));
    setAttribute(Qt::WA_DeleteOnClose, false);
    FModelo = new TModeloOrcamento(FEdicao, this);
    FCiclo.Substituir(NovoOrcamento());
    CriarAcoes();

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    MontarCabecalho();
    layout->addWidget(findChild<QWidget*>(QStringLiteral("pnlCabecalho")));
    layout->addWidget(MontarBarra());
    layout->addWidget(MontarContexto());
    MontarGrade();
    layout->addWidget(grdOrcamento, 1);
    pnlTotais = new TPainelTotais(this);
    layout->addWidget(pnlTotais);
    layout->addWidget(MontarRodape());

    connect(FModelo, &TModeloOrcamento::Recalculado, this, [this] {
        FAvisoCelula->Esconder();
        Recalculado();
    });
    // O motivo fica ao lado da célula, e a linha como estava: corrige-se com F2 ali mesmo.
    connect(FModelo, &TModeloOrcamento::EdicaoRecusada, this,
            [this](const QString& mensagem, const QModelIndex& indice) {
                FAvisoCelula->Mostrar(indice, mensagem);
            });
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
    const TContextoOrcamento& c = FEdicao.Orcamento().Contexto;
    FAplicandoContexto = true;
    cbEstado->setCurrentIndex(cbEstado->findData(c.Estado));
    // A referência do orçamento aparece mesmo quando a lista do serviço não a tem (aberto sem
    // rede, mês que saiu da lista).
    QStringList referencias = FReferencias;
    if (!c.Referencia.isEmpty() && !referencias.contains(c.Referencia))
        referencias.prepend(c.Referencia);
    if (cbReferencia->count() != referencias.size() || cbReferencia->findData(c.Referencia) < 0) {
        cbReferencia->clear();
        for (const QString& r : referencias)
            cbReferencia->addItem(FormatarReferencia(r), r);
    }
    cbReferencia->setCurrentIndex(cbReferencia->findData(c.Referencia));
    cbRegime->setCurrentIndex(cbRegime->findData(c.Regime));
    // O campo digita o mesmo BDI para todos os regimes: com BDI composto, ou informado
    // diferente por regime, ele só mostra o do regime na grade, e a composição o muda.
    const TDefinicaoBdi& principal = c.Bdi.Principal;
    const bool digitavel = !principal.Composto &&
                           principal.Informado[0] == principal.Informado[1] &&
                           principal.Informado[1] == principal.Informado[2];
    edBdi->setReadOnly(!digitavel);
    edBdi->setToolTip(digitavel ? QStringLiteral("BDI informado, o mesmo em todos os regimes")
                                : QStringLiteral("BDI do regime na grade; altere em "
                                                 "\"Composição...\" (Ctrl+B)"));
    const int regime = std::max(0, IndiceRegime(c.Regime));
    if (!edBdi->hasFocus() || !digitavel)
        edBdi->setText(FormatarDecimal(FEdicao.Totais().Bdis.Principal[size_t(regime)], 2, 2));
    FAplicandoContexto = false;
    lblPrecos->setText(TextoContextoPrecos(c));
}

void TfrmOrcamento::AtualizarAcoes() {
    const bool temLinhas = !FEdicao.Orcamento().Linhas.empty();
    const bool selecao = !LinhasSelecionadas().empty();
    acExcluir->setEnabled(selecao);
    acSubir->setEnabled(selecao);
    acDescer->setEnabled(selecao);
    acDesfazer->setEnabled(FEdicao.Historico().PodeDesfazer());
    acRefazer->setEnabled(FEdicao.Historico().PodeRefazer());
    // O texto do botão fica fixo; a dica diz o que será desfeito ou refeito.
    const auto dica = [](const QString& acao, const QString& passo, const char* teclas) {
        return (passo.isEmpty() ? acao : acao + QStringLiteral(": ") + TextoDoPassoNaFrase(passo)) +
               QStringLiteral(" (%1)").arg(QLatin1String(teclas));
    };
    acDesfazer->setToolTip(
        dica(QStringLiteral("Desfazer"), FEdicao.Historico().TextoDesfazer(), "Ctrl+Z"));
    acRefazer->setToolTip(
        dica(QStringLiteral("Refazer"), FEdicao.Historico().TextoRefazer(), "Ctrl+Shift+Z"));
    acAtualizarPrecos->setEnabled(temLinhas);
    acExportarXlsx->setEnabled(temLinhas);
    acExportarCsv->setEnabled(temLinhas);
    acExportarObra->setEnabled(temLinhas);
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

bool TfrmOrcamento::eventFilter(QObject* objeto, QEvent* evento) {
    if (objeto == grdOrcamento->viewport() && evento->type() == QEvent::Resize)
        AjustarColunasOrcamento(grdOrcamento, FLarguras, FColunaEmEdicao);
    return QWidget::eventFilter(objeto, evento);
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

void TfrmOrcamento::cbRegimeChange() {
    if (!FAplicandoContexto)
        FEdicao.DefinirRegime(cbRegime->currentData().toString());
}

void TfrmOrcamento::edBdiEditingFinished() {
    if (FAplicandoContexto || edBdi->isReadOnly())
        return;
    int bdi = 0;
    QString mensagem;
    if (!LerBdi(edBdi->text(), bdi, mensagem)) {
        // O texto volta ao BDI do orçamento antes da caixa: a perda de foco que ela causa não
        // repete a mensagem.
        FAplicandoContexto = true;
        edBdi->setText(FormatarDecimal(FEdicao.Totais().Bdis.Principal[0], 2, 2));
        FAplicandoContexto = false;
        MostrarAviso(this, mensagem, QMessageBox::Warning);
        return;
    }
    edBdi->setText(FormatarDecimal(bdi, 2, 2));
    FEdicao.DefinirBdi(bdi);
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
