/*
 * Swallows one slash typed right after a digit that already moved the cursor to the next date
 * section.
 */
#include "ui/comum/campo_data.h"

#include <QKeyEvent>

namespace velquin {

TCampoData::TCampoData(QWidget* pai) : QDateEdit(pai) {
    setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
}

void TCampoData::keyPressEvent(QKeyEvent* evento) {
    const QString texto = evento->text();
    if (texto == QLatin1String("/") && FPulou) {
        FPulou = false;
        evento->accept();
        return;
    }
    // Read before the base call, which is where the jump happens: after "15" the section differs,
    // so FPulou becomes true.
    const Section antes = currentSection();
    QDateEdit::keyPressEvent(evento);
    FPulou = texto.size() == 1 && texto.at(0).isDigit() && currentSection() != antes;
}

void TCampoData::focusInEvent(QFocusEvent* evento) {
    FPulou = false;
    QDateEdit::focusInEvent(evento);
}

} // namespace velquin
