#include "ui/comum/aplicacao.h"

namespace velquin {

TAplicacao::TAplicacao(int& argc, char** argv) : QApplication(argc, argv) {}

bool TAplicacao::notify(QObject* receptor, QEvent* evento) {
    return QApplication::notify(receptor, evento);
}

} // namespace velquin
