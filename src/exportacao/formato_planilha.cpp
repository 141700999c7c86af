/*
 * Maps spreadsheet formats to file extensions and back, and sends a table to the writer of the
 * chosen format.
 */
#include "exportacao/formato_planilha.h"

#include "exportacao/planilha_csv.h"
#include "exportacao/planilha_xlsx.h"

namespace velquin {

QString ExtensaoPlanilha(EFormatoPlanilha formato) {
    return formato == EFormatoPlanilha::Csv ? QStringLiteral("csv") : QStringLiteral("xlsx");
}

std::optional<EFormatoPlanilha> FormatoDaExtensao(const QString& extensao) {
    // Compares with ExtensaoPlanilha's own strings so both directions agree. A new format must
    // join this list to be recognised; ".csv" with the dot gives nullopt.
    for (const EFormatoPlanilha formato : {EFormatoPlanilha::Xlsx, EFormatoPlanilha::Csv})
        if (extensao.compare(ExtensaoPlanilha(formato), Qt::CaseInsensitive) == 0)
            return formato;
    return std::nullopt;
}

bool GravarPlanilha(const TTabelaExportacao& tabela, const QString& caminho,
                    EFormatoPlanilha formato, QString& mensagem) {
    return formato == EFormatoPlanilha::Csv ? GravarPlanilhaCsv(tabela, caminho, mensagem)
                                            : GravarPlanilhaXlsx(tabela, caminho, mensagem);
}

} // namespace velquin
