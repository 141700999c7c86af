/*
 * Estimates how wide text will be and derives column widths, row heights and the print layout from
 * it. LarguraTexto adds up character widths, AjustarLarguras turns them into Larguras and Quebra
 * in the table, and AlturaLinha and LarguraEmPixels read those results, so the widths must be
 * adjusted first. DiagramarParaImpressao joins the width step with the page setup, while
 * AcrescentarFigura appends an image with its own page break.
 */
#include "exportacao/medidas_planilha.h"

#include "domain/dinheiro.h"

#include <QStringList>
#include <algorithm>
#include <cmath>

namespace velquin {

namespace {

constexpr double FONTE_10 = 10.0 / 11.0; // a fonte das células diante da padrão
constexpr double NEGRITO = 1.07;
constexpr double FOLGA = 1.08;
constexpr double MARGEM_CELULA = 1.2;
constexpr double LARGURA_MINIMA = 4;
constexpr int LINHAS_TITULO_COLUNA = 3; // um título de coluna quebra em até três linhas
constexpr double ALTURA_LINHA_TEXTO = 12.75;
constexpr double MARGEM_ALTURA = 2.5;
constexpr double ALTURA_TITULO = 21; // fonte 14
constexpr double ALTURA_PADRAO = 15; // pontos; 20 pixels
constexpr double PIXELS_POR_PONTO = 96.0 / 72.0;

// Larguras do Calibri relativas ao "0", por classe de caractere.
double LarguraCaractere(QChar c) {
    // An accented letter is measured as its base letter: "é" decomposes to "e" plus an accent and
    // takes the width of "e".
    const QChar base = c.decomposition().isEmpty() ? c : c.decomposition().front();
    const char16_t u = base.unicode();
    if (u == u' ')
        return 0.45;
    if (base.isDigit())
        return 1.0;
    if (base.isUpper()) {
        if (u == u'I' || u == u'J')
            return 0.5;
        if (u == u'M' || u == u'W')
            return 1.55;
        return 1.15;
    }
    if (base.isLower()) {
        if (u == u'i' || u == u'j' || u == u'l')
            return 0.45;
        if (u == u'f' || u == u't' || u == u'r')
            return 0.65;
        if (u == u'm' || u == u'w')
            return 1.45;
        return 0.98;
    }
    if (u == u'.' || u == u',' || u == u':' || u == u';' || u == u'\'' || u == u'!' || u == u'|')
        return 0.5;
    if (u == u'%' || u == u'@')
        return 1.4;
    return 0.7;
}

bool Vazia(const TLinhaTabela& linha, size_t coluna) {
    // Rows may have fewer cells than the table has columns; a position past the end counts as
    // empty.
    return coluna >= linha.Celulas.size() || linha.Celulas[coluna].Tipo == TCelula::ETipo::Vazia;
}

bool Quebra(const TTabelaExportacao& tabela, size_t coluna) {
    return coluna < tabela.Quebra.size() && tabela.Quebra[coluna];
}

double Largura(const TTabelaExportacao& tabela, size_t coluna, int colunas) {
    double soma = 0;
    // A span of 0 or less is measured as one column, and a column with no width set counts as
    // 8.43, Excel's default.
    for (size_t c = coluna; c < coluna + size_t(std::max(colunas, 1)); ++c)
        soma += c < tabela.Larguras.size() ? tabela.Larguras[c] : 8.43;
    return soma;
}

bool EhNumero(const TCelula& celula) {
    // A formula counts as a number unless its stored result is text.
    return celula.Tipo == TCelula::ETipo::Numero ||
           (celula.Tipo == TCelula::ETipo::Formula && !celula.ResultadoTexto);
}

} // namespace

double LarguraTexto(const QString& texto, bool negrito) {
    double soma = 0;
    for (const QChar c : texto)
        soma += LarguraCaractere(c);
    // "Ana" adds up to 1.15 + 0.98 + 0.98 = 3.11, which becomes about 3.05 in regular type and
    // 3.27 in bold.
    return soma * FONTE_10 * FOLGA * (negrito ? NEGRITO : 1.0);
}

QString TextoMostrado(const TCelula& celula) {
    if (!EhNumero(celula))
        return celula.Texto;
    switch (celula.Formato) {
    case EFormatoCelula::Dinheiro:
        return QStringLiteral("R$ ") + FormatarValor(celula.Numero, 2);
    case EFormatoCelula::Quantidade:
        return FormatarValor(celula.Numero, 4);
    case EFormatoCelula::Percentual:
        // Percentages are stored as fractions, so 0.255 is shown as 25,50%.
        return FormatarValor(celula.Numero * 100, 2) + QLatin1Char('%');
    case EFormatoCelula::Inteiro:
        return QString::number(std::llround(celula.Numero));
    case EFormatoCelula::Geral:
        break;
    }
    // Fifteen significant digits hide binary rounding noise: 0.1 + 0.2 gives "0.3".
    return QString::number(celula.Numero, 'g', 15);
}

// Simulates the reader's word wrap, keeping in ocupada the width used on the current line. The
// width must be above zero, because it divides the words that are too long.
int LinhasQuebradas(const QString& texto, double largura, bool negrito) {
    int linhas = 0;
    // Cada parágrafo começa uma linha; as palavras enchem a linha enquanto cabem.
    for (const QString& paragrafo : texto.split(QLatin1Char('\n'))) {
        ++linhas;
        double ocupada = 0;
        const double espaco = LarguraTexto(QStringLiteral(" "), negrito);
        for (const QString& palavra : paragrafo.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
            const double w = LarguraTexto(palavra, negrito);
            // The first word of a paragraph never opens a line, since that line is already
            // counted. At width 10, three words of width 4 take two lines: two fit with their
            // space (about 8.4), the third does not.
            if (ocupada > 0 && ocupada + espaco + w > largura) {
                ++linhas;
                ocupada = 0;
            }
            // Uma palavra maior que a linha é partida pelo leitor em tantas linhas quantas
            // precisar.
            if (w > largura) {
                // A word of width 25 in a column of 10 makes 3 parts: 2 extra lines, with 5 left
                // occupied on the last one for the next word to follow.
                const int partes = int(std::ceil(w / largura));
                linhas += partes - 1;
                ocupada = w - (partes - 1) * largura;
                continue;
            }
            ocupada += (ocupada > 0 ? espaco : 0) + w;
        }
    }
    return std::max(linhas, 1);
}

// Works in two passes: the first finds the width each column needs, the second applies the limits.
// Previous Larguras and Quebra are discarded.
void AjustarLarguras(TTabelaExportacao& tabela, const std::vector<double>& maximas,
                     const std::vector<double>& minimas) {
    size_t colunas = 0;
    for (const TLinhaTabela& linha : tabela.Linhas)
        colunas = std::max(colunas, linha.Celulas.size());
    std::vector<double> precisa(colunas, 0);
    for (const TLinhaTabela& linha : tabela.Linhas) {
        const bool negrito = linha.Estilo != EEstiloLinha::Normal;
        for (size_t c = 0; c < linha.Celulas.size(); ++c) {
            const TCelula& celula = linha.Celulas[c];
            if (celula.Tipo == TCelula::ETipo::Vazia || celula.Colunas > 1 ||
                linha.Estilo == EEstiloLinha::Titulo)
                continue;
            const QString texto = TextoMostrado(celula);
            if (linha.Estilo == EEstiloLinha::Cabecalho) {
                // O título quebra: basta a maior palavra e um terço do todo.
                double maiorPalavra = 0;
                for (const QString& p : texto.split(QLatin1Char(' '), Qt::SkipEmptyParts))
                    maiorPalavra = std::max(maiorPalavra, LarguraTexto(p, true));
                // A title 30 wide whose longest word is 12 asks for max(12, 10) + 1.2 = 13.2, so
                // no word is split.
                precisa[c] = std::max(precisa[c], std::max(maiorPalavra, LarguraTexto(texto, true) /
                                                                             LINHAS_TITULO_COLUNA) +
                                                      MARGEM_CELULA);
                continue;
            }
            // The last cell of a row also lands here, because Vazia is true past the end. Rows
            // with Grade set do count their texts.
            if (!EhNumero(celula) && !linha.Grade && Vazia(linha, c + 1))
                continue; // transborda para a vizinha vazia
            precisa[c] = std::max(precisa[c], LarguraTexto(texto, negrito) + MARGEM_CELULA);
        }
    }
    tabela.Larguras.assign(colunas, 0);
    tabela.Quebra.assign(colunas, false);
    for (size_t c = 0; c < colunas; ++c) {
        const double maxima = c < maximas.size() ? maximas[c] : 0;
        const double minima = std::max(LARGURA_MINIMA, c < minimas.size() ? minimas[c] : 0);
        // Rounds up to the next half unit: 13.2 becomes 13.5.
        double largura = std::max(minima, std::ceil(precisa[c] * 2) / 2);
        // The maximum is applied last, so it wins over a larger minimum. A column that needs 62
        // with a maximum of 50 gets 50 and is marked to wrap.
        if (maxima > 0 && largura > maxima) {
            largura = maxima;
            tabela.Quebra[c] = true;
        }
        tabela.Larguras[c] = largura;
    }
}

double AlturaLinha(const TTabelaExportacao& tabela, size_t indice) {
    const TLinhaTabela& linha = tabela.Linhas.at(indice);
    if (linha.Estilo == EEstiloLinha::Titulo)
        return ALTURA_TITULO;
    const bool negrito = linha.Estilo != EEstiloLinha::Normal;
    int linhas = 1;
    for (size_t c = 0; c < linha.Celulas.size(); ++c) {
        const TCelula& celula = linha.Celulas[c];
        // Header cells and merged cells wrap whatever their column's flag says; the cell with the
        // most lines sets the height.
        const bool quebra =
            linha.Estilo == EEstiloLinha::Cabecalho || celula.Colunas > 1 || Quebra(tabela, c);
        if (celula.Tipo == TCelula::ETipo::Vazia || !quebra)
            continue;
        // Takes off the margin that AjustarLarguras added, so the text is wrapped against the
        // usable width only.
        const double largura = Largura(tabela, c, celula.Colunas) - MARGEM_CELULA;
        linhas = std::max(linhas, LinhasQuebradas(TextoMostrado(celula), largura, negrito));
    }
    // Three lines give 3 * 12.75 + 2.5 = 40.75 points.
    return linhas > 1 ? linhas * ALTURA_LINHA_TEXTO + MARGEM_ALTURA : 0;
}

int LarguraEmPixels(const TTabelaExportacao& tabela) {
    int pixels = 0;
    // A regra do Excel para uma largura w em caracteres do Calibri 11 (7 pixels por "0").
    for (const double largura : tabela.Larguras)
        pixels += int(largura * 7 + 5);
    return pixels;
}

TPaginaTabela PaginaImpressa(int linhaTitulos, const QString& cabecalho) {
    TPaginaTabela pagina;
    pagina.Definida = true;
    pagina.Orientacao = EOrientacaoPagina::Paisagem;
    // First and last are the same row, so a single row is repeated.
    pagina.PrimeiraLinhaTitulos = linhaTitulos;
    pagina.UltimaLinhaTitulos = linhaTitulos;
    pagina.Cabecalho = cabecalho;
    return pagina;
}

void DiagramarParaImpressao(TTabelaExportacao& tabela, const std::vector<double>& maximas,
                            int linhaTitulos, const QString& cabecalho) {
    AjustarLarguras(tabela, maximas);
    // Page breaks are set aside because the next assignment replaces the whole Pagina; without
    // this, the breaks made by AcrescentarFigura would be lost when the figure is added before the
    // layout.
    std::vector<int> quebras = std::move(tabela.Pagina.Quebras);
    tabela.Pagina = PaginaImpressa(linhaTitulos, cabecalho);
    tabela.Pagina.Quebras = std::move(quebras);
}

void AcrescentarFigura(TTabelaExportacao& tabela, const QString& titulo, const QByteArray& png,
                       int alturaPixels, const QString& descricao) {
    tabela.Linhas.push_back({EEstiloLinha::Normal, {}});
    // A figura começa uma página: nunca sai partida entre duas.
    tabela.Pagina.Quebras.push_back(int(tabela.Linhas.size()));
    tabela.Linhas.push_back({EEstiloLinha::Destaque, {TCelula::DeTexto(titulo)}});
    TImagemTabela figura;
    // Taken before the reserved rows are added, so it points to the first of them.
    figura.Linha = int(tabela.Linhas.size());
    figura.Png = png;
    figura.Descricao = descricao;
    tabela.Imagens.push_back(figura);
    // Uma célula vazia escrita na última linha coberta faz a área impressa chegar até ela.
    const int linhas = int(std::ceil(alturaPixels / (ALTURA_PADRAO * PIXELS_POR_PONTO)));
    for (int i = 0; i < linhas; ++i)
        tabela.Linhas.push_back({EEstiloLinha::Normal, {}});
    // Expects alturaPixels above 0: with no reserved row, back() would be the title row.
    tabela.Linhas.back().Celulas = {TCelula::DeTexto(QStringLiteral(" "))};
}

} // namespace velquin
