// Arquivos da janela do orçamento: novo, abrir, salvar, salvar como, recentes, a pergunta
// sobre alterações não salvas, a cópia autossalva a cada edição (o diário dela, ou ela inteira)
// e a oferta de recuperá-la (que a janela principal faz na partida).

#include "orcamento/arquivo_orcamento.h"
#include "orcamento/recentes_orcamento.h"
#include "ui/comum/caixa_mensagem.h"
#include "ui/comum/escolha_arquivo.h"
#include "ui/orcamento/acoes_orcamento.h"
#include "ui/orcamento/janela_orcamento.h"

#include <QDir>
#include <QFileInfo>
#include <QMenu>

namespace velquin {

namespace {

// These handlers decide when to ask, what to show and which row to select, while FCiclo reads,
// writes and keeps the document's path and changed state. Novo and Abrir go through
// PerguntarSalvarAlteracoes before replacing the open budget and stop when it returns false;
// Recuperar replaces it without asking. File failures come back as false plus a text in mensagem,
// shown as a warning. On success AtualizarTela refreshes the title, path and totals from FCiclo,
// and the status phrase is written last.
const QString FILTRO_ORCAMENTO = QStringLiteral("Orçamento do Velquin (*.orcamento)");

} // namespace

// True means the caller may drop the current budget: nothing changed, it was saved, or the user
// discarded it. Discarding alters nothing here; it is the caller that then replaces or closes the
// document.
bool TfrmOrcamento::PerguntarSalvarAlteracoes() {
    if (!Alterado())
        return true;
    TCaixa caixa;
    caixa.Icone = QMessageBox::Question;
    caixa.Titulo = QStringLiteral("Orçamento");
    caixa.Texto = QStringLiteral("O orçamento \"%1\" tem alterações que não foram salvas. Deseja "
                                 "salvá-las?")
                      .arg(FCiclo.Nome());
    caixa.Botoes = QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel;
    caixa.Padrao = QMessageBox::Save;
    switch (MostrarCaixa(this, caixa)) {
    case QMessageBox::Save:
        // The result of saving is the answer. With no path yet, Salvar goes on to SalvarComo, and
        // cancelling that dialog returns false, so closeEvent keeps the window open.
        return Salvar();
    case QMessageBox::Discard:
        return true;
    default:
        return false;
    }
}

// Shared by Novo (empty path, not recovered) and Recuperar (original path, recovered). It asks
// nothing, so unsaved changes must be settled before the call.
void TfrmOrcamento::CarregarOrcamento(TOrcamento orcamento, const QString& caminho,
                                      bool recuperado) {
    FCiclo.Carregar(std::move(orcamento), caminho, recuperado);
    AtualizarTela();
    // A new budget has no lines, hence no row 0 to select.
    if (!FEdicao.Orcamento().Linhas.empty())
        SelecionarLinha(0);
}

void TfrmOrcamento::Novo() {
    if (!PerguntarSalvarAlteracoes())
        return;
    // Sem a lista (a janela abriu sem rede), a referência do orçamento novo sairia vazia.
    CarregarReferencias();
    // NovoOrcamento takes the first entry of FReferencias, so the list has to be loaded before
    // this. If loading failed, the reference stays empty until DefinirReferencias fills it in,
    // while the budget is still empty and unchanged.
    CarregarOrcamento(NovoOrcamento(), QString(), false);
    MostrarStatus(QStringLiteral("Orçamento novo."));
}

void TfrmOrcamento::AbrirComDialogo() {
    const QString caminho = EscolherArquivo(this, {EDialogoArquivo::Abrir,
                                                   QStringLiteral("Abrir orçamento"),
                                                   PastaSugerida(),
                                                   FILTRO_ORCAMENTO,
                                                   {}});
    if (!caminho.isEmpty())
        Abrir(caminho);
}

// Serves both the dialog and the recents menu. False covers an unreadable file and a cancelled
// question alike; only the first shows a warning.
bool TfrmOrcamento::Abrir(const QString& caminho) {
    // O arquivo é lido inteiro antes de qualquer pergunta: um arquivo ruim nunca custa as
    // alterações do orçamento aberto.
    TOrcamento lido;
    QString mensagem;
    if (!FCiclo.Ler(caminho, lido, mensagem)) {
        MostrarAviso(this, mensagem, QMessageBox::Warning);
        return false;
    }
    if (!PerguntarSalvarAlteracoes())
        return false;
    // Counted before the move below, after which lido can no longer be relied on to hold its
    // lines.
    const size_t linhas = lido.Linhas.size();
    FCiclo.Aberto(std::move(lido), caminho);
    AtualizarTela();
    if (!FEdicao.Orcamento().Linhas.empty())
        SelecionarLinha(0);
    MostrarStatus(QStringLiteral("Orçamento aberto: %1 linhas. %2")
                      .arg(linhas)
                      .arg(TextoContextoPrecos(FEdicao.Orcamento().Contexto)));
    return true;
}

bool TfrmOrcamento::Salvar() {
    if (FCiclo.Caminho().isEmpty())
        return SalvarComo();
    QString mensagem;
    if (!FCiclo.Salvar(mensagem)) {
        MostrarAviso(this, mensagem, QMessageBox::Warning);
        return false;
    }
    AtualizarTela();
    MostrarStatus(
        QStringLiteral("Orçamento salvo em %1.").arg(QDir::toNativeSeparators(FCiclo.Caminho())));
    return true;
}

bool TfrmOrcamento::SalvarComo() {
    const QString sugestao =
        QDir(PastaSugerida())
            .filePath(FCiclo.Caminho().isEmpty() ? QStringLiteral("orcamento.orcamento")
                                                 : NomeDoArquivo(FCiclo.Caminho()));
    const QString caminho = EscolherArquivo(this, {EDialogoArquivo::Salvar,
                                                   QStringLiteral("Salvar orçamento como"),
                                                   sugestao,
                                                   FILTRO_ORCAMENTO,
                                                   {}});
    if (caminho.isEmpty())
        return false;
    QString mensagem;
    if (!FCiclo.SalvarComo(caminho, mensagem)) {
        MostrarAviso(this, mensagem, QMessageBox::Warning);
        // Refreshed on failure too, so the title and path show whatever FCiclo holds after the
        // attempt.
        AtualizarTela();
        return false;
    }
    AtualizarTela();
    MostrarStatus(
        QStringLiteral("Orçamento salvo em %1.").arg(QDir::toNativeSeparators(FCiclo.Caminho())));
    return true;
}

// Rebuilt from scratch each time: clear() also deletes the menu's own old actions, and their
// connections go with them.
void TfrmOrcamento::MontarMenuRecentes() {
    QMenu* mnRecentes = FAcoes->mnRecentes;
    mnRecentes->clear();
    const QStringList recentes = ArquivosRecentes();
    if (recentes.isEmpty()) {
        mnRecentes->addAction(QStringLiteral("Nenhum orçamento recente"))->setEnabled(false);
        return;
    }
    for (const QString& caminho : recentes) {
        QAction* acao = mnRecentes->addAction(NomeDoArquivo(caminho));
        acao->setToolTip(QDir::toNativeSeparators(caminho));
        acao->setData(caminho);
        // The path is captured by value because the loop's reference points into a local list that
        // is gone when the action fires.
        connect(acao, &QAction::triggered, this, [this, caminho] { Abrir(caminho); });
    }
}

// Runs after each edit, so a failure goes to the status line instead of a modal box. Recalculado
// clears the status before calling this, which lets the failure phrase stay visible.
void TfrmOrcamento::Autossalvar() {
    QString mensagem;
    if (!FCiclo.Autossalvar(mensagem))
        MostrarStatus(QStringLiteral("Não foi possível gravar a cópia de segurança do orçamento."));
}

std::optional<TOrcamentoRecuperado> OferecerOrcamentoRecuperado(QWidget* dono) {
    TCopiaAutossalva copia = ProcurarCopiaAutossalva();
    if (copia.Situacao == TCopiaAutossalva::ESituacao::Ilegivel)
        MostrarAviso(dono, copia.Mensagem, QMessageBox::Warning);
    // An unreadable copy also leaves here, after its warning, without reaching the question or the
    // discard.
    if (copia.Situacao != TCopiaAutossalva::ESituacao::Legivel)
        return std::nullopt;
    const QString pergunta =
        QStringLiteral("O Velquin Consulta foi fechado sem salvar o orçamento \"%1\" (%2 linhas, "
                       "alterado em %3). Deseja recuperá-lo?")
            .arg(NomeDoOrcamento(copia.Original))
            .arg(copia.Orcamento.Linhas.size())
            .arg(FormatarDataHora(copia.AlteradoEm));
    if (!Perguntar(dono, pergunta, QStringLiteral("Recuperar orçamento"))) {
        // Only a refusal deletes the copy. On acceptance it stays on disk while the budget goes to
        // Recuperar.
        DescartarCopiaAutossalva();
        return std::nullopt;
    }
    return TOrcamentoRecuperado{std::move(copia.Orcamento), copia.Original};
}

void TfrmOrcamento::Recuperar(TOrcamentoRecuperado recuperado) {
    CarregarOrcamento(std::move(recuperado.Orcamento), recuperado.ArquivoOriginal, true);
    // Called explicitly because Recalculado returns before autosaving while FCiclo is loading.
    Autossalvar();
    MostrarStatus(QStringLiteral("Orçamento recuperado. Salve-o para guardar as alterações."));
}

} // namespace velquin
