#include "support/pasta_execucao.h"

#include <QTemporaryDir>

namespace velquin::teste {

void UsarPastaExecucaoTemporaria() {
    // QTemporaryDir já nasce 0700; estática para durar o processo inteiro.
    static QTemporaryDir pasta;
    qputenv("XDG_RUNTIME_DIR", pasta.path().toUtf8());
}

} // namespace velquin::teste
