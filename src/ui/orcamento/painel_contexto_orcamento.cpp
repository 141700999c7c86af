#include "ui/orcamento/painel_contexto_orcamento.h"

#include "domain/dinheiro.h"
#include "domain/referencias.h"
#include "ui/comum/caixa_mensagem.h"
#include "ui/comum/faixa.h"
#include "ui/comum/layout_fluxo.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>

namespace velquin {

namespace {

const QString ROTULO_FILTRO =
    QStringLiteral("font-weight: bold; font-size: 11px; color: rgb(68,80,82);");

// Rótulo em cima e o controle embaixo, como os filtros da janela principal.
QWidget* Filtro(QWidget* pai, const QString& rotulo, QWidget* controle, int largura) {
    auto* caixa = new QWidget(pai);
    // O alto de sempre da linha de filtros: o rótulo fica centrado no espaço sobre o controle.
    caixa->setMinimumHeight(52);
    auto* coluna = new QVBoxLayout(caixa);
    coluna->setContentsMargins(0, 0, 0, 0);
    coluna->setSpacing(4);
    auto* titulo = new QLabel(rotulo, caixa);
    titulo->setStyleSheet(ROTULO_FILTRO);
    titulo->setBuddy(controle);
    coluna->addWidget(titulo);
    controle->setParent(caixa);
    controle->setFixedWidth(largura);
    coluna->addWidget(controle);
    return caixa;
}

} // namespace

TPainelContextoOrcamento::TPainelContextoOrcamento(QWidget* pai, QAction* composicaoBdi,
                                                   const QList<QAction*>& itensProprios)
    : QWidget(pai) {
    setObjectName(QStringLiteral("pnlContexto"));
    PintarFaixa(this, QColor(246, 246, 246));
    // Como a barra: numa janela estreita, o que não cabe desce (primeiro o texto dos preços).
    auto* linha = new TLayoutFluxo(this, 18, 6);
    linha->setContentsMargins(18, 6, 18, 8);
    cbEstado = new QComboBox;
    cbEstado->setObjectName(QStringLiteral("cbEstado"));
    cbEstado->addItem(TEXTO_ESTADO_BR, ESTADO_BR);
    for (const TEstado& estado : EstadosPorNome())
        cbEstado->addItem(estado.Texto, estado.Sigla);
    cbReferencia = new QComboBox;
    cbReferencia->setObjectName(QStringLiteral("cbReferencia"));
    // O BDI digitado (o mesmo em todos os regimes) e, ao lado, a composição por regime.
    auto* bdi = new QWidget;
    auto* linhaBdi = new QHBoxLayout(bdi);
    linhaBdi->setContentsMargins(0, 0, 0, 0);
    linhaBdi->setSpacing(4);
    edBdi = new QLineEdit(bdi);
    edBdi->setObjectName(QStringLiteral("edBdi"));
    edBdi->setAlignment(Qt::AlignRight);
    linhaBdi->addWidget(edBdi, 1);
    auto* composicao = new QToolButton(bdi);
    composicao->setObjectName(QStringLiteral("btnComposicaoBdi"));
    composicao->setDefaultAction(composicaoBdi);
    composicao->setToolButtonStyle(Qt::ToolButtonTextOnly);
    linhaBdi->addWidget(composicao);
    cbRegime = new QComboBox;
    cbRegime->setObjectName(QStringLiteral("cbRegime"));
    for (const TRegime& regime : Regimes())
        cbRegime->addItem(regime.Texto, regime.Codigo);
    linha->addWidget(Filtro(this, QStringLiteral("&Estado"), cbEstado, 230));
    linha->addWidget(Filtro(this, QStringLiteral("&Referência"), cbReferencia, 170));
    bdi->setFocusProxy(edBdi); // Alt+B vai para o campo
    linha->addWidget(Filtro(this, QStringLiteral("&BDI (%)"), bdi, 190));
    linha->addWidget(Filtro(this, QStringLiteral("Re&gime na grade"), cbRegime, 170));
    // Os itens do escritório (a outra fonte de preço, ao lado do contexto do SINAPI): o novo, o
    // da linha atual, a lista deles e a biblioteca que os guarda. Na barra não cabe: ela fica numa
    // linha só.
    auto* proprios = new QToolButton(this);
    proprios->setObjectName(QStringLiteral("btnItensProprios"));
    proprios->setText(QStringLiteral("Itens próprios"));
    proprios->setPopupMode(QToolButton::InstantPopup);
    proprios->setMinimumHeight(28);
    proprios->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    auto* menuProprios = new QMenu(proprios);
    menuProprios->setObjectName(QStringLiteral("mnItensProprios"));
    for (QAction* acao : itensProprios) {
        if (acao)
            menuProprios->addAction(acao);
        else
            menuProprios->addSeparator();
    }
    proprios->setMenu(menuProprios);
    linha->addWidget(proprios);
    linha->setAlignment(proprios, Qt::AlignBottom);
    lblPrecos = new QLabel(this);
    lblPrecos->setObjectName(QStringLiteral("lblPrecos"));
    lblPrecos->setStyleSheet(QStringLiteral("font-size: 11px; color: rgb(119,119,119);"));
    lblPrecos->setWordWrap(true);
    lblPrecos->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    linha->addWidget(lblPrecos);
    linha->setAlignment(lblPrecos, Qt::AlignBottom);

    connect(cbEstado, &QComboBox::currentIndexChanged, this, [this] {
        if (!FAplicandoContexto)
            emit EstadoEscolhido(cbEstado->currentData().toString());
    });
    connect(cbReferencia, &QComboBox::currentIndexChanged, this, [this] {
        if (!FAplicandoContexto)
            emit ReferenciaEscolhida(cbReferencia->currentData().toString());
    });
    connect(cbRegime, &QComboBox::currentIndexChanged, this, [this] {
        if (!FAplicandoContexto)
            emit RegimeEscolhido(cbRegime->currentData().toString());
    });
    connect(edBdi, &QLineEdit::editingFinished, this, [this] { edBdiEditingFinished(); });
}

void TPainelContextoOrcamento::Mostrar(const TContextoOrcamento& c, const QStringList& lista,
                                       const TTotaisOrcamento& totais) {
    FAplicandoContexto = true;
    cbEstado->setCurrentIndex(cbEstado->findData(c.Estado));
    // A referência do orçamento aparece mesmo quando a lista do serviço não a tem (aberto sem
    // rede, mês que saiu da lista).
    QStringList referencias = lista;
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
    FBdiInformado = totais.Bdis.Principal[0];
    if (!edBdi->hasFocus() || !digitavel)
        edBdi->setText(FormatarDecimal(totais.Bdis.Principal[size_t(regime)], 2, 2));
    FAplicandoContexto = false;
    lblPrecos->setText(TextoContextoPrecos(c));
}

void TPainelContextoOrcamento::edBdiEditingFinished() {
    if (FAplicandoContexto || edBdi->isReadOnly())
        return;
    int bdi = 0;
    QString mensagem;
    if (!LerBdi(edBdi->text(), bdi, mensagem)) {
        // O texto volta ao BDI do orçamento antes da caixa: a perda de foco que ela causa não
        // repete a mensagem.
        FAplicandoContexto = true;
        edBdi->setText(FormatarDecimal(FBdiInformado, 2, 2));
        FAplicandoContexto = false;
        MostrarAviso(parentWidget(), mensagem, QMessageBox::Warning);
        return;
    }
    edBdi->setText(FormatarDecimal(bdi, 2, 2));
    emit BdiDigitado(bdi);
}

} // namespace velquin
