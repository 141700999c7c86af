/*
 * Edits two BDI definitions on twin tabs, recalculating the shown results as the fields change.
 * MontarPagina and MontarFaixa build each tab from its definition and connect its fields to
 * Atualizar, which reads the whole page through LerPagina and shows either the results or the
 * error. LerBdi joins both pages, and accept() stores them in FBdi only when both are valid. The
 * list of reference ranges in FFaixas is shared by the tabs, and FPreenchendo silences the change
 * handlers while code, not the user, is refilling controls.
 */
#include "ui/orcamento/dialogo_bdi.h"

#include "domain/codigos.h"
#include "domain/configuracoes.h"
#include "orcamento/faixas_bdi.h"
#include "orcamento/totais_orcamento.h"
#include "ui/comum/caixa_mensagem.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QVBoxLayout>
#include <algorithm>

namespace velquin {

namespace {

const QString COR_AVISO = QStringLiteral("color: rgb(176,58,46); font-weight: bold;");
const QString COR_DENTRO = QStringLiteral("color: rgb(69,95,48);");
const QString COR_NOTA = QStringLiteral("color: rgb(119,119,119); font-size: 11px;");

// The stored percentage is an integer, formatted here with the same arguments cbFaixaChange uses
// when it refills the quartiles, so initial and refilled texts look alike.
QLineEdit* CampoPercentual(QWidget* pai, const QString& nome, int valor) {
    auto* campo = new QLineEdit(FormatarDecimal(valor, 2, 2), pai);
    campo->setObjectName(nome);
    campo->setAlignment(Qt::AlignRight);
    campo->setFixedWidth(80);
    return campo;
}

QLabel* Nota(QWidget* pai, const QString& texto) {
    auto* nota = new QLabel(texto, pai);
    nota->setStyleSheet(COR_NOTA);
    nota->setWordWrap(true);
    return nota;
}

} // namespace

// The initial texts are set before the fields are connected, so building the pages triggers no
// calculation; the loop at the end makes the first one. The page structs live in a fixed array
// inside the dialog, which keeps the references captured by the signal handlers valid for as long
// as the dialog exists.
TdlgComposicaoBdi::TdlgComposicaoBdi(const TBdiOrcamento& bdi, QWidget* pai)
    : QDialog(pai), FBdi(bdi), FFaixas(CarregarFaixasBdi()) {
    setObjectName(QStringLiteral("dlgComposicaoBdi"));
    setWindowTitle(QStringLiteral("Composição do BDI"));
    setMinimumWidth(640);
    auto* coluna = new QVBoxLayout(this);
    auto* abas = new QTabWidget(this);
    abas->setObjectName(QStringLiteral("tabBdi"));
    FPaginas[0].Titulo = QStringLiteral("BDI");
    FPaginas[1].Titulo = QStringLiteral("BDI reduzido");
    abas->addTab(MontarPagina(FPaginas[0], bdi.Principal, "pgBdi"), QStringLiteral("BDI"));
    abas->addTab(MontarPagina(FPaginas[1], bdi.Fornecimento, "pgBdiReduzido"),
                 QStringLiteral("BDI reduzido (fornecimento)"));
    coluna->addWidget(abas);
    auto* botoes = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    botoes->button(QDialogButtonBox::Ok)->setText(QStringLiteral("OK"));
    botoes->button(QDialogButtonBox::Ok)->setObjectName(QStringLiteral("btnOk"));
    botoes->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("Cancelar"));
    botoes->button(QDialogButtonBox::Cancel)->setObjectName(QStringLiteral("btnCancelar"));
    connect(botoes, &QDialogButtonBox::accepted, this, &TdlgComposicaoBdi::accept);
    connect(botoes, &QDialogButtonBox::rejected, this, &TdlgComposicaoBdi::reject);
    coluna->addWidget(botoes);
    for (TPagina& p : FPaginas)
        Atualizar(p);
}

// Builds one tab and stores in p the widgets that the reading and updating methods need later.
// Both input groups are created and filled whatever the mode; Atualizar then enables just the one
// in use, so switching modes loses no typed value.
QWidget* TdlgComposicaoBdi::MontarPagina(TPagina& p, const TDefinicaoBdi& d, const char* nome) {
    p.Pagina = new QWidget;
    p.Pagina->setObjectName(QString::fromLatin1(nome));
    auto* coluna = new QVBoxLayout(p.Pagina);
    auto* modo = new QHBoxLayout;
    p.rbComposto = new QRadioButton(QStringLiteral("Composto pelos componentes"), p.Pagina);
    p.rbComposto->setObjectName(QStringLiteral("rbComposto"));
    p.rbInformado = new QRadioButton(QStringLiteral("BDI informado (pronto)"), p.Pagina);
    p.rbInformado->setObjectName(QStringLiteral("rbInformado"));
    (d.Composto ? p.rbComposto : p.rbInformado)->setChecked(true);
    modo->addWidget(p.rbComposto);
    modo->addWidget(p.rbInformado);
    modo->addStretch(1);
    coluna->addLayout(modo);

    // Componentes em duas colunas: os do custo indireto e lucro à esquerda, os tributos à direita.
    p.pnlComponentes = new QGroupBox(QStringLiteral("Componentes (%)"), p.Pagina);
    auto* grade = new QGridLayout(p.pnlComponentes);
    grade->setHorizontalSpacing(12);
    const auto& descricoes = ComponentesBdi();
    for (int i = 0; i < COMPONENTES_BDI; ++i) {
        // Components from BDI_PIS onwards go to the right-hand pair of grid columns and restart at
        // row 0. For i = BDI_PIS + 1 the label lands at row 1, column 2, and its field at row 1,
        // column 3.
        const bool tributo = i >= BDI_PIS;
        const int linha = tributo ? i - BDI_PIS : i;
        const int col = tributo ? 2 : 0;
        const auto& descricao = descricoes[size_t(i)];
        auto* campo = CampoPercentual(p.pnlComponentes, QStringLiteral("ed") + descricao.Sigla,
                                      d.Componentes[size_t(i)]);
        auto* rotulo = new QLabel(RotuloComponenteBdi(i), p.pnlComponentes);
        rotulo->setBuddy(campo);
        grade->addWidget(rotulo, linha, col);
        grade->addWidget(campo, linha, col + 1);
        // The array keeps the component's own index, not its grid position, because LerPagina
        // reads the fields back by that index.
        p.edComponentes[size_t(i)] = campo;
    }
    grade->setColumnStretch(0, 1);
    grade->setColumnStretch(2, 1);
    coluna->addWidget(p.pnlComponentes);
    coluna->addWidget(Nota(p.Pagina, QStringLiteral("BDI = ((1 + AC + S + R + G) × (1 + DF) × "
                                                    "(1 + L)) / (1 − I) − 1, com I = PIS + COFINS "
                                                    "+ ISS, e mais a CPRB no regime desonerado.")));

    p.pnlInformado = new QGroupBox(QStringLiteral("BDI informado de cada regime (%)"), p.Pagina);
    auto* informado = new QHBoxLayout(p.pnlInformado);
    const auto& regimes = Regimes();
    for (int r = 0; r < QUANTIDADE_REGIMES; ++r) {
        auto* campo =
            CampoPercentual(p.pnlInformado, QStringLiteral("edInformado_") + regimes.at(r).Codigo,
                            d.Informado[size_t(r)]);
        auto* rotulo = new QLabel(regimes.at(r).Texto, p.pnlInformado);
        rotulo->setBuddy(campo);
        informado->addWidget(rotulo);
        informado->addWidget(campo);
        informado->addSpacing(12);
        // Position r must follow the order of Regimes(), since LerPagina and Atualizar use the
        // same r for the field, the result label and the regime's name.
        p.edInformado[size_t(r)] = campo;
    }
    informado->addStretch(1);
    coluna->addWidget(p.pnlInformado);

    // Um regime por linha: o texto de cada um cresce com os tributos sem alargar o diálogo.
    auto* resultado = new QGroupBox(QStringLiteral("BDI de cada regime"), p.Pagina);
    auto* linhaResultado = new QVBoxLayout(resultado);
    linhaResultado->setSpacing(2);
    for (int r = 0; r < QUANTIDADE_REGIMES; ++r) {
        p.lblBdi[size_t(r)] = new QLabel(resultado);
        p.lblBdi[size_t(r)]->setObjectName(QStringLiteral("lblBdi_") + regimes.at(r).Codigo);
        p.lblBdi[size_t(r)]->setStyleSheet(QStringLiteral("font-weight: bold;"));
        linhaResultado->addWidget(p.lblBdi[size_t(r)]);
    }
    coluna->addWidget(resultado);
    p.lblErro = new QLabel(p.Pagina);
    p.lblErro->setObjectName(QStringLiteral("lblErro"));
    p.lblErro->setStyleSheet(COR_AVISO);
    p.lblErro->setWordWrap(true);
    coluna->addWidget(p.lblErro);

    // Must come after the page has its layout, because MontarFaixa adds its box through
    // p.Pagina->layout(). It also creates lblFaixa, which Atualizar writes to, so it precedes the
    // connections below.
    MontarFaixa(p, p.Pagina, d.Faixa);
    coluna->addStretch(1);

    for (QLineEdit* campo : p.edComponentes)
        connect(campo, &QLineEdit::textChanged, this, [this, &p] { Atualizar(p); });
    for (QLineEdit* campo : p.edInformado)
        connect(campo, &QLineEdit::textChanged, this, [this, &p] { Atualizar(p); });
    // One radio button is enough: the two exclude each other under the same parent, so any change
    // of mode toggles this one. Connecting both would calculate twice per switch.
    connect(p.rbComposto, &QRadioButton::toggled, this, [this, &p] { Atualizar(p); });
    return p.Pagina;
}

// Builds the reference range box: a combo to pick a stored range, editable name and quartiles, and
// the button that stores them. The edited fields are what LerPagina reads; the combo merely fills
// them.
void TdlgComposicaoBdi::MontarFaixa(TPagina& p, QWidget* pai, const TFaixaBdi& faixa) {
    auto* caixa = new QGroupBox(QStringLiteral("Intervalo de referência"), pai);
    // Os textos que quebram linha ficam numa coluna: a grade não lhes daria o alto da quebra.
    auto* coluna = new QVBoxLayout(caixa);
    auto* grade = new QGridLayout;
    coluna->addLayout(grade);
    p.cbFaixa = new QComboBox(caixa);
    p.cbFaixa->setObjectName(QStringLiteral("cbFaixa"));
    // O intervalo do orçamento aparece mesmo que estas configurações não o tenham.
    bool conhecido = false;
    // The comparison is with the whole range, not just its name. A stored range that differs from
    // the budget's does not count as known, and the budget's own then gets a separate entry.
    for (const TFaixaBdi& f : FFaixas) {
        p.cbFaixa->addItem(f.Nome);
        conhecido = conhecido || f == faixa;
    }
    if (!conhecido) {
        p.cbFaixa->insertItem(0, faixa.Nome + QStringLiteral(" (do orçamento)"));
        // This mark tells the extra entry from the stored ones. cbFaixaChange uses it both to skip
        // that entry and to shift its index; ordinary items carry no data and read as false.
        p.cbFaixa->setItemData(0, true);
    }
    p.cbFaixa->setCurrentIndex(conhecido ? p.cbFaixa->findText(faixa.Nome) : 0);
    grade->addWidget(new QLabel(QStringLiteral("Intervalo"), caixa), 0, 0);
    grade->addWidget(p.cbFaixa, 0, 1, 1, 5);
    p.edFaixaNome = new QLineEdit(faixa.Nome, caixa);
    p.edFaixaNome->setObjectName(QStringLiteral("edFaixaNome"));
    p.edFaixaNome->setMaxLength(80);
    grade->addWidget(new QLabel(QStringLiteral("Nome"), caixa), 1, 0);
    grade->addWidget(p.edFaixaNome, 1, 1, 1, 5);
    const QString rotulos[3] = {QStringLiteral("1.º quartil"), QStringLiteral("Médio"),
                                QStringLiteral("3.º quartil")};
    const char* nomes[3] = {"edPrimeiroQuartil", "edMedio", "edTerceiroQuartil"};
    const int valores[3] = {faixa.PrimeiroQuartil, faixa.Medio, faixa.TerceiroQuartil};
    for (int i = 0; i < 3; ++i) {
        p.edQuartis[size_t(i)] = CampoPercentual(caixa, QString::fromLatin1(nomes[i]), valores[i]);
        // Each quartile takes a label and field pair: i = 0, 1, 2 gives columns 0-1, 2-3 and 4-5.
        // The combo and the name field above therefore span five columns from column 1.
        grade->addWidget(new QLabel(rotulos[i], caixa), 2, 2 * i);
        grade->addWidget(p.edQuartis[size_t(i)], 2, 2 * i + 1);
        connect(p.edQuartis[size_t(i)], &QLineEdit::textChanged, this,
                [this, &p] { Atualizar(p); });
    }
    connect(p.edFaixaNome, &QLineEdit::textChanged, this, [this, &p] { Atualizar(p); });
    auto* guardar = new QPushButton(QStringLiteral("Guardar intervalo"), caixa);
    guardar->setObjectName(QStringLiteral("btnGuardarFaixa"));
    guardar->setToolTip(QStringLiteral("Guarda o intervalo nas configurações do programa, para "
                                       "os próximos orçamentos"));
    grade->addWidget(guardar, 3, 5, Qt::AlignRight);
    p.lblFaixa = new QLabel(caixa);
    p.lblFaixa->setObjectName(QStringLiteral("lblFaixa"));
    p.lblFaixa->setWordWrap(true);
    coluna->addWidget(p.lblFaixa);
    coluna->addWidget(Nota(caixa, QStringLiteral("Os quartis de referência não incluem a CPRB: o "
                                                 "intervalo vale para o BDI não desonerado.")));
    p.Pagina->layout()->addWidget(caixa);
    // Connected only after the initial selection, so opening the dialog does not run the handler
    // and refill the fields.
    connect(p.cbFaixa, &QComboBox::currentIndexChanged, this, [this, &p] { cbFaixaChange(p); });
    connect(guardar, &QPushButton::clicked, this, [this, &p] { btnGuardarFaixaClick(p); });
}

// Reads one page into a local definition and copies it to d only at the end, so a failure leaves d
// untouched and mensagem describing the first problem found. Both modes' fields are read whichever
// is selected: the values of the disabled group are preserved in the result, and an invalid one
// there also makes the page fail.
bool TdlgComposicaoBdi::LerPagina(const TPagina& p, TDefinicaoBdi& d, QString& mensagem) const {
    TDefinicaoBdi lida;
    lida.Composto = p.rbComposto->isChecked();
    for (int i = 0; i < COMPONENTES_BDI; ++i)
        if (!LerPercentualBdi(p.edComponentes[size_t(i)]->text(), RotuloComponenteBdi(i),
                              lida.Componentes[size_t(i)], mensagem))
            return false;
    const auto& regimes = Regimes();
    for (int r = 0; r < QUANTIDADE_REGIMES; ++r)
        if (!LerPercentualBdi(p.edInformado[size_t(r)]->text(),
                              QStringLiteral("BDI informado (%1)").arg(regimes.at(r).Texto),
                              lida.Informado[size_t(r)], mensagem))
            return false;
    lida.Faixa.Nome = p.edFaixaNome->text().trimmed();
    // Pointers let one loop fill three separate members; their order must match both nomes and
    // edQuartis.
    int* quartis[3] = {&lida.Faixa.PrimeiroQuartil, &lida.Faixa.Medio, &lida.Faixa.TerceiroQuartil};
    const QString nomes[3] = {QStringLiteral("1.º quartil"), QStringLiteral("Médio"),
                              QStringLiteral("3.º quartil")};
    for (int i = 0; i < 3; ++i)
        if (!LerPercentualBdi(p.edQuartis[size_t(i)]->text(), nomes[i], *quartis[i], mensagem))
            return false;
    if (!ValidarDefinicaoBdi(lida, mensagem))
        return false;
    d = lida;
    return true;
}

bool TdlgComposicaoBdi::LerBdi(TBdiOrcamento& bdi, QString& mensagem) const {
    TBdiOrcamento lido;
    // The order ties page 0 to the main BDI and page 1 to the supply one, as the constructor built
    // them.
    TDefinicaoBdi* destinos[2] = {&lido.Principal, &lido.Fornecimento};
    for (size_t i = 0; i < FPaginas.size(); ++i)
        if (!LerPagina(FPaginas[i], *destinos[i], mensagem)) {
            // The page's title goes in front because the failing field may be on the tab that is
            // not visible, giving a message that starts with "BDI reduzido: ", for instance.
            mensagem = FPaginas[i].Titulo + QStringLiteral(": ") + mensagem;
            return false;
        }
    bdi = lido;
    return true;
}

// Rereads the page and refreshes what depends on it: enabled groups, error text, the BDI of each
// regime and the position in the range. It never changes FBdi, so whatever is shown here stays
// provisional until accept().
void TdlgComposicaoBdi::Atualizar(TPagina& p) {
    if (FPreenchendo)
        return;
    const bool composto = p.rbComposto->isChecked();
    p.pnlComponentes->setEnabled(composto);
    p.pnlInformado->setEnabled(!composto);
    TDefinicaoBdi d;
    QString mensagem;
    const bool vale = LerPagina(p, d, mensagem);
    p.lblErro->setText(mensagem);
    p.lblErro->setVisible(!vale);
    const auto& regimes = Regimes();
    // An invalid page gets an empty set of results just to keep the variable defined; the loop
    // below prints a dash for each regime and does not show those values.
    const TBdisRegimes bdis = vale ? BdisDaDefinicao(d) : TBdisRegimes{};
    for (int r = 0; r < QUANTIDADE_REGIMES; ++r) {
        QString texto = regimes.at(r).Texto + QStringLiteral(": ");
        if (!vale)
            texto += QStringLiteral("—");
        else if (composto)
            texto += TextoPercentual(bdis[size_t(r)]) + QStringLiteral("  (I = ") +
                     TextoPercentual(TributosDoRegime(d.Componentes, r)) + QLatin1Char(')');
        else
            texto += TextoPercentual(bdis[size_t(r)]);
        p.lblBdi[size_t(r)]->setText(texto);
    }
    // A failed reading leaves d at its defaults, so there is no range to compare with and the
    // previous verdict is erased.
    if (!vale) {
        p.lblFaixa->clear();
        return;
    }
    // O intervalo é de BDI sem a CPRB: confere o não desonerado.
    const int conferido = bdis[1];
    // Being outside the range changes only the wording and colour of this label; accept() does not
    // consult it.
    const bool dentro = PosicaoNaFaixa(conferido, d.Faixa) == EPosicaoFaixa::Dentro;
    p.lblFaixa->setText(
        (dentro ? QString() : QStringLiteral("Atenção: ")) +
        QStringLiteral("BDI não desonerado de %1 — ").arg(TextoPercentual(conferido)) +
        TextoPosicaoFaixa(conferido, d.Faixa) + QLatin1Char('.'));
    p.lblFaixa->setStyleSheet(dentro ? COR_DENTRO : COR_AVISO);
}

// Copies the chosen stored range into the editable fields. It does nothing while the combo is
// being rebuilt, when nothing is selected, or for the budget's own entry.
void TdlgComposicaoBdi::cbFaixaChange(TPagina& p) {
    if (FPreenchendo)
        return;
    const int indice = p.cbFaixa->currentIndex();
    // A primeira, quando é a do orçamento fora das configurações, já está nos campos.
    if (indice < 0 || p.cbFaixa->itemData(indice).toBool())
        return;
    // Translates a combo position into an index of FFaixas. With the budget's entry at the top,
    // position 3 is range 2; without it, position 3 is range 3.
    const int deslocamento = p.cbFaixa->itemData(0).toBool() ? 1 : 0;
    const size_t i = size_t(indice - deslocamento);
    if (i >= FFaixas.size())
        return;
    const TFaixaBdi& f = FFaixas[i];
    // Without this flag each of the four setText calls could run Atualizar on a mixture of the old
    // and new ranges. It must be lowered before the explicit call below, which would otherwise
    // return at once.
    FPreenchendo = true;
    p.edFaixaNome->setText(f.Nome);
    p.edQuartis[0]->setText(FormatarDecimal(f.PrimeiroQuartil, 2, 2));
    p.edQuartis[1]->setText(FormatarDecimal(f.Medio, 2, 2));
    p.edQuartis[2]->setText(FormatarDecimal(f.TerceiroQuartil, 2, 2));
    FPreenchendo = false;
    Atualizar(p);
}

// Stores the page's range under its name for later use. The whole page has to be valid, not just
// the range fields, because it is read through LerPagina.
void TdlgComposicaoBdi::btnGuardarFaixaClick(TPagina& p) {
    TDefinicaoBdi d;
    QString mensagem;
    if (!LerPagina(p, d, mensagem)) {
        MostrarAviso(this, mensagem, QMessageBox::Warning);
        return;
    }
    // Um intervalo do mesmo nome é substituído; um nome novo entra no fim da lista.
    std::vector<TFaixaBdi> faixas = FFaixas;
    // The search and the change work on a copy of the list, matching the name exactly as LerPagina
    // trimmed it.
    auto it = std::find_if(faixas.begin(), faixas.end(),
                           [&](const TFaixaBdi& f) { return f.Nome == d.Faixa.Nome; });
    // The limit applies only to new names: with the list full, an existing range can still be
    // replaced.
    if (it != faixas.end())
        *it = d.Faixa;
    else if (int(faixas.size()) < MAXIMO_FAIXAS_BDI)
        faixas.push_back(d.Faixa);
    else {
        MostrarAviso(this,
                     QStringLiteral("Já há %1 intervalos guardados; substitua um deles.")
                         .arg(MAXIMO_FAIXAS_BDI),
                     QMessageBox::Warning);
        return;
    }
    try {
        // Saving comes before FFaixas is updated, so if it throws, the dialog keeps the previous
        // list and both combos still agree with it.
        SalvarFaixasBdi(faixas);
    } catch (const ErroConfiguracoes& erro) {
        MostrarAviso(this, erro.Mensagem(), QMessageBox::Warning);
        return;
    }
    FFaixas = faixas;
    // As duas abas mostram a lista nova.
    for (TPagina& pagina : FPaginas) {
        // Only the name is used, to find the entry to select again; the zeros fill the other
        // members.
        const TFaixaBdi atual{pagina.edFaixaNome->text().trimmed(), 0, 0, 0};
        // Clearing and refilling a combo changes its current index, and the first item added
        // becomes selected by itself. Without the flag, cbFaixaChange would overwrite the page's
        // fields with that first range.
        FPreenchendo = true;
        pagina.cbFaixa->clear();
        for (const TFaixaBdi& f : FFaixas)
            pagina.cbFaixa->addItem(f.Nome);
        // A name absent from the list gives -1, which leaves the combo with no selection while the
        // fields keep their text. The budget's marked entry is not recreated, so from here on
        // positions match FFaixas directly.
        pagina.cbFaixa->setCurrentIndex(pagina.cbFaixa->findText(atual.Nome));
        FPreenchendo = false;
    }
    Atualizar(p);
}

// Reads both tabs again rather than relying on the last update. On failure the dialog stays open
// and FBdi keeps its former value, so Bdi() never returns a half-read definition.
void TdlgComposicaoBdi::accept() {
    QString mensagem;
    TBdiOrcamento lido;
    if (!LerBdi(lido, mensagem)) {
        MostrarAviso(this, mensagem, QMessageBox::Warning);
        return;
    }
    FBdi = lido;
    QDialog::accept();
}

// The caller's bdi is written only after confirmation; on cancel it remains as it was.
bool EditarComposicaoBdi(QWidget* pai, TBdiOrcamento& bdi) {
    TdlgComposicaoBdi dialogo(bdi, pai);
    if (ExecutarModal(&dialogo) != QDialog::Accepted)
        return false;
    bdi = dialogo.Bdi();
    return true;
}

} // namespace velquin
