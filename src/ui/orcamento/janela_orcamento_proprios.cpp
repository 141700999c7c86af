// Itens próprios na janela do orçamento: o diálogo do item (insumo ou composição) novo ou do
// atual, a lista deles com editar e excluir, e a biblioteca do escritório (.velquinbase)
// gravada a partir do orçamento ou mesclada nele.

#include "orcamento/arquivo_itens_proprios.h"
#include "orcamento/composicoes_proprias.h"
#include "orcamento/itens_proprios.h"
#include "ui/comum/caixa_mensagem.h"
#include "ui/comum/escolha_arquivo.h"
#include "ui/orcamento/dialogo_composicao_propria.h"
#include "ui/orcamento/dialogo_item_proprio.h"
#include "ui/orcamento/dialogo_itens_proprios.h"
#include "ui/orcamento/janela_orcamento.h"

#include <QDir>
#include <QFileInfo>
#include <QTableView>
#include <algorithm>

namespace velquin {

namespace {

// The extension comes from the same constant used for the suggested file name in
// SalvarBibliotecaPropria, so the filter and the suggestion can't drift apart.
const QString FILTRO_BIBLIOTECA =
    QStringLiteral("Biblioteca de itens próprios (*.") + EXTENSAO_BIBLIOTECA + QLatin1Char(')');

} // namespace

void TfrmOrcamento::NovoItemProprio() {
    TItemProprio item;
    // The next code is worked out from the items already in the budget and put in before the
    // dialog opens, so the user starts from a filled field.
    item.Codigo = ProximoCodigoProprio(FEdicao.Orcamento().ItensProprios);
    if (!EditarItemProprioComDialogo(this, item, true))
        return;
    const TLugarInsercao lugar = LugarDeInsercao();
    QString mensagem;
    // The item is offered to FEdicao only after the dialog is accepted. If it is refused, the item
    // typed in is discarded and the user sees the reason.
    if (!FEdicao.InserirItemProprio(lugar.Posicao, item, mensagem)) {
        MostrarAviso(this, mensagem, QMessageBox::Warning);
        return;
    }
    SelecionarLinha(lugar.Posicao);
    MostrarStatus(QStringLiteral("Item próprio %1 inserido.").arg(item.Codigo));
}

// Completes an item of an own composition while its dialog is open. On entry item needs Tipo and
// Codigo; description, unit and prices are written only on success, so a failed search leaves what
// was there. The budget itself is not changed.
bool TfrmOrcamento::ProcurarItemComposicao(TItemComposicaoPropria& item, QString& mensagem) {
    // Os itens do SINAPI vêm pela precificação do orçamento: cache primeiro, depois o serviço,
    // no estado e na referência do orçamento.
    const TContextoOrcamento contexto = FEdicao.Orcamento().Contexto;
    if (contexto.Referencia.isEmpty()) {
        mensagem = QStringLiteral("Escolha a referência do orçamento para procurar os itens.");
        return false;
    }
    TResultadoPrecificacao resultado;
    // The query is made for a list of one item. When it is cancelled or fails, this method adds no
    // text to mensagem, unlike the other two ways of returning false.
    if (!PrecificarComProgresso({{item.Tipo, item.Codigo}}, contexto.Estado, contexto.Referencia,
                                resultado))
        return false;
    // Two failures are told apart: the item has no entry in the result, or it has one marked as
    // not found, which brings its own reason.
    const auto it = resultado.Itens.find({item.Tipo, item.Codigo});
    if (it == resultado.Itens.end() || !it->second.Encontrado) {
        // Motivo completes the sentence "O item ... ", so it has to read as its ending. Both
        // values go in a single call to arg, which keeps a "%1" inside the reason from being taken
        // as a place to fill.
        mensagem =
            QStringLiteral("O item %1 %2.")
                .arg(item.Codigo, it == resultado.Itens.end() ? QStringLiteral("não foi encontrado")
                                                              : it->second.Motivo);
        return false;
    }
    item.Descricao = it->second.Descricao;
    item.Unidade = it->second.Unidade;
    item.Precos = it->second.Precos;
    return true;
}

void TfrmOrcamento::NovaComposicaoPropria() {
    const TOrcamento& orcamento = FEdicao.Orcamento();
    TComposicaoPropria composicao;
    composicao.Codigo = ProximoCodigoComposicao(orcamento);
    // Gives the dialog the search without giving it the window. Since it captures this, it must
    // not be called after the window is gone.
    const auto procura = [this](TItemComposicaoPropria& item, QString& mensagem) {
        return ProcurarItemComposicao(item, mensagem);
    };
    // The own items go to the dialog along with the search, as the budget's items are available
    // without any price query.
    if (!EditarComposicaoPropriaComDialogo(this, composicao, orcamento.ItensProprios, procura))
        return;
    const TLugarInsercao lugar = LugarDeInsercao();
    QString mensagem;
    if (!FEdicao.InserirComposicaoPropria(lugar.Posicao, composicao, mensagem)) {
        MostrarAviso(this, mensagem, QMessageBox::Warning);
        return;
    }
    SelecionarLinha(lugar.Posicao);
    MostrarStatus(QStringLiteral("Composição própria %1 inserida.").arg(composicao.Codigo));
}

void TfrmOrcamento::EditarItemProprio() {
    const int atual = grdOrcamento->currentIndex().row();
    const auto& linhas = FEdicao.Orcamento().Linhas;
    // The row is -1 when the grid has no current cell. The sign is tested before the conversion to
    // size_t, where -1 would become a huge number. A null pointer then stands for "no line", and
    // the next test relies on that.
    const TLinhaOrcamento* linha =
        atual >= 0 && size_t(atual) < linhas.size() ? &linhas[size_t(atual)] : nullptr;
    if (!linha || (linha->TipoItem != TIPO_PROPRIO && linha->TipoItem != TIPO_COMPOSICAO_PROPRIA)) {
        MostrarAviso(this,
                     QStringLiteral("Escolha na grade a linha de um item próprio para editá-lo."),
                     QMessageBox::Information);
        return;
    }
    // A plain own item is handled here and not in EditarProprio, which knows only the code and
    // needs the item to be in the list. Here the line itself can supply the data.
    if (linha->TipoItem == TIPO_PROPRIO) {
        // Uma linha de um arquivo editado à mão pode não ter o item na lista: ele entra nela.
        TItemProprio item = ItemDaLinha(*linha, FEdicao.Orcamento().ItensProprios);
        if (!EditarItemProprioComDialogo(this, item, false))
            return;
        QString mensagem;
        // Three outcomes: changed, with a status; refused, with a message; or false with an empty
        // message, when nothing is shown.
        if (FEdicao.DefinirItemProprio(item, mensagem))
            MostrarStatus(QStringLiteral("Item próprio %1 alterado.").arg(item.Codigo));
        else if (!mensagem.isEmpty())
            MostrarAviso(this, mensagem, QMessageBox::Warning);
        return;
    }
    EditarProprio(linha->Codigo);
}

// Edits by code, for the grid and for the list dialog. The own items are searched first and the
// compositions only if none matches, so a code present in both would open the item.
void TfrmOrcamento::EditarProprio(const QString& codigo) {
    const TOrcamento& orcamento = FEdicao.Orcamento();
    QString mensagem;
    bool mudou = false;
    QString feito = QStringLiteral("Item próprio %1 alterado.").arg(codigo);
    if (const TItemProprio* atual = ProcurarItemProprio(orcamento.ItensProprios, codigo)) {
        // The dialog edits a copy. The entry in the budget changes only through
        // DefinirItemProprio, so cancelling needs no restoring.
        TItemProprio item = *atual;
        if (!EditarItemProprioComDialogo(this, item, false))
            return;
        mudou = FEdicao.DefinirItemProprio(item, mensagem);
    } else {
        const TComposicaoPropria* existente =
            ProcurarComposicaoPropria(orcamento.ComposicoesProprias, codigo);
        // The code can come from a line whose composition is not in the budget's list. There is
        // nothing to open then, and the user is told so.
        if (!existente) {
            MostrarAviso(
                this, QStringLiteral("A composição própria %1 não está no orçamento.").arg(codigo),
                QMessageBox::Warning);
            return;
        }
        TComposicaoPropria composicao = *existente;
        const auto procura = [this](TItemComposicaoPropria& item, QString& m) {
            return ProcurarItemComposicao(item, m);
        };
        if (!EditarComposicaoPropriaComDialogo(this, composicao, orcamento.ItensProprios, procura,
                                               false))
            return;
        mudou = FEdicao.DefinirComposicaoPropria(composicao, mensagem);
        feito = QStringLiteral("Composição própria %1 alterada.").arg(codigo);
    }
    // Shared by both branches. False with no message ends quietly, as in EditarItemProprio.
    if (mudou)
        MostrarStatus(feito);
    else if (!mensagem.isEmpty())
        MostrarAviso(this, mensagem, QMessageBox::Warning);
}

// The dialog receives the two operations as functions, so its edits and deletions go through the
// same FEdicao as the rest of the window. The functions capture this, and the dialog is local and
// ends before the method does.
void TfrmOrcamento::GerenciarItensProprios() {
    TAcoesItensProprios acoes;
    acoes.Editar = [this](const QString& codigo) { EditarProprio(codigo); };
    // On refusal the reason goes back through mensagem to the dialog that asked, and no message
    // box is opened here. On success the window's status is updated.
    acoes.Excluir = [this](const QString& codigo, QString& mensagem) {
        if (!FEdicao.ExcluirItemProprio(codigo, mensagem))
            return false;
        MostrarStatus(QStringLiteral("Item próprio %1 excluído.").arg(codigo));
        return true;
    };
    TdlgItensProprios dialogo(FEdicao.Orcamento(), std::move(acoes), this);
    ExecutarModal(&dialogo);
}

void TfrmOrcamento::SalvarBibliotecaPropria() {
    const TBibliotecaPropria biblioteca{FEdicao.Orcamento().ItensProprios,
                                        FEdicao.Orcamento().ComposicoesProprias};
    // Only when both lists are empty is there nothing to save. A budget with compositions and no
    // items still produces a library.
    if (biblioteca.Itens.empty() && biblioteca.Composicoes.empty()) {
        MostrarAviso(this,
                     QStringLiteral("O orçamento não tem itens próprios para guardar na "
                                    "biblioteca."),
                     QMessageBox::Information);
        return;
    }
    const QString caminho = EscolherArquivo(
        this,
        {EDialogoArquivo::Salvar,
         QStringLiteral("Salvar biblioteca de itens próprios"),
         QDir(PastaSugerida()).filePath(QStringLiteral("Itens próprios.") + EXTENSAO_BIBLIOTECA),
         FILTRO_BIBLIOTECA,
         {}});
    if (caminho.isEmpty())
        return;
    QString mensagem;
    // A write failure ends here with the reason, so the status with the counts appears only for a
    // file that was written.
    if (!GravarArquivoBiblioteca(caminho, biblioteca, mensagem)) {
        MostrarAviso(this, mensagem, QMessageBox::Critical);
        return;
    }
    MostrarStatus(QStringLiteral("Biblioteca %1 salva com %2 itens próprios e %3 composições "
                                 "próprias.")
                      .arg(QFileInfo(caminho).fileName())
                      .arg(biblioteca.Itens.size())
                      .arg(biblioteca.Composicoes.size()));
}

// Reads the file into a local library, works out the merge with the budget and only then applies
// it. A file that can't be read is reported before the budget has been touched.
void TfrmOrcamento::AbrirBibliotecaPropria() {
    const QString caminho =
        EscolherArquivo(this, {EDialogoArquivo::Abrir,
                               QStringLiteral("Abrir biblioteca de itens próprios"),
                               PastaSugerida(),
                               FILTRO_BIBLIOTECA,
                               {}});
    if (caminho.isEmpty())
        return;
    TBibliotecaPropria carregada;
    QString mensagem;
    if (!LerArquivoBiblioteca(caminho, carregada, mensagem)) {
        MostrarAviso(this, mensagem, QMessageBox::Critical);
        return;
    }
    const QString nome = QFileInfo(caminho).fileName();
    const TMesclaItensProprios mescla =
        MesclarItensProprios(FEdicao.Orcamento(), carregada.Itens, carregada.Composicoes);
    // The budget is edited only if the merge adds something. When everything in the library is
    // already there, no step goes into the history, and the summary below is still shown so the
    // user knows the file was read.
    if (!mescla.Acrescentados.isEmpty() &&
        !FEdicao.DefinirItensProprios(mescla.Itens, mescla.Composicoes,
                                      QStringLiteral("Carregar a biblioteca ") + nome, mensagem)) {
        MostrarAviso(this, mensagem, QMessageBox::Warning);
        return;
    }
    MostrarAviso(this, TextoMescla(mescla, nome), QMessageBox::Information);
}

} // namespace velquin
