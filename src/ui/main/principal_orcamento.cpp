// Orçamento na janela principal: o botão "Orçamento" do cabeçalho (e Ctrl+Shift+O) abre a
// janela do orçamento, não modal e uma só (ao lado, ou encaixada ao lado das abas quando ao
// lado cobriria a principal, encaixe_orcamento.h), com as referências já carregadas aqui; as grades
// de resultado e de favoritos lhe mandam as linhas de "Adicionar ao orçamento"; e, quando a janela
// aparece depois da entrada, a cópia autossalva de um orçamento que não chegou a ser salvo é
// oferecida de volta.

#include "ui/main/acoes_grade.h"
#include "ui/main/encaixe_orcamento.h"
#include "ui/main/janela_orcamento_base.h"
#include "ui/main/principal_janela.h"
#include "ui_principal_janela.h"

#include <QPushButton>
#include <QShortcut>

namespace velquin {

void TfrmPrincipal::ConfigurarOrcamento() {
    const QKeySequence teclas(QStringLiteral("Ctrl+Shift+O"));
    FBotaoOrcamento = new QPushButton(QStringLiteral("Orçamento"), ui->pnlCabecalho);
    FBotaoOrcamento->setObjectName(QStringLiteral("btnOrcamento"));
    FBotaoOrcamento->setToolTip(QStringLiteral("Abre a janela do orçamento (%1).")
                                    .arg(teclas.toString(QKeySequence::NativeText)));
    InserirBotaoCabecalho(FBotaoOrcamento, ui->btnConfiguracoes);
    connect(FBotaoOrcamento, &QPushButton::clicked, this, [this] { btnOrcamentoClick(); });
    auto* atalho = new QShortcut(teclas, this);
    atalho->setContext(Qt::WindowShortcut);
    atalho->setAutoRepeat(false);
    connect(atalho, &QShortcut::activated, this, [this] { btnOrcamentoClick(); });

    FEncaixe = new TEncaixeOrcamento(this, ui->pgPrincipal);

    const AdicaoOrcamento adicao = [this](const std::vector<TItemGrade>& itens) {
        AdicionarAoOrcamento(itens);
    };
    FAcoesGrade->DefinirAdicaoOrcamento(adicao);
    for (TAbaFavoritos* aba : {FAbaFavInsumos, FAbaFavComposicoes})
        if (aba)
            aba->DefinirAdicaoOrcamento(adicao);
}

TJanelaOrcamentoBase* TfrmPrincipal::JanelaOrcamento() {
    if (!FOrcamento && FabricaOrcamento().Criar) {
        FOrcamento = FabricaOrcamento().Criar(this);
        FOrcamento->setAttribute(Qt::WA_DeleteOnClose);
        FOrcamento->DefinirReferencias(FValoresReferencia);
    }
    return FOrcamento;
}

TJanelaOrcamentoBase* TfrmPrincipal::JanelaOrcamentoAberta() const {
    return FOrcamento && FOrcamento->isVisible() ? FOrcamento.data() : nullptr;
}

void TfrmPrincipal::btnOrcamentoClick() {
    if (TJanelaOrcamentoBase* janela = JanelaOrcamento())
        FEncaixe->Mostrar(janela, true);
}

void TfrmPrincipal::AdicionarAoOrcamento(const std::vector<TItemGrade>& itens) {
    if (itens.empty() || !JanelaOrcamento())
        return;
    // Aberta agora, a janela aparece antes da consulta dos preços, mas sem tomar o foco: ele
    // fica na grade, para escolher as próximas linhas.
    if (!JanelaOrcamentoAberta())
        FEncaixe->Mostrar(JanelaOrcamento(), false);
    FOrcamento->AdicionarItens(itens);
}

void TfrmPrincipal::OferecerOrcamentoAutossalvo() {
    const TFabricaOrcamento& fabrica = FabricaOrcamento();
    if (fabrica.OferecerRecuperado &&
        fabrica.OferecerRecuperado(this, [this] { return JanelaOrcamento(); }))
        FEncaixe->Mostrar(JanelaOrcamento(), false);
}

} // namespace velquin
