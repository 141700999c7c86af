// As duas abas de pesquisa da janela principal: o que as distingue (tabela de colunas, operação
// do serviço, textos) e os tratadores com os nomes de cada uma. O trabalho é do TAbaPesquisa.

#include "domain/codigos.h"
#include "domain/colunas_resultado.h"
#include "domain/leitores_json.h"
#include "domain/referencias.h"
#include "service/api_cliente.h"
#include "ui/comum/caixa_mensagem.h"
#include "ui/main/principal_janela.h"
#include "ui_principal_janela.h"

namespace velquin {

namespace {

// The column table is kept by address, not copied, so what ColunasInsumos() returns has to live as
// long as the definition is in use. The two messages are the only wording the tab gets from here.
TDefinicaoAba DefinicaoInsumos() {
    TDefinicaoAba d;
    d.TipoCache = TIPO_INSUMO;
    d.Colunas = &ColunasInsumos();
    // Captures nothing: the whole request comes in through p and the results go out through
    // resposta and mensagem, so the query reads no widget. Filters such as the state are those
    // stored in the request, not whatever the window shows when the call runs.
    d.Consultar = [](const TPedidoPagina& p, Json& resposta, QString& mensagem) {
        return ConsultarInsumos(p.Pesquisa, p.Estado, p.Regime, p.Referencia, p.Pagina, p.Limite,
                                false, resposta, mensagem);
    };
    d.MensagemDadosInvalidos =
        QStringLiteral("A resposta da API não contém uma lista válida de insumos.");
    d.MensagemSemConsulta = QStringLiteral("Não há uma consulta de insumos para atualizar.");
    return d;
}

// Mirrors DefinicaoInsumos field by field; a field added to one definition normally needs its
// counterpart in the other.
TDefinicaoAba DefinicaoComposicoes() {
    TDefinicaoAba d;
    d.TipoCache = TIPO_COMPOSICAO;
    d.Colunas = &ColunasComposicoes();
    d.Consultar = [](const TPedidoPagina& p, Json& resposta, QString& mensagem) {
        // Same argument order as the insumos call, but without the boolean that ConsultarInsumos
        // takes between the limit and resposta.
        return ConsultarComposicoes(p.Pesquisa, p.Estado, p.Regime, p.Referencia, p.Pagina,
                                    p.Limite, resposta, mensagem);
    };
    d.MensagemDadosInvalidos =
        QStringLiteral("A resposta da API não contém uma lista válida de composições.");
    d.MensagemSemConsulta = QStringLiteral("Não há uma consulta de composições para atualizar.");
    return d;
}

// Shared by both search buttons, which show it when the text is empty after trimming.
const QString TEXTO_INFORME = QStringLiteral("Informe um código ou descrição para pesquisar.");

} // namespace

// Must run before any handler below can fire, because they use FAbaInsumos and FAbaComposicoes
// without testing for null. The tabs belong to the window through unique_ptr, while the widgets
// they are handed still belong to the form.
void TfrmPrincipal::CriarAbasPesquisa() {
    TControlesAba insumos;
    insumos.Pesquisa = ui->edPesquisa;
    insumos.Pesquisar = ui->btnPesquisar;
    insumos.CarregarTodos = ui->btnCarregarTodosInsumos;
    insumos.Origem = ui->lblCacheInsumos;
    insumos.Atualizar = ui->btnAtualizar;
    insumos.Grade = ui->grdInsumos;
    insumos.Anterior = ui->btnAnterior;
    insumos.Paginacao = ui->lblPaginacao;
    insumos.Proxima = ui->btnProxima;
    insumos.Paginas = ui->cbPaginaInsumos;
    FAbaInsumos = std::make_unique<TAbaPesquisa>(DefinicaoInsumos(), insumos, *this);

    // The fields have the same types in both sets, so a widget taken from the other tab would
    // compile and quietly make one tab drive the other's controls.
    TControlesAba composicoes;
    composicoes.Pesquisa = ui->edPesquisaComposicao;
    composicoes.Pesquisar = ui->btnPesquisarComposicao;
    composicoes.CarregarTodos = ui->btnCarregarTodasComposicoes;
    composicoes.Origem = ui->lblCacheComposicoes;
    composicoes.Atualizar = ui->btnAtualizarComposicoes;
    composicoes.Grade = ui->grdComposicoes;
    composicoes.Anterior = ui->btnAnteriorComposicoes;
    composicoes.Paginacao = ui->lblPaginacaoComposicoes;
    composicoes.Proxima = ui->btnProximaComposicoes;
    composicoes.Paginas = ui->cbPaginaComposicoes;
    FAbaComposicoes = std::make_unique<TAbaPesquisa>(DefinicaoComposicoes(), composicoes, *this);
}

// Call it once. Each call adds new connections, and Qt cannot recognise repeated lambdas as
// duplicates, so a second call would run each handler twice per click.
void TfrmPrincipal::LigarTratadores() {
    connect(ui->edPesquisa, &QLineEdit::returnPressed, this, [this] { edPesquisaKeyPress(); });
    connect(ui->btnPesquisar, &QPushButton::clicked, this, [this] { btnPesquisarClick(); });
    connect(ui->btnCarregarTodosInsumos, &QPushButton::clicked, this,
            [this] { btnCarregarTodosInsumosClick(); });
    connect(ui->btnAtualizar, &QPushButton::clicked, this, [this] { btnAtualizarClick(); });
    connect(ui->btnAnterior, &QPushButton::clicked, this, [this] { btnAnteriorClick(); });
    connect(ui->btnProxima, &QPushButton::clicked, this, [this] { btnProximaClick(); });
    // currentIndexChanged also fires when code changes the selection, not just the user, and it
    // carries -1 when the combo is emptied.
    connect(ui->cbPaginaInsumos, &QComboBox::currentIndexChanged, this,
            [this](int posicao) { cbPaginaInsumosChange(posicao); });

    connect(ui->edPesquisaComposicao, &QLineEdit::returnPressed, this,
            [this] { edPesquisaComposicaoKeyPress(); });
    connect(ui->btnPesquisarComposicao, &QPushButton::clicked, this,
            [this] { btnPesquisarComposicaoClick(); });
    connect(ui->btnCarregarTodasComposicoes, &QPushButton::clicked, this,
            [this] { btnCarregarTodasComposicoesClick(); });
    connect(ui->btnAtualizarComposicoes, &QPushButton::clicked, this,
            [this] { btnAtualizarComposicoesClick(); });
    connect(ui->btnAnteriorComposicoes, &QPushButton::clicked, this,
            [this] { btnAnteriorComposicoesClick(); });
    connect(ui->btnProximaComposicoes, &QPushButton::clicked, this,
            [this] { btnProximaComposicoesClick(); });
    connect(ui->cbPaginaComposicoes, &QComboBox::currentIndexChanged, this,
            [this](int posicao) { cbPaginaComposicoesChange(posicao); });

    connect(ui->btnConfiguracoes, &QPushButton::clicked, this, [this] { btnConfiguracoesClick(); });
    connect(ui->BitBtn1, &QPushButton::clicked, this, [this] { BitBtn1Click(); });
}

// Insumos.

void TfrmPrincipal::ConfigurarGradeInsumos() {
    FAbaInsumos->ConfigurarGrade();
}
void TfrmPrincipal::ConsultarPaginaInsumos() {
    FAbaInsumos->ConsultarPagina();
}
void TfrmPrincipal::AtualizarPaginacao() {
    FAbaInsumos->AtualizarPaginacao();
}

// Works on the trimmed text: "  cimento " searches for "cimento", while three spaces count as
// empty and only bring up the message, with the focus back in the field.
void TfrmPrincipal::btnPesquisarClick() {
    const QString texto = ui->edPesquisa->text().trimmed();
    if (texto.isEmpty()) {
        MostrarMensagem(this, TEXTO_INFORME);
        ui->edPesquisa->setFocus();
        return;
    }
    // "BR" vale aqui: é a média nacional dos insumos.
    FAbaInsumos->Iniciar(texto, EstadoSelecionado());
}

// Enter takes the same path as the button, so the empty-text check applies to both.
void TfrmPrincipal::edPesquisaKeyPress() {
    btnPesquisarClick();
}

// Starts a query without text, which btnPesquisarClick refuses. The field is cleared as well, so
// no old search text stays beside a full listing.
void TfrmPrincipal::btnCarregarTodosInsumosClick() {
    ui->edPesquisa->clear();
    FAbaInsumos->Iniciar(QString(), EstadoSelecionado());
}

void TfrmPrincipal::btnAtualizarClick() {
    FAbaInsumos->Atualizar();
}
void TfrmPrincipal::btnAnteriorClick() {
    FAbaInsumos->Anterior();
}
void TfrmPrincipal::btnProximaClick() {
    FAbaInsumos->Proxima();
}
// Passes on the raw combo position, not a page number; making sense of it, -1 included, is left to
// the tab.
void TfrmPrincipal::cbPaginaInsumosChange(int posicao) {
    FAbaInsumos->PaginaEscolhida(posicao);
}

// Composições: existem só por estado, a média nacional é recusada.

void TfrmPrincipal::ConfigurarGradeComposicoes() {
    FAbaComposicoes->ConfigurarGrade();
}
void TfrmPrincipal::ConsultarPaginaComposicoes() {
    FAbaComposicoes->ConsultarPagina();
}
void TfrmPrincipal::AtualizarPaginacaoComposicoes() {
    FAbaComposicoes->AtualizarPaginacao();
}

// The checks run in order, text first and state second, so with both wrong the user sees only the
// text message. Each refusal moves the focus to the control that has to change, and no query
// starts.
void TfrmPrincipal::btnPesquisarComposicaoClick() {
    const QString texto = ui->edPesquisaComposicao->text().trimmed();
    if (texto.isEmpty()) {
        MostrarMensagem(this, TEXTO_INFORME);
        ui->edPesquisaComposicao->setFocus();
        return;
    }
    // Tested at the moment of the click, against the state selected now, so a state changed since
    // the last search is taken into account.
    if (!TipoExisteNoEstado(TIPO_COMPOSICAO, EstadoSelecionado())) {
        MostrarMensagem(this, MENSAGEM_COMPOSICOES_MEDIA_NACIONAL);
        ui->cbEstado->setFocus();
        return;
    }
    FAbaComposicoes->Iniciar(texto, EstadoSelecionado());
}

void TfrmPrincipal::edPesquisaComposicaoKeyPress() {
    btnPesquisarComposicaoClick();
}

// The state is checked before the field is cleared, so a refusal leaves the typed text as it was.
void TfrmPrincipal::btnCarregarTodasComposicoesClick() {
    // A mesma regra, com o texto próprio deste botão.
    if (!TipoExisteNoEstado(TIPO_COMPOSICAO, EstadoSelecionado())) {
        MostrarMensagem(this, MENSAGEM_CARREGAR_COMPOSICOES_MEDIA_NACIONAL);
        ui->cbEstado->setFocus();
        return;
    }
    ui->edPesquisaComposicao->clear();
    FAbaComposicoes->Iniciar(QString(), EstadoSelecionado());
}

void TfrmPrincipal::btnAtualizarComposicoesClick() {
    FAbaComposicoes->Atualizar();
}

// Asks ConsultaAtiva() first, so without an active query the click does nothing. The insumos
// counterpart goes straight to the tab.
void TfrmPrincipal::btnAnteriorComposicoesClick() {
    if (FAbaComposicoes->ConsultaAtiva())
        FAbaComposicoes->Anterior();
}

// Same guard as btnAnteriorComposicoesClick.
void TfrmPrincipal::btnProximaComposicoesClick() {
    if (FAbaComposicoes->ConsultaAtiva())
        FAbaComposicoes->Proxima();
}

void TfrmPrincipal::cbPaginaComposicoesChange(int posicao) {
    FAbaComposicoes->PaginaEscolhida(posicao);
}

} // namespace velquin
