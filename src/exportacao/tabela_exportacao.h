#pragma once

// Uma planilha descrita uma vez, antes de ser escrita: linhas de células com tipo, formato e,
// quando é uma fórmula, o texto dela junto com o valor já calculado. O gravador XLSX
// (planilha_xlsx.h) escreve números como números e fórmulas como fórmulas; o CSV escreve os
// mesmos valores, com as fórmulas no resultado que o programa calculou.

#include <QByteArray>
#include <QString>
#include <vector>

namespace velquin {

enum class EFormatoCelula {
    Geral,      // texto ou número sem formato
    Dinheiro,   // R$ com duas casas
    Quantidade, // de duas a quatro casas
    Percentual, // 0,2550 mostrado como 25,50%
    Inteiro,
};

struct TCelula {
    enum class ETipo { Vazia, Texto, Numero, Formula };
    ETipo Tipo = ETipo::Vazia;
    EFormatoCelula Formato = EFormatoCelula::Geral;
    QString Texto;     // Texto; resultado de uma fórmula de texto
    double Numero = 0; // Numero; resultado de uma fórmula numérica
    QString Formula;   // "=ROUND(F9*G9,2)" (nomes e separadores do Excel, em inglês)
    bool ResultadoTexto = false;
    int Colunas = 1; // > 1: a célula ocupa esta e as seguintes, mescladas

    static TCelula DeTexto(const QString& texto);
    static TCelula DeNumero(double numero, EFormatoCelula formato);
    static TCelula DeFormula(const QString& formula, double resultado, EFormatoCelula formato);
    static TCelula DeFormulaTexto(const QString& formula, const QString& resultado);
};

enum class EEstiloLinha { Normal, Titulo, Cabecalho, Destaque, Total };

struct TLinhaTabela {
    EEstiloLinha Estilo = EEstiloLinha::Normal;
    std::vector<TCelula> Celulas;
    bool Grade = false; // bordas finas em todas as células, da primeira à última coluna
};

enum class EOrientacaoPagina { Retrato, Paisagem };

// Como a folha sai na impressão (e no PDF que o Excel ou o LibreOffice fazem dela): A4, uma
// página de largura (nenhuma coluna vai para outra página), as linhas de títulos repetidas no
// topo de cada página, o cabeçalho com o título e o rodapé com "Página N de M".
struct TPaginaTabela {
    bool Definida = false; // falso: a folha sai como o leitor quiser (sem configuração)
    EOrientacaoPagina Orientacao = EOrientacaoPagina::Paisagem;
    int PrimeiraLinhaTitulos = -1; // linhas (de 0) repetidas no topo; -1: nenhuma
    int UltimaLinhaTitulos = -1;
    QString Cabecalho;        // texto simples, à esquerda no topo de cada página
    QString Rodape;           // à esquerda no pé; à direita vai sempre a numeração
    std::vector<int> Quebras; // linhas (de 0) que começam uma página nova
};

// Uma figura (PNG) por cima das células, com o canto de cima à esquerda na célula dada (quem a
// põe deixa livres as linhas que ela cobre). Chega
// como bytes: quem desenha é a camada de janelas; o núcleo só a guarda na planilha.
struct TImagemTabela {
    int Linha = 0;
    int Coluna = 0;
    QByteArray Png;
    double Escala = 1;
    QString Descricao; // texto alternativo
};

struct TTabelaExportacao {
    QString NomeFolha;            // até 31 caracteres
    std::vector<double> Larguras; // por coluna, em caracteres
    // Colunas cujo texto quebra em várias linhas (a altura da linha acompanha); as demais
    // têm a largura do seu maior valor (medidas_planilha.h).
    std::vector<bool> Quebra;
    std::vector<TLinhaTabela> Linhas;
    int LinhasFixas = 0; // linhas congeladas no topo (até o cabeçalho)
    TPaginaTabela Pagina;
    std::vector<TImagemTabela> Imagens;
    // Outras folhas do mesmo livro, depois desta (as fórmulas podem citá-las pelo nome): o XLSX
    // grava cada uma na sua folha; o CSV, uma depois da outra, separadas por uma linha vazia.
    std::vector<TTabelaExportacao> Folhas;
};

// "A1" para linha e coluna contadas de 0; "$A$1" com absoluta.
QString ReferenciaCelula(int linha, int coluna, bool absoluta = false);
QString LetraColuna(int coluna);

} // namespace velquin
