#include "documento/diagramacao_documento.h"

#include <QFontMetricsF>
#include <QPaintDevice>
#include <QTextLayout>
#include <QTextOption>
#include <algorithm>
#include <functional>
#include <memory>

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

// As linhas de texto de cada célula de uma linha da tabela: as colunas que quebram em quantas
// precisarem, as outras numa só. A linha da tabela tem a altura da mais alta.
struct TQuebraLinha {
    std::vector<QStringList> Celulas;
    int Linhas = 1;
};

// Larguras das colunas: cada coluna fixa do tamanho do seu maior valor (e da maior palavra do
// título, que pode quebrar); a coluna que quebra fica com o resto. Devolve a largura dela.
double CalcularColunas(const TTabelaDocumento& t, const TMedidas& m, double largura,
                       std::vector<double>& colunas) {
    const size_t n = t.Colunas.size();
    const double folga = 2 * 1.2 * m.Mm;
    colunas.assign(n, 0);
    // O título quebra nas palavras, em no máximo três linhas (um pouco de sobra para que o
    // arredondamento das medidas não parta uma palavra).
    for (size_t c = 0; c < n; ++c) {
        const QString& titulo = t.Colunas[c].Titulo;
        double maior = m.Largura(titulo, EFonteDocumento::Negrito) / 3;
        for (const QString& palavra : titulo.split(QLatin1Char(' '), Qt::SkipEmptyParts))
            maior = std::max(maior, m.Largura(palavra, EFonteDocumento::Negrito));
        colunas[c] = maior + 0.3 * m.Mm;
    }
    for (const TLinhaDocumento& linha : t.Linhas)
        for (size_t c = 0; c < n && c < linha.Celulas.size(); ++c)
            if (int(c) != t.ColunaQuebra && !linha.Celulas[c].isEmpty())
                colunas[c] = std::max(colunas[c], m.Largura(linha.Celulas[c], FonteDaLinha(linha)));
    // A que tem largura máxima quebra o que passa dela; o que cabe, com a sobra do título,
    // fica numa linha só.
    for (size_t c = 0; c < n; ++c)
        if (t.Colunas[c].LarguraMaxima > 0 && int(c) != t.ColunaQuebra)
            colunas[c] =
                std::min(colunas[c] + 0.3 * m.Mm, t.Colunas[c].LarguraMaxima * largura - folga);
    double fixas = 0;
    for (size_t c = 0; c < n; ++c) {
        colunas[c] += folga;
        if (int(c) != t.ColunaQuebra)
            fixas += colunas[c];
    }
    colunas[size_t(t.ColunaQuebra)] = largura - fixas;
    return colunas[size_t(t.ColunaQuebra)];
}

// Uma tabela medida para a página: bordas das colunas e os títulos postos (a partir do topo).
struct TTabelaMedida {
    const TTabelaDocumento* Tabela = nullptr;
    std::vector<double> X; // bordas: uma a mais que as colunas
    std::vector<TTextoPosto> Titulos;
    double AlturaTitulos = 0;
};

// Monta as páginas uma a uma: cabeçalho (e títulos das colunas, quando há tabela na página)
// no topo, rodapé embaixo, o resto no meio.
class TMontador {
public:
    TMontador(const TDocumentoOrcamento& d, const TMedidas& m, TDiagramacao& saida)
        : D(d), M(m), S(saida), Mm(m.Mm) {
        const double largura = S.Area.width();
        const double lt = M.Linha(EFonteDocumento::Titulo);
        double y = 0;
        for (const QString& linha : M.Quebrar(D.Titulo, EFonteDocumento::Titulo, largura)) {
            FCabecalho.push_back(
                {QRectF(0, y, largura, lt), linha, EFonteDocumento::Titulo, Qt::AlignLeft});
            y += lt;
        }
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
        FFimCorpo = S.Area.height() - M.Linha(EFonteDocumento::Pequeno) - 2 * Mm;
    }

    void Montar() {
        TTabelaMedida principal = Medir(D.Tabela);
        S.XColunas = principal.X;
        NovaPagina(&principal);
        MontarLinhas(principal, &S.PaginaDaLinha);
        FecharTabela();
        FTabela = nullptr;
        MontarFecho();
        for (const TAnexoDocumento& anexo : D.Anexos)
            MontarAnexo(anexo);
        FecharTabela();
        PorRodapes();
    }

private:
    double Folga() const { return 0.8 * Mm; }
    double FolgaLateral() const { return 1.2 * Mm; }
    static double LarguraTexto(const TTabelaMedida& t, size_t c, double folgaLateral) {
        return t.X[c + 1] - t.X[c] - 2 * folgaLateral;
    }
    static Qt::Alignment Alinhamento(const TTabelaMedida& t, size_t c) {
        return t.Tabela->Colunas[c].Direita ? Qt::AlignRight : Qt::AlignLeft;
    }
    TPaginaDesenho& Atual() { return S.Paginas.back(); }

    TTabelaMedida Medir(const TTabelaDocumento& tabela) const {
        TTabelaMedida t;
        t.Tabela = &tabela;
        std::vector<double> larguras;
        CalcularColunas(tabela, M, S.Area.width(), larguras);
        double x = 0;
        for (double l : larguras) {
            t.X.push_back(x);
            x += l;
        }
        t.X.push_back(S.Area.width());
        const double lb = M.Linha(EFonteDocumento::Negrito);
        int linhas = 0;
        for (size_t c = 0; c < tabela.Colunas.size(); ++c) {
            const QStringList titulo = M.Quebrar(tabela.Colunas[c].Titulo, EFonteDocumento::Negrito,
                                                 LarguraTexto(t, c, FolgaLateral()));
            linhas = std::max(linhas, int(titulo.size()));
            for (int i = 0; i < titulo.size(); ++i)
                t.Titulos.push_back({QRectF(t.X[c] + FolgaLateral(), Folga() + i * lb,
                                            LarguraTexto(t, c, FolgaLateral()), lb),
                                     titulo[i], EFonteDocumento::Negrito, Alinhamento(t, c)});
        }
        t.AlturaTitulos = linhas * lb + 2 * Folga();
        return t;
    }

    void NovaPagina(const TTabelaMedida* tabela) {
        FecharTabela();
        S.Paginas.emplace_back();
        TPaginaDesenho& p = Atual();
        p.Textos = FCabecalho;
        p.Tracos.push_back(
            QLineF(0, FFimCabecalho - 0.8 * Mm, S.Area.width(), FFimCabecalho - 0.8 * Mm));
        FY = FFimCabecalho;
        FInicioLinhas = FY;
        if (tabela)
            PorTitulos(*tabela);
    }

    void PorTitulos(const TTabelaMedida& t) {
        FTabela = &t;
        FTopoTabela = FY;
        TPaginaDesenho& p = Atual();
        p.Fundos.push_back(QRectF(0, FY, S.Area.width(), t.AlturaTitulos));
        for (TTextoPosto titulo : t.Titulos) {
            titulo.Caixa.translate(0, FY);
            p.Textos.push_back(std::move(titulo));
        }
        FY += t.AlturaTitulos;
        p.Tracos.push_back(QLineF(0, FY, S.Area.width(), FY));
        FInicioLinhas = FY;
    }

    // As linhas verticais e a borda de cima da tabela desta página, do topo à última linha.
    void FecharTabela() {
        if (S.Paginas.empty() || FTopoTabela < 0 || !FTabela)
            return;
        TPaginaDesenho& p = Atual();
        p.Tracos.push_back(QLineF(0, FTopoTabela, S.Area.width(), FTopoTabela));
        for (double x : FTabela->X)
            p.Tracos.push_back(QLineF(x, FTopoTabela, x, FY));
        FTopoTabela = -1;
    }

    double AlturaLinha(const TTabelaDocumento& t, const std::vector<TQuebraLinha>& quebras,
                       size_t i) const {
        return double(quebras[i].Linhas) * M.Linha(FonteDaLinha(t.Linhas[i])) + 2 * Folga();
    }

    static bool Quebra(const TTabelaDocumento& t, size_t c) {
        return int(c) == t.ColunaQuebra || t.Colunas[c].LarguraMaxima > 0;
    }

    TQuebraLinha QuebrarLinha(const TTabelaMedida& medida, const TLinhaDocumento& linha) const {
        const TTabelaDocumento& t = *medida.Tabela;
        TQuebraLinha q;
        q.Celulas.resize(t.Colunas.size());
        for (size_t c = 0; c < t.Colunas.size(); ++c) {
            const QString texto = c < linha.Celulas.size() ? linha.Celulas[c] : QString();
            q.Celulas[c] = Quebra(t, c) ? M.Quebrar(texto, FonteDaLinha(linha),
                                                    LarguraTexto(medida, c, FolgaLateral()))
                                        : QStringList{texto};
            q.Linhas = std::max(q.Linhas, int(q.Celulas[c].size()));
        }
        return q;
    }

    void MontarLinhas(const TTabelaMedida& medida, std::vector<int>* paginaDaLinha) {
        const TTabelaDocumento& t = *medida.Tabela;
        std::vector<TQuebraLinha> quebras;
        quebras.reserve(t.Linhas.size());
        for (const TLinhaDocumento& linha : t.Linhas)
            quebras.push_back(QuebrarLinha(medida, linha));
        const double corpoPagina = FFimCorpo - FFimCabecalho - medida.AlturaTitulos;
        if (paginaDaLinha)
            paginaDaLinha->reserve(t.Linhas.size());
        for (size_t i = 0; i < t.Linhas.size(); ++i) {
            const double h = AlturaLinha(t, quebras, i);
            // A etapa não fica sozinha no pé da página: desce com o seu primeiro item.
            double junto = h;
            if (t.Linhas[i].Etapa && i + 1 < t.Linhas.size() && !t.Linhas[i + 1].Etapa)
                junto += AlturaLinha(t, quebras, i + 1);
            if (junto > corpoPagina)
                junto = h;
            if (FY + junto > FFimCorpo && FY > FInicioLinhas + 0.01)
                NovaPagina(&medida);
            if (paginaDaLinha)
                paginaDaLinha->push_back(int(S.Paginas.size()) - 1);
            PorLinha(medida, t.Linhas[i], quebras[i]);
        }
    }

    // Uma linha da tabela; um texto quebrado mais alto que a página continua na seguinte, com
    // os números só no primeiro pedaço.
    void PorLinha(const TTabelaMedida& medida, const TLinhaDocumento& linha,
                  const TQuebraLinha& quebra) {
        const TTabelaDocumento& t = *medida.Tabela;
        const EFonteDocumento fonte = FonteDaLinha(linha);
        const double ln = M.Linha(fonte);
        int feitas = 0;
        while (feitas < quebra.Linhas) {
            int cabem = int((FFimCorpo - FY - 2 * Folga()) / ln);
            if (cabem < 1) {
                if (FY > FInicioLinhas + 0.01) {
                    NovaPagina(&medida);
                    continue;
                }
                cabem = 1; // página que não tem lugar nem para uma linha: não há o que fazer
            }
            const int agora = std::min(quebra.Linhas - feitas, cabem);
            const double h = agora * ln + 2 * Folga();
            TPaginaDesenho& p = Atual();
            if (linha.Etapa)
                p.Fundos.push_back(QRectF(0, FY, S.Area.width(), h));
            for (size_t c = 0; c < quebra.Celulas.size() && c + 1 < medida.X.size(); ++c) {
                const QStringList& partes = quebra.Celulas[c];
                const Qt::Alignment alinhamento =
                    int(c) == t.ColunaQuebra ? Qt::AlignLeft : Alinhamento(medida, c);
                for (int k = feitas; k < feitas + agora && k < partes.size(); ++k)
                    if (!partes[k].isEmpty() || int(c) == t.ColunaQuebra)
                        p.Textos.push_back(
                            {QRectF(medida.X[c] + FolgaLateral(), FY + Folga() + (k - feitas) * ln,
                                    LarguraTexto(medida, c, FolgaLateral()), ln),
                             partes[k], fonte, alinhamento});
            }
            feitas += agora;
            FY += h;
            p.Tracos.push_back(QLineF(0, FY, S.Area.width(), FY));
            if (feitas < quebra.Linhas)
                NovaPagina(&medida);
        }
    }

    // Um bloco que não se parte: se não cabe no resto da página, vai inteiro para a próxima.
    struct TBloco {
        std::vector<TTextoPosto> Textos;
        std::vector<QLineF> Tracos;
    };
    void PorBloco(TBloco bloco, double altura) {
        if (FY + altura > FFimCorpo)
            NovaPagina(nullptr);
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
        const double ln = M.Linha(EFonteDocumento::Negrito);
        const double lnNormal = M.Linha(EFonteDocumento::Normal);
        // O rótulo à direita, encostado na coluna do total; o valor nela.
        double maiorValor = 0;
        for (const TValorFecho& v : D.Fecho)
            maiorValor = std::max(maiorValor, M.Largura(v.Valor, EFonteDocumento::Negrito));
        const double largura =
            std::max(S.Area.width() - S.XColunas[COLUNA_TOTAL], maiorValor + 2 * FolgaLateral());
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

    // Um anexo começa numa página nova: título, figura (na largura, até metade da página),
    // nota e a tabela, com os títulos das colunas repetidos nas páginas seguintes.
    void MontarAnexo(const TAnexoDocumento& anexo) {
        FecharTabela();
        FTabela = nullptr;
        NovaPagina(nullptr);
        S.PaginaDoAnexo.push_back(int(S.Paginas.size()) - 1);
        const double lt = M.Linha(EFonteDocumento::Titulo);
        for (const QString& linha :
             M.Quebrar(anexo.Titulo, EFonteDocumento::Titulo, S.Area.width()))
            PorBloco({{{QRectF(0, 0, S.Area.width(), lt), linha, EFonteDocumento::Titulo,
                        Qt::AlignLeft}},
                      {}},
                     lt);
        FY += Mm;
        if (!anexo.Figura.isNull() && anexo.Figura.width() > 0) {
            const double maxima = (FFimCorpo - FFimCabecalho) / 2;
            double largura = S.Area.width();
            double altura = largura * anexo.Figura.height() / anexo.Figura.width();
            if (altura > maxima) {
                largura *= maxima / altura;
                altura = maxima;
            }
            Atual().Figuras.push_back({QRectF(0, FY, largura, altura), anexo.Figura});
            FY += altura + 2 * Mm;
        }
        if (!anexo.Nota.isEmpty())
            PorParagrafo(anexo.Nota, EFonteDocumento::Normal);
        FMedidasAnexos.push_back(std::make_unique<TTabelaMedida>(Medir(anexo.Tabela)));
        const TTabelaMedida& medida = *FMedidasAnexos.back();
        if (FY + medida.AlturaTitulos + M.Linha(EFonteDocumento::Normal) + 2 * Folga() > FFimCorpo)
            NovaPagina(&medida);
        else
            PorTitulos(medida);
        MontarLinhas(medida, nullptr);
    }

    void PorRodapes() {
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
            const double resto = S.Area.width() - larguraNumero - 4 * Mm;
            pagina.Textos.push_back({QRectF(0, y, resto, lp),
                                     M.Metrica(EFonteDocumento::Pequeno)
                                         .elidedText(D.Titulo, Qt::ElideRight, resto - Mm),
                                     EFonteDocumento::Pequeno, Qt::AlignLeft});
        }
    }

    const TDocumentoOrcamento& D;
    const TMedidas& M;
    TDiagramacao& S;
    double Mm;
    std::vector<TTextoPosto> FCabecalho;
    std::vector<std::unique_ptr<TTabelaMedida>> FMedidasAnexos;
    const TTabelaMedida* FTabela = nullptr; // a tabela desta página, para fechá-la
    double FFimCabecalho = 0;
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
    std::vector<double> colunas;
    double escala = 1.0;
    // A tabela cabe na largura da página: se a descrição ficaria estreita demais, a letra
    // diminui um pouco (nunca uma coluna passa para outra página).
    for (;; escala -= 0.05) {
        const TMedidas m(escala, medidor, mm);
        const double descricao = CalcularColunas(documento.Tabela, m, area.width(), colunas);
        if (descricao >= FRACAO_MINIMA_DESCRICAO * area.width() || escala <= ESCALA_MINIMA + 1e-9)
            break;
    }
    d.EscalaFonte = escala;
    const TMedidas medidas(escala, medidor, mm);
    TMontador montador(documento, medidas, d);
    montador.Montar();
    return d;
}

} // namespace velquin
