/*
 * Looks for Qt's own pt_BR catalogue folder by folder and installs the first that loads, handing
 * it to the application as its parent.
 */
#include "app/tradutor.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

namespace velquin {

QStringList PastasCatalogoQt() {
    return {QCoreApplication::applicationDirPath() + QStringLiteral("/languages"),
            QLibraryInfo::path(QLibraryInfo::TranslationsPath)};
}

bool InstalarTraducao(QCoreApplication& app, const QStringList& pastas) {
    for (const QString& pasta : pastas) {
        // O tradutor pertence à aplicação: vive enquanto ela viver.
        auto* tradutor = new QTranslator(&app);
        if (tradutor->load(QStringLiteral("qtbase_pt_BR"), pasta) &&
            QCoreApplication::installTranslator(tradutor))
            return true;
        // Freed at once: otherwise a failed folder would leave an idle translator attached to the
        // application.
        delete tradutor;
    }
    return false;
}

} // namespace velquin
