/*
 * Builds the input detail dialog and fills it with one service record and its picture. The
 * constructor lays out header, tabs and footer; CarregarInsumo then queries the service, writes
 * the texts and finally calls CarregarImagem, whose failure leaves the rest of the dialog usable.
 * History and comparison panels are notified from the tab handler when opened. They share the
 * status label and close button with the dialog, so the footer is created before them. Two local
 * widgets do the custom display: one scales the picture, the other cuts long names to whole lines.
 */
#include "ui/detail/detalhe_insumo.h"

#include "domain/codigos.h"
#include "domain/dinheiro.h"
#include "domain/leitores_json.h"
#include "service/api_cliente.h"
#include "ui/comum/aparencia_detalhe.h"
#include "ui/comum/caixa_mensagem.h"
#include "ui/comum/linhas_inteiras.h"
#include "ui/comum/moldura_detalhe.h"
#include "ui/detail/abas_paineis.h"
#include "ui/detail/formatos_detalhe.h"
#include "ui/detail/painel_comparacao.h"
#include "ui/detail/painel_historico.h"

#include <QCoreApplication>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QVBoxLayout>

namespace velquin {

namespace {

// A figura esticada proporcionalmente e centrada no quadro.
class TQuadroImagem : public QWidget {
public:
    using QWidget::QWidget;
    // A null image is valid here and blanks the frame. update() only schedules the repaint, which
    // happens when control returns to the event loop.
    void Definir(const QImage& imagem) {
        FImagem = imagem;
        update();
    }

protected:
    // Scales to the largest size that fits and splits the leftover space evenly. A 400 x 200
    // picture in the 160 x 160 frame becomes 160 x 80 and is drawn at (0, 40).
    void paintEvent(QPaintEvent*) override {
        if (FImagem.isNull())
            return;
        QPainter p(this);
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        const QSize alvo = FImagem.size().scaled(size(), Qt::KeepAspectRatio);
        const QRect area(QPoint((width() - alvo.width()) / 2, (height() - alvo.height()) / 2),
                         alvo);
        p.drawImage(area, FImagem);
    }

private:
    QImage FImagem;
};

// O nome do insumo nas linhas inteiras que a caixa mostra: um nome longo (até 323 caracteres)
// termina em "…" na última linha, em vez de deixar à vista o alto da linha seguinte; inteiro na
// dica. Refeito a cada largura nova, porque o cabeçalho estica com a janela.
class TCaixaNome : public QPlainTextEdit {
public:
    using QPlainTextEdit::QPlainTextEdit;
    // Stores the complete name before displaying it, since Mostrar works from FNome and may put a
    // shortened version in the box.
    void DefinirNome(const QString& nome) {
        FNome = nome;
        setToolTip(nome);
        Mostrar();
    }

protected:
    // The base class handles the new size first, then the lines are measured again from the full
    // name, so widening the window brings back text that had been cut.
    void resizeEvent(QResizeEvent* evento) override {
        QPlainTextEdit::resizeEvent(evento);
        Mostrar();
    }

private:
    void Mostrar() {
        // Sem moldura nem barras, a área do texto é a do conteúdo menos a margem do documento;
        // 2 pixels a menos garantem que a caixa não quebre de novo uma linha já medida.
        const int margem = int(document()->documentMargin());
        // With no frame and Qt's default document margin of 4, a 620 x 55 box is measured as 620 -
        // 8 - 2 = 610 wide and 55 - 4 = 51 high.
        const QRect area = contentsRect();
        const TLinhasInteiras linhas =
            LinhasInteiras(FNome, font(), area.width() - 2 * margem - 2, area.height() - margem);
        // A name that fits is handed over untouched and the widget wraps it. A cut name is joined
        // with explicit line breaks, so the display matches the lines that were measured.
        const QString texto = linhas.Cortado ? linhas.Linhas.join(QLatin1Char('\n')) : FNome;
        // Skips the reset when nothing changed, because setPlainText rebuilds the document and
        // this runs on every resize.
        if (toPlainText() != texto)
            setPlainText(texto);
    }

    // The uncut name; the box's own text cannot replace it, as it may have lost its ending.
    QString FNome;
};

// Response field names and label for one regime. An empty ChaveVariacao means the regime has no
// monthly variation, which CarregarInsumo reports with its own message.
struct TRegimeInsumo {
    QString ChavePreco, Rotulo, ChaveVariacao;
};

// Unlike the lookup it wraps, which can return null, this yields a usable price field and label
// for whatever code arrives.
TRegimeInsumo RegimeDoInsumo(const QString& regime) {
    if (const TRegime* r = RegimePorCodigo(regime))
        return {r->CampoPreco, r->Texto, r->CampoVariacao};
    // Código desconhecido: preço desonerado, sem variação mensal.
    return {CampoPrecoRegime(REGIME_DESONERADO), RegimePorCodigo(REGIME_DESONERADO)->Texto, {}};
}

// Creates a read-only box that wraps at its width and takes no focus. The template parameter lets
// the name use TCaixaNome while the description keeps the plain editor.
template <typename Caixa = QPlainTextEdit>
Caixa* CaixaTexto(QWidget* pai, const QString& nome, int pontos, bool negrito) {
    auto* caixa = new Caixa(pai);
    caixa->setObjectName(nome);
    caixa->setReadOnly(true);
    caixa->setFocusPolicy(Qt::NoFocus);
    caixa->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    caixa->setFont(FonteDetalhe(pontos, negrito));
    return caixa;
}

} // namespace

// The regime is stored as received and resolved later by RegimeDoInsumo. The code is kept both
// raw, for the input query, and trimmed, for the image and the panels.
TfrmDetalheInsumo::TfrmDetalheInsumo(QWidget* dono, const QString& codigo, const QString& estado,
                                     const QString& regime, const QString& referencia)
    : QDialog(dono), FCodigoRecebido(codigo), FCodigo(codigo.trimmed()), FEstado(estado),
      FRegime(regime), FReferencia(referencia) {
    setObjectName(QStringLiteral("frmDetalheInsumo"));
    MontarJanelaDetalhe(this, QStringLiteral("Detalhamento do insumo SINAPI"), QSize(900, 700),
                        QSize(650, 450));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    const QColor cinza(0x60, 0x60, 0x60);

    auto* pnlCabecalho = new TCabecalhoDetalhe(this, 250);
    auto* quadro = new QWidget(pnlCabecalho);
    quadro->setObjectName(QStringLiteral("pnlImagem"));
    quadro->setGeometry(20, 35, 160, 160);
    // Makes the plain widget paint its style sheet background. The selector by object name keeps
    // the white from spreading to the child widgets.
    quadro->setAttribute(Qt::WA_StyledBackground);
    quadro->setStyleSheet(QStringLiteral("#pnlImagem { background: white; }"));
    auto* imagem = new TQuadroImagem(quadro);
    imagem->setObjectName(QStringLiteral("imgInsumo"));
    imagem->setGeometry(0, 0, 160, 160);
    imgInsumo = imagem;
    // Sibling of the picture and created after it, so it lies on top; it has to be hidden once
    // there is a picture to show.
    lblImagem =
        CriarRotuloCabecalho(quadro, QStringLiteral("lblImagem"), QRect(0, 0, 160, 160), 9, false,
                             CinzaTextoSistema(), QStringLiteral("Imagem não disponível"));
    lblImagem->setAlignment(Qt::AlignCenter);
    lblImagem->setWordWrap(true);

    lblCodigo =
        CriarRotuloCabecalho(pnlCabecalho, QStringLiteral("lblCodigo"), QRect(200, 15, 620, 24), 13,
                             true, QColor(), QStringLiteral("INSUMO SINAPI"));
    // Must be a TCaixaNome: CarregarInsumo casts memNome to that type without checking.
    memNome = CaixaTexto<TCaixaNome>(pnlCabecalho, QStringLiteral("memNome"), 10, true);
    memNome->setGeometry(200, 45, 620, 55);
    memNome->setFrameShape(QFrame::NoFrame);
    memNome->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    memNome->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    memNome->setStyleSheet(QStringLiteral("background: #FAF7F5;"));
    // Info, variação e contexto vêm do serviço e podem ser longos: quebram em duas linhas no
    // espaço até o controle de baixo; o texto inteiro fica também na dica.
    lblInfo = CriarRotuloCabecalho(pnlCabecalho, QStringLiteral("lblInfo"),
                                   QRect(200, 108, 620, 30), 9, false, cinza);
    lblPreco =
        CriarRotuloCabecalho(pnlCabecalho, QStringLiteral("lblPreco"), QRect(200, 140, 500, 32), 16,
                             true, QColor(0x52, 0x6B, 0x41), QStringLiteral("Preço do insumo"));
    lblVariacao =
        CriarRotuloCabecalho(pnlCabecalho, QStringLiteral("lblVariacao"), QRect(200, 176, 620, 32),
                             10, false, cinza, QStringLiteral("Variação mensal: não disponível"));
    lblContexto = CriarRotuloCabecalho(pnlCabecalho, QStringLiteral("lblContexto"),
                                       QRect(200, 210, 620, 38), 9, false, cinza);
    // The top alignment makes a one-line text start at the top of its area instead of floating in
    // the middle of the two-line space.
    for (QLabel* rotulo : {lblInfo, lblVariacao, lblContexto}) {
        rotulo->setWordWrap(true);
        rotulo->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    }
    // O preço vai até a mesma margem direita dos outros: na largura mínima, 200 pixels de folga
    // cortariam "Preço Não desonerado: R$ ...".
    for (QWidget* w : {static_cast<QWidget*>(lblCodigo), static_cast<QWidget*>(memNome),
                       static_cast<QWidget*>(lblInfo), static_cast<QWidget*>(lblPreco),
                       static_cast<QWidget*>(lblVariacao), static_cast<QWidget*>(lblContexto)})
        pnlCabecalho->Elasticos.append({w, 80});
    layout->addWidget(pnlCabecalho);

    auto* corpo = new QWidget(this);
    corpo->setObjectName(QStringLiteral("pnlCorpo"));
    corpo->setAttribute(Qt::WA_StyledBackground);
    corpo->setStyleSheet(QStringLiteral("#pnlCorpo { background: white; }"));
    auto* layoutCorpo = new QVBoxLayout(corpo);
    layoutCorpo->setContentsMargins(8, 8, 8, 8);
    pgDetalhe = new QTabWidget(corpo);
    pgDetalhe->setObjectName(QStringLiteral("pgDetalhe"));
    pgDetalhe->setFont(FonteDetalhe(9));
    pgDetalhe->tabBar()->setStyleSheet(
        QStringLiteral("QTabBar::tab { min-width: 150px; height: 28px; }"));
    layoutCorpo->addWidget(pgDetalhe);
    layout->addWidget(corpo, 1);

    // Needed before the panels, which receive its label and button further down.
    auto* rodape = new TRodapeDetalhe(this, 550);
    lblStatus = rodape->lblStatus;
    btnFechar = rodape->btnFechar;
    layout->addWidget(rodape);

    auto* tabDescricao = new QWidget;
    tabDescricao->setObjectName(QStringLiteral("tabDescricao"));
    auto* layoutDescricao = new QVBoxLayout(tabDescricao);
    layoutDescricao->setContentsMargins(0, 0, 0, 0);
    layoutDescricao->setSpacing(0);
    auto* titulo = new QLabel(QStringLiteral("Descrição detalhada"), tabDescricao);
    titulo->setFixedHeight(40);
    titulo->setContentsMargins(16, 12, 0, 0);
    titulo->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    titulo->setFont(FonteDetalhe(10, true));
    titulo->setStyleSheet(QStringLiteral("color: #554433;"));
    layoutDescricao->addWidget(titulo);
    auto* margemDescricao = new QVBoxLayout;
    margemDescricao->setContentsMargins(16, 16, 16, 16);
    memDescricao = CaixaTexto(tabDescricao, QStringLiteral("memDescricao"), 10, false);
    // A permanently visible bar keeps the text width constant, so lines do not wrap differently
    // when the content starts to overflow.
    memDescricao->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // Na altura mínima da janela (450) o cabeçalho fixo de 250 e o rodapé deixam pouco para o
    // corpo: a descrição encolhe (e rola) em vez de o corpo subir sobre o cabeçalho.
    memDescricao->setMinimumHeight(24);
    margemDescricao->addWidget(memDescricao);
    layoutDescricao->addLayout(margemDescricao, 1);
    pgDetalhe->addTab(tabDescricao, QStringLiteral("Descrição"));

    // The description already holds index 0, so these two take 1 and 2, the values pgDetalheChange
    // tests.
    const TAbasPaineis abas = AdicionarAbasPaineis(
        pgDetalhe, {FCodigo, FEstado, FRegime, FReferencia, lblStatus, btnFechar, {}},
        VarianteHistoricoInsumo(), VarianteComparacaoInsumo());
    FHistorico = abas.Historico;
    FComparacao = abas.Comparacao;
    pgDetalhe->setCurrentIndex(0);
    // Connected last, so that index changes caused by adding tabs do not reach the handler.
    connect(pgDetalhe, &QTabWidget::currentChanged, this,
            [this](int indice) { pgDetalheChange(indice); });
}

// Each failure leaves through the parar lambda, which enables the close button again; the normal
// path does so in its last line. The button is disabled before processEvents because that call
// also dispatches pending clicks.
void TfrmDetalheInsumo::CarregarInsumo() {
    const TRegimeInsumo regime = RegimeDoInsumo(FRegime);
    const QByteArray chavePreco = regime.ChavePreco.toUtf8();
    const QByteArray chaveVariacao = regime.ChaveVariacao.toUtf8();
    lblStatus->setText(QStringLiteral("Consultando insumo..."));
    btnFechar->setEnabled(false);
    QCoreApplication::processEvents();

    Json r;
    QString mensagem;
    // Returns void, which allows the "return parar(...)" form below to report and leave in one
    // statement.
    auto parar = [&](const QString& texto, QMessageBox::Icon icone) {
        lblStatus->setText(texto);
        MostrarAviso(this, texto, icone, QStringLiteral("Consulta"));
        btnFechar->setEnabled(true);
    };
    // The query takes no regime: the price and variation for the chosen one are picked from the
    // record by field name.
    if (!ConsultarInsumo(FCodigoRecebido, FEstado, FReferencia, r, mensagem))
        return parar(mensagem, QMessageBox::Critical);
    // A malformed answer is an error, while an empty list, tested next, is a valid answer meaning
    // not found and gets a milder icon. This order also ensures that element 0 exists when it is
    // read.
    if (!r.is_object() || !r.contains("dados") || !r["dados"].is_array())
        return parar(QStringLiteral("A resposta da API não contém os dados do insumo."),
                     QMessageBox::Critical);
    if (r["dados"].empty())
        return parar(QStringLiteral("O insumo não foi encontrado."), QMessageBox::Warning);
    // Just the first record is shown. It is a reference into r, so r must stay alive and unchanged
    // until the end of the method.
    const Json& item = r["dados"][0];

    lblCodigo->setText(QStringLiteral("INSUMO SINAPI ") + LerTexto(item, "codigo"));
    // A name that is missing or not a string becomes empty text instead of a converted value.
    const bool nomeTexto = item.is_object() && item.contains("nome") && item["nome"].is_string();
    static_cast<TCaixaNome*>(memNome)->DefinirNome(
        QuebrarTexto(nomeTexto ? LerTexto(item, "nome") : QString(), 75));
    // Nulo ou outro tipo: tratado como não informado.
    QString representatividade = QStringLiteral("Não informado");
    if (item.is_object() && item.contains("representativo") && item["representativo"].is_boolean())
        representatividade = item["representativo"].get<bool>() ? QStringLiteral("Representativo")
                                                                : QStringLiteral("Representado");
    lblInfo->setText(QStringLiteral("TIPO: ") + LerTexto(item, "tipo") +
                     QStringLiteral("    |    UNIDADE: ") + LerTexto(item, "unidade") +
                     QStringLiteral("    |    FAMÍLIA: ") + LerTexto(item, "familia") +
                     QStringLiteral("    |    ") + representatividade);
    lblPreco->setText(QStringLiteral("Preço ") + regime.Rotulo + QStringLiteral(": ") +
                      FormatarMoeda(LerNumero(item, chavePreco.constData())));

    lblVariacao->setVisible(true);
    // Back to neutral grey first, because two of the three cases below set no colour and would
    // keep the red or green of an earlier load.
    DefinirCorTexto(lblVariacao, QColor(0x60, 0x60, 0x60));
    // Three outcomes: the regime has no variation field, the record lacks the value or has it
    // null, or there is a number. A variation of 0 belongs to the last case and is displayed, not
    // treated as missing.
    if (regime.ChaveVariacao.isEmpty()) {
        lblVariacao->setText(QStringLiteral("Variação mensal: não disponível para este regime"));
    } else if (!item.is_object() || !item.contains(chaveVariacao.toStdString()) ||
               item[chaveVariacao.toStdString()].is_null()) {
        lblVariacao->setText(QStringLiteral("Variação mensal: não disponível"));
    } else {
        const double v = LerNumero(item, chaveVariacao.constData());
        // A rise is red and a fall is green: 1.5 gives red, -0.8 gives green and exactly 0 stays
        // grey.
        DefinirCorTexto(lblVariacao, v > 0   ? QColor(0xCC, 0x00, 0x00)
                                     : v < 0 ? QColor(0x52, 0x6B, 0x41)
                                             : QColor(0x60, 0x60, 0x60));
        QString texto =
            QStringLiteral("Variação mensal: ") + FormatarPercentualSinal(v) + QStringLiteral("%");
        // The earlier reference is optional and is left out, separator included, when empty.
        const QString anterior = LerTexto(item, "data_referencia_anterior");
        if (!anterior.isEmpty())
            texto +=
                QStringLiteral("   |   Referência anterior: ") + FormatarReferenciaExata(anterior);
        lblVariacao->setText(texto);
    }
    // The state is read from the top level of the answer, while the reference date and price
    // origin come from the record.
    lblContexto->setText(QStringLiteral("ESTADO: ") + LerTexto(r, "estado") +
                         QStringLiteral("     |     REFERÊNCIA: ") +
                         FormatarReferenciaExata(LerTexto(item, "data_referencia")) +
                         QStringLiteral("     |     ORIGEM DO PREÇO: ") +
                         LerTexto(item, "origem_preco"));
    // Runs after the texts are set, since it copies what each label holds at that moment.
    for (QLabel* rotulo : {lblInfo, lblVariacao, lblContexto})
        rotulo->setToolTip(rotulo->text());
    const QString descricao = LerTexto(item, "descricao_detalhada");
    // Trimming is just for the test: a description made of blanks gets the placeholder, and a real
    // one keeps its original spacing.
    memDescricao->setPlainText(descricao.trimmed().isEmpty()
                                   ? QStringLiteral("Descrição detalhada não disponível.")
                                   : descricao);

    // The picture comes last, so the texts can already be painted while it downloads. The closing
    // status is the same whether or not a picture was obtained.
    lblStatus->setText(QStringLiteral("Carregando imagem..."));
    QCoreApplication::processEvents();
    CarregarImagem();
    lblStatus->setText(QStringLiteral("Detalhamento do insumo carregado."));
    btnFechar->setEnabled(true);
}

// Keeps three things in step: the stored picture, the FTemImagem flag and the placeholder label.
// CarregarImagem reverses the same three on success.
void TfrmDetalheInsumo::LimparImagem() {
    static_cast<TQuadroImagem*>(imgInsumo)->Definir(QImage());
    FTemImagem = false;
    lblImagem->show();
}

// Clears first, so each early return leaves the placeholder visible and the flag false. Failures
// are silent here, with no message or status change.
void TfrmDetalheInsumo::CarregarImagem() {
    LimparImagem();
    QByteArray dados;
    if (!BaixarImagemInsumo(FCodigo, dados) || dados.isEmpty())
        return;
    // O formato sai do conteúdo (PNG ou JPEG), qualquer que seja o nome do arquivo.
    const QImage figura = QImage::fromData(dados);
    // Null means the bytes could not be decoded as an image, for example when the download
    // returned something else.
    if (figura.isNull())
        return;
    static_cast<TQuadroImagem*>(imgInsumo)->Definir(figura);
    FTemImagem = true;
    lblImagem->hide();
}

// True after a picture was downloaded and decoded, false before that and after a failed attempt.
bool TfrmDetalheInsumo::TemImagem() const {
    return FTemImagem;
}

// Index 0 is the description, already filled by CarregarInsumo. AoMostrar is called on each visit
// to its tab, not just the first.
void TfrmDetalheInsumo::pgDetalheChange(int indice) {
    if (indice == 1)
        FHistorico->AoMostrar();
    else if (indice == 2)
        FComparacao->AoMostrar();
}

} // namespace velquin
