// Exportação do orçamento: a mesma planilha (exportacao_orcamento.h) gravada como XLSX, com
// números e fórmulas, ou como CSV nas convenções do programa. A pasta usada fica lembrada, a
// mesma das exportações CSV das abas.

#include "domain/configuracoes.h"
#include "exportacao/planilha_xlsx.h"
#include "orcamento/arquivo_orcamento.h"
#include "orcamento/exportacao_orcamento.h"
#include "ui/comum/caixa_mensagem.h"
#include "ui/orcamento/csv_tabela.h"
#include "ui/orcamento/escolha_arquivo.h"
#include "ui/orcamento/janela_orcamento.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <functional>

namespace velquin {

namespace {

const QString SECAO_PROGRAMA = QStringLiteral("Programa");
const QString CHAVE_PASTA = QStringLiteral("PastaExportacao");

} // namespace

struct TfrmOrcamento::TFormatoExportacao {
    QString Titulo;
    QString Extensao;
    QString Filtro;
    std::function<bool(const TTabelaExportacao&, const QString&, QString&)> Gravar;
};

// Pergunta o arquivo (na última pasta de exportação) e grava; a mensagem diz onde foi parar.
void TfrmOrcamento::Exportar(const TFormatoExportacao& formato) {
    const QString nome =
        FCaminho.isEmpty() ? QStringLiteral("orcamento") : QFileInfo(FCaminho).completeBaseName();
    QString pasta = LerChave(SECAO_PROGRAMA, CHAVE_PASTA);
    if (pasta.isEmpty() || !QFileInfo(pasta).isDir())
        pasta = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    QString caminho = EscolherArquivo(
        this, {EDialogoArquivo::Salvar, formato.Titulo,
               QDir(pasta).filePath(nome + QLatin1Char('.') + formato.Extensao), formato.Filtro});
    if (caminho.isEmpty())
        return;
    if (QFileInfo(caminho).suffix().isEmpty())
        caminho += QLatin1Char('.') + formato.Extensao;
    try {
        GravarChave(SECAO_PROGRAMA, CHAVE_PASTA, QFileInfo(caminho).absolutePath());
    } catch (const ErroConfiguracoes&) {
        // Lembrar a pasta é conveniência: a exportação segue mesmo sem gravar a chave.
    }
    const TTabelaExportacao tabela =
        TabelaOrcamento(FEdicao.Orcamento(), FEdicao.Totais(),
                        FCaminho.isEmpty() ? QStringLiteral("Orçamento sem título") : nome);
    QString mensagem;
    if (!formato.Gravar(tabela, caminho, mensagem)) {
        MostrarAviso(this, mensagem, QMessageBox::Warning);
        return;
    }
    MostrarMensagem(
        this,
        QStringLiteral("Orçamento exportado para %1.").arg(QDir::toNativeSeparators(caminho)));
}

void TfrmOrcamento::ExportarXlsx() {
    Exportar({QStringLiteral("Exportar orçamento para XLSX"), QStringLiteral("xlsx"),
              QStringLiteral("Planilha do Excel (*.xlsx)"), GravarPlanilhaXlsx});
}

void TfrmOrcamento::ExportarCsv() {
    Exportar({QStringLiteral("Exportar orçamento para CSV"), QStringLiteral("csv"),
              QStringLiteral("Planilha CSV (*.csv)"), GravarCsvTabela});
}

} // namespace velquin
