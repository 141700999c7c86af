/*
 * Runs one paged search tab: it keeps the current query in FConsulta, fetches pages through a
 * cache-aware helper and shows rows, origin label and paging controls. Actions that need a page
 * change FConsulta first and then call ConsultarPagina, because Pedido builds the request from
 * that state. The counters of each answer are written back to FConsulta, where TotalPaginas bounds
 * the next forward move. LerPagina sends the same kind of request but leaves both the widgets and
 * FConsulta alone.
 */
#include "ui/main/aba_pesquisa.h"

#include "domain/codigos.h"
#include "domain/colunas_resultado.h"
#include "domain/leitores_json.h"
#include "domain/pagina_resposta.h"
#include "ui/comum/caixa_mensagem.h"
#include "ui/main/colunas_grade.h"
#include "ui/main/modelo_resultados.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>

namespace velquin {

namespace {

const QString ORIGEM_CACHE = QStringLiteral("Origem: cache local");
const QString ORIGEM_API = QStringLiteral("Origem: API (consulta online)");
const QString FALHA_API = QStringLiteral("Falha na consulta à API");

} // namespace

// FPaginacao holds the address of FConsulta.PreenchendoPaginas, which stays valid because the tab
// can't be copied and both members live equally long.
TAbaPesquisa::TAbaPesquisa(TDefinicaoAba definicao, const TControlesAba& controles,
                           IContextoFiltros& contexto)
    : FDefinicao(std::move(definicao)), FControles(controles),
      FContexto(contexto), FPaginacao{controles.Pesquisar, controles.Anterior,
                                      controles.Paginacao, controles.Proxima,
                                      controles.Paginas,   &FConsulta.PreenchendoPaginas} {
    FModelo = new TModeloResultados(FControles.Grade);
    // setModel does not take ownership of the model; the grid only refers to it.
    FControles.Grade->setModel(FModelo);
}

TAbaPesquisa::~TAbaPesquisa() = default;

void TAbaPesquisa::ConfigurarGrade() {
    AplicarColunas(FControles.Grade, FModelo, *FDefinicao.Colunas);
}

// The text, state and regime come from the stored query, while the reference and page size are
// read from the window's filters at the moment of the call.
TPedidoPagina TAbaPesquisa::Pedido(int pagina) const {
    TPedidoPagina pedido;
    pedido.Pesquisa = FConsulta.Pesquisa;
    pedido.Estado = FConsulta.Estado;
    pedido.Regime = FConsulta.Regime;
    pedido.Referencia = FContexto.DataReferenciaSelecionada();
    pedido.Pagina = pagina;
    pedido.Limite = FContexto.ResultadosPorPagina();
    return pedido;
}

bool TAbaPesquisa::LerPagina(int pagina, Json& resposta, QString& mensagem) {
    EOrigemPagina origem = EOrigemPagina::Servico;
    // The cache is allowed here whatever IgnorarCache says, and the service operation is passed
    // directly, without the repainting wrapper that ConsultarPagina uses.
    if (!ConsultarPaginaComCache(FDefinicao.TipoCache, Pedido(pagina), true, FDefinicao.Consultar,
                                 resposta, origem, mensagem))
        return false;
    // A page that was obtained but doesn't pass the check counts as a failure, with the tab's own
    // text as the message.
    if (!LerPaginaResposta(resposta).Aceita(CONTADORES_PESQUISA)) {
        mensagem = FDefinicao.MensagemDadosInvalidos;
        return false;
    }
    return true;
}

// There is no early return: failure, rejected data and success all reach TerminarConsultaPagina
// and PaginaConsultada, which close what ComecarConsultaPagina opened. Keep it so when adding a
// branch.
void TAbaPesquisa::ConsultarPagina() {
    ComecarConsultaPagina(FPaginacao);

    // Pintado só antes de ir ao serviço: a página do cache volta sem espera, e o botão não pisca.
    const ConsultaPagina consultar = [this](const TPedidoPagina& pedido, Json& resposta,
                                            QString& mensagem) {
        PintarConsultaEmCurso(FPaginacao);
        FControles.Atualizar->repaint();
        return FDefinicao.Consultar(pedido, resposta, mensagem);
    };
    Json resposta;
    EOrigemPagina origem = EOrigemPagina::Servico;
    QString mensagem;
    if (!ConsultarPaginaComCache(FDefinicao.TipoCache, Pedido(FConsulta.Pagina),
                                 !FConsulta.IgnorarCache, consultar, resposta, origem, mensagem)) {
        FControles.Origem->setText(FALHA_API);
        MostrarMensagem(FContexto.DonoDasMensagens(), mensagem);
    } else {
        FControles.Origem->setText(origem == EOrigemPagina::Cache ? ORIGEM_CACHE : ORIGEM_API);
        const TPaginaResposta pagina = LerPaginaResposta(resposta);
        // Os contadores valem mesmo sem a lista: o que a resposta disse fica guardado.
        const TContadoresPagina contadores = pagina.Contadores(FConsulta.Pagina);
        FConsulta.Pagina = contadores.Pagina;
        FConsulta.TotalPaginas = contadores.TotalPaginas;
        FConsulta.TotalResultados = contadores.TotalResultados;
        if (!pagina.Aceita(CONTADORES_PESQUISA)) {
            MostrarMensagem(FContexto.DonoDasMensagens(), FDefinicao.MensagemDadosInvalidos);
        } else {
            // Dados is dereferenced only after Aceita has passed.
            MostrarItens(*pagina.Dados);
            AtualizarPaginacao();
        }
    }

    TerminarConsultaPagina(FPaginacao);
    FContexto.PaginaConsultada();
}

void TAbaPesquisa::MostrarItens(const Json& dados) {
    // The regime is the one selected now, not FConsulta.Regime, so the same stored answer can be
    // shown again under another regime.
    const TRegime& regime = RegimeDaGrade(FContexto.RegimeSelecionado());
    FModelo->Preencher(int(dados.size()), FDefinicao.Colunas->CelulasDaGrade(dados, regime));
}

void TAbaPesquisa::AtualizarPaginacao() {
    MostrarPaginacao(FPaginacao, FConsulta.Pagina, FConsulta.TotalPaginas,
                     FConsulta.TotalResultados);
}

void TAbaPesquisa::Iniciar(const QString& pesquisa, const QString& estado) {
    FConsulta.Pesquisa = pesquisa;
    FConsulta.Estado = estado;
    FConsulta.Regime = REGIME_TODOS;
    FConsulta.Ativa = true;
    FConsulta.Pagina = 1;
    ConsultarPagina();
}

void TAbaPesquisa::Atualizar() {
    // A second call made while a refresh is still running returns at once.
    if (FConsulta.Atualizando)
        return;
    if (!FConsulta.Ativa) {
        MostrarMensagem(FContexto.DonoDasMensagens(), FDefinicao.MensagemSemConsulta);
        return;
    }
    FConsulta.Atualizando = true;
    FControles.Atualizar->setEnabled(false);
    FConsulta.IgnorarCache = true;
    // The destructor undoes the flags and the disabled button however the function is left, even
    // by an exception. IgnorarCache must not outlive this call, or later page moves would skip the
    // cache too.
    struct TFim {
        TAbaPesquisa& Aba;
        ~TFim() {
            Aba.FConsulta.IgnorarCache = false;
            Aba.FConsulta.Atualizando = false;
            Aba.FControles.Atualizar->setEnabled(true);
        }
    } fim{*this};
    ConsultarPagina();
}

void TAbaPesquisa::Anterior() {
    if (FConsulta.Pagina > 1) {
        --FConsulta.Pagina;
        ConsultarPagina();
    }
}

void TAbaPesquisa::Proxima() {
    // With no pages known, TotalPaginas is 0 and 1 < 0 fails, so nothing is requested.
    if (FConsulta.Pagina < FConsulta.TotalPaginas) {
        ++FConsulta.Pagina;
        ConsultarPagina();
    }
}

void TAbaPesquisa::PaginaEscolhida(int posicao) {
    // Filling the page list by code can signal a selection too; the flag keeps that from starting
    // a query. A negative position means nothing is selected.
    if (FConsulta.PreenchendoPaginas || posicao < 0)
        return;
    // Positions start at 0 and pages at 1, so position 2 asks for page 3.
    const int pagina = posicao + 1;
    if (pagina != FConsulta.Pagina) {
        FConsulta.Pagina = pagina;
        ConsultarPagina();
    }
}

void TAbaPesquisa::ReexecutarPrimeiraPagina() {
    // Pelo caminho de sempre, cache primeiro: rótulo de origem, paginação e botões passam a
    // descrever a página lida, também depois de uma página que falhou ou de um "Atualizar".
    FConsulta.Pagina = 1;
    ConsultarPagina();
}

// Only the state changes here; no page is requested until a later call.
void TAbaPesquisa::RecomecarEm(const QString& estado) {
    FConsulta.Pagina = 1;
    FConsulta.Estado = estado;
    FConsulta.Regime = REGIME_TODOS;
}

void TAbaPesquisa::ConsultarDesdeAPrimeira() {
    FConsulta.Ativa = true;
    FConsulta.Pagina = 1;
    ConsultarPagina();
}

void TAbaPesquisa::CortarGrade() {
    FModelo->Cortar();
}

// Zeroed totals also stop Proxima, and Ativa = false makes Atualizar answer with
// MensagemSemConsulta. Estado and Regime keep their last values.
void TAbaPesquisa::Encerrar(const QString& textoPaginacao) {
    FConsulta.Pesquisa.clear();
    FConsulta.Pagina = 1;
    FConsulta.TotalPaginas = 0;
    FConsulta.TotalResultados = 0;
    FConsulta.Ativa = false;
    CortarGrade();
    LimparPaginacao(FPaginacao, textoPaginacao);
}

void TAbaPesquisa::AjustarColunaDescricao() {
    AjustarColunaElastica(FControles.Grade, *FDefinicao.Colunas);
}

QString TAbaPesquisa::CodigoLinhaCorrente() const {
    // Without a current cell the row is -1. The upper bound covers a current row beyond the
    // model's data.
    const int linha = FControles.Grade->currentIndex().row();
    if (linha < 0 || linha >= FModelo->Linhas())
        return {};
    return FModelo->Celula(linha, FDefinicao.Colunas->PosicaoNaGrade(EPapelColuna::Codigo))
        .trimmed();
}

} // namespace velquin
