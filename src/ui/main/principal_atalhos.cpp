// Teclado da janela principal: atalhos de pesquisa, atualização, paginação, troca de aba e a
// lista dos atalhos (F1), o menu da linha da grade pela tecla de menu ou Shift+F10 e Insert,
// que adiciona as linhas selecionadas ao orçamento. Cada atalho aciona o mesmo botão (ou a
// mesma função) que o mouse, com as mesmas verificações; botão desabilitado não faz nada.

#include "ui/dialogs/atalhos_janela.h"
#include "ui/main/aba_favoritos.h"
#include "ui/main/acoes_grade.h"
#include "ui/main/principal_janela.h"
#include "ui_principal_janela.h"

#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QShortcut>
#include <QTableView>

namespace velquin {

namespace {

// Controles de uma aba que os atalhos acionam.
struct TControlesTeclado {
    QLineEdit* Pesquisa = nullptr;
    QPushButton* Atualizar = nullptr;
    QPushButton* Anterior = nullptr;
    QPushButton* Proxima = nullptr;
};

void Acionar(QPushButton* botao) {
    if (botao && botao->isEnabled() && botao->isVisible())
        botao->click();
}

bool TeclaDeMenu(const QKeyEvent& tecla) {
    return (tecla.key() == Qt::Key_Menu && tecla.modifiers() == Qt::NoModifier) ||
           (tecla.key() == Qt::Key_F10 && tecla.modifiers() == Qt::ShiftModifier);
}

// Insert, também o do teclado numérico.
bool TeclaAdicionarOrcamento(const QKeyEvent& tecla) {
    const Qt::KeyboardModifiers modificadores = tecla.modifiers() & ~Qt::KeypadModifier;
    return QKeySequence(QKeyCombination(modificadores, Qt::Key(tecla.key()))) ==
           TECLA_ADICIONAR_ORCAMENTO;
}

// Teclas próprias de cada grade. A tecla de menu também chega como evento de menu de contexto
// vindo do teclado em algumas plataformas: vale o mesmo.
class TTecladoGrades : public QObject {
public:
    using Tratador = std::function<bool(const QKeyEvent&)>;
    explicit TTecladoGrades(QObject* pai) : QObject(pai) {}

    void Observar(QTableView* grade, Tratador tratador) {
        grade->installEventFilter(this);
        FGrades.push_back({grade, std::move(tratador)});
    }

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override {
        for (const auto& [grade, tratador] : FGrades) {
            if (grade != objeto)
                continue;
            if (evento->type() == QEvent::KeyPress)
                return tratador(*static_cast<QKeyEvent*>(evento));
            if (evento->type() == QEvent::ContextMenu &&
                static_cast<QContextMenuEvent*>(evento)->reason() == QContextMenuEvent::Keyboard)
                return tratador(QKeyEvent(QEvent::KeyPress, Qt::Key_Menu, Qt::NoModifier));
        }
        return false;
    }

private:
    // Grades só comparadas (podem morrer antes deste objeto na destruição da janela).
    std::vector<std::pair<QObject*, Tratador>> FGrades;
};

} // namespace

void TfrmPrincipal::ConfigurarAtalhos() {
    // Controles da aba mostrada, na ordem das páginas do pgPrincipal.
    auto controlesDaAba = [this]() -> TControlesTeclado {
        const QWidget* pagina = ui->pgPrincipal->currentWidget();
        if (pagina == ui->tabInsumos)
            return {ui->edPesquisa, ui->btnAtualizar, ui->btnAnterior, ui->btnProxima};
        if (pagina == ui->tabComposicoes)
            return {ui->edPesquisaComposicao, ui->btnAtualizarComposicoes,
                    ui->btnAnteriorComposicoes, ui->btnProximaComposicoes};
        for (const TFavoritosUI* fav : {&FFavInsumos, &FFavComposicoes})
            if (pagina == fav->tabFavoritos)
                // A aba de favoritos não tem "Atualizar": pesquisar de novo é o equivalente.
                return {fav->edPesquisaFavoritos, fav->btnPesquisarFavoritos,
                        fav->btnAnteriorFavoritos, fav->btnProximaFavoritos};
        return {};
    };

    auto atalho = [this](const QKeySequence& teclas, std::function<void()> acao) {
        auto* s = new QShortcut(teclas, this);
        s->setContext(Qt::WindowShortcut);
        s->setAutoRepeat(false);
        connect(s, &QShortcut::activated, this, std::move(acao));
    };

    atalho(QKeySequence::Find, [controlesDaAba] {
        if (QLineEdit* caixa = controlesDaAba().Pesquisa) {
            caixa->setFocus(Qt::ShortcutFocusReason);
            caixa->selectAll();
        }
    });
    atalho(QKeySequence(Qt::Key_F5), [controlesDaAba] { Acionar(controlesDaAba().Atualizar); });
    atalho(QKeySequence(Qt::CTRL | Qt::Key_PageDown),
           [controlesDaAba] { Acionar(controlesDaAba().Proxima); });
    atalho(QKeySequence(Qt::CTRL | Qt::Key_PageUp),
           [controlesDaAba] { Acionar(controlesDaAba().Anterior); });
    atalho(QKeySequence(Qt::Key_F1), [this] { MostrarAtalhosTeclado(this); });
    for (int n = 1; n <= 4; ++n)
        atalho(QKeySequence(Qt::ALT | Qt::Key(Qt::Key_0 + n)), [this, n] {
            if (n - 1 < ui->pgPrincipal->count())
                ui->pgPrincipal->setCurrentIndex(n - 1);
        });

    auto* teclado = new TTecladoGrades(this);
    for (QTableView* grade : {ui->grdInsumos, ui->grdComposicoes})
        teclado->Observar(grade, [this, grade](const QKeyEvent& tecla) {
            if (TeclaAdicionarOrcamento(tecla)) {
                FAcoesGrade->AdicionarAoOrcamento(grade);
                return true;
            }
            if (!TeclaDeMenu(tecla))
                return false;
            AbrirMenuLinhaCorrente(grade);
            return true;
        });
    // Favoritos: Enter abre o detalhe (como o duplo clique), Delete remove o favorito da
    // linha (como o clique na estrela, com a mesma pergunta); Insert e o menu, como nas
    // pesquisas.
    for (TAbaFavoritos* aba : {FAbaFavInsumos, FAbaFavComposicoes}) {
        if (!aba)
            continue;
        QTableView* grade = aba->Registro().grdFavoritos;
        teclado->Observar(grade, [aba, grade](const QKeyEvent& tecla) {
            if (TeclaAdicionarOrcamento(tecla)) {
                aba->AdicionarAoOrcamento();
                return true;
            }
            if (TeclaDeMenu(tecla)) {
                aba->AbrirMenuLinhaCorrente();
                return true;
            }
            if (tecla.modifiers() != Qt::NoModifier && tecla.modifiers() != Qt::KeypadModifier)
                return false;
            if (tecla.key() == Qt::Key_Return || tecla.key() == Qt::Key_Enter) {
                aba->grdFavoritosDblClick();
                return true;
            }
            if (tecla.key() == Qt::Key_Delete) {
                const QModelIndex atual = grade->currentIndex();
                if (atual.isValid())
                    aba->grdFavoritosMouseUp(
                        Qt::LeftButton,
                        grade
                            ->visualRect(grade->model()->index(
                                atual.row(), aba->Colunas().PosicaoNaGrade(EPapelColuna::Estrela)))
                            .center());
                return true;
            }
            return false;
        });
    }
}

void TfrmPrincipal::AbrirMenuLinhaCorrente(QTableView* grade) {
    if (!grade || !grade->model() || !FAcoesGrade)
        return;
    const QModelIndex atual = grade->currentIndex();
    if (!atual.isValid())
        return;
    grade->scrollTo(atual);
    // O mesmo caminho do botão direito, no meio da célula atual: mesma verificação de favorito.
    FAcoesGrade->GradeMouseUp(grade, Qt::RightButton, grade->visualRect(atual).center());
}

} // namespace velquin
