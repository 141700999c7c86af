#pragma once

// Uma planilha descrita uma vez, antes de ser escrita: linhas de células com tipo, formato e,
// quando é uma fórmula, o texto dela junto com o valor já calculado. O gravador XLSX
// (planilha_xlsx.h) escreve números como números e fórmulas como fórmulas; o CSV escreve os
// mesmos valores, com as fórmulas no resultado que o programa calculou.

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

    static TCelula DeTexto(const QString& texto);
    static TCelula DeNumero(double numero, EFormatoCelula formato);
    static TCelula DeFormula(const QString& formula, double resultado, EFormatoCelula formato);
    static TCelula DeFormulaTexto(const QString& formula, const QString& resultado);
};

enum class EEstiloLinha { Normal, Titulo, Cabecalho, Destaque, Total };

struct TLinhaTabela {
    EEstiloLinha Estilo = EEstiloLinha::Normal;
    std::vector<TCelula> Celulas;
};

struct TTabelaExportacao {
    QString NomeFolha;            // até 31 caracteres
    std::vector<double> Larguras; // por coluna, em caracteres
    std::vector<TLinhaTabela> Linhas;
    int LinhasFixas = 0; // linhas congeladas no topo (até o cabeçalho)
    // Outras folhas do mesmo livro, depois desta (as fórmulas podem citá-las pelo nome): o XLSX
    // grava cada uma na sua folha; o CSV, uma depois da outra, separadas por uma linha vazia.
    std::vector<TTabelaExportacao> Folhas;
};

// "A1" para linha e coluna contadas de 0; "$A$1" com absoluta.
QString ReferenciaCelula(int linha, int coluna, bool absoluta = false);
QString LetraColuna(int coluna);

} // namespace velquin
