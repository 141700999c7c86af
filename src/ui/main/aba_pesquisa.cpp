#include "ui/main/aba_pesquisa.h"

#include "cache/cache_consultas.h"
#include "domain/codigos.h"
#include "ui/comum/caixa_mensagem.h"
#include "ui/main/modelo_resultados.h"

#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>

namespace velquin {

namespace {

const QString TEXTO_PESQUISAR = QStringLiteral("Pesquisar");
const QString TEXTO_PESQUISANDO = QStringLiteral("Pesquisando...");
const QString ORIGEM_CACHE = QStringLiteral("Origem: cache local");
const QString ORIGEM_API = QStringLiteral("Origem: API (consulta online)");
const QString FALHA_API = QStringLiteral("Falha na consulta à API");

// Entradas no seletor de páginas, no máximo.
constexpr int LIMITE_LISTA_PAGINAS = 10000;

// Contador da resposta como inteiro; "padrao" quando falta ou não é número.
int LerContador(const Json& resposta, const char* nome, int padrao) {
    double valor = 0;
    if (!TentarLerNumero(resposta, nome, valor))
        return padrao;
    if (valor < -2147483648.0 || valor > 2147483647.0)
        return padrao;
    return int(valor);
}

} // namespace

TAbaPesquisa::TAbaPesquisa(TDefinicaoAba definicao, const TControlesAba& controles,
                           TEstadoConsulta estado, IContextoFiltros& contexto)
    : FDefinicao(std::move(definicao)), FControles(controles), FEstado(estado),
      FContexto(contexto) {
    FModelo = new TModeloResultados(FControles.Grade);
    FControles.Grade->setModel(FModelo);
}

TAbaPesquisa::~TAbaPesquisa() = default;

void TAbaPesquisa::ConfigurarGrade() {
    QStringList titulos;
    for (const auto& coluna : FDefinicao.Colunas)
        titulos << coluna.Titulo;
    FModelo->DefinirColunas(titulos);
    auto* cabecalho = FControles.Grade->horizontalHeader();
    for (int i = 0; i < int(FDefinicao.Colunas.size()); ++i)
        cabecalho->resizeSection(i, FDefinicao.Colunas[size_t(i)].Largura);
}

QString TAbaPesquisa::MontarChave() const {
    return MontarChave(FEstado.Pagina);
}

QString TAbaPesquisa::MontarChave(int pagina) const {
    return QStringList{FEstado.Pesquisa, FEstado.Estado, FContexto.DataReferenciaSelecionada(),
                       QString::number(FContexto.ResultadosPorPagina()), QString::number(pagina)}
        .join(QLatin1Char('|'));
}

bool TAbaPesquisa::LerDoCache(const QString& chave, Json& resposta) const {
    std::string texto;
    if (!LerCache(FDefinicao.TipoCache, chave, texto))
        return false;
    // Texto guardado que não é um objeto JSON com a lista "dados" (de uma versão que
    // gravava qualquer resposta) vale como falta: o serviço é consultado de novo.
    Json lida = Json::parse(texto, nullptr, false);
    const auto dados = lida.is_object() ? lida.find("dados") : lida.end();
    if (!lida.is_object() || dados == lida.end() || !dados->is_array())
        return false;
    resposta = std::move(lida);
    return true;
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
    const QString chave = MontarChave(pagina);
    if (LerDoCache(chave, resposta))
        return true;
    if (!FDefinicao.Consultar(Pedido(pagina), resposta, mensagem))
        return false;
    const auto dados = resposta.is_object() ? resposta.find("dados") : resposta.end();
    if (!resposta.is_object() || dados == resposta.end() || !dados->is_array()) {
        mensagem = FDefinicao.MensagemDadosInvalidos;
        return false;
    }
    QString motivo;
    GravarCache(FDefinicao.TipoCache, chave,
                resposta.dump(-1, ' ', false, Json::error_handler_t::replace), motivo);
    return true;
}

void TAbaPesquisa::ConsultarPagina() {
    FControles.Pesquisar->setEnabled(false);
    FControles.Anterior->setEnabled(false);
    FControles.Proxima->setEnabled(false);
    FControles.Pesquisar->setText(TEXTO_PESQUISANDO);

    const QString chave = MontarChave();
    Json resposta;
    bool doCache = false;
    if (!FEstado.IgnorarCache)
        doCache = LerDoCache(chave, resposta);

    if (!doCache) {
        QString mensagem;
        if (!FDefinicao.Consultar(Pedido(FEstado.Pagina), resposta, mensagem)) {
            FControles.Origem->setText(FALHA_API);
            MostrarMensagem(FContexto.DonoDasMensagens(), mensagem);
            resposta = Json();
        }
    }

    if (resposta.is_object()) {
        FControles.Origem->setText(doCache ? ORIGEM_CACHE : ORIGEM_API);
        const auto dados = resposta.find("dados");
        const bool listaValida = dados != resposta.end() && dados->is_array();
        // Sem contadores na resposta: a página pedida e o que a própria lista mostra.
        const int paginaPedida = FEstado.Pagina;
        FEstado.Pagina = LerContador(resposta, "pagina", paginaPedida);
        const int itens = listaValida ? int(dados->size()) : 0;
        FEstado.TotalPaginas =
            LerContador(resposta, "total_paginas", itens > 0 ? FEstado.Pagina : 0);
        FEstado.TotalResultados = LerContador(resposta, "total_resultados", itens);

        if (!listaValida) {
            MostrarMensagem(FContexto.DonoDasMensagens(), FDefinicao.MensagemDadosInvalidos);
        } else {
            // Só vai para o cache o que pode ser mostrado: uma resposta sem lista ficaria
            // servida do cache para sempre.
            if (!doCache) {
                QString motivo;
                GravarCache(FDefinicao.TipoCache, chave,
                            resposta.dump(-1, ' ', false, Json::error_handler_t::replace), motivo);
            }
            MostrarItens(*dados);
            AtualizarPaginacao();
        }
    }

    FControles.Pesquisar->setEnabled(true);
    FControles.Pesquisar->setText(TEXTO_PESQUISAR);
    FContexto.PaginaConsultada();
}

void TAbaPesquisa::MostrarItens(const Json& dados) {
    const int colunas = int(FDefinicao.Colunas.size());
    const int linhas = int(dados.size());
    const QString regime = FContexto.RegimeSelecionado();
    std::vector<QString> celulas(size_t(linhas) * size_t(colunas));
    int i = 0;
    for (const auto& item : dados) {
        FDefinicao.PreencherLinha(item, regime, celulas.data() + size_t(i) * size_t(colunas));
        ++i;
    }
    FModelo->Preencher(linhas, std::move(celulas));
}

void TAbaPesquisa::AtualizarPaginacao() {
    struct TGuarda {
        bool& Flag;
        explicit TGuarda(bool& f) : Flag(f) { Flag = true; }
        ~TGuarda() { Flag = false; }
    };
    {
        TGuarda guarda(FEstado.PreenchendoPaginas);
        // Um "total_paginas" hostil (2^31 - 1) montaria bilhões de textos e esgotaria a memória;
        // a lista para num teto, e rótulo e botões seguem com o total verdadeiro.
        const int entradas = qBound(0, FEstado.TotalPaginas, LIMITE_LISTA_PAGINAS);
        QStringList paginas;
        paginas.reserve(entradas);
        for (int p = 1; p <= entradas; ++p)
            paginas << QString::number(p);
        FControles.Paginas->clear();
        FControles.Paginas->addItems(paginas);
        if (FEstado.TotalPaginas > 0) {
            // "pagina" vem da resposta: abaixo de 1 (até -2^31) não seleciona nada.
            FControles.Paginas->setCurrentIndex(FEstado.Pagina >= 1 ? FEstado.Pagina - 1 : -1);
            FControles.Paginas->setEnabled(true);
        } else {
            FControles.Paginas->setCurrentIndex(-1);
            FControles.Paginas->setEnabled(false);
        }
    }

    if (FEstado.TotalResultados == 0) {
        FControles.Paginacao->setText(QStringLiteral("Nenhum resultado encontrado"));
        FControles.Anterior->setEnabled(false);
        FControles.Proxima->setEnabled(false);
        return;
    }
    FControles.Paginacao->setText(QStringLiteral("Página %1 de %2 | %3 resultados")
                                      .arg(FEstado.Pagina)
                                      .arg(FEstado.TotalPaginas)
                                      .arg(FEstado.TotalResultados));
    FControles.Anterior->setEnabled(FEstado.Pagina > 1);
    FControles.Proxima->setEnabled(FEstado.Pagina < FEstado.TotalPaginas);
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
    FControles.Anterior->setEnabled(false);
    FControles.Proxima->setEnabled(false);
    {
        FEstado.PreenchendoPaginas = true;
        FControles.Paginas->clear();
        FControles.Paginas->setEnabled(false);
        FEstado.PreenchendoPaginas = false;
    }
    FControles.Paginacao->setText(textoPaginacao);
}

void TAbaPesquisa::AjustarColunaDescricao() {
    auto* grade = FControles.Grade;
    auto* cabecalho = grade->horizontalHeader();
    const int colunas = int(FDefinicao.Colunas.size());
    int outras = 0;
    for (int i = 0; i < colunas; ++i)
        if (i != FDefinicao.ColunaDescricao)
            outras += cabecalho->sectionSize(i);
    // Largura útil da grade (sem a moldura); os 24 pixels descontados cobrem a barra de rolagem.
    const int largura = grade->contentsRect().width();
    cabecalho->resizeSection(FDefinicao.ColunaDescricao,
                             qMax(FDefinicao.LarguraMinimaDescricao, largura - outras - 24));
}

QString TAbaPesquisa::CodigoLinhaCorrente() const {
    const int linha = FControles.Grade->currentIndex().row();
    if (linha < 0 || linha >= FModelo->Linhas())
        return {};
    return FModelo->Celula(linha, 0).trimmed();
}

} // namespace velquin
