/*
 * Describes a single screen in a JSON file and selects it through QT_QPA_PLATFORM, which Qt reads
 * when the application object is created.
 */
#include "support_ui/tela_virtual.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace velquin::teste {

TTelaVirtual::TTelaVirtual(QSize tamanho) {
    // With 96 dpi and a ratio of 1, a size of 1600 × 1000 gives exactly that many device pixels.
    const QJsonObject tela{{QStringLiteral("name"), QStringLiteral("Tela")},
                           {QStringLiteral("x"), 0},
                           {QStringLiteral("y"), 0},
                           {QStringLiteral("width"), tamanho.width()},
                           {QStringLiteral("height"), tamanho.height()},
                           {QStringLiteral("logicalDpi"), 96},
                           {QStringLiteral("logicalBaseDpi"), 96},
                           {QStringLiteral("dpr"), 1}};
    const QString caminho = FPasta.filePath(QStringLiteral("offscreen.json"));
    QFile arquivo(caminho);
    if (!FPasta.isValid() || !arquivo.open(QIODevice::WriteOnly))
        qFatal("Sem onde escrever a configuração da tela do offscreen");
    arquivo.write(
        QJsonDocument(QJsonObject{{QStringLiteral("screens"), QJsonArray{tela}}}).toJson());
    // Closing flushes the buffered JSON, so the file is complete before the variable points to it.
    arquivo.close();
    qputenv("QT_QPA_PLATFORM",
            QStringLiteral("offscreen:configfile=%1").arg(caminho).toLocal8Bit());
}

} // namespace velquin::teste
