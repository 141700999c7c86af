#include "app/inicializacao.h"

#include <QApplication>

namespace velquin {

int ExecutarPrograma(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("VelquinConsulta"));
    return 0;
}

} // namespace velquin
