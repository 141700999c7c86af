#pragma once

// Curva ABC: os itens do maior custo para o menor (empate pelo código; entre iguais, a ordem de
// chegada), com a participação de cada um e o acumulado, em centésimos de ponto percentual.
// O acumulado é o custo acumulado sobre o total, arredondado (metade para longe do zero); a
// participação é a diferença entre dois acumulados seguidos. Assim as participações somam
// 100,00% exatos e o acumulado mostrado é sempre a soma das participações mostradas.
// Classes: A enquanto o acumulado antes do item está abaixo do limite A; B enquanto está abaixo
// do limite B; C no resto. O item que atravessa um limite fica na classe de antes dele — o maior
// item é sempre A, ainda que sozinho passe de 80%.

#include "domain/dinheiro.h"
#include "orcamento/orcamento.h"

#include <QString>
#include <cstdint>
#include <optional>
#include <vector>

namespace velquin {

// Limites em porcentagem inteira do custo acumulado; valem 1 ≤ A < B ≤ 99.
struct TLimitesAbc {
    int A = 80;
    int B = 95;

    bool operator==(const TLimitesAbc&) const = default;
};
inline constexpr int LIMITE_ABC_MINIMO = 1;
inline constexpr int LIMITE_ABC_MAXIMO = 99;
bool LimitesAbcValidos(const TLimitesAbc& limites);

enum class EClasseAbc { A, B, C };
QString TextoClasse(EClasseAbc classe); // "A", "B", "C"

// Um item já agregado: quantidade com 4 casas, preço (médio, nos insumos), total em centavos.
struct TItemAbc {
    QString Tipo; // TIPO_INSUMO ou TIPO_COMPOSICAO
    QString Codigo;
    QString Descricao;
    QString Unidade;
    int64_t Quantidade = 0;
    TPreco PrecoUnitario{};
    TCentavos Total = 0;

    bool operator==(const TItemAbc&) const = default;
};

struct TLinhaAbc {
    TItemAbc Item;
    int Posicao = 0;            // 1, 2, ...
    int64_t Participacao = 0;   // centésimos de ponto percentual: 2550 = 25,50%
    int64_t Acumulado = 0;      // idem, até este item
    int64_t AcumuladoAntes = 0; // idem, antes dele (o que decide a classe)
    EClasseAbc Classe = EClasseAbc::A;
};

// Item que não entra na análise (ou entra só em parte), com o motivo. Nunca conta como zero.
struct TItemForaAbc {
    QString Tipo;
    QString Codigo;
    QString Descricao;
    std::optional<int64_t> Quantidade; // 4 casas, quando se sabe
    QString Motivo;

    bool operator==(const TItemForaAbc&) const = default;
};

// Quanto do orçamento a análise cobre: itens distintos do orçamento que entram por inteiro e
// o custo direto (no regime do orçamento) desses itens, diante do custo direto com preço.
struct TCoberturaAbc {
    int Itens = 0;
    int ItensInteiros = 0;
    TCentavos ValorOrcamento = 0;
    TCentavos ValorInteiro = 0;

    bool operator==(const TCoberturaAbc&) const = default;
};

// Só na curva dos insumos: o preço de uma composição no catálogo não é a soma exata dos seus
// insumos explodidos, e o total da curva difere do custo coberto por essa diferença. Total =
// ValorInteiro da cobertura − Diferenca + InsumosEmParte (os insumos que entraram de itens só
// em parte, cujo custo não conta na cobertura); os arredondamentos por insumo ficam na diferença.
struct TDiferencaComposicoesAbc {
    TCentavos Diferenca = 0;
    TCentavos InsumosEmParte = 0;

    bool operator==(const TDiferencaComposicoesAbc&) const = default;
};

struct TCurvaAbc {
    std::vector<TLinhaAbc> Linhas;
    std::vector<TItemForaAbc> Fora;
    TCentavos Total = 0; // soma dos totais das linhas
    TCoberturaAbc Cobertura;
    std::optional<TDiferencaComposicoesAbc> DiferencaComposicoes; // com composições explodidas
};

// Ordena os itens, calcula participação e acumulado e classifica pelos limites.
std::vector<TLinhaAbc> OrdenarCurva(std::vector<TItemAbc> itens, const TLimitesAbc& limites);
// Só as classes, para limites novos (a ordem e as porcentagens não mudam).
void ClassificarCurva(std::vector<TLinhaAbc>& linhas, const TLimitesAbc& limites);
// Classe de um item pelo acumulado antes dele.
EClasseAbc ClasseAbc(int64_t acumuladoAntes, const TLimitesAbc& limites);

// Quantas linhas de cada classe e o custo de cada uma.
struct TResumoClasse {
    int Itens = 0;
    TCentavos Total = 0;
    int64_t Participacao = 0; // centésimos de ponto percentual
};
std::vector<TResumoClasse> ResumirClasses(const std::vector<TLinhaAbc>& linhas); // A, B, C

// A regra com os limites, como a janela e a planilha a escrevem.
QString TextoRegraAbc(const TLimitesAbc& limites);
// "Cobertura: 28 de 30 itens do orçamento por inteiro, ..." (a mesma frase nas duas abas).
QString TextoCoberturaAbc(const TCoberturaAbc& cobertura);
// "Nas composições, diferença entre o preço da composição e a soma dos seus insumos: R$ 350,95
// (R$ 211.681,10 cobertos por inteiro, R$ 211.330,15 em insumos)."; "" sem composições.
QString TextoDiferencaComposicoesAbc(const TCurvaAbc& curva);
// "1 item", "3 itens".
QString TextoItens(int itens);
// "sem preço no regime Desonerado em SP, Março/2025".
QString MotivoSemPreco(const TContextoOrcamento& contexto);
// Código como número para a ordem (códigos são só dígitos); outros textos depois, por texto.
bool CodigoAntes(const QString& a, const QString& b);

} // namespace velquin
