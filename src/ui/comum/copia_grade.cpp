/*
 * Copies the rows selected in a grid to the clipboard as tab-separated text under a title line.
 * TCopiaSelecao catches the copy key, LinhasSelecionadas picks the rows and TextoCopia joins what
 * LinhaCopia makes of each one.
 */
#include "ui/comum/copia_grade.h"

#include <QAbstractItemModel>
#include <QClipboard>
#include <QGuiApplication>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QTableView>
#include <algorithm>

namespace velquin {

namespace {
const QString QUEBRA = QStringLiteral("\r\n");
} // namespace

QString LinhaCopia(const QAbstractItemModel& modelo, int linha, const TFormatoCopia& formato) {
    QStringList campos;
    // A negative column leaves an empty field so the later ones stay under their titles: {0, -1,
    // 2} gives the first value, two tabs and the third.
    for (int coluna : formato.Campos)
        campos << (coluna < 0 ? QString() : modelo.index(linha, coluna).data().toString());
    return campos.join(QLatin1Char('\t'));
}

QString TextoCopia(const QAbstractItemModel& modelo, const std::vector<int>& linhas,
                   const TFormatoCopia& formato) {
    QStringList saida{formato.Titulos.join(QLatin1Char('\t'))};
    for (int linha : linhas)
        saida << LinhaCopia(modelo, linha, formato);
    return saida.join(QUEBRA);
}

std::vector<int> LinhasSelecionadas(const QTableView& grade) {
    std::vector<int> linhas;
    const QAbstractItemModel* modelo = grade.model();
    if (!modelo)
        return linhas;
    if (const QItemSelectionModel* selecao = grade.selectionModel()) {
        // Only rows selected across all their columns are listed here; a lone selected cell falls
        // through to the current row below.
        for (const QModelIndex& indice : selecao->selectedRows())
            linhas.push_back(indice.row());
    }
    if (linhas.empty()) {
        const int corrente = grade.currentIndex().row();
        if (corrente >= 0 && corrente < modelo->rowCount())
            linhas.push_back(corrente);
    }
    // Selection order depends on the clicks: rows picked as 7 and then 2 are copied as 2, 7.
    std::sort(linhas.begin(), linhas.end());
    return linhas;
}

TCopiaSelecao::TCopiaSelecao(QTableView* grade, TFormatoCopia formato)
    : QObject(grade), FGrade(grade), FFormato(std::move(formato)) {
    FGrade->installEventFilter(this);
}

bool TCopiaSelecao::Copiar() {
    const std::vector<int> linhas = LinhasSelecionadas(*FGrade);
    if (linhas.empty() || !FGrade->model())
        return false;
    QGuiApplication::clipboard()->setText(TextoCopia(*FGrade->model(), linhas, FFormato));
    return true;
}

bool TCopiaSelecao::eventFilter(QObject* objeto, QEvent* evento) {
    // A cópia própria da QTableView levaria só a célula corrente: a tecla é tomada aqui.
    if (objeto == FGrade && evento->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(evento)->matches(QKeySequence::Copy)) {
        Copiar();
        // The key is consumed even when there was no row to copy, and the clipboard then keeps its
        // content.
        return true;
    }
    return QObject::eventFilter(objeto, evento);
}

} // namespace velquin
