#include "documento/diagramacao_documento.h"

#include <QFontMetricsF>
#include <QPaintDevice>
#include <QTextLayout>
#include <QTextOption>
#include <algorithm>
#include <functional>

namespace velquin {

namespace {

constexpr double CORPO_PONTOS = 8.0;
// A descrição fica com ao menos esta fração da largura; se não, a letra diminui até o mínimo.
constexpr double FRACAO_MINIMA_DESCRICAO = 0.28;
constexpr double ESCALA_MINIMA = 0.75;

// Medidas de uma escala de fonte num dispositivo.
class TMedidas {
public:
    TMedidas(double escala, const QPaintDevice* medidor, double milimetro)
        : Escala(escala), Medidor(medidor), Mm(milimetro) {
        for (int f = 0; f < 4; ++f) {
            Fontes[size_t(f)] = FonteDocumento(EFonteDocumento(f), escala);
            Metricas.emplace_back(Fontes[size_t(f)], medidor);
        }
    }
    const QFont& Fonte(EFonteDocumento f) const { return Fontes[size_t(f)]; }
    const QFontMetricsF& Metrica(EFonteDocumento f) const { return Metricas[size_t(f)]; }
    double Linha(EFonteDocumento f) const { return Metrica(f).lineSpacing(); }
    double Largura(const QString& texto, EFonteDocumento f) const {
        return Metrica(f).horizontalAdvance(texto);
    }

    // O texto quebrado em linhas que cabem na largura: nas palavras e, numa palavra mais longa
    // que a largura, onde for preciso. Nenhum caractere se perde; vazio dá uma linha vazia.
    QStringList Quebrar(const QString& texto, EFonteDocumento f, double largura) const {
        QStringList linhas;
        for (const QString& paragrafo : texto.split(QLatin1Char('\n'))) {
            QTextLayout layout(paragrafo, Fonte(f), Medidor);
            QTextOption opcao;
            opcao.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
            layout.setTextOption(opcao);
            layout.beginLayout();
            bool alguma = false;
            for (QTextLine linha = layout.createLine(); linha.isValid();
                 linha = layout.createLine()) {
                linha.setLineWidth(largura);
                linhas << paragrafo.mid(linha.textStart(), linha.textLength()).trimmed();
                alguma = true;
            }
            layout.endLayout();
            if (!alguma)
                linhas << QString();
        }
        return linhas;
    }

    double Escala;
    const QPaintDevice* Medidor;
    double Mm;

private:
    std::array<QFont, 4> Fontes;
    std::vector<QFontMetricsF> Metricas;
};

EFonteDocumento FonteDaLinha(const TLinhaDocumento& linha) {
    return linha.Etapa ? EFonteDocumento::Negrito : EFonteDocumento::Normal;
}

// Larguras das colunas: cada coluna fixa do tamanho do seu maior valor (e da maior palavra do
// título, que pode quebrar); a descrição fica com o resto. Devolve a largura da descrição.
double CalcularColunas(const TDocumentoOrcamento& d, const TMedidas& m, double largura,
                       std::array<double, QUANTIDADE_COLUNAS_DOCUMENTO>& colunas) {
    const double folga = 2 * 1.2 * m.Mm;
    // O título quebra nas palavras, em no máximo três linhas (um pouco de sobra para que o
    // arredondamento das medidas não parta uma palavra).
    for (int c = 0; c < QUANTIDADE_COLUNAS_DOCUMENTO; ++c) {
        const QString& titulo = ColunasDocumento()[size_t(c)].Titulo;
        double maior = m.Largura(titulo, EFonteDocumento::Negrito) / 3;
        for (const QString& palavra : titulo.split(QLatin1Char(' '), Qt::SkipEmptyParts))
            maior = std::max(maior, m.Largura(palavra, EFonteDocumento::Negrito));
        colunas[size_t(c)] = maior + 0.3 * m.Mm;
    }
    for (const TLinhaDocumento& linha : d.Linhas)
        for (int c = 0; c < QUANTIDADE_COLUNAS_DOCUMENTO; ++c)
            if (c != COLUNA_DESCRICAO && !linha.Celulas[size_t(c)].isEmpty())
                colunas[size_t(c)] = std::max(
                    colunas[size_t(c)], m.Largura(linha.Celulas[size_t(c)], FonteDaLinha(linha)));
    double fixas = 0;
    for (int c = 0; c < QUANTIDADE_COLUNAS_DOCUMENTO; ++c) {
        colunas[size_t(c)] += folga;
        if (c != COLUNA_DESCRICAO)
            fixas += colunas[size_t(c)];
    }
    colunas[COLUNA_DESCRICAO] = largura - fixas;
    return colunas[COLUNA_DESCRICAO];
}

// Monta as páginas uma a uma: cabeçalho (e títulos das colunas, quando há tabela na página)
// no topo, rodapé embaixo, o resto no meio.
class TMontador {
public:
    TMontador(const TDocumentoOrcamento& d, const TMedidas& m, TDiagramacao& saida)
        : D(d), M(m), S(saida), Mm(m.Mm) {
        const double largura = S.Area.width();
        FLinhaTitulo = M.Linha(EFonteDocumento::Titulo);
        FCabecalho.push_back({QRectF(), {}, EFonteDocumento::Titulo, Qt::AlignLeft});
        double y = 0;
        for (const QString& linha : M.Quebrar(D.Titulo, EFonteDocumento::Titulo, largura)) {
            FCabecalho.push_back({QRectF(0, y, largura, FLinhaTitulo), linha,
                                  EFonteDocumento::Titulo, Qt::AlignLeft});
            y += FLinhaTitulo;
        }
        FCabecalho.erase(FCabecalho.begin());
        y += 0.8 * Mm;
        const double ln = M.Linha(EFonteDocumento::Normal);
        for (const QString& texto : D.Cabecalho)
            for (const QString& linha : M.Quebrar(texto, EFonteDocumento::Normal, largura)) {
                FCabecalho.push_back(
                    {QRectF(0, y, largura, ln), linha, EFonteDocumento::Normal, Qt::AlignLeft});
                y += ln;
            }
        y += 1.5 * Mm;
        FFimCabecalho = y;
        FAlturaRodape = M.Linha(EFonteDocumento::Pequeno) + 2 * Mm;
        FFimCorpo = S.Area.height() - FAlturaRodape;
        // Títulos das colunas, quebrados nas palavras.
        double alturaTitulos = 0;
        std::array<QStringList, QUANTIDADE_COLUNAS_DOCUMENTO> titulos;
        for (int c = 0; c < QUANTIDADE_COLUNAS_DOCUMENTO; ++c) {
            titulos[size_t(c)] = M.Quebrar(ColunasDocumento()[size_t(c)].Titulo,
                                           EFonteDocumento::Negrito, LarguraTexto(c));
            alturaTitulos = std::max(alturaTitulos, double(titulos[size_t(c)].size()));
        }
        const double lb = M.Linha(EFonteDocumento::Negrito);
        FAlturaTitulos = alturaTitulos * lb + 2 * Folga();
        for (int c = 0; c < QUANTIDADE_COLUNAS_DOCUMENTO; ++c)
            for (int i = 0; i < titulos[size_t(c)].size(); ++i)
                FTitulos.push_back({QRectF(S.XColunas[size_t(c)] + FolgaLateral(), Folga() + i * lb,
                                           LarguraTexto(c), lb),
                                    titulos[size_t(c)][i], EFonteDocumento::Negrito,
                                    Alinhamento(c)});
    }

    void Montar() {
        MontarTabela();
        MontarFecho();
        MontarComparacao();
        FecharTabela();
        const int total = int(S.Paginas.size());
        const double lp = M.Linha(EFonteDocumento::Pequeno);
        const double y = S.Area.height() - lp;
        for (int p = 0; p < total; ++p) {
            TPaginaDesenho& pagina = S.Paginas[size_t(p)];
            pagina.Tracos.push_back(QLineF(0, y - 0.8 * Mm, S.Area.width(), y - 0.8 * Mm));
            const QString numero = QStringLiteral("Página %1 de %2").arg(p + 1).arg(total);
            const double larguraNumero = M.Largura(numero, EFonteDocumento::Pequeno) + Mm;
            pagina.Textos.push_back({QRectF(S.Area.width() - larguraNumero, y, larguraNumero, lp),
                                     numero, EFonteDocumento::Pequeno, Qt::AlignRight});
            pagina.Textos.push_back(
                {QRectF(0, y, S.Area.width() - larguraNumero - 4 * Mm, lp),
                 M.Metrica(EFonteDocumento::Pequeno)
                     .elidedText(D.Titulo, Qt::ElideRight, S.Area.width() - larguraNumero - 5 * Mm),
                 EFonteDocumento::Pequeno, Qt::AlignLeft});
        }
    }

private:
    double Folga() const { return 0.8 * Mm; }
    double FolgaLateral() const { return 1.2 * Mm; }
    double LarguraTexto(int c) const {
        return S.XColunas[size_t(c) + 1] - S.XColunas[size_t(c)] - 2 * FolgaLateral();
    }
    Qt::Alignment Alinhamento(int c) const {
        return ColunasDocumento()[size_t(c)].Direita ? Qt::AlignRight : Qt::AlignLeft;
    }
    TPaginaDesenho& Atual() { return S.Paginas.back(); }

    void NovaPagina(bool comTabela) {
        FecharTabela();
        S.Paginas.emplace_back();
        TPaginaDesenho& p = Atual();
        p.Textos = FCabecalho;
        p.Tracos.push_back(
            QLineF(0, FFimCabecalho - 0.8 * Mm, S.Area.width(), FFimCabecalho - 0.8 * Mm));
        FY = FFimCabecalho;
        FTopoTabela = -1;
        if (comTabela) {
            FTopoTabela = FY;
            p.Fundos.push_back(QRectF(0, FY, S.Area.width(), FAlturaTitulos));
            for (TTextoPosto t : FTitulos) {
                t.Caixa.translate(0, FY);
                p.Textos.push_back(std::move(t));
            }
            FY += FAlturaTitulos;
            p.Tracos.push_back(QLineF(0, FY, S.Area.width(), FY));
        }
        FInicioLinhas = FY;
    }

    // As linhas verticais e a borda de cima da tabela desta página, do topo à última linha.
    void FecharTabela() {
        if (S.Paginas.empty() || FTopoTabela < 0)
            return;
        TPaginaDesenho& p = Atual();
        p.Tracos.push_back(QLineF(0, FTopoTabela, S.Area.width(), FTopoTabela));
        for (double x : S.XColunas)
            p.Tracos.push_back(QLineF(x, FTopoTabela, x, FY));
        FTopoTabela = -1;
    }

    double AlturaLinha(const std::vector<QStringList>& quebras, size_t i) const {
        return double(quebras[i].size()) * M.Linha(FonteDaLinha(D.Linhas[i])) + 2 * Folga();
    }

    void MontarTabela() {
        NovaPagina(true);
        const double larguraDescricao = LarguraTexto(COLUNA_DESCRICAO);
        std::vector<QStringList> quebras;
        quebras.reserve(D.Linhas.size());
        for (const TLinhaDocumento& linha : D.Linhas)
            quebras.push_back(
                M.Quebrar(linha.Celulas[COLUNA_DESCRICAO], FonteDaLinha(linha), larguraDescricao));
        const double corpoPagina = FFimCorpo - FFimCabecalho - FAlturaTitulos;
        S.PaginaDaLinha.reserve(D.Linhas.size());
        for (size_t i = 0; i < D.Linhas.size(); ++i) {
            const double h = AlturaLinha(quebras, i);
            // A etapa não fica sozinha no pé da página: desce com o seu primeiro item.
            double junto = h;
            if (D.Linhas[i].Etapa && i + 1 < D.Linhas.size() && !D.Linhas[i + 1].Etapa)
                junto += AlturaLinha(quebras, i + 1);
            if (junto > corpoPagina)
                junto = h;
            const bool paginaTemLinhas = FY > FInicioLinhas + 0.01;
            if (FY + junto > FFimCorpo && paginaTemLinhas)
                NovaPagina(true);
            S.PaginaDaLinha.push_back(int(S.Paginas.size()) - 1);
            PorLinha(D.Linhas[i], quebras[i]);
        }
    }

    // Uma linha da tabela; uma descrição mais alta que a página continua na seguinte, com os
    // números só no primeiro pedaço.
    void PorLinha(const TLinhaDocumento& linha, const QStringList& descricao) {
        const EFonteDocumento fonte = FonteDaLinha(linha);
        const double ln = M.Linha(fonte);
        int feitas = 0;
        while (feitas < descricao.size()) {
            int cabem = int((FFimCorpo - FY - 2 * Folga()) / ln);
            if (cabem < 1) {
                if (FY > FInicioLinhas + 0.01) {
                    NovaPagina(true);
                    continue;
                }
                cabem = 1; // página que não tem lugar nem para uma linha: não há o que fazer
            }
            const int agora = std::min(int(descricao.size()) - feitas, cabem);
            const double h = agora * ln + 2 * Folga();
            TPaginaDesenho& p = Atual();
            if (linha.Etapa)
                p.Fundos.push_back(QRectF(0, FY, S.Area.width(), h));
            if (feitas == 0)
                for (int c = 0; c < QUANTIDADE_COLUNAS_DOCUMENTO; ++c)
                    if (c != COLUNA_DESCRICAO && !linha.Celulas[size_t(c)].isEmpty())
                        p.Textos.push_back({QRectF(S.XColunas[size_t(c)] + FolgaLateral(),
                                                   FY + Folga(), LarguraTexto(c), ln),
                                            linha.Celulas[size_t(c)], fonte, Alinhamento(c)});
            for (int k = 0; k < agora; ++k)
                p.Textos.push_back(
                    {QRectF(S.XColunas[COLUNA_DESCRICAO] + FolgaLateral(), FY + Folga() + k * ln,
                            LarguraTexto(COLUNA_DESCRICAO), ln),
                     descricao[feitas + k], fonte, Qt::AlignLeft});
            feitas += agora;
            FY += h;
            p.Tracos.push_back(QLineF(0, FY, S.Area.width(), FY));
            if (feitas < descricao.size())
                NovaPagina(true);
        }
    }

    // Um bloco que não se parte: se não cabe no resto da página, vai inteiro para a próxima.
    struct TBloco {
        std::vector<TTextoPosto> Textos;
        std::vector<QLineF> Tracos;
    };
    void PorBloco(TBloco bloco, double altura, bool forcarPagina = false) {
        if (forcarPagina || FY + altura > FFimCorpo)
            NovaPagina(false);
        TPaginaDesenho& p = Atual();
        for (TTextoPosto& t : bloco.Textos) {
            t.Caixa.translate(0, FY);
            p.Textos.push_back(std::move(t));
        }
        for (const QLineF& traco : bloco.Tracos)
            p.Tracos.push_back(traco.translated(0, FY));
        FY += altura;
    }

    // Parágrafo em linhas, cada linha um bloco (pode passar de uma página para a outra).
    void PorParagrafo(const QString& texto, EFonteDocumento fonte) {
        const double ln = M.Linha(fonte);
        for (const QString& linha : M.Quebrar(texto, fonte, S.Area.width()))
            PorBloco({{{QRectF(0, 0, S.Area.width(), ln), linha, fonte, Qt::AlignLeft}}, {}}, ln);
    }

    void MontarFecho() {
        FecharTabela();
        const double ln = M.Linha(EFonteDocumento::Negrito);
        const double xValor = S.XColunas[COLUNA_TOTAL];
        const double larguraValor = S.Area.width() - xValor;
        // O rótulo à direita, encostado na coluna do total; o valor nela.
        double maiorValor = 0;
        for (const TValorFecho& v : D.Fecho)
            maiorValor = std::max(maiorValor, M.Largura(v.Valor, EFonteDocumento::Negrito));
        const double largura = std::max(larguraValor, maiorValor + 2 * FolgaLateral());
        const double x = S.Area.width() - largura;
        TBloco bloco;
        double y = 1.5 * Mm;
        for (const TValorFecho& v : D.Fecho) {
            const EFonteDocumento f =
                v.Destaque ? EFonteDocumento::Negrito : EFonteDocumento::Normal;
            bloco.Textos.push_back(
                {QRectF(0, y, x - FolgaLateral(), ln), v.Rotulo, f, Qt::AlignRight});
            bloco.Textos.push_back({QRectF(x + FolgaLateral(), y, largura - 2 * FolgaLateral(), ln),
                                    v.Valor, f, Qt::AlignRight});
            y += ln;
        }
        y += Mm;
        const double lnNormal = M.Linha(EFonteDocumento::Normal);
        for (const QString& linha :
             M.Quebrar(D.TotalPorExtenso, EFonteDocumento::Normal, S.Area.width())) {
            bloco.Textos.push_back({QRectF(0, y, S.Area.width(), lnNormal), linha,
                                    EFonteDocumento::Normal, Qt::AlignLeft});
            y += lnNormal;
        }
        PorBloco(std::move(bloco), y + 2 * Mm);
        if (!D.Observacoes.isEmpty()) {
            // O título pede lugar também para a primeira linha, para não ficar sozinho no pé.
            PorBloco({{{QRectF(0, 0, S.Area.width(), ln), QStringLiteral("Observações"),
                        EFonteDocumento::Negrito, Qt::AlignLeft}},
                      {}},
                     ln + lnNormal);
            FY -= lnNormal;
            PorParagrafo(D.Observacoes, EFonteDocumento::Normal);
        }
        // Assinatura: espaço para assinar, o traço e, embaixo, nome, registro e ART.
        TBloco assinatura;
        const double espaco = 16 * Mm;
        const double larguraTraco = std::min(80 * Mm, S.Area.width());
        const double xTraco = (S.Area.width() - larguraTraco) / 2;
        assinatura.Tracos.push_back(QLineF(xTraco, espaco, xTraco + larguraTraco, espaco));
        y = espaco + 0.5 * Mm;
        for (const QString& linha : D.Assinatura)
            for (const QString& parte : M.Quebrar(linha, EFonteDocumento::Normal, S.Area.width())) {
                assinatura.Textos.push_back({QRectF(0, y, S.Area.width(), lnNormal), parte,
                                             EFonteDocumento::Normal, Qt::AlignHCenter});
                y += lnNormal;
            }
        PorBloco(std::move(assinatura), y);
    }

    void MontarComparacao() {
        if (D.Comparacao.empty())
            return;
        const double ln = M.Linha(EFonteDocumento::Negrito);
        const double lt = M.Linha(EFonteDocumento::Titulo);
        TBloco bloco;
        bloco.Textos.push_back({QRectF(0, 0, S.Area.width(), lt), D.TituloComparacao,
                                EFonteDocumento::Titulo, Qt::AlignLeft});
        double y = lt + 2 * Mm;
        const double largura = S.Area.width() / 5;
        for (size_t i = 0; i < D.Comparacao.size(); ++i) {
            const EFonteDocumento f = i == 0 ? EFonteDocumento::Negrito : EFonteDocumento::Normal;
            for (int c = 0; c < 5; ++c)
                bloco.Textos.push_back(
                    {QRectF(c * largura + FolgaLateral(), y, largura - 2 * FolgaLateral(), ln),
                     M.Metrica(f).elidedText(D.Comparacao[i][size_t(c)], Qt::ElideRight,
                                             largura - 2 * FolgaLateral()),
                     f, c == 0 ? Qt::AlignLeft : Qt::AlignRight});
            y += ln + Folga();
        }
        PorBloco(std::move(bloco), y, true);
    }

    const TDocumentoOrcamento& D;
    const TMedidas& M;
    TDiagramacao& S;
    double Mm;
    double FLinhaTitulo = 0;
    std::vector<TTextoPosto> FCabecalho;
    std::vector<TTextoPosto> FTitulos;
    double FFimCabecalho = 0;
    double FAlturaTitulos = 0;
    double FAlturaRodape = 0;
    double FFimCorpo = 0;
    double FY = 0;
    double FTopoTabela = -1;
    double FInicioLinhas = 0;
};

} // namespace

QPageLayout LayoutPaginaDocumento(bool retrato) {
    // 25 mm à esquerda para a encadernação; o resto o bastante para qualquer impressora.
    return QPageLayout(QPageSize(QPageSize::A4),
                       retrato ? QPageLayout::Portrait : QPageLayout::Landscape,
                       QMarginsF(25, 10, 10, 10), QPageLayout::Millimeter);
}

QFont FonteDocumento(EFonteDocumento fonte, double escala) {
    QFont f(QStringLiteral("DejaVu Sans"));
    f.setStyleHint(QFont::SansSerif);
    double pontos = CORPO_PONTOS;
    switch (fonte) {
    case EFonteDocumento::Normal:
        break;
    case EFonteDocumento::Negrito:
        f.setBold(true);
        break;
    case EFonteDocumento::Titulo:
        f.setBold(true);
        pontos = 12;
        break;
    case EFonteDocumento::Pequeno:
        pontos = 7;
        break;
    }
    f.setPointSizeF(pontos * escala);
    return f;
}

TDiagramacao DiagramarDocumento(const TDocumentoOrcamento& documento, const QSizeF& area,
                                const QPaintDevice* medidor) {
    TDiagramacao d;
    d.Area = area;
    const double mm = medidor->logicalDpiX() / 25.4;
    std::array<double, QUANTIDADE_COLUNAS_DOCUMENTO> colunas{};
    double escala = 1.0;
    // A tabela cabe na largura da página: se a descrição ficaria estreita demais, a letra
    // diminui um pouco (nunca uma coluna passa para outra página).
    for (;; escala -= 0.05) {
        const TMedidas m(escala, medidor, mm);
        const double descricao = CalcularColunas(documento, m, area.width(), colunas);
        if (descricao >= FRACAO_MINIMA_DESCRICAO * area.width() || escala <= ESCALA_MINIMA + 1e-9)
            break;
    }
    d.EscalaFonte = escala;
    double x = 0;
    for (int c = 0; c < QUANTIDADE_COLUNAS_DOCUMENTO; ++c) {
        d.XColunas[size_t(c)] = x;
        x += colunas[size_t(c)];
    }
    d.XColunas[QUANTIDADE_COLUNAS_DOCUMENTO] = area.width();
    const TMedidas medidas(escala, medidor, mm);
    TMontador montador(documento, medidas, d);
    montador.Montar();
    return d;
}

} // namespace velquin
