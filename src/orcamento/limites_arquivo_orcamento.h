#pragma once

// Limites da leitura do arquivo do orçamento (e da biblioteca de itens próprios), conferidos
// enquanto o texto JSON é lido (limites_arquivo_orcamento.cpp): linhas, valores por linha, valores
// fora das linhas e o tamanho dos textos que a janela mostra. Os itens e as composições próprios
// têm limites seus (quantos, valores em cada um e os mesmos textos), fora da conta do resto. O
// primeiro limite passado para a leitura ali, antes de montar o resto: a memória fica no tamanho do
// arquivo mais o que os limites deixam entrar.

#include "domain/json.h"

#include <QByteArray>
#include <QString>

namespace velquin {

// A linha e tudo o que há dentro dela: uma linha do formato tem até 12.
inline constexpr int VALORES_MAXIMOS_POR_LINHA = 16;
// Tudo o que não é linha nem item próprio: formato, versão, contexto, obra, autossalvo...
inline constexpr int VALORES_MAXIMOS_FORA_DAS_LINHAS = 256;
// Um item próprio, uma composição própria sem os itens e cada item dela também têm até 16
// (VALORES_MAXIMOS_POR_LINHA); os itens de todas as composições juntas, como as linhas, até
// MAXIMO_ITENS_EM_COMPOSICOES_PROPRIAS (composicoes_proprias.h).

struct TJsonOrcamento {
    Json Raiz;             // o que foi lido; numa recusa, o que veio antes dela
    bool Invalido = false; // não é JSON, ou passa do aninhamento
    QString Defeito;       // o limite passado, em português ("linha 3: ..."); vazio se nenhum
};

TJsonOrcamento LerJsonOrcamento(const QByteArray& texto);
// A biblioteca de itens próprios (.velquinbase), com os limites das mesmas listas: ela não tem
// linhas, e tudo fora dos itens e das composições próprios conta como o resto.
TJsonOrcamento LerJsonBiblioteca(const QByteArray& texto);

} // namespace velquin
