/*
 * Links the registered result grids to their row actions: opening details, copying, favorites and
 * adding to a budget. Registrar stores one record per grid and hooks its events, and eventFilter
 * turns mouse releases and Enter into calls on the matching grid. A right click goes through
 * GradeMouseUp, which stores grid, type, code and favorite id in FEstado before the menu opens.
 * The menu handlers then work from that state, so they depend on an earlier right click. FEstado
 * holds references, so these writes land in variables kept outside this class.
 */
#include "ui/main/acoes_grade.h"

#include "domain/leitores_json.h"
#include "service/api_cliente.h"
#include "ui/comum/caixa_mensagem.h"
#include "ui/comum/estilo_grade.h"
#include "ui/main/contexto_filtros.h"
#include "ui/main/contexto_grade.h"

#include <QAbstractItemModel>
#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QTableView>

namespace velquin {

namespace {

const QString TEXTO_ADICIONAR = QStringLiteral("Adicionar aos favoritos");
const QString TEXTO_REMOVER = QStringLiteral("Remover dos favoritos");

// Id do favorito na resposta da verificação; 0 quando o item não é favorito.
int FavoritoIdDaResposta(const Json& resposta) {
    // The flag and the id must both hold: "favorito" true with "favorito_id" 12 gives 12, while a
    // false flag gives 0 whatever the id says.
    if (!resposta.is_object())
        return 0;
    const auto favorito = resposta.find("favorito");
    if (favorito == resposta.end() || !favorito->is_boolean() || !favorito->get<bool>())
        return 0;
    int id = 0;
    if (!LerInteiro(resposta, "favorito_id", id) || id < 1)
        return 0;
    return id;
}

} // namespace

TAcoesGrade::TAcoesGrade(const IContextoFiltros& contexto, TEstadoMenu estado, QWidget* donoMenu)
    : QObject(donoMenu), FContexto(contexto), FEstado(estado), FDonoMenu(donoMenu) {}

TAcoesGrade::~TAcoesGrade() = default;

// Call it once per grid. FGrades and FAreas each grow by one entry here, and eventFilter relies on
// equal indexes in both.
void TAcoesGrade::Registrar(TGradeResultado registro) {
    QTableView* grade = registro.Grade;
    AplicarEstiloGrade(grade, *registro.Colunas);
    // Várias linhas podem ser selecionadas para o Ctrl+C.
    grade->setSelectionBehavior(QAbstractItemView::SelectRows);
    grade->setSelectionMode(QAbstractItemView::ExtendedSelection);
    new TCopiaSelecao(grade, registro.Colunas->FormatoCopia());
    // Mouse events reach the viewport, while key events reach the grid itself, hence the two
    // separate filters.
    grade->viewport()->installEventFilter(this);
    FAreas.push_back(grade->viewport());
    if (registro.LigarAberturaDetalhe) {
        grade->installEventFilter(this);
        connect(grade, &QTableView::doubleClicked, this, [this, grade] { AbrirDetalhe(grade); });
    }
    // The record is moved last because the lines above still read it.
    FGrades.push_back(std::move(registro));
}

void TAcoesGrade::MontarMenuGrade() {
    auto* menu = new QMenu(FDonoMenu);
    FEstado.pmGrade = menu;
    miExibirDetalhes = menu->addAction(QStringLiteral("Exibir detalhes"));
    miCopiarCodigo = menu->addAction(QStringLiteral("Copiar código"));
    miCopiarDescricao = menu->addAction(QStringLiteral("Copiar descrição"));
    miCopiarDados = menu->addAction(QStringLiteral("Copiar dados do item"));
    miSeparador = menu->addSeparator();
    FEstado.miFavorito = menu->addAction(TEXTO_ADICIONAR);
    connect(miExibirDetalhes, &QAction::triggered, this, [this] { miExibirDetalhesClick(); });
    connect(miCopiarCodigo, &QAction::triggered, this, [this] { miCopiarCodigoClick(); });
    connect(miCopiarDescricao, &QAction::triggered, this, [this] { miCopiarDescricaoClick(); });
    connect(miCopiarDados, &QAction::triggered, this, [this] { miCopiarDadosClick(); });
    connect(FEstado.miFavorito, &QAction::triggered, this, [this] { miFavoritoClick(); });
    // This must come after pmGrade and miFavorito are set: the new entry belongs to the first and
    // is inserted before the second.
    CriarEntradaOrcamento();
}

void TAcoesGrade::CriarEntradaOrcamento() {
    // Both MontarMenuGrade and DefinirAdicaoOrcamento call this, so they may run in either order.
    // The entry appears once the receiver and the menu both exist, and the last test prevents a
    // duplicate.
    if (!FAdicaoOrcamento || !FEstado.pmGrade || miAdicionarOrcamento)
        return;
    // Junto da outra adição, antes do favorito, que continua a última entrada.
    miAdicionarOrcamento = new QAction(TEXTO_ADICIONAR_ORCAMENTO, FEstado.pmGrade);
    miAdicionarOrcamento->setShortcut(TECLA_ADICIONAR_ORCAMENTO); // mostrada; a tecla é da grade
    // The default context would make the key active across the whole window.
    miAdicionarOrcamento->setShortcutContext(Qt::WidgetShortcut);
    FEstado.pmGrade->insertAction(FEstado.miFavorito, miAdicionarOrcamento);
    connect(miAdicionarOrcamento, &QAction::triggered, this,
            [this] { miAdicionarOrcamentoClick(); });
}

void TAcoesGrade::DefinirAdicaoOrcamento(AdicaoOrcamento adicao) {
    FAdicaoOrcamento = std::move(adicao);
    CriarEntradaOrcamento();
}

// The result points into FGrades, so another Registrar may invalidate it; use it at once and don't
// store it.
const TGradeResultado* TAcoesGrade::RegistroDe(const QTableView* grade) const {
    for (const auto& registro : FGrades)
        if (registro.Grade == grade)
            return &registro;
    return nullptr;
}

void TAcoesGrade::AbrirDetalhe(QTableView* grade) {
    const TGradeResultado* registro = RegistroDe(grade);
    if (!registro || !grade->model())
        return;
    // A supplied opener replaces everything below, including the row and code checks, so it has to
    // deal with a missing row itself.
    if (registro->AbrirDetalhe) {
        registro->AbrirDetalhe();
        return;
    }
    const int linha = grade->currentIndex().row();
    if (linha < 0 || linha >= grade->model()->rowCount())
        return;
    const int colunaCodigo = registro->Colunas->PosicaoNaGrade(EPapelColuna::Codigo);
    const QString codigo = grade->model()->index(linha, colunaCodigo).data().toString().trimmed();
    if (codigo.isEmpty())
        return;
    TPedidoDetalhe pedido;
    pedido.Dono = FContexto.DonoDasMensagens();
    pedido.Tipo = registro->Tipo;
    pedido.Codigo = codigo;
    // The state belongs to the query that filled the grid, but regime and reference are the ones
    // selected now.
    pedido.Estado = registro->EstadoConsulta ? registro->EstadoConsulta() : QString();
    pedido.Regime = FContexto.RegimeSelecionado();
    pedido.Referencia = FContexto.DataReferenciaSelecionada();
    AbrirDetalheItem(pedido);
}

void TAcoesGrade::AdicionarAoOrcamento(QTableView* grade) {
    const TGradeResultado* registro = RegistroDe(grade);
    if (!registro || !FAdicaoOrcamento)
        return;
    const std::vector<TItemGrade> itens =
        ItensParaOrcamento(*grade, *registro->Colunas, registro->Tipo);
    if (!itens.empty())
        FAdicaoOrcamento(itens);
}

// The menu opens only if every step succeeds: a registered grid, a row under the pointer, a
// positive numeric code, a chosen state and reference, and an answered favorite check. Each
// earlier exit leaves it closed.
void TAcoesGrade::GradeMouseUp(QTableView* grade, Qt::MouseButton botao, const QPoint& posicao) {
    if (botao != Qt::RightButton)
        return;
    const TGradeResultado* registro = RegistroDe(grade);
    if (!registro || !grade->model())
        return;
    FEstado.FGradeMenu = grade;
    // A linha de títulos é o cabeçalho, fora da área de células: só sobra "depois da última".
    const QModelIndex indice = grade->indexAt(posicao);
    if (!indice.isValid())
        return;
    // The row is selected before anything else is read, since the menu handlers work on the grid's
    // current row and the budget count on its selection.
    SelecionarLinhaDoMenu(grade, indice);
    FEstado.FTipoMenu = registro->Tipo;

    bool numero = false;
    const int colunaCodigo = registro->Colunas->PosicaoNaGrade(EPapelColuna::Codigo);
    const int codigo = grade->model()
                           ->index(indice.row(), colunaCodigo)
                           .data()
                           .toString()
                           .trimmed()
                           .toInt(&numero);
    // " 0370 " is trimmed and becomes 370. Text such as "12A", or a number too large for an int,
    // fails to convert and becomes 0, which ends the call.
    FEstado.FCodigoMenu = numero ? codigo : 0;
    if (FEstado.FCodigoMenu <= 0)
        return;

    QWidget* dono = FContexto.DonoDasMensagens();
    const int idEstado = FContexto.IdEstadoSelecionado();
    const QString referencia = FContexto.DataReferenciaSelecionada();
    if (idEstado == 0 || referencia.isEmpty()) {
        MostrarMensagem(dono,
                        QStringLiteral("Selecione um estado e uma referência antes de favoritar."));
        return;
    }

    Json resposta;
    QString mensagem;
    if (!VerificarFavorito(FEstado.FTipoMenu, FEstado.FCodigoMenu, idEstado, referencia, resposta,
                           mensagem)) {
        MostrarMensagem(dono, mensagem);
        return;
    }
    // This id decides both the caption set next and whether miFavoritoClick removes or adds.
    FEstado.FFavoritoIdMenu = FavoritoIdDaResposta(resposta);
    if (FEstado.miFavorito)
        FEstado.miFavorito->setText(FEstado.FFavoritoIdMenu > 0 ? TEXTO_REMOVER : TEXTO_ADICIONAR);
    // The count comes from the same function that AdicionarAoOrcamento uses, so rows without a
    // code are not counted in the caption.
    if (miAdicionarOrcamento)
        miAdicionarOrcamento->setText(TextoAdicionarOrcamento(
            ItensParaOrcamento(*grade, *registro->Colunas, registro->Tipo).size()));
    if (FEstado.pmGrade)
        AbrirMenuGrade(FEstado.pmGrade, grade->viewport()->mapToGlobal(posicao));
}

// The row is looked up when an entry is clicked, not remembered from the menu's opening, so it is
// checked against the model again.
int TAcoesGrade::LinhaCorrenteMenu() const {
    const QTableView* grade = FEstado.FGradeMenu;
    if (!grade || !grade->model())
        return -1;
    const int linha = grade->currentIndex().row();
    return (linha >= 0 && linha < grade->model()->rowCount()) ? linha : -1;
}

QString TAcoesGrade::CelulaMenu(EPapelColuna papel) const {
    const int linha = LinhaCorrenteMenu();
    const TGradeResultado* registro = RegistroDe(FEstado.FGradeMenu);
    // A valid row also proves that the grid and its model exist, which the last line needs.
    if (linha < 0 || !registro)
        return {};
    const int coluna = registro->Colunas->PosicaoNaGrade(papel);
    return FEstado.FGradeMenu->model()->index(linha, coluna).data().toString();
}

void TAcoesGrade::miExibirDetalhesClick() {
    // AbrirDetalhe makes no such check when the grid has its own opener, so an empty code is
    // stopped here.
    if (CelulaMenu(EPapelColuna::Codigo).trimmed().isEmpty())
        return;
    AbrirDetalhe(FEstado.FGradeMenu);
}

void TAcoesGrade::CopiarCelulaMenu(EPapelColuna papel, const QString& mensagem) {
    const QString texto = CelulaMenu(papel).trimmed();
    // An empty cell leaves the clipboard as it was and shows no message.
    if (texto.isEmpty())
        return;
    QGuiApplication::clipboard()->setText(texto);
    MostrarMensagem(FContexto.DonoDasMensagens(), mensagem);
}

void TAcoesGrade::miCopiarCodigoClick() {
    CopiarCelulaMenu(EPapelColuna::Codigo,
                     QStringLiteral("Código copiado para a área de transferência."));
}

void TAcoesGrade::miCopiarDescricaoClick() {
    CopiarCelulaMenu(EPapelColuna::Descricao,
                     QStringLiteral("Descrição copiada para a área de transferência."));
}

void TAcoesGrade::miCopiarDadosClick() {
    const int linha = LinhaCorrenteMenu();
    const TGradeResultado* registro = RegistroDe(FEstado.FGradeMenu);
    if (linha < 0 || !registro)
        return;
    // Only the current row is copied, even when several are selected, in the same format given to
    // the Ctrl+C handler.
    QGuiApplication::clipboard()->setText(
        TextoCopia(*FEstado.FGradeMenu->model(), {linha}, registro->Colunas->FormatoCopia()));
}

void TAcoesGrade::miAdicionarOrcamentoClick() {
    AdicionarAoOrcamento(FEstado.FGradeMenu);
}

// Removal goes by the favorite id found when the menu opened. Adding goes by type and code, with
// the state and reference selected at the time of the click.
void TAcoesGrade::miFavoritoClick() {
    QWidget* dono = FContexto.DonoDasMensagens();
    Json resposta;
    QString mensagem;
    if (FEstado.FFavoritoIdMenu > 0) {
        if (!RemoverFavorito(FEstado.FTipoMenu, FEstado.FFavoritoIdMenu, resposta, mensagem))
            MostrarMensagem(dono, mensagem);
        else
            MostrarMensagem(dono, QStringLiteral("Item removido dos favoritos."));
        return;
    }
    if (!AdicionarFavorito(FEstado.FTipoMenu, FEstado.FCodigoMenu, FContexto.IdEstadoSelecionado(),
                           FContexto.DataReferenciaSelecionada(), resposta, mensagem))
        MostrarMensagem(dono, mensagem);
    else
        MostrarMensagem(dono, QStringLiteral("Item adicionado aos favoritos."));
}

// A filter sees the event before its target does. Mouse releases are passed on, so the grid still
// handles them, while an Enter that opens a detail stops here.
bool TAcoesGrade::eventFilter(QObject* objeto, QEvent* evento) {
    if (evento->type() == QEvent::MouseButtonRelease) {
        for (size_t i = 0; i < FAreas.size(); ++i) {
            if (objeto == FAreas[i]) {
                const auto* mouse = static_cast<QMouseEvent*>(evento);
                // The position is relative to the viewport, the same coordinates that indexAt and
                // mapToGlobal expect in GradeMouseUp.
                GradeMouseUp(FGrades[i].Grade, mouse->button(), mouse->position().toPoint());
                break;
            }
        }
    } else if (evento->type() == QEvent::KeyPress) {
        const auto* tecla = static_cast<QKeyEvent*>(evento);
        if (tecla->key() == Qt::Key_Return || tecla->key() == Qt::Key_Enter) {
            for (const auto& registro : FGrades) {
                if (objeto == registro.Grade && registro.LigarAberturaDetalhe) {
                    AbrirDetalhe(registro.Grade);
                    return true; // a tecla é consumida
                }
            }
        }
    }
    return QObject::eventFilter(objeto, evento);
}

} // namespace velquin
