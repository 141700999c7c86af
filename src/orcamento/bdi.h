#pragma once

// O BDI como as licitações de obras públicas o compõem, um por regime:
//   BDI = ((1 + AC + S + R + G) × (1 + DF) × (1 + L)) / (1 − I) − 1,
// com I = PIS + COFINS + ISS, e mais a CPRB no regime desonerado (o tributo sobre a receita
// que substitui a contribuição patronal sobre a folha; os outros dois regimes não o pagam).
// Tudo em inteiros: componentes e BDI em centésimos de ponto percentual (2550 = 25,50%). O BDI
// sai da fórmula arredondado a duas casas, e é esse o aplicado às linhas (o que se publica é
// o percentual com duas casas). O BDI "informado" é o pronto, recebido de fora, um por regime.
// As linhas de fornecimento de material ou equipamento usam uma segunda definição (o BDI
// reduzido), com os seus próprios componentes. O preço com BDI de cada linha é arredondado a
// centavos antes de multiplicar pela quantidade, a regra das planilhas de licitação.

#include "domain/dinheiro.h"

#include <QString>
#include <array>
#include <vector>

namespace velquin {

// Os regimes na ordem de Regimes(): Desonerado, Não desonerado, Sem encargos.
inline constexpr int QUANTIDADE_REGIMES = 3;
inline constexpr int REGIME_COM_CPRB = 0; // Desonerado

enum EComponenteBdi {
    BDI_AC,
    BDI_S,
    BDI_R,
    BDI_G,
    BDI_DF,
    BDI_L,
    BDI_PIS,
    BDI_COFINS,
    BDI_ISS,
    BDI_CPRB,
    COMPONENTES_BDI
};

struct TDescricaoComponenteBdi {
    const char* Campo; // membro do arquivo .orcamento: "administracao_central"
    QString Sigla;     // "AC"
    QString Nome;      // "Administração central"
};
// Os componentes na ordem de EComponenteBdi: o diálogo, o arquivo e a planilha leem daqui.
const std::array<TDescricaoComponenteBdi, COMPONENTES_BDI>& ComponentesBdi();

// "Administração central (AC)"; "PIS", quando o nome já é a sigla.
QString RotuloComponenteBdi(int componente);

using TComponentesBdi = std::array<int, COMPONENTES_BDI>;
inline constexpr int CPRB_PADRAO = 450; // 4,5%, a alíquota da construção civil
// Cada componente vai de 0 a 100%; os tributos somados ficam abaixo de 100%.
inline constexpr int COMPONENTE_BDI_MAXIMO = BDI_MAXIMO;
TComponentesBdi ComponentesBdiIniciais(); // tudo zero, CPRB de 4,5%

// Intervalo de referência de BDI (quartis de uma amostra de obras, como os do TCU).
struct TFaixaBdi {
    QString Nome;
    int PrimeiroQuartil = 0;
    int Medio = 0;
    int TerceiroQuartil = 0;

    bool operator==(const TFaixaBdi&) const = default;
};
// "Construção de edifícios" do Acórdão TCU 2.622/2013: 20,34%, 22,12%, 25,00%.
TFaixaBdi FaixaBdiPadrao();
// Nome não vazio, até 80 caracteres, sem ";" nem quebra de linha; 0 ≤ 1.º ≤ médio ≤ 3.º ≤ 100%.
bool ValidarFaixaBdi(const TFaixaBdi& faixa, QString& mensagem);

using TBdisRegimes = std::array<int, QUANTIDADE_REGIMES>;

// Uma definição de BDI: informado por regime, ou composto pela fórmula.
struct TDefinicaoBdi {
    bool Composto = false;
    TBdisRegimes Informado{};
    TComponentesBdi Componentes = ComponentesBdiIniciais();
    TFaixaBdi Faixa = FaixaBdiPadrao();

    bool operator==(const TDefinicaoBdi&) const = default;
};

struct TBdiOrcamento {
    TDefinicaoBdi Principal;
    TDefinicaoBdi Fornecimento; // o BDI reduzido das linhas de fornecimento

    bool operator==(const TBdiOrcamento&) const = default;
};

// O mesmo BDI informado em todos os regimes e nas linhas de fornecimento (o BDI único dos
// orçamentos de antes, e o que se digita no campo da janela).
TBdiOrcamento BdiInformado(int bdi);

// PIS + COFINS + ISS, e a CPRB no regime desonerado.
int TributosDoRegime(const TComponentesBdi& componentes, int regime);
// O BDI do regime pela fórmula, arredondado a duas casas. Com componentes fora de 0 a 100% ou
// tributos de 100% ou mais, false e a mensagem ao usuário.
bool CalcularBdi(const TComponentesBdi& componentes, int regime, int& bdi, QString& mensagem);
// A definição inteira vale: informados de 0 a 100%, ou componentes que a fórmula aceita.
bool ValidarDefinicaoBdi(const TDefinicaoBdi& definicao, QString& mensagem);
// Os BDIs de cada regime; uma definição que não vale dá 0 (quem grava e edita a valida antes).
TBdisRegimes BdisDaDefinicao(const TDefinicaoBdi& definicao);

struct TBdisOrcamento {
    TBdisRegimes Principal{};
    TBdisRegimes Fornecimento{};

    bool operator==(const TBdisOrcamento&) const = default;
};
TBdisOrcamento BdisDoOrcamento(const TBdiOrcamento& bdi);

// Preço unitário com BDI, em centavos: ARRED(preço × (1 + BDI); 2).
TCentavos PrecoComBdi(TPreco precoUnitario, int bdi);
// Total da linha com BDI: ARRED(quantidade × preço unitário com BDI; 2).
TCentavos TotalComBdi(int64_t quantidade, TPreco precoUnitario, int bdi);

// Um percentual do diálogo (componente, BDI informado, quartil): vírgula decimal, até duas
// casas, de 0 a 100; vazio vale 0. "nome" entra na mensagem ("Lucro (L)").
bool LerPercentualBdi(const QString& texto, const QString& nome, int& valor, QString& mensagem);

enum class EPosicaoFaixa { Abaixo, Dentro, Acima };
// Dentro vai do 1.º ao 3.º quartil, os dois incluídos.
EPosicaoFaixa PosicaoNaFaixa(int bdi, const TFaixaBdi& faixa);
// "Dentro do intervalo de Construção de edifícios (20,34% a 25,00%, médio 22,12%)", ou
// "Acima do 3.º quartil de Construção de edifícios (25,00%)". Um aviso, nunca uma recusa.
QString TextoPosicaoFaixa(int bdi, const TFaixaBdi& faixa);

} // namespace velquin
