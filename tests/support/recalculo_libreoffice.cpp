/*
 * Works on a private copy of the spreadsheet: optional cell edits by openpyxl, then a headless
 * LibreOffice conversion that recalculates the formulas, then a reading of the result by
 * LerPlanilhaComPython. Copy, profile and output share one temporary folder, removed when the
 * function returns, so the result must be read before that. A step that fails ends the chain with
 * an erro object.
 */
#include "support/recalculo_libreoffice.h"

#include "support/leitor_planilha.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QUrl>

namespace velquin::teste {

namespace {

// "Recalcular sempre" (0) ao abrir OOXML e ODF.
const char* const REGISTRO = R"XML(<?xml version="1.0" encoding="UTF-8"?>
<oor:items xmlns:oor="http://openoffice.org/2001/registry" xmlns:xs="http://www.w3.org/2001/XMLSchema" xmlns:xsi="http://www.w3.org/2001/XMLSchema-instance">
<item oor:path="/org.openoffice.Office.Calc/Formula/Load"><prop oor:name="OOXMLRecalcMode" oor:op="fuse"><value>0</value></prop></item>
<item oor:path="/org.openoffice.Office.Calc/Formula/Load"><prop oor:name="ODFRecalcMode" oor:op="fuse"><value>0</value></prop></item>
</oor:items>
)XML";

// Saving through openpyxl writes formulas without stored results, so the edited copy depends on
// the recalculation that follows.
const char* const ALTERAR = R"PY(
import json, sys, openpyxl
livro = openpyxl.load_workbook(sys.argv[1])
for folha, celulas in json.loads(sys.argv[2]).items():
    for coordenada, valor in celulas.items():
        livro[folha][coordenada] = valor
livro.save(sys.argv[1])
)PY";

Json Erro(const QString& texto) {
    return Json{{"erro", texto.toStdString()}};
}

} // namespace

Json RecalcularComLibreOffice(const QString& xlsx, const Json& alterar) {
    QTemporaryDir pasta;
    if (!pasta.isValid())
        return Erro(QStringLiteral("sem pasta temporária"));
    const QString entrada = pasta.filePath(QStringLiteral("entrada.xlsx"));
    if (!QFile::copy(xlsx, entrada))
        return Erro(QStringLiteral("não copiou a planilha"));
    // QFile::copy brings the permissions of the source, and a read-only copy could not be saved by
    // the script.
    QFile::setPermissions(entrada, QFile::ReadOwner | QFile::WriteOwner);
    if (!alterar.empty()) {
        QProcess python;
        python.start(QStringLiteral("/usr/bin/python3"),
                     {QStringLiteral("-c"), QString::fromUtf8(ALTERAR), entrada,
                      QString::fromStdString(alterar.dump())});
        if (!python.waitForFinished(60000) || python.exitCode() != 0)
            return Erro(QStringLiteral("openpyxl não alterou: ") +
                        QString::fromUtf8(python.readAllStandardError()));
    }
    const QString perfil = pasta.filePath(QStringLiteral("perfil"));
    QDir().mkpath(perfil + QStringLiteral("/user"));
    QFile registro(perfil + QStringLiteral("/user/registrymodifications.xcu"));
    if (!registro.open(QIODevice::WriteOnly) || registro.write(REGISTRO) < 0)
        return Erro(QStringLiteral("não gravou o perfil do LibreOffice"));
    // Closing flushes the registry to disk before soffice reads it.
    registro.close();
    const QString saida = pasta.filePath(QStringLiteral("saida"));
    QProcess soffice;
    soffice.setProcessChannelMode(QProcess::MergedChannels);
    // A profile of its own also keeps this run apart from a LibreOffice already open with the
    // user's profile, which could otherwise take over the request.
    soffice.start(
        QStringLiteral("soffice"),
        {QStringLiteral("-env:UserInstallation=") + QUrl::fromLocalFile(perfil).toString(),
         QStringLiteral("--headless"), QStringLiteral("--norestore"),
         QStringLiteral("--convert-to"), QStringLiteral("xlsx:Calc MS Excel 2007 XML"),
         QStringLiteral("--outdir"), saida, entrada});
    if (!soffice.waitForFinished(120000) || soffice.exitCode() != 0) {
        soffice.kill();
        return Erro(QStringLiteral("o LibreOffice falhou: ") +
                    QString::fromUtf8(soffice.readAll()));
    }
    // The conversion keeps the base name, so entrada.xlsx reappears in saida. Its existence is
    // tested because exit code 0 alone does not prove that a file was written.
    const QString convertido = saida + QStringLiteral("/entrada.xlsx");
    if (!QFileInfo::exists(convertido))
        return Erro(QStringLiteral("o LibreOffice não gravou: ") +
                    QString::fromUtf8(soffice.readAll()));
    return LerPlanilhaComPython(convertido);
}

} // namespace velquin::teste
