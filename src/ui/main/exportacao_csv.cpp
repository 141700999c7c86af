/*
 * Exports paged results as semicolon-separated CSV. ExportarCsv settles the path and reports the
 * outcome; GravarCsv fetches the pages in order, builds the whole content in memory and writes it
 * through a QSaveFile at the end, so a cancel or a failed page leaves an existing file untouched.
 * Text cells get a formula guard and quoting, numeric cells only quoting. The column functions
 * hold references to the column table and the regime, which must therefore outlive the export.
 */
#include "ui/main/exportacao_csv.h"

#include "domain/codigos.h"
#include "domain/colunas_resultado.h"
#include "domain/configuracoes.h"
#include "domain/formatos.h"
#include "domain/leitores_json.h"
#include "domain/pagina_resposta.h"
#include "ui/comum/caixa_mensagem.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QProgressDialog>
#include <QSaveFile>
#include <QStandardPaths>

namespace velquin {

namespace {

const QString SECAO_PROGRAMA = QStringLiteral("Programa");
const QString CHAVE_PASTA = QStringLiteral("PastaExportacao");

// An empty function means the real file dialog is used.
EscolhaArquivoCsv& Escolha() {
    static EscolhaArquivoCsv escolha;
    return escolha;
}

QString EscolherArquivoReal(QWidget* dono, const QString& titulo, const QString& sugestao) {
    return QFileDialog::getSaveFileName(dono, titulo, sugestao,
                                        QStringLiteral("Planilha CSV (*.csv)"));
}

bool PrecisaAspas(const QString& texto) {
    for (const QChar c : texto)
        if (c == QLatin1Char(';') || c == QLatin1Char('"') || c == QLatin1Char('\r') ||
            c == QLatin1Char('\n'))
            return true;
    return false;
}

QString Aspas(const QString& texto) {
    if (!PrecisaAspas(texto))
        return texto;
    QString dobrado = texto;
    // Inner quotes are doubled before the outer pair is added, or that pair would be doubled too:
    // a"b;c becomes "a""b;c".
    dobrado.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + dobrado + QLatin1Char('"');
}

// Páginas a exportar, pelo "total_paginas" da primeira: sem ele, ou fora de um total razoável
// (até um milhão), só a primeira.
int PaginasAExportar(const TPaginaResposta& primeira) {
    const int total = primeira.TotalPaginas.value_or(1);
    return total < 1 || total > 1000000 ? 1 : total;
}

} // namespace

QString CampoCsv(const QString& texto) {
    // Sem o apóstrofo, "=HYPERLINK(...)" vindo do serviço viraria fórmula na planilha.
    if (!texto.isEmpty()) {
        // Only the first character is tested. The apostrophe goes in before quoting, so =A;B
        // becomes "'=A;B" and stays inside the quotes.
        const QChar c = texto.front();
        if (c == QLatin1Char('=') || c == QLatin1Char('+') || c == QLatin1Char('-') ||
            c == QLatin1Char('@'))
            return Aspas(QLatin1Char('\'') + texto);
    }
    return Aspas(texto);
}

// No apostrophe here: a negative such as -12,5 would turn into text in the spreadsheet.
QString CampoNumericoCsv(const QString& numero) {
    return Aspas(numero);
}

QString LinhaCsv(const QStringList& campos) {
    return campos.join(QLatin1Char(';')) + QStringLiteral("\r\n");
}

std::vector<TColunaCsv> ColunasCsv(const TColunasResultado& colunas, const TRegime& regime) {
    std::vector<TColunaCsv> csv;
    for (const TColunaResultado& coluna : colunas.Todas()) {
        // A column without a spreadsheet title is dropped here, so it is missing from the title
        // line and the rows alike and the two stay aligned.
        if (coluna.TituloPlanilha.isEmpty())
            continue;
        // The lambda captures the column and the regime by reference: neither may be a temporary
        // that dies before the returned vector is used.
        csv.push_back(
            {coluna.TituloPlanilha,
             [&coluna, &regime](const Json& item) { return coluna.Planilha(item, regime).Texto; },
             coluna.Formato != EFormatoColuna::Texto});
    }
    return csv;
}

void DefinirEscolhaArquivoCsv(EscolhaArquivoCsv escolha) {
    Escolha() = std::move(escolha);
}

// The failure returns fill in only Mensagem and leave Resultado at its default value; changing
// that default changes what they report.
TResultadoCsv GravarCsv(const TExportacaoCsv& exportacao, const QString& caminho, QWidget* dono) {
    TResultadoCsv resultado;
    QSaveFile arquivo(caminho);
    if (!arquivo.open(QIODevice::WriteOnly)) {
        resultado.Mensagem = QStringLiteral("Não foi possível criar o arquivo %1.")
                                 .arg(QDir::toNativeSeparators(caminho));
        return resultado;
    }

    QStringList titulos;
    for (const auto& coluna : exportacao.Colunas)
        titulos << CampoCsv(coluna.Titulo);
    // The UTF-8 byte order mark comes before the titles so that spreadsheet programs recognise the
    // encoding of accented text.
    QByteArray conteudo("\xEF\xBB\xBF");
    conteudo += LinhaCsv(titulos).toUtf8();

    QProgressDialog progresso(QStringLiteral("Buscando a página 1..."), QStringLiteral("Cancelar"),
                              0, 0, dono);
    progresso.setWindowTitle(QStringLiteral("Exportar CSV"));
    progresso.setWindowModality(Qt::WindowModal);
    progresso.setMinimumDuration(0);
    // With automatic reset, reaching the maximum would clear the cancelled flag, and the check
    // after the loop would miss a cancel made on the last page.
    progresso.setAutoClose(false);
    progresso.setAutoReset(false);
    progresso.setValue(0);

    // Starting at 1 lets the loop fetch the first page, whose answer sets the real total; totals
    // reported by later pages are ignored.
    int totalPaginas = 1;
    for (int pagina = 1; pagina <= totalPaginas; ++pagina) {
        if (progresso.wasCanceled()) {
            arquivo.cancelWriting();
            resultado.Resultado = EResultadoCsv::Cancelada;
            return resultado;
        }
        Json resposta;
        QString mensagem;
        if (!exportacao.BuscarPagina(pagina, resposta, mensagem)) {
            arquivo.cancelWriting();
            resultado.Mensagem = mensagem;
            return resultado;
        }
        const TPaginaResposta lida = LerPaginaResposta(resposta);
        if (!lida.TemLista()) {
            arquivo.cancelWriting();
            resultado.Mensagem =
                QStringLiteral("A resposta da API não contém uma lista válida para exportar.");
            return resultado;
        }
        if (pagina == 1) {
            totalPaginas = PaginasAExportar(lida);
            progresso.setMaximum(totalPaginas);
        }
        for (const auto& item : *lida.Dados) {
            QStringList campos;
            for (const auto& coluna : exportacao.Colunas) {
                const QString valor = coluna.Valor(item);
                campos << (coluna.Numerica ? CampoNumericoCsv(valor) : CampoCsv(valor));
            }
            conteudo += LinhaCsv(campos).toUtf8();
            ++resultado.Linhas;
        }
        progresso.setLabelText(
            QStringLiteral("Página %1 de %2 exportada...").arg(pagina).arg(totalPaginas));
        progresso.setValue(pagina); // processa os eventos: o "Cancelar" é atendido aqui
    }
    // A cancel during the last setValue is seen only here: with 3 pages, pagina becomes 4 and the
    // loop ends without testing again.
    if (progresso.wasCanceled()) {
        arquivo.cancelWriting();
        resultado.Resultado = EResultadoCsv::Cancelada;
        return resultado;
    }

    // The commit puts the finished file in place of the destination. After a short write the ||
    // skips it, and the QSaveFile destructor discards the temporary file.
    if (arquivo.write(conteudo) != conteudo.size() || !arquivo.commit()) {
        resultado.Mensagem = QStringLiteral("Não foi possível gravar o arquivo %1.")
                                 .arg(QDir::toNativeSeparators(caminho));
        return resultado;
    }
    resultado.Resultado = EResultadoCsv::Concluida;
    return resultado;
}

void ExportarCsv(QWidget* dono, const TExportacaoCsv& exportacao) {
    QString pasta = LerChave(SECAO_PROGRAMA, CHAVE_PASTA);
    // The remembered folder may have been removed or be on a drive no longer present.
    if (pasta.isEmpty() || !QFileInfo(pasta).isDir())
        pasta = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    const QString sugestao = QDir(pasta).filePath(exportacao.NomeSugerido);
    const QString titulo = QStringLiteral("Exportar CSV");
    QString caminho =
        Escolha() ? Escolha()(dono, titulo, sugestao) : EscolherArquivoReal(dono, titulo, sugestao);
    if (caminho.isEmpty())
        return;
    // Any suffix counts: "itens" becomes "itens.csv", while "itens.txt" is kept as typed.
    if (QFileInfo(caminho).suffix().isEmpty())
        caminho += QStringLiteral(".csv");

    // Saved before the export runs, so the folder is remembered even if the export is cancelled or
    // fails.
    try {
        GravarChave(SECAO_PROGRAMA, CHAVE_PASTA, QFileInfo(caminho).absolutePath());
    } catch (const ErroConfiguracoes&) {
        // Lembrar a pasta é conveniência: a exportação segue mesmo sem gravar a chave.
    }

    const TResultadoCsv resultado = GravarCsv(exportacao, caminho, dono);
    switch (resultado.Resultado) {
    case EResultadoCsv::Concluida:
        MostrarMensagem(dono, QStringLiteral("Exportação concluída: %1 linha(s) gravada(s) em %2.")
                                  .arg(resultado.Linhas)
                                  .arg(QDir::toNativeSeparators(caminho)));
        break;
    case EResultadoCsv::Cancelada:
        MostrarMensagem(dono, QStringLiteral("Exportação cancelada. Nenhum arquivo foi gravado."));
        break;
    case EResultadoCsv::Falhou:
        MostrarMensagem(dono, resultado.Mensagem);
        break;
    }
}

} // namespace velquin
