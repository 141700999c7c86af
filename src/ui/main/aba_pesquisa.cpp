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

TAbaPesquisa::TAbaPesquisa(TDefinicaoAba definicao, const TControlesAba& controles,
                           TEstadoConsulta estado, IContextoFiltros& contexto)
    : FDefinicao(std::move(definicao)), FControles(controles), FEstado(estado),
      FContexto(contexto), FPaginacao{controles.Pesquisar, controles.Anterior,
                                      controles.Paginacao, controles.Proxima,
                                      controles.Paginas,   &estado.PreenchendoPaginas} {
    FModelo = new TModeloResultados(FControles.Grade);
    FControles.Grade->setModel(FModelo);
}

TAbaPesquisa::~TAbaPesquisa() = default;

void TAbaPesquisa::ConfigurarGrade() {
    AplicarColunas(FControles.Grade, FModelo, *FDefinicao.Colunas);
}

TPedidoPagina TAbaPesquisa::Pedido(int pagina) const {
    TPedidoPagina pedido;
    pedido.Pesquisa = FEstado.Pesquisa;
    pedido.Estado = FEstado.Estado;
    pedido.Regime = FEstado.Regime;
    pedido.Referencia = FContexto.DataReferenciaSelecionada();
    pedido.Pagina = pagina;
    pedido.Limite = FContexto.ResultadosPorPagina();
    return pedido;
}

bool TAbaPesquisa::LerPagina(int pagina, Json& resposta, QString& mensagem) {
    EOrigemPagina origem = EOrigemPagina::Servico;
    if (!ConsultarPaginaComCache(FDefinicao.TipoCache, Pedido(pagina), true, FDefinicao.Consultar,
                                 resposta, origem, mensagem))
        return false;
    if (!LerPaginaResposta(resposta).Aceita(CONTADORES_PESQUISA)) {
        mensagem = FDefinicao.MensagemDadosInvalidos;
        return false;
    }
    return true;
}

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
    if (!ConsultarPaginaComCache(FDefinicao.TipoCache, Pedido(FEstado.Pagina),
                                 !FEstado.IgnorarCache, consultar, resposta, origem, mensagem)) {
        FControles.Origem->setText(FALHA_API);
        MostrarMensagem(FContexto.DonoDasMensagens(), mensagem);
    } else {
        FControles.Origem->setText(origem == EOrigemPagina::Cache ? ORIGEM_CACHE : ORIGEM_API);
        const TPaginaResposta pagina = LerPaginaResposta(resposta);
        // Os contadores valem mesmo sem a lista: o que a resposta disse fica guardado.
        const TContadoresPagina contadores = pagina.Contadores(FEstado.Pagina);
        FEstado.Pagina = contadores.Pagina;
        FEstado.TotalPaginas = contadores.TotalPaginas;
        FEstado.TotalResultados = contadores.TotalResultados;
        if (!pagina.Aceita(CONTADORES_PESQUISA)) {
            MostrarMensagem(FContexto.DonoDasMensagens(), FDefinicao.MensagemDadosInvalidos);
        } else {
            MostrarItens(*pagina.Dados);
            AtualizarPaginacao();
        }
    }

    TerminarConsultaPagina(FPaginacao);
    FContexto.PaginaConsultada();
}

void TAbaPesquisa::MostrarItens(const Json& dados) {
    const TRegime& regime = RegimeDaGrade(FContexto.RegimeSelecionado());
    FModelo->Preencher(int(dados.size()), FDefinicao.Colunas->CelulasDaGrade(dados, regime));
}

void TAbaPesquisa::AtualizarPaginacao() {
    MostrarPaginacao(FPaginacao, FEstado.Pagina, FEstado.TotalPaginas, FEstado.TotalResultados);
}

void TAbaPesquisa::Iniciar(const QString& pesquisa, const QString& estado) {
    FEstado.Pesquisa = pesquisa;
    FEstado.Estado = estado;
    FEstado.Regime = REGIME_TODOS;
    FEstado.Ativa = true;
    FEstado.Pagina = 1;
    ConsultarPagina();
}

void TAbaPesquisa::Atualizar() {
    if (FEstado.Atualizando)
        return;
    if (!FEstado.Ativa) {
        MostrarMensagem(FContexto.DonoDasMensagens(), FDefinicao.MensagemSemConsulta);
        return;
    }
    FEstado.Atualizando = true;
    FControles.Atualizar->setEnabled(false);
    FEstado.IgnorarCache = true;
    struct TFim {
        TAbaPesquisa& Aba;
        ~TFim() {
            Aba.FEstado.IgnorarCache = false;
            Aba.FEstado.Atualizando = false;
            Aba.FControles.Atualizar->setEnabled(true);
        }
    } fim{*this};
    ConsultarPagina();
}

void TAbaPesquisa::Anterior() {
    if (FEstado.Pagina > 1) {
        --FEstado.Pagina;
        ConsultarPagina();
    }
}

void TAbaPesquisa::Proxima() {
    if (FEstado.Pagina < FEstado.TotalPaginas) {
        ++FEstado.Pagina;
        ConsultarPagina();
    }
}

void TAbaPesquisa::PaginaEscolhida(int posicao) {
    if (FEstado.PreenchendoPaginas || posicao < 0)
        return;
    const int pagina = posicao + 1;
    if (pagina != FEstado.Pagina) {
        FEstado.Pagina = pagina;
        ConsultarPagina();
    }
}

void TAbaPesquisa::ReexecutarPrimeiraPagina() {
    // Pelo caminho de sempre, cache primeiro: rótulo de origem, paginação e botões passam a
    // descrever a página lida, também depois de uma página que falhou ou de um "Atualizar".
    FEstado.Pagina = 1;
    ConsultarPagina();
}

void TAbaPesquisa::CortarGrade() {
    FModelo->Cortar();
}

void TAbaPesquisa::Encerrar(const QString& textoPaginacao) {
    FEstado.Pesquisa.clear();
    FEstado.Pagina = 1;
    FEstado.TotalPaginas = 0;
    FEstado.TotalResultados = 0;
    FEstado.Ativa = false;
    CortarGrade();
    LimparPaginacao(FPaginacao, textoPaginacao);
}

void TAbaPesquisa::AjustarColunaDescricao() {
    AjustarColunaElastica(FControles.Grade, *FDefinicao.Colunas);
}

QString TAbaPesquisa::CodigoLinhaCorrente() const {
    const int linha = FControles.Grade->currentIndex().row();
    if (linha < 0 || linha >= FModelo->Linhas())
        return {};
    return FModelo->Celula(linha, FDefinicao.Colunas->PosicaoNaGrade(EPapelColuna::Codigo))
        .trimmed();
}

} // namespace velquin
