// Preços da janela do orçamento: troca de estado e de referência (que reprecifica tudo, ou
// nada se cancelada ou com falha), "Atualizar preços", itens vindos das grades e a colagem de
// linhas de planilha — tudo conferido e precificado no contexto do orçamento.

#include "domain/codigos.h"
#include "domain/referencias.h"
#include "orcamento/avisos_precificacao.h"
#include "orcamento/composicoes_proprias.h"
#include "orcamento/resolucao_colagem.h"
#include "ui/comum/caixa_mensagem.h"
#include "ui/orcamento/janela_orcamento.h"
#include "ui/orcamento/progresso_precificacao.h"

#include <QClipboard>
#include <QGuiApplication>

namespace velquin {

// Passes the window's status bar to the shared pricing routine. The callers treat false as "no
// prices obtained" and leave before changing the budget, so this has to be called before any edit.
bool TfrmOrcamento::PrecificarComProgresso(const std::vector<TItemCatalogo>& itens,
                                           const QString& estado, const QString& referencia,
                                           TResultadoPrecificacao& resultado) {
    return PrecificarMostrandoProgresso(this, itens, estado, referencia, resultado,
                                        [this](const QString& texto) { MostrarStatus(texto); });
}

// Prices the whole budget for a state and reference, and only then applies context, lines and own
// compositions in one call to FEdicao. False means nothing was changed. True covers the case where
// some items came back without a price.
bool TfrmOrcamento::Reprecificar(const QString& estado, const QString& referencia) {
    const TOrcamento& orcamento = FEdicao.Orcamento();
    TContextoOrcamento novo = orcamento.Contexto;
    novo.Estado = estado;
    novo.Referencia = referencia;
    // Built before anything is applied because the parameters may be references into the budget's
    // own context, as in AtualizarPrecos. After AplicarPrecificacao only this text is used, and
    // estado and referencia are not read again.
    const QString onde =
        TextoEstado(estado) + QStringLiteral(", ") + FormatarReferencia(referencia);
    const std::vector<TItemCatalogo> itens = ItensParaPrecificar(orcamento);
    // With nothing to price, the context changes by itself and no query is made. This test comes
    // before the one on the reference, so an empty budget can change state without having a
    // reference. The date of the last query is left as it was.
    if (itens.empty()) {
        FEdicao.AplicarPrecificacao(novo, orcamento.Linhas, QStringLiteral("Trocar o contexto"));
        return true;
    }
    if (referencia.isEmpty()) {
        MostrarAviso(this,
                     QStringLiteral("Escolha a referência do orçamento para consultar os "
                                    "preços."),
                     QMessageBox::Information);
        return false;
    }
    TResultadoPrecificacao resultado;
    if (!PrecificarComProgresso(itens, estado, referencia, resultado))
        return false;
    // The time is recorded only after the prices have arrived, so a cancelled or failed query
    // doesn't make old prices look recent.
    novo.PrecosConsultadosEm = MomentoAtual();
    // Os preços novos dos itens das composições próprias entram no mesmo passo, ou nada entra.
    const std::vector<TComposicaoPropria> composicoes =
        ComposicoesPrecificadas(orcamento.ComposicoesProprias, resultado);
    FEdicao.AplicarPrecificacao(novo, LinhasPrecificadas(orcamento.Linhas, resultado),
                                QStringLiteral("Precificar para ") + onde, &composicoes);
    MostrarStatus(QStringLiteral("Preços de %1: %2 itens (%3).")
                      .arg(onde)
                      .arg(itens.size())
                      .arg(OrigemDosPrecos(resultado)));
    // Items without a price don't undo the change, which has already been applied. The user is
    // told which they are, and the method still returns true.
    const QStringList ausentes = ItensAusentes(resultado);
    if (!ausentes.isEmpty())
        MostrarAviso(this,
                     QStringLiteral("Estes itens ficaram sem preço em %1:\n\n").arg(onde) +
                         ListarParaMensagem(ausentes),
                     QMessageBox::Information);
    return true;
}

// Handles a state or reference chosen in the panel. Whenever the change is refused,
// AtualizarContexto has to run, because the selectors already show the new choice while the budget
// still has the old one.
void TfrmOrcamento::TrocarContexto(const QString& estado, const QString& referencia) {
    const TContextoOrcamento& c = FEdicao.Orcamento().Contexto;
    // Choosing again what is already in force costs no query and creates no step.
    if (estado == c.Estado && referencia == c.Referencia)
        return;
    // Checked before pricing: a budget that has compositions can't move to a state where that type
    // doesn't exist, and it is refused without any query.
    if (!TipoExisteNoEstado(TIPO_COMPOSICAO, estado) && TemComposicao(FEdicao.Orcamento().Linhas)) {
        MostrarAviso(this, MENSAGEM_COMPOSICOES_MEDIA_NACIONAL, QMessageBox::Warning);
        AtualizarContexto();
        return;
    }
    // Cancelada ou com falha, a troca não acontece: os seletores voltam ao contexto de antes.
    if (!Reprecificar(estado, referencia))
        AtualizarContexto();
}

// Calls Reprecificar directly because TrocarContexto returns at once when state and reference are
// unchanged, which is exactly the case here.
void TfrmOrcamento::AtualizarPrecos() {
    const TContextoOrcamento& c = FEdicao.Orcamento().Contexto;
    Reprecificar(c.Estado, c.Referencia);
}

// Turns grid rows into budget lines. Rows without a code are counted and reported rather than
// dropped silently: 5 rows with 1 lacking a code give 4 lines, the step "Adicionar 4 itens" and
// one problem. Even with no line left the next method is called, since it shows the problems.
void TfrmOrcamento::AdicionarItens(const std::vector<TItemGrade>& itens) {
    std::vector<TLinhaOrcamento> linhas;
    int semCodigo = 0;
    for (const TItemGrade& item : itens) {
        if (auto linha = LinhaDeItemGrade(item.Tipo, item.Linha))
            linhas.push_back(std::move(*linha));
        else
            ++semCodigo;
    }
    QStringList problemas;
    if (semCodigo > 0)
        problemas << QStringLiteral("%1 linha(s) sem código de item não foram adicionadas.")
                         .arg(semCodigo);
    const QString texto = linhas.size() == 1
                              ? QStringLiteral("Adicionar item")
                              : QStringLiteral("Adicionar %1 itens").arg(linhas.size());
    InserirItensPrecificados(std::move(linhas), texto, problemas);
}

// Filters, prices and inserts the lines, in that order. Problems gathered by the caller are shown
// at the end together with those found here. If the pricing is cancelled or fails, it returns
// without inserting and without listing them.
void TfrmOrcamento::InserirItensPrecificados(std::vector<TLinhaOrcamento> linhas,
                                             const QString& texto, QStringList problemas) {
    // A copy, changed below and handed to InserirLinhas, so that the query time reaches the budget
    // only if the lines do.
    TContextoOrcamento contexto = FEdicao.Orcamento().Contexto;
    if (!TipoExisteNoEstado(TIPO_COMPOSICAO, contexto.Estado) && TemComposicao(linhas)) {
        // The size before the filter gives the number removed: 5 lines of which 2 are compositions
        // leave 3, and the message reports 2. The remaining lines go on to be priced.
        const auto antes = linhas.size();
        std::erase_if(linhas,
                      [](const TLinhaOrcamento& l) { return l.TipoItem == TIPO_COMPOSICAO; });
        problemas.prepend(QStringLiteral("%1 composição(ões) não foram adicionadas. ")
                              .arg(antes - linhas.size()) +
                          MENSAGEM_COMPOSICOES_MEDIA_NACIONAL);
    }
    // Unlike Reprecificar, a missing reference doesn't stop the work here: the lines go in without
    // prices and the user is told how to get them.
    if (!linhas.empty() && contexto.Referencia.isEmpty()) {
        problemas << QStringLiteral("O orçamento ainda não tem referência: os itens entraram sem "
                                    "preço. Escolha a referência para consultá-los.");
    } else if (!linhas.empty()) {
        TResultadoPrecificacao resultado;
        if (!PrecificarComProgresso(ItensDistintos(linhas), contexto.Estado, contexto.Referencia,
                                    resultado))
            return;
        linhas = LinhasPrecificadas(linhas, resultado);
        for (const QString& ausente : ItensAusentes(resultado))
            problemas << ausente + QStringLiteral(" (entrou sem preço)");
        // An existing date is kept, because the lines already in the budget were not queried again
        // and their prices are still from that time.
        if (!contexto.PrecosConsultadosEm.isValid())
            contexto.PrecosConsultadosEm = MomentoAtual();
    }
    // Counted before the lines are moved into InserirLinhas, since a moved vector can't be relied
    // on for its size.
    const size_t quantos = linhas.size();
    const TLugarInsercao lugar = LugarDeInsercao();
    // The description of the place is taken before the insertion, while the lines and totals still
    // match the position in lugar.
    const QString onde = TextoLugarInsercao(FEdicao.Orcamento().Linhas, FEdicao.Totais(), lugar);
    QString mensagem;
    // With no lines the test stops at quantos > 0, so no empty step is created and the method goes
    // on to report the problems.
    if (quantos > 0 &&
        !FEdicao.InserirLinhas(lugar.Posicao, std::move(linhas), texto, mensagem, &contexto)) {
        MostrarAviso(this, mensagem, QMessageBox::Warning);
        return;
    }
    // Selects the last line inserted: 3 lines at position 4 occupy 4, 5 and 6, and 4 + 3 - 1 gives
    // 6. The test for zero keeps the sum from pointing to the line before.
    if (quantos > 0)
        SelecionarLinha(lugar.Posicao + quantos - 1);
    const QString feito = quantos == 1
                              ? QStringLiteral("1 item adicionado ao orçamento.")
                              : QStringLiteral("%1 itens adicionados ao orçamento.").arg(quantos);
    MostrarStatus(quantos == 0 ? feito
                  : quantos == 1
                      ? QStringLiteral("1 item adicionado %1.").arg(onde)
                      : QStringLiteral("%1 itens adicionados %2.").arg(quantos).arg(onde));
    if (!problemas.isEmpty())
        MostrarAviso(this, feito + QStringLiteral("\n\n") + ListarParaMensagem(problemas),
                     QMessageBox::Warning);
}

// Pastes in stages: interpret the clipboard text, check it against the context, price the
// candidates, resolve the lines and insert them. The budget changes only in the last stage, so
// leaving any earlier one has nothing to undo.
void TfrmOrcamento::Colar() {
    const TColagem colagem = InterpretarColagem(QGuiApplication::clipboard()->text());
    TContextoOrcamento contexto = FEdicao.Orcamento().Contexto;
    const TConferenciaColagem conferencia = ConferirColagem(colagem, contexto);
    // Any notice ends the paste. Its kind only decides the icon of the message.
    if (conferencia.Aviso != EAvisoColagem::Nenhum) {
        MostrarAviso(this, conferencia.Mensagem,
                     conferencia.Aviso == EAvisoColagem::Informacao ? QMessageBox::Information
                                                                    : QMessageBox::Warning);
        return;
    }
    const std::vector<TItemCatalogo> candidatos = CandidatosDaColagem(colagem);
    TResultadoPrecificacao precos;
    // Text without candidates skips the query, and ResolverColagem runs with an empty result. That
    // way lines that need no price can still be pasted.
    if (!candidatos.empty() &&
        !PrecificarComProgresso(candidatos, contexto.Estado, contexto.Referencia, precos))
        return;
    TColagemResolvida colada = ResolverColagem(colagem, precos, FEdicao.Orcamento());
    // The time is set only when items came in and the budget had none. A paste without items
    // leaves the date alone.
    if (colada.TemItens && !contexto.PrecosConsultadosEm.isValid())
        contexto.PrecosConsultadosEm = MomentoAtual();
    const size_t quantos = colada.Linhas.size();
    const TLugarInsercao lugar = LugarDeInsercao();
    const QString destino = TextoLugarInsercao(FEdicao.Orcamento().Linhas, FEdicao.Totais(), lugar);
    QString mensagem;
    if (quantos > 0 && !FEdicao.InserirLinhas(lugar.Posicao, std::move(colada.Linhas),
                                              colada.TextoDoPasso, mensagem, &contexto)) {
        MostrarAviso(this, mensagem, QMessageBox::Warning);
        return;
    }
    if (quantos > 0)
        SelecionarLinha(lugar.Posicao + quantos - 1);
    // The count sets lines inserted against lines in the text: 10 in the clipboard with 8 resolved
    // gives "8 de 10 linhas coladas." The same phrase opens the warning about those left out.
    const QString feito =
        QStringLiteral("%1 de %2 linhas coladas.").arg(quantos).arg(colada.LinhasDoTexto);
    MostrarStatus(quantos == 0 ? feito
                               : QStringLiteral("%1 de %2 linhas coladas %3.")
                                     .arg(quantos)
                                     .arg(colada.LinhasDoTexto)
                                     .arg(destino));
    if (!colada.Problemas.isEmpty())
        MostrarAviso(this,
                     feito + QStringLiteral(" Estas linhas não foram adicionadas:\n\n") +
                         ListarParaMensagem(colada.Problemas),
                     QMessageBox::Warning);
}

} // namespace velquin
