/*
 * Builds the workbook with the libxlsxwriter functions inside a temporary folder, reads the
 * finished file back into memory and passes the bytes to the atomic write. GravarPlanilhaXlsx
 * drives it: Montar opens the book, MontarFolha runs once for the main table and once for each
 * extra sheet, and within a sheet the page setup comes first, then the rows, then the images. One
 * TFormatos serves all the sheets of a book, so equal styles share one format. An error travels up
 * as false and stops the remaining steps, but the book is still closed.
 */
#include "exportacao/planilha_xlsx.h"

#include "domain/gravacao_atomica.h"
#include "exportacao/biblioteca_xlsxwriter.h"
#include "exportacao/medidas_planilha.h"

#include <QFile>
#include <QTemporaryDir>
#include <map>
#include <tuple>

namespace velquin {

namespace {

// O Excel não guarda mais que isso numa célula.
constexpr qsizetype TAMANHO_MAXIMO_CELULA = 32767;

// A null result means that no number format is set, so the cell keeps the default one. The
// optional places in Quantidade show only when used: 1.5 appears with two decimals (1.50) and
// 1.2345 with all four. Percentual multiplies by 100 for display only, so 0.255 is stored and
// 25.50% is shown.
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

// Cache of the formats of one book. The pointers belong to the book and WorkbookClose frees them,
// so none may be used after it; the function table must also outlive this object, which keeps only
// a reference.
class TFormatos {
public:
    TFormatos(const TFuncoesXlsx& x, lxw_workbook* livro) : x(x), FLivro(livro) {}

    // Um formato por combinação de estilo da linha, formato do número, quebra de texto, bordas
    // e mescla, criado no primeiro uso.
    lxw_format* Para(EEstiloLinha estilo, EFormatoCelula formato, bool quebra, bool grade,
                     bool mescla) {
        // Whatever changes the look of a format has to be part of this key. A new option left out
        // of it would make two different cells share the format of whichever was created first.
        const auto chave = std::make_tuple(estilo, formato, quebra, grade, mescla);
        const auto it = FCriados.find(chave);
        if (it != FCriados.end())
            return it->second;
        lxw_format* f = x.WorkbookAddFormat(FLivro);
        // Base size for every style; the title replaces it with 14 just below, so this call has to
        // come before the switch.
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
        if (estilo != EEstiloLinha::Titulo)
            x.FormatSetAlign(f, LXW_ALIGN_VERTICAL_CENTER);
        if (quebra)
            x.FormatSetTextWrap(f);
        // Sets all four sides, so in a row with grid it also covers the single top or bottom line
        // that the style may have set above.
        if (grade)
            x.FormatSetBorder(f, LXW_BORDER_THIN);
        // Uma área mesclada é um bloco de texto (os dados no topo): à esquerda, também os
        // números, que senão iriam para a outra ponta da área.
        if (mescla)
            x.FormatSetAlign(f, LXW_ALIGN_LEFT);
        if (const char* numero = NumeroDoFormato(formato))
            x.FormatSetNumFormat(f, numero);
        FCriados.emplace(chave, f);
        return f;
    }

private:
    const TFuncoesXlsx& x;
    lxw_workbook* FLivro;
    std::map<std::tuple<EEstiloLinha, EFormatoCelula, bool, bool, bool>, lxw_format*> FCriados;
};

// The cut counts QString units and happens before the conversion, not on bytes: "ção" counts as 3
// although it takes 5 bytes in UTF-8. Formulas and image descriptions go through the same limit.
std::string Utf8(const QString& texto) {
    return texto.left(TAMANHO_MAXIMO_CELULA).toStdString();
}

// Nome de folha aceito pelo Excel: sem []:*?/\ e com até 31 caracteres.
std::string NomeFolha(const QString& nome) {
    // Forbidden characters become spaces and simplified() then joins the runs: "Obra [A]/B" ends
    // as "Obra A B". The cut to 31 comes last, so collapsed spaces don't use up the limit.
    // Formulas are written as they came, so one that cites a sheet needs the name that results
    // here.
    QString limpo = nome;
    for (const QChar c : QStringLiteral("[]:*?/\\"))
        limpo.replace(c, QLatin1Char(' '));
    limpo = limpo.simplified().left(31);
    return (limpo.isEmpty() ? QStringLiteral("Planilha") : limpo).toStdString();
}

// Writes one cell by its type and returns the library's error code for the caller to check.
lxw_error EscreverCelula(const TFuncoesXlsx& x, lxw_worksheet* folha, lxw_row_t linha,
                         lxw_col_t coluna, const TCelula& celula, lxw_format* formato) {
    switch (celula.Tipo) {
    case TCelula::ETipo::Vazia:
        // A blank written with a format keeps the fill and borders, which is how empty cells in
        // coloured or grid rows get painted.
        return x.WorksheetWriteBlank(folha, linha, coluna, formato);
    case TCelula::ETipo::Texto:
        // Sempre célula de texto: um "=" vindo do serviço nunca vira fórmula aqui.
        return x.WorksheetWriteString(folha, linha, coluna, Utf8(celula.Texto).c_str(), formato);
    case TCelula::ETipo::Numero:
        return x.WorksheetWriteNumber(folha, linha, coluna, celula.Numero, formato);
    case TCelula::ETipo::Formula: {
        const std::string formula = Utf8(celula.Formula);
        // The flag, not the content of Texto, chooses which stored result goes with the formula,
        // so a text formula whose result is empty still counts as text.
        if (celula.ResultadoTexto)
            return x.WorksheetWriteFormulaStr(folha, linha, coluna, formula.c_str(), formato,
                                              Utf8(celula.Texto).c_str());
        return x.WorksheetWriteFormulaNum(folha, linha, coluna, formula.c_str(), formato,
                                          celula.Numero);
    }
    }
    return LXW_NO_ERROR;
}

// Texto de cabeçalho ou rodapé do Excel: "&" é comando lá dentro (escrito "&&"), e cada um
// não passa de 255 bytes; com a numeração ao lado, o texto fica em até 200.
constexpr qsizetype BYTES_MARGEM = 200;

// Drops one character at a time from the end of the original text until the escaped form fits.
// Cutting before escaping never leaves half of a "&&" behind: 150 "&" would take 300 bytes, so the
// loop goes down to 100 of them, exactly 200 bytes. It ends at the latest with n = 0, since an
// empty text takes no bytes.
std::string TextoMargem(const QString& texto) {
    for (qsizetype n = texto.size();; --n) {
        QString escapado = texto.left(n);
        escapado.replace(QLatin1Char('&'), QStringLiteral("&&"));
        if (escapado.toUtf8().size() <= BYTES_MARGEM)
            return escapado.toStdString();
    }
}

// A page that is not defined counts as success and leaves the library's defaults untouched.
bool ConfigurarPagina(const TFuncoesXlsx& x, lxw_worksheet* folha, const TPaginaTabela& pagina) {
    if (!pagina.Definida)
        return true;
    x.WorksheetSetPaper(folha, 9); // A4
    if (pagina.Orientacao == EOrientacaoPagina::Paisagem)
        x.WorksheetSetLandscape(folha);
    else
        x.WorksheetSetPortrait(folha);
    // Polegadas; a da esquerda maior, para a encadernação.
    x.WorksheetSetMargins(folha, 0.8, 0.4, 0.75, 0.75);
    x.WorksheetCenterHorizontally(folha);
    x.WorksheetFitToPages(folha, 1, 0); // uma de largura, quantas precisar de altura
    // From here on the first failure is kept: the later calls sit behind "ok &&" and are skipped
    // once it is false. The max below lets a table give only the first title row: with first 4 and
    // last -1, row 4 alone is repeated.
    bool ok = true;
    if (pagina.PrimeiraLinhaTitulos >= 0)
        ok = x.WorksheetRepeatRows(folha, lxw_row_t(pagina.PrimeiraLinhaTitulos),
                                   lxw_row_t(std::max(pagina.PrimeiraLinhaTitulos,
                                                      pagina.UltimaLinhaTitulos))) == LXW_NO_ERROR;
    // "&L" and "&R" choose the side, "&P" and "&N" are the page and the page count. They are added
    // after TextoMargem, which would otherwise double their "&". The longest footer is 2 + 200 +
    // 18 = 220 bytes, under the 255 limit.
    const std::string cabecalho = "&L" + TextoMargem(pagina.Cabecalho);
    const std::string rodape =
        (pagina.Rodape.isEmpty() ? "" : "&L" + TextoMargem(pagina.Rodape)) + "&RPágina &P de &N";
    if (!pagina.Quebras.empty()) {
        // A lista da biblioteca termina em 0 (e a linha 0 nunca começa outra página).
        std::vector<lxw_row_t> quebras;
        // A 0 in the middle would end the list early and lose the breaks after it: 0, 30, 60 must
        // reach the library as 30, 60, 0.
        for (const int linha : pagina.Quebras)
            if (linha > 0)
                quebras.push_back(lxw_row_t(linha));
        quebras.push_back(0);
        ok = ok && x.WorksheetSetHPagebreaks(folha, quebras.data()) == LXW_NO_ERROR;
    }
    return ok && x.WorksheetSetHeader(folha, cabecalho.c_str()) == LXW_NO_ERROR &&
           x.WorksheetSetFooter(folha, rodape.c_str()) == LXW_NO_ERROR;
}

bool InserirImagens(const TFuncoesXlsx& x, lxw_worksheet* folha,
                    const std::vector<TImagemTabela>& imagens) {
    for (const TImagemTabela& imagem : imagens) {
        // Kept in a local because opcoes holds only a pointer to its characters, which must stay
        // valid during the insert call.
        std::string descricao = Utf8(imagem.Descricao);
        lxw_image_options opcoes{};
        opcoes.x_scale = imagem.Escala;
        opcoes.y_scale = imagem.Escala;
        opcoes.description = descricao.data();
        if (x.WorksheetInsertImageBufferOpt(
                folha, lxw_row_t(imagem.Linha), lxw_col_t(imagem.Coluna),
                reinterpret_cast<const unsigned char*>(imagem.Png.constData()),
                size_t(imagem.Png.size()), &opcoes) != LXW_NO_ERROR)
            return false;
    }
    return true;
}

// Walks the table cell by cell, in row order; the index in Linhas and in Celulas is the row and
// column in the sheet. Stops at the first call that fails.
bool EscreverLinhas(const TFuncoesXlsx& x, lxw_worksheet* folha, const TTabelaExportacao& tabela,
                    TFormatos& formatos) {
    const size_t colunas = tabela.Larguras.size();
    for (size_t l = 0; l < tabela.Linhas.size(); ++l) {
        const TLinhaTabela& linha = tabela.Linhas[l];
        if (const double altura = AlturaLinha(tabela, l); altura > 0)
            if (x.WorksheetSetRow(folha, lxw_row_t(l), altura, nullptr) != LXW_NO_ERROR)
                return false;
        // Linhas com fundo (cabeçalho, etapas) ou com grade pintam a largura toda da tabela.
        const bool comFundo = linha.Grade || linha.Estilo == EEstiloLinha::Cabecalho ||
                              linha.Estilo == EEstiloLinha::Destaque;
        // With 6 widths and 4 cells, a painted row runs to column 6 and the last two come out as
        // empty formatted cells; a plain row stops at its 4 cells.
        const size_t ate =
            comFundo ? std::max(colunas, linha.Celulas.size()) : linha.Celulas.size();
        for (size_t c = 0; c < ate; ++c) {
            const TCelula celula = c < linha.Celulas.size() ? linha.Celulas[c] : TCelula();
            // Only an empty cell that would show nothing is skipped. In a total row it still
            // carries the top line, and a merged one still has to join its columns.
            if (celula.Tipo == TCelula::ETipo::Vazia && !comFundo &&
                linha.Estilo != EEstiloLinha::Total && celula.Colunas <= 1)
                continue;
            const bool mescla = celula.Colunas > 1;
            const bool quebra = mescla || (c < tabela.Quebra.size() && tabela.Quebra[c] &&
                                           linha.Estilo != EEstiloLinha::Titulo);
            lxw_format* formato =
                formatos.Para(linha.Estilo, celula.Formato, quebra, linha.Grade, mescla);
            // Mesclar primeiro e escrever a célula de cima à esquerda depois: é assim que a
            // biblioteca aceita números e fórmulas numa área mesclada.
            if (mescla && x.WorksheetMergeRange(folha, lxw_row_t(l), lxw_col_t(c), lxw_row_t(l),
                                                lxw_col_t(c + size_t(celula.Colunas) - 1), "",
                                                formato) != LXW_NO_ERROR)
                return false;
            if (EscreverCelula(x, folha, lxw_row_t(l), lxw_col_t(c), celula, formato) !=
                LXW_NO_ERROR)
                return false;
            // Jumps over the columns the merge covered. A cell at column 1 with Colunas = 3 takes
            // 1 to 3 and the loop resumes at 4, so any entries at 2 and 3 in Celulas are not
            // written; writing them would overwrite part of the merged area.
            if (mescla)
                c += size_t(celula.Colunas) - 1;
        }
    }
    return true;
}

bool MontarFolha(const TFuncoesXlsx& x, lxw_workbook* livro, TFormatos& formatos,
                 const TTabelaExportacao& tabela) {
    // The library returns null when it refuses the name, for instance one already used by another
    // sheet of the book, and the whole export then fails.
    lxw_worksheet* folha = x.WorkbookAddWorksheet(livro, NomeFolha(tabela.NomeFolha).c_str());
    bool ok = folha != nullptr;
    if (ok) {
        for (size_t c = 0; c < tabela.Larguras.size(); ++c)
            x.WorksheetSetColumn(folha, lxw_col_t(c), lxw_col_t(c), tabela.Larguras[c], nullptr);
        if (tabela.LinhasFixas > 0)
            x.WorksheetFreezePanes(folha, lxw_row_t(tabela.LinhasFixas), 0);
        ok = ConfigurarPagina(x, folha, tabela.Pagina) &&
             EscreverLinhas(x, folha, tabela, formatos) && InserirImagens(x, folha, tabela.Imagens);
    }
    return ok;
}

// Returns true only if every sheet was built and the file was also written on closing.
bool Montar(const TFuncoesXlsx& x, const TTabelaExportacao& tabela, const QString& caminho) {
    const QByteArray nome = QFile::encodeName(caminho);
    lxw_workbook* livro = x.WorkbookNew(nome.constData());
    if (!livro)
        return false;
    TFormatos formatos(x, livro);
    bool ok = MontarFolha(x, livro, formatos, tabela);
    for (size_t f = 0; f < tabela.Folhas.size() && ok; ++f)
        ok = MontarFolha(x, livro, formatos, tabela.Folhas[f]);
    // The file is written and the book's memory released here, so the call is made even after a
    // failed sheet. Putting it inside "ok && ..." would skip it and leak the book.
    const bool fechou = x.WorkbookClose(livro) == LXW_NO_ERROR;
    return ok && fechou;
}

} // namespace

// The message is empty on success and is the same general text for every failure.
bool GravarPlanilhaXlsx(const TTabelaExportacao& tabela, const QString& caminho,
                        QString& mensagem) {
    mensagem.clear();
    const QString falha = MensagemFalhaGravacao(caminho);
    // The folder is removed with its contents when this object is destroyed. The QFile is declared
    // after it and so is closed first, which matters on Windows, where an open file can't be
    // deleted.
    QTemporaryDir pasta;
    const QString temporario = pasta.filePath(QStringLiteral("planilha.xlsx"));
    QFile montado(temporario);
    const TFuncoesXlsx* x = Xlsx();
    // The order matters: the function table is tested before Montar dereferences it, and the file
    // is opened only after Montar has closed the book.
    if (!x || !pasta.isValid() || !Montar(*x, tabela, temporario) ||
        !montado.open(QIODevice::ReadOnly)) {
        mensagem = falha;
        return false;
    }
    const QByteArray bytes = montado.readAll();
    QString motivo;
    // An empty read counts as a failure, so the destination is never replaced with an empty file.
    // The specific reason in motivo is not shown; the user gets the general message.
    if (bytes.isEmpty() || !GravarArquivoAtomico(caminho, bytes, motivo)) {
        mensagem = falha;
        return false;
    }
    return true;
}

} // namespace velquin
