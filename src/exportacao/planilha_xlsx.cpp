#include "exportacao/planilha_xlsx.h"

#include "domain/gravacao_atomica.h"
#include "exportacao/biblioteca_xlsxwriter.h"

#include <QFile>
#include <QTemporaryDir>
#include <map>

namespace velquin {

namespace {

// O Excel não guarda mais que isso numa célula.
constexpr qsizetype TAMANHO_MAXIMO_CELULA = 32767;

const char* NumeroDoFormato(EFormatoCelula formato) {
    switch (formato) {
    case EFormatoCelula::Dinheiro:
        return "[$R$-416] #,##0.00";
    case EFormatoCelula::Quantidade:
        return "#,##0.00##";
    case EFormatoCelula::Percentual:
        return "0.00%";
    case EFormatoCelula::Inteiro:
        return "0";
    case EFormatoCelula::Geral:
        break;
    }
    return nullptr;
}

class TFormatos {
public:
    TFormatos(const TFuncoesXlsx& x, lxw_workbook* livro) : x(x), FLivro(livro) {}

    // Um formato por combinação de estilo da linha e formato do número, criado no primeiro uso.
    lxw_format* Para(EEstiloLinha estilo, EFormatoCelula formato) {
        const auto chave = std::make_pair(estilo, formato);
        const auto it = FCriados.find(chave);
        if (it != FCriados.end())
            return it->second;
        lxw_format* f = x.WorkbookAddFormat(FLivro);
        x.FormatSetFontSize(f, 10);
        switch (estilo) {
        case EEstiloLinha::Titulo:
            x.FormatSetBold(f);
            x.FormatSetFontSize(f, 14);
            break;
        case EEstiloLinha::Cabecalho: // as cores da linha de títulos das grades
            x.FormatSetBold(f);
            x.FormatSetBgColor(f, 0xF3EEE9);
            x.FormatSetFontColor(f, 0x554433);
            x.FormatSetBottom(f, LXW_BORDER_THIN);
            x.FormatSetTextWrap(f);
            x.FormatSetAlign(f, LXW_ALIGN_VERTICAL_CENTER);
            break;
        case EEstiloLinha::Destaque: // as das etapas, como as composições no detalhe
            x.FormatSetBold(f);
            x.FormatSetBgColor(f, 0xFCF6F0);
            x.FormatSetFontColor(f, 0x704F30);
            break;
        case EEstiloLinha::Total:
            x.FormatSetBold(f);
            x.FormatSetTop(f, LXW_BORDER_THIN);
            break;
        case EEstiloLinha::Normal:
            break;
        }
        if (const char* numero = NumeroDoFormato(formato))
            x.FormatSetNumFormat(f, numero);
        FCriados.emplace(chave, f);
        return f;
    }

private:
    const TFuncoesXlsx& x;
    lxw_workbook* FLivro;
    std::map<std::pair<EEstiloLinha, EFormatoCelula>, lxw_format*> FCriados;
};

std::string Utf8(const QString& texto) {
    return texto.left(TAMANHO_MAXIMO_CELULA).toStdString();
}

// Nome de folha aceito pelo Excel: sem []:*?/\ e com até 31 caracteres.
std::string NomeFolha(const QString& nome) {
    QString limpo = nome;
    for (const QChar c : QStringLiteral("[]:*?/\\"))
        limpo.replace(c, QLatin1Char(' '));
    limpo = limpo.simplified().left(31);
    return (limpo.isEmpty() ? QStringLiteral("Planilha") : limpo).toStdString();
}

lxw_error EscreverCelula(const TFuncoesXlsx& x, lxw_worksheet* folha, lxw_row_t linha,
                         lxw_col_t coluna, const TCelula& celula, lxw_format* formato) {
    switch (celula.Tipo) {
    case TCelula::ETipo::Vazia:
        return x.WorksheetWriteBlank(folha, linha, coluna, formato);
    case TCelula::ETipo::Texto:
        // Sempre célula de texto: um "=" vindo do serviço nunca vira fórmula aqui.
        return x.WorksheetWriteString(folha, linha, coluna, Utf8(celula.Texto).c_str(), formato);
    case TCelula::ETipo::Numero:
        return x.WorksheetWriteNumber(folha, linha, coluna, celula.Numero, formato);
    case TCelula::ETipo::Formula: {
        const std::string formula = Utf8(celula.Formula);
        if (celula.ResultadoTexto)
            return x.WorksheetWriteFormulaStr(folha, linha, coluna, formula.c_str(), formato,
                                              Utf8(celula.Texto).c_str());
        return x.WorksheetWriteFormulaNum(folha, linha, coluna, formula.c_str(), formato,
                                          celula.Numero);
    }
    }
    return LXW_NO_ERROR;
}

bool MontarFolha(const TFuncoesXlsx& x, lxw_workbook* livro, TFormatos& formatos,
                 const TTabelaExportacao& tabela) {
    lxw_worksheet* folha = x.WorkbookAddWorksheet(livro, NomeFolha(tabela.NomeFolha).c_str());
    bool ok = folha != nullptr;
    if (ok) {
        for (size_t c = 0; c < tabela.Larguras.size(); ++c)
            x.WorksheetSetColumn(folha, lxw_col_t(c), lxw_col_t(c), tabela.Larguras[c], nullptr);
        if (tabela.LinhasFixas > 0)
            x.WorksheetFreezePanes(folha, lxw_row_t(tabela.LinhasFixas), 0);
        const size_t colunas = tabela.Larguras.size();
        for (size_t l = 0; l < tabela.Linhas.size() && ok; ++l) {
            const TLinhaTabela& linha = tabela.Linhas[l];
            // Linhas com fundo (cabeçalho, etapas) pintam a largura toda da tabela.
            const bool comFundo =
                linha.Estilo == EEstiloLinha::Cabecalho || linha.Estilo == EEstiloLinha::Destaque;
            const size_t ate =
                comFundo ? std::max(colunas, linha.Celulas.size()) : linha.Celulas.size();
            for (size_t c = 0; c < ate && ok; ++c) {
                const TCelula celula = c < linha.Celulas.size() ? linha.Celulas[c] : TCelula();
                if (celula.Tipo == TCelula::ETipo::Vazia && !comFundo &&
                    linha.Estilo != EEstiloLinha::Total)
                    continue;
                ok = EscreverCelula(x, folha, lxw_row_t(l), lxw_col_t(c), celula,
                                    formatos.Para(linha.Estilo, celula.Formato)) == LXW_NO_ERROR;
            }
        }
    }
    return ok;
}

bool Montar(const TFuncoesXlsx& x, const TTabelaExportacao& tabela, const QString& caminho) {
    const QByteArray nome = QFile::encodeName(caminho);
    lxw_workbook* livro = x.WorkbookNew(nome.constData());
    if (!livro)
        return false;
    TFormatos formatos(x, livro);
    bool ok = MontarFolha(x, livro, formatos, tabela);
    for (size_t f = 0; f < tabela.Folhas.size() && ok; ++f)
        ok = MontarFolha(x, livro, formatos, tabela.Folhas[f]);
    const bool fechou = x.WorkbookClose(livro) == LXW_NO_ERROR;
    return ok && fechou;
}

} // namespace

bool GravarPlanilhaXlsx(const TTabelaExportacao& tabela, const QString& caminho,
                        QString& mensagem) {
    mensagem.clear();
    const QString falha = MensagemFalhaGravacao(caminho);
    QTemporaryDir pasta;
    const QString temporario = pasta.filePath(QStringLiteral("planilha.xlsx"));
    QFile montado(temporario);
    const TFuncoesXlsx* x = Xlsx();
    if (!x || !pasta.isValid() || !Montar(*x, tabela, temporario) ||
        !montado.open(QIODevice::ReadOnly)) {
        mensagem = falha;
        return false;
    }
    const QByteArray bytes = montado.readAll();
    QString motivo;
    if (bytes.isEmpty() || !GravarArquivoAtomico(caminho, bytes, motivo)) {
        mensagem = falha;
        return false;
    }
    return true;
}

} // namespace velquin
