#include "ui/main/encaixe_orcamento.h"

#include "domain/configuracoes.h"
#include "ui/comum/caixa_mensagem.h"
#include "ui/comum/posicao_janela.h"
#include "ui/main/janela_orcamento_base.h"

#include <QAction>
#include <QApplication>
#include <QLayout>
#include <QScreen>
#include <QShortcut>
#include <QSplitter>
#include <QTabWidget>
#include <QTimer>
#include <algorithm>

namespace velquin {

namespace {

const QString SECAO = QStringLiteral("Orcamento");
const QString CHAVE_ENCAIXADO = QStringLiteral("Encaixado");
const QString CHAVE_LARGURA = QStringLiteral("LarguraEncaixado");
// Largura do orçamento encaixado pela primeira vez: a grade com as colunas e uma descrição
// legível, sem tirar das abas mais do que o necessário.
constexpr int LARGURA_INICIAL = 720;

void Lembrar(const QString& chave, const QString& valor) {
    try {
        GravarChave(SECAO, chave, valor);
    } catch (const ErroConfiguracoes&) {
        // Conveniência: o orçamento segue no lugar escolhido mesmo sem gravar a chave.
    }
}

} // namespace

TEncaixeOrcamento::TEncaixeOrcamento(QWidget* janela, QTabWidget* abas)
    : QObject(janela), FJanela(janela), FAbas(abas) {
    connect(qApp, &QApplication::focusChanged, this,
            [this](QWidget*, QWidget* agora) { FocoMudou(agora); });
}

void TEncaixeOrcamento::Mostrar(TJanelaOrcamentoBase* orcamento, bool ativar) {
    if (!orcamento->property("velquinEncaixeLigado").toBool()) {
        orcamento->setProperty("velquinEncaixeLigado", true);
        connect(orcamento, &TJanelaOrcamentoBase::AlternarEncaixe, this,
                [this, orcamento] { Alternar(orcamento); });
        // Fechado encaixado ("Fechar", ou com a principal), a principal volta a ser só ela.
        connect(orcamento, &QObject::destroyed, this, [this] {
            if (!FComEncaixe)
                return;
            // Um orçamento por vez: é o encaixado. Na destruição ele já não é um
            // TJanelaOrcamentoBase (o QWidget avisa do próprio destrutor), e sai do ponteiro sem
            // ser lido como tal.
            FEncaixado.clear();
            Soltar();
        });
        connect(orcamento, &TJanelaOrcamentoBase::MinimoMudou, this, [this, orcamento] {
            if (orcamento == FEncaixado)
                MinimoDoEncaixadoMudou();
        });
    }
    if (orcamento == FEncaixado) {
        orcamento->show();
        if (ativar)
            orcamento->setFocus(Qt::OtherFocusReason);
        return;
    }
    if (!orcamento->isVisible()) {
        // O usuário escolheu antes; sem escolha, encaixa só quando ao lado cobriria a principal.
        const QString escolha = LerChave(SECAO, CHAVE_ENCAIXADO);
        const bool encaixar = escolha == QLatin1String("1") ||
                              (escolha.isEmpty() && !orcamento->CabeAoLadoDaPrincipal());
        if (encaixar && Encaixar(orcamento)) {
            if (ativar)
                orcamento->setFocus(Qt::OtherFocusReason);
            return;
        }
    }
    Desencaixar(orcamento, ativar);
}

void TEncaixeOrcamento::Alternar(TJanelaOrcamentoBase* orcamento) {
    if (orcamento == FEncaixado) {
        Lembrar(CHAVE_ENCAIXADO, QStringLiteral("0"));
        Desencaixar(orcamento, true);
        return;
    }
    if (!Encaixar(orcamento)) {
        MostrarAviso(orcamento,
                     QStringLiteral("A tela não tem largura para o orçamento dentro da janela "
                                    "principal: ele continua em janela própria."),
                     QMessageBox::Information);
        return;
    }
    Lembrar(CHAVE_ENCAIXADO, QStringLiteral("1"));
    orcamento->setFocus(Qt::OtherFocusReason);
}

int TEncaixeOrcamento::LarguraMinimaAbas() const {
    // As abas nunca ficam mais estreitas do que na janela principal no seu tamanho mínimo: os
    // controles da pesquisa continuam todos à vista.
    const int emVolta = FJanela->width() - FAbas->width();
    return std::max(FMinimoPrincipal - emVolta, FAbas->minimumSizeHint().width());
}

QSplitter* TEncaixeOrcamento::Divisao() {
    if (FDivisao)
        return FDivisao;
    QWidget* pai = FAbas->parentWidget();
    FDivisao = new QSplitter(Qt::Horizontal, pai);
    FDivisao->setObjectName(QStringLiteral("splOrcamento"));
    FDivisao->setChildrenCollapsible(false);
    delete pai->layout()->replaceWidget(FAbas, FDivisao);
    FDivisao->addWidget(FAbas);
    FDivisao->setStretchFactor(0, 1);
    connect(FDivisao, &QSplitter::splitterMoved, this, [this] {
        if (FEncaixado)
            Lembrar(CHAVE_LARGURA, QString::number(FEncaixado->width()));
    });
    return FDivisao;
}

bool TEncaixeOrcamento::Encaixar(TJanelaOrcamentoBase* orcamento) {
    QScreen* tela = FJanela->screen();
    if (!tela)
        return false;
    const QRect area = tela->availableGeometry();
    // O mínimo da principal sem o orçamento: o encaixado o aumenta enquanto estiver nela.
    if (!FEncaixado) {
        FMinimoPrincipal = FJanela->minimumWidth();
        FMinimoAltoPrincipal = FJanela->minimumHeight();
    }
    QSplitter* divisao = Divisao();
    const int minimaOrcamento =
        std::max(orcamento->minimumWidth(), orcamento->minimumSizeHint().width());
    const int divisor = divisao->handleWidth();
    const QRect moldura = FJanela->frameGeometry();
    const QString lembrada = LerChave(SECAO, CHAVE_LARGURA);
    const int desejada =
        std::max(minimaOrcamento, lembrada.isEmpty() ? LARGURA_INICIAL : lembrada.toInt());
    // O que a principal tem em volta das abas; o alto: o do orçamento no seu mínimo mais isso.
    FEmVolta = FJanela->size() - FAbas->size();
    const int altoMinimo = FEmVolta.height() + orcamento->minimumHeight();
    // Primeiro com as abas na largura da principal mínima; numa tela estreita demais para
    // isso, com as abas no mínimo do que mostram (os controles inteiros, a grade rolando).
    int minimaAbas = 0;
    int largura = 0;
    std::optional<QRect> nova;
    for (const int abas : {LarguraMinimaAbas(), FAbas->minimumSizeHint().width()}) {
        minimaAbas = abas;
        // Sem a largura desejada, o que couber entre o mínimo e ela.
        const int folga = area.width() - moldura.width() + FAbas->width() - abas - divisor;
        largura = std::max(minimaOrcamento, std::min(desejada, folga));
        const int aMais = std::max(0, abas + divisor + largura - FAbas->width());
        nova = MolduraComEncaixe(moldura, aMais, altoMinimo + moldura.height() - FJanela->height(),
                                 area);
        if (nova)
            break;
    }
    if (!nova)
        return false;
    FGeometriaAntes = FJanela->geometry();
    FAbas->setMinimumWidth(minimaAbas);
    divisao->addWidget(orcamento); // deixa de ser janela: filho do divisor
    divisao->setCollapsible(1, false);
    // Já filho: os atalhos do orçamento passam a valer só com o foco nele.
    orcamento->MostrarEncaixada(true);
    FJanela->move(nova->topLeft() + (FJanela->pos() - moldura.topLeft()));
    FJanela->resize(FJanela->width() + nova->width() - moldura.width(),
                    FJanela->height() + nova->height() - moldura.height());
    orcamento->show();
    if (FJanela->layout())
        FJanela->layout()->activate();
    const int total = FJanela->width() - FEmVolta.width() - divisor;
    divisao->setSizes({std::max(minimaAbas, total - largura), largura});
    FEncaixado = orcamento;
    FComEncaixe = true;
    FGeometriaEncaixada = FJanela->geometry();
    // Mostrado encaixado, o orçamento pode pedir mais do que o medido como janela.
    if (!AcompanharMinimo()) {
        Desencaixar(orcamento, false);
        return false;
    }
    FGeometriaEncaixada = FJanela->geometry();
    FocoMudou(QApplication::focusWidget());
    return true;
}

QSize TEncaixeOrcamento::MinimoEncaixado() const {
    return QSize(FEmVolta.width() + FAbas->minimumWidth() + FDivisao->handleWidth() +
                     FEncaixado->minimumWidth(),
                 FEmVolta.height() + FEncaixado->minimumHeight())
        .expandedTo(QSize(FMinimoPrincipal, FMinimoAltoPrincipal));
}

bool TEncaixeOrcamento::AcompanharMinimo() {
    // A principal não fica menor do que mostra abas e orçamento inteiros (nem maior que a tela);
    // se já está, cresce dentro da tela.
    const QRect area = FJanela->screen()->availableGeometry();
    const QSize moldura = FJanela->frameGeometry().size() - FJanela->size();
    const QSize cabe = area.size() - moldura;
    // Com o orçamento mais largo (totais maiores, um arquivo de nome comprido), as abas cedem
    // até o mínimo do que mostram, como no encaixe numa tela estreita; nem assim cabendo, o
    // orçamento não fica cortado: volta para a janela própria.
    if (MinimoEncaixado().width() > cabe.width())
        FAbas->setMinimumWidth(std::min(FAbas->minimumWidth(), FAbas->minimumSizeHint().width()));
    const QSize minimo = MinimoEncaixado();
    if (minimo.width() > cabe.width() || minimo.height() > cabe.height())
        return false;
    // O lugar primeiro: ao ganhar o mínimo novo, o Qt alargaria a janela para além da tela.
    const QRect atual = FJanela->frameGeometry();
    const QSize tamanho = minimo.expandedTo(FJanela->size()).boundedTo(cabe);
    const QRect nova = DentroDaArea(QRect(atual.topLeft(), tamanho + moldura), area);
    FJanela->setMinimumSize(minimo);
    if (nova != atual) {
        FJanela->resize(tamanho);
        FJanela->move(nova.topLeft() + (FJanela->pos() - atual.topLeft()));
        FGeometriaEncaixada = FJanela->geometry();
    }
    return true;
}

void TEncaixeOrcamento::MinimoDoEncaixadoMudou() {
    if (AcompanharMinimo())
        return;
    // Fora do tratamento do layout do orçamento, que pediu o mínimo novo: tirá-lo do divisor
    // ali mesmo o refaria no meio do caminho.
    QTimer::singleShot(0, this, [this] {
        if (!FEncaixado || AcompanharMinimo())
            return;
        TJanelaOrcamentoBase* orcamento = FEncaixado;
        const QWidget* foco = QApplication::focusWidget();
        const bool comFoco = foco && (foco == orcamento || orcamento->isAncestorOf(foco));
        Desencaixar(orcamento, comFoco);
        MostrarAviso(orcamento,
                     QStringLiteral("A tela não tem mais largura para o orçamento dentro da "
                                    "janela principal: ele passa para janela própria."),
                     QMessageBox::Information);
    });
}

void TEncaixeOrcamento::Soltar() {
    FComEncaixe = false;
    FocoMudou(nullptr);
    FAbas->setMinimumWidth(0);
    FJanela->setMinimumSize(FMinimoPrincipal, FMinimoAltoPrincipal);
    // A principal volta ao tamanho de antes do encaixe, se o usuário não a mexeu depois.
    if (FJanela->geometry() == FGeometriaEncaixada)
        FJanela->setGeometry(FGeometriaAntes);
}

void TEncaixeOrcamento::Desencaixar(TJanelaOrcamentoBase* orcamento, bool ativar) {
    if (orcamento == FEncaixado) {
        FEncaixado = nullptr;
        orcamento->hide();
        orcamento->setParent(FJanela, Qt::Window);
        Soltar();
    }
    orcamento->MostrarEncaixada(false);
    if (!orcamento->isVisible())
        orcamento->Posicionar();
    if (ativar) {
        orcamento->showNormal();
        orcamento->raise();
        orcamento->activateWindow();
        return;
    }
    // Aberta por uma adição, a janela aparece sem tomar o foco: ele fica na grade.
    orcamento->setAttribute(Qt::WA_ShowWithoutActivating);
    orcamento->show();
    orcamento->setAttribute(Qt::WA_ShowWithoutActivating, false);
    orcamento->raise();
}

void TEncaixeOrcamento::FocoMudou(QWidget* agora) {
    // Encaixado, a janela do orçamento é a principal: uma tecla que as duas usam (F5) valeria
    // duas vezes e o Qt não dispararia nenhuma. Com o foco no orçamento, a da principal se cala.
    for (const QPointer<QShortcut>& atalho : FDesligados)
        if (atalho)
            atalho->setEnabled(true);
    FDesligados.clear();
    if (!FEncaixado || !agora || (agora != FEncaixado && !FEncaixado->isAncestorOf(agora)))
        return;
    QList<QKeySequence> teclas;
    for (const QAction* acao : FEncaixado->actions())
        teclas << acao->shortcuts();
    for (QShortcut* atalho : FJanela->findChildren<QShortcut*>(Qt::FindDirectChildrenOnly))
        if (atalho->isEnabled() && teclas.contains(atalho->key())) {
            atalho->setEnabled(false);
            FDesligados << atalho;
        }
}

} // namespace velquin
