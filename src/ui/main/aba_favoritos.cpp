/*
 * Runs a favourites tab: builds its filters, grid and pagination bar, asks the service for one
 * page at a time and shows the rows. Page changes, searches, tab activation and removals meet in
 * ConsultarFavoritos, which reads through LerPagina, stores the returned counters in the shared
 * record and refills the model. Row actions read their data back from the grid cells by column
 * role. The record belongs to the caller and must outlive the tab. A single context request fills
 * the filters of both tabs.
 */
#include "ui/main/aba_favoritos.h"

#include "domain/codigos.h"
#include "domain/colunas_resultado.h"
#include "domain/leitores_json.h"
#include "domain/pagina_resposta.h"
#include "domain/referencias.h"
#include "service/api_cliente.h"
#include "ui/comum/caixa_mensagem.h"
#include "ui/comum/copia_grade.h"
#include "ui/main/colunas_grade.h"
#include "ui/main/contexto_filtros.h"
#include "ui/main/contexto_grade.h"
#include "ui/main/modelo_resultados.h"
#include "ui/main/paginacao.h"

#include <QAction>
#include <QComboBox>
#include <QEvent>
#include <QFrame>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>
#include <set>

namespace velquin {

namespace {

const QString TEXTO_TODOS_ESTADOS = QStringLiteral("Todos os estados");
const QString TEXTO_TODAS_REFERENCIAS = QStringLiteral("Todas as referências");

// An absent member and an explicit JSON null count as the same thing.
bool MembroNulo(const Json& objeto, const char* nome) {
    const auto membro = objeto.find(nome);
    return membro == objeto.end() || membro->is_null();
}

// Regime dos favoritos: só desonerado ou não desonerado.
QString RegimeFavoritos(const IContextoFiltros& contexto) {
    // The regime without charges also falls into the desonerado branch, so code that must not make
    // that substitution has to test SemEncargos first, as the query and the detail do.
    return contexto.RegimeSelecionado() == REGIME_NAO_DESONERADO ? REGIME_NAO_DESONERADO
                                                                 : REGIME_DESONERADO;
}

bool SemEncargos(const IContextoFiltros& contexto) {
    return contexto.RegimeSelecionado() == REGIME_SEM_ENCARGOS;
}

} // namespace

// The controls must exist before the signals are connected, and the three comparison pointers are
// set before the filters are installed, because eventFilter compares against them. The tab object
// is a child of paginas and is destroyed with it.
TAbaFavoritos::TAbaFavoritos(TFavoritosUI& registro, const QString& legenda, const QString& tipo,
                             QTabWidget* paginas, const IContextoFiltros& contexto)
    : QObject(paginas), FUI(registro), FContexto(contexto), FColunas(ColunasFavoritos(tipo)) {
    CriarControles(legenda, paginas);
    ConfigurarGrade();
    FUI.Pagina = 1;
    FUI.TotalPaginas = 0;
    FUI.TotalResultados = 0;
    FUI.Tipo = tipo;
    FUI.ValoresReferencia.clear();

    connect(FUI.btnPesquisarFavoritos, &QPushButton::clicked, this,
            [this] { btnPesquisarFavoritosClick(); });
    connect(FUI.edPesquisaFavoritos, &QLineEdit::returnPressed, this,
            [this] { btnPesquisarFavoritosClick(); });
    connect(FUI.btnAnteriorFavoritos, &QPushButton::clicked, this,
            [this] { btnAnteriorFavoritosClick(); });
    connect(FUI.btnProximaFavoritos, &QPushButton::clicked, this,
            [this] { btnProximaFavoritosClick(); });
    connect(FUI.grdFavoritos, &QTableView::doubleClicked, this, [this] { grdFavoritosDblClick(); });
    // Mouse events of an item view are delivered to its viewport, not to the table itself, so
    // clicks are watched there while resizes are watched on the grid.
    FAreaGrade = FUI.grdFavoritos->viewport();
    FPainelPaginacao = FUI.pnlPaginacaoFavoritos;
    FGradeFavoritos = FUI.grdFavoritos;
    FGradeFavoritos->installEventFilter(this);
    FAreaGrade->installEventFilter(this);
    FPainelPaginacao->installEventFilter(this);
    new TCopiaSelecao(FUI.grdFavoritos, FColunas.FormatoCopia());
}

TAbaFavoritos::~TAbaFavoritos() = default;

// Each combo box starts with its "all" entry alone; PreencherContextos rebuilds both lists once
// the contexts are known. Both page buttons start disabled because no page has been read yet.
void TAbaFavoritos::CriarControles(const QString& legenda, QTabWidget* paginas) {
    auto* aba = new QWidget;
    FUI.tabFavoritos = aba;
    auto* disposicao = new QVBoxLayout(aba);
    disposicao->setContentsMargins(0, 0, 0, 0);
    disposicao->setSpacing(0);

    auto* filtros = new QFrame(aba);
    FUI.pnlFiltrosFavoritos = filtros;
    filtros->setFrameShape(QFrame::NoFrame);
    filtros->setFixedHeight(58);
    FUI.cbEstadoFavoritos = new QComboBox(filtros);
    FUI.cbEstadoFavoritos->setGeometry(16, 17, 170, 28);
    FUI.cbEstadoFavoritos->addItem(TEXTO_TODOS_ESTADOS);
    FUI.cbEstadoFavoritos->setCurrentIndex(0);
    FUI.cbReferenciaFavoritos = new QComboBox(filtros);
    FUI.cbReferenciaFavoritos->setGeometry(200, 17, 150, 28);
    FUI.cbReferenciaFavoritos->addItem(TEXTO_TODAS_REFERENCIAS);
    FUI.cbReferenciaFavoritos->setCurrentIndex(0);
    FUI.edPesquisaFavoritos = new QLineEdit(filtros);
    FUI.edPesquisaFavoritos->setGeometry(365, 17, 230, 28);
    FUI.edPesquisaFavoritos->setPlaceholderText(QStringLiteral("Pesquisar favorito..."));
    FUI.btnPesquisarFavoritos = new QPushButton(TEXTO_PESQUISAR, filtros);
    FUI.btnPesquisarFavoritos->setGeometry(600, 17, 100, 26);

    FUI.grdFavoritos = new QTableView(aba);

    auto* paginacao = new QFrame(aba);
    FUI.pnlPaginacaoFavoritos = paginacao;
    paginacao->setFrameShape(QFrame::NoFrame);
    paginacao->setFixedHeight(48);
    FUI.btnAnteriorFavoritos = new QPushButton(QStringLiteral("< Anterior"), paginacao);
    FUI.btnAnteriorFavoritos->setGeometry(16, 10, 90, 27);
    FUI.btnAnteriorFavoritos->setEnabled(false);
    FUI.lblPaginacaoFavoritos = new QLabel(QStringLiteral("Página 1"), paginacao);
    FUI.lblPaginacaoFavoritos->setAlignment(Qt::AlignCenter);
    FUI.btnProximaFavoritos = new QPushButton(QStringLiteral("Próxima >"), paginacao);
    FUI.btnProximaFavoritos->setEnabled(false);
    // Needs the label and the next button already created. The panel has no final width yet; its
    // resize event repeats the placement through eventFilter.
    PosicionarPaginacao();

    disposicao->addWidget(filtros);
    disposicao->addWidget(FUI.grdFavoritos, 1);
    disposicao->addWidget(paginacao);
    // The tab widget takes ownership of the page here, and with it of the controls created under
    // it.
    paginas->addTab(aba, legenda);
}

void TAbaFavoritos::PosicionarPaginacao() {
    // Rótulo centrado e "Próxima >" a 16 pixels da borda direita, a cada novo tamanho.
    const int largura = FUI.pnlPaginacaoFavoritos->width();
    // With a panel 800 wide the label starts at 225 and is centred on 400, and the next button
    // runs from 694 to 784, leaving the 16-pixel margin.
    FUI.lblPaginacaoFavoritos->setGeometry((largura - 350) / 2, 12, 350, 20);
    FUI.btnProximaFavoritos->setGeometry(largura - 16 - 90, 10, 90, 27);
}

void TAbaFavoritos::ConfigurarGrade() {
    QTableView* grade = FUI.grdFavoritos;
    // The grid is the model's parent, so FModelo stays valid exactly as long as the grid does.
    FModelo = new TModeloResultados(grade);
    grade->setModel(FModelo);

    grade->setSelectionBehavior(QAbstractItemView::SelectRows);
    grade->setSelectionMode(QAbstractItemView::ExtendedSelection);
    grade->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grade->setShowGrid(true);
    grade->setWordWrap(false);
    grade->verticalHeader()->hide();
    grade->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    grade->verticalHeader()->setDefaultSectionSize(25);
    auto* cabecalho = grade->horizontalHeader();
    // Fixed sections stop the user from dragging column widths; the spare width is handled by
    // AjustarColunaDescricao instead of by a stretched last section.
    cabecalho->setSectionResizeMode(QHeaderView::Fixed);
    cabecalho->setStretchLastSection(false);
    cabecalho->setHighlightSections(false);
    cabecalho->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    AplicarColunas(grade, FModelo, FColunas);
    // Uma linha vazia até a primeira resposta.
    FModelo->Preencher(1, std::vector<QString>(size_t(FColunas.ColunasDaGrade())));
}

void TAbaFavoritos::AjustarColunaDescricao() {
    AjustarColunaElastica(FUI.grdFavoritos, FColunas);
}

// Finds the column by role, so callers do not depend on the column order of either favourites
// type.
QString TAbaFavoritos::Celula(int linha, EPapelColuna papel) const {
    return FModelo->Celula(linha, FColunas.PosicaoNaGrade(papel));
}

void TAbaFavoritos::ConsultarFavoritos() {
    QWidget* dono = FContexto.DonoDasMensagens();
    // Refused before the query state begins, so this early return has nothing to undo. Without it
    // RegimeFavoritos would silently list desonerado prices.
    if (SemEncargos(FContexto)) {
        MostrarMensagem(dono,
                        QStringLiteral("A consulta de favoritos ainda não oferece o regime sem "
                                       "encargos. Selecione desonerado ou não desonerado."));
        return;
    }
    const TControlesPaginacao paginacao = Paginacao();
    // Paired with TerminarConsultaPagina at the end. There is no return between them, so the
    // closing call runs after a failure as well as after a success.
    ComecarConsultaPagina(paginacao);
    PintarConsultaEmCurso(paginacao); // os favoritos vêm sempre do serviço

    Json resposta;
    QString mensagem;
    if (!LerPagina(FUI.Pagina, resposta, mensagem)) {
        MostrarMensagem(dono, mensagem);
    } else {
        // Aceita em LerPagina: a lista e os três contadores estão lá.
        const TPaginaResposta pagina = LerPaginaResposta(resposta);
        // The page number reported by the service replaces the requested one, so the later
        // previous and next steps start from what is actually shown.
        FUI.Pagina = *pagina.Pagina;
        FUI.TotalPaginas = *pagina.TotalPaginas;
        FUI.TotalResultados = *pagina.TotalResultados;
        MostrarItens(*pagina.Dados);
        AtualizarPaginacaoFavoritos();
    }

    TerminarConsultaPagina(paginacao);
}

TControlesPaginacao TAbaFavoritos::Paginacao() const {
    return {FUI.btnPesquisarFavoritos, FUI.btnAnteriorFavoritos, FUI.lblPaginacaoFavoritos,
            FUI.btnProximaFavoritos};
}

// Position 0 in either combo box, or no selection (-1), sends no filter: state id 0 and an empty
// reference. Returns false with mensagem filled both when the request fails and when the answer
// does not pass the favourites rule, so a true result lets callers dereference the list and its
// counters.
bool TAbaFavoritos::LerPagina(int pagina, Json& resposta, QString& mensagem) const {
    int idEstado = 0;
    if (FUI.cbEstadoFavoritos->currentIndex() > 0)
        idEstado = FUI.cbEstadoFavoritos->currentData().toInt();
    QString referencia;
    // The combo box shows formatted text, while ValoresReferencia holds the value to send at the
    // same position. Entry 2 in the list therefore sends ValoresReferencia[2].
    const int posicaoReferencia = FUI.cbReferenciaFavoritos->currentIndex();
    if (posicaoReferencia > 0 && posicaoReferencia < FUI.ValoresReferencia.size())
        referencia = FUI.ValoresReferencia.at(posicaoReferencia);
    if (!ListarFavoritos(FUI.Tipo, referencia, RegimeFavoritos(FContexto),
                         FUI.edPesquisaFavoritos->text().trimmed(), idEstado, pagina,
                         FContexto.ResultadosPorPagina(), false, resposta, mensagem))
        return false;
    if (!LerPaginaResposta(resposta).Aceita(CONTADORES_FAVORITOS)) {
        mensagem = QStringLiteral("A API não retornou uma lista válida de favoritos.");
        return false;
    }
    return true;
}

void TAbaFavoritos::MostrarItens(const Json& dados) {
    FModelo->Preencher(int(dados.size()), FColunas.CelulasDaGrade(dados, RegimeDaLista()));
}

const TRegime& TAbaFavoritos::RegimeDaLista() const {
    return RegimeDaGrade(RegimeFavoritos(FContexto));
}

void TAbaFavoritos::AtualizarPaginacaoFavoritos() {
    MostrarPaginacao(Paginacao(), FUI.Pagina, FUI.TotalPaginas, FUI.TotalResultados);
}

// Rebuilds both filters from scratch, so an earlier choice is lost. Entries that are not objects
// are skipped, and one entry can supply a state, a reference, both or neither.
void TAbaFavoritos::PreencherContextos(const Json* contextos) {
    QComboBox* estados = FUI.cbEstadoFavoritos;
    QComboBox* referencias = FUI.cbReferenciaFavoritos;
    // Repainting is held back while the lists are emptied and refilled, and must be switched on
    // again at the end on both branches.
    estados->setUpdatesEnabled(false);
    referencias->setUpdatesEnabled(false);
    estados->clear();
    referencias->clear();
    FUI.ValoresReferencia.clear();
    estados->addItem(TEXTO_TODOS_ESTADOS);
    referencias->addItem(TEXTO_TODAS_REFERENCIAS);
    // The empty value stands for the "all" entry and keeps positions in step: the first real
    // reference lands at index 1 in both lists.
    FUI.ValoresReferencia << QString();

    if (!contextos || !contextos->is_array()) {
        // Só a primeira entrada, sem seleção.
        estados->setCurrentIndex(-1);
        referencias->setCurrentIndex(-1);
    } else {
        std::set<int> vistos;
        for (const auto& entrada : *contextos) {
            if (!entrada.is_object())
                continue;
            int id = 0;
            if (!MembroNulo(entrada, "estado_id")) {
                // Um id que não é número conta como 0, que não nomeia estado algum.
                if (!LerInteiro(entrada, "estado_id", id))
                    id = 0;
                // insert reports whether the id is new, so ids 26, 26 and null add a single state.
                // The id goes along as item data, which LerPagina reads back.
                if (vistos.insert(id).second)
                    estados->addItem(NomeEstadoFavorito(id), id);
            }
            const QString data = LerTexto(entrada, "data_referencia");
            // Duplicates are judged on the raw value, and both lists grow together so that their
            // indexes keep matching.
            if (!data.isEmpty() && !FUI.ValoresReferencia.contains(data)) {
                FUI.ValoresReferencia << data;
                referencias->addItem(FormatarReferencia(data));
            }
        }
        estados->setCurrentIndex(0);
        referencias->setCurrentIndex(0);
    }
    estados->setUpdatesEnabled(true);
    referencias->setUpdatesEnabled(true);
}

void TAbaFavoritos::Mostrada() {
    // repaint draws at once, so the newly shown tab appears before the query occupies the
    // interface thread.
    FUI.tabFavoritos->repaint();
    FUI.Pagina = 1;
    ConsultarFavoritos();
}

void TAbaFavoritos::btnPesquisarFavoritosClick() {
    // The filters may have changed since the last query, so the old page number may no longer
    // exist in the new result.
    FUI.Pagina = 1;
    ConsultarFavoritos();
}

void TAbaFavoritos::btnAnteriorFavoritosClick() {
    if (FUI.Pagina < 2)
        return;
    --FUI.Pagina;
    ConsultarFavoritos();
}

void TAbaFavoritos::btnProximaFavoritosClick() {
    // Also covers the time before the first answer, when TotalPaginas is 0. On page 3 of 3 nothing
    // is requested.
    if (FUI.Pagina >= FUI.TotalPaginas)
        return;
    ++FUI.Pagina;
    ConsultarFavoritos();
}

// Serves both the double click and the "Exibir detalhes" menu entry, hence the use of the current
// index. It is row -1 when there is none, and the blank initial row stops at the empty code.
void TAbaFavoritos::grdFavoritosDblClick() {
    const int linha = FUI.grdFavoritos->currentIndex().row();
    if (linha < 0 || linha >= FModelo->Linhas())
        return;
    const QString codigo = Celula(linha, EPapelColuna::Codigo).trimmed();
    if (codigo.isEmpty())
        return;
    QWidget* dono = FContexto.DonoDasMensagens();
    const QString textoEstado = Celula(linha, EPapelColuna::EstadoId).trimmed();
    if (textoEstado.isEmpty()) {
        MostrarMensagem(dono,
                        QStringLiteral("Este favorito não possui estado definido. Não é possível "
                                       "abrir o detalhe sem um contexto de consulta."));
        return;
    }
    const QString sigla = SiglaEstadoFavorito(textoEstado.toInt()); // não número: 0
    if (sigla.isEmpty()) {
        MostrarMensagem(dono,
                        QStringLiteral("Não foi possível identificar o estado deste favorito."));
        return;
    }
    // The detail would otherwise open with desonerado, the value RegimeFavoritos gives for this
    // regime, and not with the one selected.
    if (SemEncargos(FContexto)) {
        MostrarMensagem(dono,
                        QStringLiteral("O detalhe dos favoritos ainda não oferece o regime sem "
                                       "encargos."));
        return;
    }
    TPedidoDetalhe pedido;
    pedido.Dono = dono;
    // Any type other than "composicao" is opened as an insumo.
    pedido.Tipo = FUI.Tipo == QLatin1String("composicao") ? TIPO_COMPOSICAO : TIPO_INSUMO;
    pedido.Codigo = codigo;
    pedido.Estado = sigla;
    pedido.Regime = RegimeFavoritos(FContexto);
    pedido.Referencia = Celula(linha, EPapelColuna::DataReferencia);
    AbrirDetalheItem(pedido);
}

// The position is in viewport coordinates, which is what indexAt expects and why the viewport does
// the conversion to screen coordinates. A left click matters just on the star column; a right
// click goes to AbrirMenu, which rejects invalid rows itself.
void TAbaFavoritos::grdFavoritosMouseUp(Qt::MouseButton botao, const QPoint& posicao) {
    const QModelIndex indice = FUI.grdFavoritos->indexAt(posicao);
    if (botao == Qt::RightButton) {
        AbrirMenu(indice, FUI.grdFavoritos->viewport()->mapToGlobal(posicao));
        return;
    }
    if (botao != Qt::LeftButton)
        return;
    if (!indice.isValid() || indice.column() != FColunas.PosicaoNaGrade(EPapelColuna::Estrela) ||
        indice.row() >= FModelo->Linhas())
        return;
    RemoverFavoritoDaLinha(indice.row());
}

void TAbaFavoritos::RemoverFavoritoDaLinha(int linha) {
    const int idFavorito =
        Celula(linha, EPapelColuna::FavoritoId).trimmed().toInt(); // não número: 0
    // An empty or non-numeric id ends here without a message, before the user is asked anything.
    if (idFavorito <= 0)
        return;
    QWidget* dono = FContexto.DonoDasMensagens();
    if (!Perguntar(dono, QStringLiteral("Deseja remover este favorito?")))
        return;
    Json resposta;
    QString mensagem;
    if (!RemoverFavorito(FUI.Tipo, idFavorito, resposta, mensagem)) {
        MostrarMensagem(dono, mensagem);
        return;
    }
    // The page is requested again instead of dropping the row locally, so that rows and counters
    // come from the same answer.
    ConsultarFavoritos();
}

void TAbaFavoritos::DefinirAdicaoOrcamento(AdicaoOrcamento adicao) {
    FAdicaoOrcamento = std::move(adicao);
    // A later call replaces just the callback; building the menu again would duplicate it and its
    // connections.
    if (pmFavoritos)
        return;
    pmFavoritos = new QMenu(FUI.grdFavoritos);
    connect(pmFavoritos->addAction(QStringLiteral("Exibir detalhes")), &QAction::triggered, this,
            [this] { grdFavoritosDblClick(); });
    miAdicionarOrcamento = pmFavoritos->addAction(TEXTO_ADICIONAR_ORCAMENTO);
    QAction* adicionar = miAdicionarOrcamento;
    adicionar->setShortcut(TECLA_ADICIONAR_ORCAMENTO); // só mostrada: a tecla é da grade
    // Restricts the shortcut to the menu that holds the action, so it does not compete with the
    // grid's own handling of the key.
    adicionar->setShortcutContext(Qt::WidgetShortcut);
    connect(adicionar, &QAction::triggered, this, [this] { AdicionarAoOrcamento(); });
    pmFavoritos->addSeparator();
    connect(pmFavoritos->addAction(QStringLiteral("Remover dos favoritos")), &QAction::triggered,
            this, [this] { miRemoverFavoritoClick(); });
}

void TAbaFavoritos::AdicionarAoOrcamento() {
    if (!FAdicaoOrcamento)
        return;
    const std::vector<TItemGrade> itens = ItensParaOrcamento(*FUI.grdFavoritos, FColunas, FUI.Tipo);
    // The callback is never invoked with an empty list.
    if (!itens.empty())
        FAdicaoOrcamento(itens);
}

void TAbaFavoritos::AbrirMenuLinhaCorrente() {
    const QModelIndex atual = FUI.grdFavoritos->currentIndex();
    if (!atual.isValid())
        return;
    // Scrolling comes first because visualRect depends on the scroll position; for a row out of
    // view the menu would otherwise open away from the grid's visible area.
    FUI.grdFavoritos->scrollTo(atual);
    AbrirMenu(atual, FUI.grdFavoritos->viewport()->mapToGlobal(
                         FUI.grdFavoritos->visualRect(atual).center()));
}

void TAbaFavoritos::AbrirMenu(const QModelIndex& indice, const QPoint& posicaoTela) {
    // Só sobre um favorito de verdade: a linha vazia de antes da primeira consulta não tem menu.
    if (!pmFavoritos || !indice.isValid() || indice.row() >= FModelo->Linhas() ||
        Celula(indice.row(), EPapelColuna::Codigo).trimmed().isEmpty())
        return;
    // The selection is settled before the caption is computed, since the number shown comes from
    // the rows that would be added.
    SelecionarLinhaDoMenu(FUI.grdFavoritos, indice);
    miAdicionarOrcamento->setText(
        TextoAdicionarOrcamento(ItensParaOrcamento(*FUI.grdFavoritos, FColunas, FUI.Tipo).size()));
    AbrirMenuGrade(pmFavoritos, posicaoTela);
}

void TAbaFavoritos::miRemoverFavoritoClick() {
    // Removes the current row alone, even when several rows are selected.
    const int linha = FUI.grdFavoritos->currentIndex().row();
    if (linha >= 0 && linha < FModelo->Linhas())
        RemoverFavoritoDaLinha(linha);
}

// The events are observed, not consumed: each one continues to the base class, so the grid still
// does its own selection and layout. The cast relies on the type test before it.
bool TAbaFavoritos::eventFilter(QObject* objeto, QEvent* evento) {
    if (objeto == FAreaGrade && evento->type() == QEvent::MouseButtonRelease) {
        const auto* mouse = static_cast<QMouseEvent*>(evento);
        grdFavoritosMouseUp(mouse->button(), mouse->position().toPoint());
    } else if (objeto == FPainelPaginacao && evento->type() == QEvent::Resize) {
        PosicionarPaginacao();
    } else if (objeto == FGradeFavoritos && evento->type() == QEvent::Resize) {
        // A aba escondida só ganha o tamanho certo quando aparece.
        AjustarColunaDescricao();
    }
    return QObject::eventFilter(objeto, evento);
}

// If the request fails or the answer lacks the "referencias" object, both tabs keep the filters
// they had. If just one list is absent, that tab receives nullptr and is left with its "all"
// entries, while the other is filled normally.
void CarregarContextosFavoritos(TAbaFavoritos& insumos, TAbaFavoritos& composicoes, QWidget* dono) {
    Json resposta;
    QString mensagem;
    if (!ObterReferenciasFavoritos(resposta, mensagem)) {
        MostrarMensagem(dono, mensagem);
        return;
    }
    const auto referencias = resposta.find("referencias");
    if (referencias == resposta.end() || !referencias->is_object()) {
        MostrarMensagem(dono, QStringLiteral("A API não retornou os contextos dos favoritos."));
        return;
    }
    // The returned pointer refers to data inside resposta, so it must be used before this function
    // ends, as both calls below do.
    const auto lista = [&](const char* nome) -> const Json* {
        const auto membro = referencias->find(nome);
        return membro == referencias->end() ? nullptr : &*membro;
    };
    insumos.PreencherContextos(lista("insumos"));
    composicoes.PreencherContextos(lista("composicoes"));
}

} // namespace velquin
