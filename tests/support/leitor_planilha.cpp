/*
 * Runs an embedded Python script over an exported spreadsheet and hands back what it printed,
 * parsed as JSON. The script picks its branch by the path's extension: .xlsx goes through
 * openpyxl, anything else is read as CSV separated by semicolons. Standard output carries the JSON
 * document, while standard error supplies the failure text. Failures come back as an object with
 * an erro key, so a test checks that key before the rest.
 */
#include "support/leitor_planilha.h"

#include <QFileInfo>
#include <QProcess>

namespace velquin::teste {

namespace {

// openpyxl gives either the formula or the stored result of a cell, so the workbook is loaded
// twice and ler joins both by coordinate. Anchors in the drawing XML count from zero: column 0 and
// row 39 become A40. Anchors and media are paired by position, and an anchor without a media file
// has no png or bytes key. The CSV is opened twice too: raw bytes show the BOM and CRLF, which
// utf-8-sig and the csv module consume in the second reading.
const char* const SCRIPT = R"PY(
import csv, json, sys
caminho = sys.argv[1]
if caminho.lower().endswith('.xlsx'):
    import openpyxl
    formulas = openpyxl.load_workbook(caminho)
    valores = openpyxl.load_workbook(caminho, data_only=True)
    def ler(folha, calculada):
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
                    'quebra': bool(c.alignment.wrap_text),
                    'borda': c.border.left.style is not None and c.border.bottom.style is not None,
                }
        return celulas
    folha = formulas.active
    configuracao = folha.sheet_properties.pageSetUpPr
    pagina = {
        'orientacao': folha.page_setup.orientation,
        'papel': int(folha.page_setup.paperSize or 0),
        'umaPagina': bool(configuracao is not None and configuracao.fitToPage),
        # Ausentes no arquivo valem 1, o padrão do formato.
        'largura': 1 if folha.page_setup.fitToWidth is None else int(folha.page_setup.fitToWidth),
        'altura': 1 if folha.page_setup.fitToHeight is None else int(folha.page_setup.fitToHeight),
        'titulos': folha.print_title_rows,
        'cabecalho': folha.oddHeader.left.text,
        'rodape': folha.oddFooter.left.text,
        'numeracao': folha.oddFooter.right.text,
    }
    larguras = {letra: d.width for letra, d in folha.column_dimensions.items() if d.width}
    alturas = {str(n): d.height for n, d in folha.row_dimensions.items() if d.height}
    # Sem o Pillow o openpyxl não carrega figuras: as âncoras saem do desenho, no próprio zip.
    import re, zipfile
    imagens = []
    with zipfile.ZipFile(caminho) as z:
        for nome in sorted(n for n in z.namelist() if n.startswith('xl/drawings/drawing')):
            desenho = z.read(nome).decode('utf-8')
            for col, lin in re.findall(r'<xdr:from><xdr:col>(\d+)</xdr:col>.*?<xdr:row>(\d+)</xdr:row>', desenho):
                imagens.append({'celula': '%s%d' % (openpyxl.utils.get_column_letter(int(col) + 1), int(lin) + 1)})
        midias = [z.read(n) for n in sorted(z.namelist()) if n.startswith('xl/media/')]
    for imagem, midia in zip(imagens, midias):
        imagem['png'] = midia.startswith(b'\x89PNG')
        imagem['bytes'] = len(midia)
    saida = {'folhas': formulas.sheetnames, 'congelado': folha.freeze_panes,
             'celulas': ler(folha, valores.active),
             'outras': {n: ler(formulas[n], valores[n]) for n in formulas.sheetnames
                        if n != folha.title},
             'pagina': pagina, 'larguras': larguras, 'alturas': alturas, 'imagens': imagens,
             'mescladas': sorted(str(m) for m in folha.merged_cells.ranges)}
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
    // waitForFinished is false both after 60 seconds and when Python did not start, and the exit
    // code means something only after a normal exit, hence the order of the tests. The kill ends a
    // reader still running after the timeout.
    if (!python.waitForFinished(60000) || python.exitStatus() != QProcess::NormalExit ||
        python.exitCode() != 0) {
        python.kill();
        return Json{{"erro", (QStringLiteral("o leitor falhou: ") +
                              QString::fromUtf8(python.readAllStandardError()))
                                 .toStdString()}};
    }
    // With exceptions turned off, parse returns a discarded value for bad text, which the next
    // test turns into an erro object.
    Json lido = Json::parse(python.readAllStandardOutput().toStdString(), nullptr, false);
    if (lido.is_discarded())
        return Json{{"erro", "saída do leitor não é JSON"}};
    return lido;
}

} // namespace velquin::teste
