#pragma once

// As colunas de uma linha de resultado, descritas uma vez por grade (insumos, composições e os
// favoritos de cada tipo): título, largura e alinhamento na grade, como o valor é lido do item
// e escrito, e sob que título vai para a área de transferência e para a planilha. A grade, a
// cópia e a exportação leem daqui; uma coluna nova é uma linha na tabela da sua grade. Sem
// widgets: larguras (pixels, medidas para a Segoe UI 9), alinhamento e os textos que cada
// coluna precisa mostrar inteiros são dados que a grade aplica na fonte em uso; um exportador
// do núcleo lê o mesmo.

#include "domain/codigos.h"
#include "domain/json.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

namespace velquin {

// Para achar uma coluna sem contar posições: cores da grade, cópia do código ou da descrição,
// cliques e leituras das células dos favoritos, a linha que vai para o orçamento.
enum class EPapelColuna {
    Comum,
    Codigo,
    Descricao,
    Unidade,
    Preco,
    Referencia,
    Estrela,
    FavoritoId,
    EstadoId,
    DataReferencia
};

// Como a planilha recebe o valor.
enum class EFormatoColuna {
    Texto,
    Dinheiro, // duas casas ("1234,50"); moeda numa planilha que tem formato
    Decimal,  // o número como veio ("41,5")
};

// Valor de uma célula na planilha: o texto do CSV (número com vírgula decimal, sem "R$" nem
// milhar) e, quando é um número, o número.
struct TValorPlanilha {
    QString Texto;
    bool EhNumero = false;
    double Numero = 0;
};

using LeituraTexto = std::function<QString(const Json& item, const TRegime& regime)>;
using LeituraPlanilha = std::function<TValorPlanilha(const Json& item, const TRegime& regime)>;

struct TColunaResultado {
    EPapelColuna Papel = EPapelColuna::Comum;
    QString Titulo;        // na grade; "" : a coluna não está na grade (só na cópia)
    int Largura = 0;       // pixels; 0 : escondida
    int LarguraMinima = 0; // > 0 : fica com a largura que sobra na grade, nunca menos
    // Os textos mais largos que a coluna mostra nos dados reais (todos os meses, todos os
    // estados, um preço de sete dígitos): na tela a coluna nunca fica mais estreita que eles.
    QStringList TextosMaisLargos;
    Qt::Alignment Alinhamento = Qt::AlignLeft | Qt::AlignVCenter;
    EFormatoColuna Formato = EFormatoColuna::Texto;
    QString TituloCopia;    // "" : não vai para a área de transferência
    QString TituloPlanilha; // "" : não vai para a planilha
    LeituraTexto Texto;     // a célula da grade
    LeituraPlanilha Planilha;

    bool NaGrade() const { return !Titulo.isEmpty(); }
};

// Formato de cópia: os títulos e, para cada campo, a coluna da grade de onde vem o texto como
// mostrado (-1: campo vazio).
struct TFormatoCopia {
    QStringList Titulos;
    std::vector<int> Campos;
};

// A fonte para a qual as larguras de uma tabela foram medidas: a da grade no desenho das
// janelas (Segoe UI 9, a fonte das janelas; a grade de insumos tem a sua). Na tela as larguras
// são escaladas pela razão entre a fonte em uso e esta.
struct TFonteLarguras {
    QString Familia = QStringLiteral("Segoe UI");
    int Pontos = 9; // usado quando Pixels é 0
    int Pixels = 0;
    bool Negrito = false;
};

class TColunasResultado {
public:
    explicit TColunasResultado(std::vector<TColunaResultado> colunas,
                               TFonteLarguras fonte = TFonteLarguras());

    const std::vector<TColunaResultado>& Todas() const { return FTodas; }
    int ColunasDaGrade() const { return int(FGrade.size()); }
    // A coluna na posição da grade (0 .. ColunasDaGrade() - 1).
    const TColunaResultado& DaGrade(int posicao) const { return FTodas[FGrade[size_t(posicao)]]; }
    // Posição na grade da coluna do papel; -1 quando a grade não tem essa coluna.
    int PosicaoNaGrade(EPapelColuna papel) const;
    // A coluna que acompanha a largura da grade; -1 quando nenhuma.
    int PosicaoElastica() const;
    // Células da grade dos itens da lista, linha a linha.
    std::vector<QString> CelulasDaGrade(const Json& dados, const TRegime& regime) const;
    TFormatoCopia FormatoCopia() const;
    const TFonteLarguras& FonteDasLarguras() const { return FFonte; }

private:
    std::vector<TColunaResultado> FTodas;
    TFonteLarguras FFonte;
    std::vector<size_t> FGrade; // posição em FTodas de cada coluna da grade
};

const TColunasResultado& ColunasInsumos();
const TColunasResultado& ColunasComposicoes();
// Favoritos do tipo da rede: "composicao" ou, qualquer outro, "insumo".
const TColunasResultado& ColunasFavoritos(const QString& tipo);

// Os textos mais largos de cada tipo de coluna, dos dados reais: o mês de referência de cada mês
// do ano ("Fevereiro/2025"...), o nome de cada estado dos favoritos com os textos de sem estado,
// e um preço de sete dígitos ("R$ 9.999.999,99").
QStringList MesesDeReferenciaMaisLargos();
QStringList EstadosDosFavoritosMaisLargos();
QStringList PrecosMaisLargos();

// Regime com que uma linha de resultado é lida: o do código; qualquer outro código lê os
// campos de "SEM_ENCARGOS".
const TRegime& RegimeDaGrade(const QString& codigo);
// Preço do item no regime como dinheiro ("R$ 1.234,50"); "-" quando ausente ou ilegível.
QString PrecoNoRegime(const Json& item, const TRegime& regime);

// Preço do membro como número da planilha ("1234,50"); "" quando ausente ou ilegível.
QString PrecoCsv(const Json& item, const char* nome);
// Texto do membro; quando é um número ("41.5" ou 41.5), com vírgula decimal ("41,5").
QString DecimalCsv(const Json& item, const char* nome);

} // namespace velquin
