/*
 * Fills a form with the work's details and gives them back only after they pass validation. The
 * constructor copies the received data into the widgets, accept() reads them into a fresh
 * TDadosObra and checks it, and FDados changes only when every check passes. EditarDadosObra wraps
 * the cycle for callers: it runs the dialog modally and copies the result out on acceptance.
 */
#include "ui/orcamento/dados_obra_dialogo.h"

#include "orcamento/dados_obra.h"
#include "ui/comum/botoes_dialogo.h"
#include "ui/comum/caixa_mensagem.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QVBoxLayout>

namespace velquin {

TdlgDadosObra::TdlgDadosObra(const TDadosObra& obra, QWidget* pai) : QDialog(pai), FDados(obra) {
    setObjectName(QStringLiteral("dlgDadosObra"));
    setWindowTitle(QStringLiteral("Dados da obra"));
    auto* coluna = new QVBoxLayout(this);
    auto* formulario = new QFormLayout;
    formulario->setFieldGrowthPolicy(QFormLayout::AllNonFixedFieldsGrow);
    // Builds one labelled single-line field and returns it for the matching member. The length cap
    // set here covers the seven line edits; the notes box is created apart and has no such cap
    // while typing.
    auto campo = [&](const char* nome, const QString& rotulo, const QString& valor,
                     const QString& dica = {}) {
        auto* ed = new QLineEdit(valor, this);
        ed->setObjectName(QString::fromLatin1(nome));
        ed->setMaxLength(MAXIMO_CARACTERES_DADO_OBRA);
        ed->setPlaceholderText(dica);
        formulario->addRow(rotulo, ed);
        return ed;
    };
    edObra = campo("edObra", QStringLiteral("&Obra:"), obra.Obra);
    edCliente = campo("edCliente", QStringLiteral("&Cliente/órgão:"), obra.Cliente);
    edLocal = campo("edLocal", QStringLiteral("&Local:"), obra.Local);
    edResponsavel =
        campo("edResponsavel", QStringLiteral("&Responsável técnico:"), obra.ResponsavelTecnico);
    edRegistro = campo("edRegistro", QStringLiteral("Re&gistro profissional:"),
                       obra.RegistroProfissional, QStringLiteral("CREA ou CAU"));
    edArt = campo("edArt", QStringLiteral("Número da &ART/RRT:"), obra.NumeroArt,
                  QStringLiteral("opcional"));
    edData = campo("edData", QStringLiteral("&Data do orçamento:"),
                   FormatarDataOrcamento(obra.DataOrcamento), QStringLiteral("dd/mm/aaaa"));
    mmObservacoes = new QPlainTextEdit(obra.Observacoes, this);
    mmObservacoes->setObjectName(QStringLiteral("mmObservacoes"));
    // Tab moves to the next control instead of entering a tab character in the notes.
    mmObservacoes->setTabChangesFocus(true);
    formulario->addRow(QStringLiteral("Ob&servações:"), mmObservacoes);
    coluna->addLayout(formulario);
    coluna->addWidget(CriarBotoesOkCancelar(this));
    resize(560, sizeHint().height());
}

void TdlgDadosObra::accept() {
    TDadosObra dados;
    dados.Obra = edObra->text().trimmed();
    dados.Cliente = edCliente->text().trimmed();
    dados.Local = edLocal->text().trimmed();
    dados.ResponsavelTecnico = edResponsavel->text().trimmed();
    dados.RegistroProfissional = edRegistro->text().trimmed();
    dados.NumeroArt = edArt->text().trimmed();
    dados.Observacoes = mmObservacoes->toPlainText().trimmed();
    QString mensagem;
    // A refused date returns without reaching QDialog::accept(), so the dialog stays open with
    // everything typed still in place and the date selected for retyping.
    if (!LerDataOrcamento(edData->text(), dados.DataOrcamento, mensagem)) {
        MostrarAviso(this, mensagem, QMessageBox::Warning);
        edData->setFocus();
        edData->selectAll();
        return;
    }
    mensagem = ConferirDadosObra(dados);
    if (!mensagem.isEmpty()) {
        MostrarAviso(this, mensagem, QMessageBox::Warning);
        mmObservacoes->setFocus();
        return;
    }
    // Reached only after both checks, so a refused or cancelled dialog leaves FDados with the
    // opening values.
    FDados = dados;
    QDialog::accept();
}

bool EditarDadosObra(QWidget* pai, TDadosObra& obra) {
    TdlgDadosObra dialogo(obra, pai);
    if (ExecutarModal(&dialogo) != QDialog::Accepted)
        return false;
    obra = dialogo.Dados();
    return true;
}

} // namespace velquin
