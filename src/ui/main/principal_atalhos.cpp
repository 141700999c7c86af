// Teclado da janela principal: atalhos de pesquisa, atualização, paginação e troca de aba, e o
// menu da linha da grade pela tecla de menu ou Shift+F10. Cada atalho aciona o mesmo botão
// (ou a mesma função) que o mouse, com as mesmas verificações; botão desabilitado não faz nada.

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

// Tecla de menu e Shift+F10 sobre uma grade; o evento de menu de contexto vindo do teclado
// (que algumas plataformas geram para a tecla de menu) também conta.
class TMenuPeloTeclado : public QObject {
public:
    TMenuPeloTeclado(QObject* pai, std::function<void(QTableView*)> abrir)
        : QObject(pai), FAbrir(std::move(abrir)) {}

    void Observar(QTableView* grade) {
        grade->installEventFilter(this);
        FGrades.push_back(grade);
    }

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override {
        QTableView* grade = nullptr;
        for (QObject* g : FGrades)
            if (g == objeto)
                grade = static_cast<QTableView*>(objeto);
        if (!grade)
            return false;
        if (evento->type() == QEvent::KeyPress) {
            const auto* tecla = static_cast<QKeyEvent*>(evento);
            const bool menu = tecla->key() == Qt::Key_Menu && tecla->modifiers() == Qt::NoModifier;
            const bool shiftF10 =
                tecla->key() == Qt::Key_F10 && tecla->modifiers() == Qt::ShiftModifier;
            if (menu || shiftF10) {
                FAbrir(grade);
                return true;
            }
        } else if (evento->type() == QEvent::ContextMenu &&
                   static_cast<QContextMenuEvent*>(evento)->reason() ==
                       QContextMenuEvent::Keyboard) {
            FAbrir(grade);
            return true;
        }
        return false;
    }

private:
    std::function<void(QTableView*)> FAbrir;
    // Só comparadas (as grades podem morrer antes deste objeto na destruição da janela).
    std::vector<QObject*> FGrades;
};

} // namespace

void TfrmPrincipal::ConfigurarAtalhos() {
    ConfigurarExportacao();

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
    for (int n = 1; n <= 4; ++n)
        atalho(QKeySequence(Qt::ALT | Qt::Key(Qt::Key_0 + n)), [this, n] {
            if (n - 1 < ui->pgPrincipal->count())
                ui->pgPrincipal->setCurrentIndex(n - 1);
        });

    auto* menu =
        new TMenuPeloTeclado(this, [this](QTableView* grade) { AbrirMenuLinhaCorrente(grade); });
    menu->Observar(ui->grdInsumos);
    menu->Observar(ui->grdComposicoes);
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
