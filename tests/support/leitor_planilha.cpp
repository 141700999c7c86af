#include "support/leitor_planilha.h"

#include <QFileInfo>
#include <QProcess>

namespace velquin::teste {

namespace {

const char* const SCRIPT = R"PY(
import csv, json, sys
caminho = sys.argv[1]
if caminho.lower().endswith('.xlsx'):
    import openpyxl
    formulas = openpyxl.load_workbook(caminho)
    valores = openpyxl.load_workbook(caminho, data_only=True)
    folha, calculada = formulas.active, valores.active
    celulas = {}
    for linha in folha.iter_rows():
        for c in linha:
            if c.value is None:
                continue
            celulas[c.coordinate] = {
                'valor': c.value,
                'calculado': calculada[c.coordinate].value,
                'tipo': c.data_type,
                'formato': c.number_format,
                'negrito': bool(c.font.b),
            }
    saida = {'folhas': formulas.sheetnames, 'congelado': folha.freeze_panes, 'celulas': celulas}
else:
    with open(caminho, 'rb') as arquivo:
        bruto = arquivo.read()
    with open(caminho, encoding='utf-8-sig', newline='') as arquivo:
        linhas = list(csv.reader(arquivo, delimiter=';'))
    saida = {'bom': bruto.startswith(b'\xef\xbb\xbf'), 'crlf': b'\r\n' in bruto, 'linhas': linhas}
print(json.dumps(saida, default=str))
)PY";

} // namespace

Json LerPlanilhaComPython(const QString& caminho) {
    QProcess python;
    python.start(
        QStringLiteral("/usr/bin/python3"),
        {QStringLiteral("-c"), QString::fromUtf8(SCRIPT), QFileInfo(caminho).absoluteFilePath()});
    if (!python.waitForFinished(60000) || python.exitStatus() != QProcess::NormalExit ||
        python.exitCode() != 0) {
        python.kill();
        return Json{{"erro", (QStringLiteral("o leitor falhou: ") +
                              QString::fromUtf8(python.readAllStandardError()))
                                 .toStdString()}};
    }
    Json lido = Json::parse(python.readAllStandardOutput().toStdString(), nullptr, false);
    if (lido.is_discarded())
        return Json{{"erro", "saída do leitor não é JSON"}};
    return lido;
}

} // namespace velquin::teste
