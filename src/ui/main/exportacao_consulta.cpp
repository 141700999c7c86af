/*
 * Exports a whole query to a spreadsheet. The destination is chosen first, then the pages are read
 * under a progress dialog, and the table is written only if the reading ended as Concluida. The
 * outcome comes back as one Fim value with a row count and a message, from which the button flow
 * shows a single message box.
 */
#include "ui/main/exportacao_consulta.h"

#include "ui/comum/caixa_mensagem.h"
#include "ui/comum/progresso.h"

#include <QDir>
#include <QProgressDialog>

namespace velquin {

TResultadoExportacao GravarConsulta(const TConsultaPlanilha& consulta,
                                    const TDestinoExportacao& destino, QWidget* dono) {
    // The number of pages is still unknown, so both limits start at 0, a range Qt shows as a busy
    // indicator.
    QProgressDialog progresso(QStringLiteral("Buscando a página 1..."), QStringLiteral("Cancelar"),
                              0, 0, dono);
    PrepararProgresso(progresso, QStringLiteral("Exportar consulta"));
    const TPlanilhaConsulta lida = LerConsulta(consulta, [&progresso](int lidas, int total) {
        return AvancarProgresso(
            progresso, QStringLiteral("Página %1 de %2 exportada...").arg(lidas).arg(total), lidas,
            total);
    });
    TResultadoExportacao resultado{lida.Fim, lida.Linhas, lida.Mensagem};
    // The order of the && matters: a cancelled or failed reading must not reach GravarPlanilha. If
    // the writing fails, Fim becomes Falhou, but Linhas still holds the rows read.
    if (lida.Fim == EFimLeitura::Concluida &&
        !GravarPlanilha(lida.Tabela, destino.Caminho, destino.Formato, resultado.Mensagem))
        resultado.Fim = EFimLeitura::Falhou;
    return resultado;
}

void ExportarConsulta(QWidget* dono, const TExportacaoConsulta& exportacao) {
    const std::optional<TDestinoExportacao> destino =
        EscolherDestinoExportacao(dono, {QStringLiteral("Exportar consulta"), exportacao.NomeBase});
    if (!destino)
        return;
    const TResultadoExportacao resultado = GravarConsulta(exportacao.Consulta, *destino, dono);
    switch (resultado.Fim) {
    case EFimLeitura::Concluida:
        MostrarMensagem(dono, QStringLiteral("Exportação concluída: %1 linha(s) gravada(s) em %2.")
                                  .arg(resultado.Linhas)
                                  .arg(QDir::toNativeSeparators(destino->Caminho)));
        break;
    case EFimLeitura::Cancelada:
        MostrarMensagem(dono, QStringLiteral("Exportação cancelada. Nenhum arquivo foi gravado."));
        break;
    case EFimLeitura::Falhou:
        MostrarMensagem(dono, resultado.Mensagem);
        break;
    }
}

} // namespace velquin
