#pragma once

// Os códigos que o serviço, o cache e as janelas trocam: regimes de preço, tipos de item e
// estados (codigos.cpp). Dinheiro fica em dinheiro.h, datas em referencias.h e a leitura de
// respostas em leitores_json.h.

#include <QList>
#include <QString>
#include <QStringList>

namespace velquin {

// Regimes de preço.
inline const QString REGIME_DESONERADO = QStringLiteral("DESONERADO");
inline const QString REGIME_NAO_DESONERADO = QStringLiteral("NAO_DESONERADO");
inline const QString REGIME_SEM_ENCARGOS = QStringLiteral("SEM_ENCARGOS");
inline const QString REGIME_TODOS = QStringLiteral("TODOS");

struct TRegime {
    QString Codigo;        // "DESONERADO"
    QString Texto;         // "Desonerado"
    QString CampoPreco;    // "preco_desonerado"
    QString CampoMaoObra;  // "" quando não há
    QString CampoVariacao; // "" quando não há
};

// Os três regimes na ordem da lista (Desonerado, Não desonerado, Sem encargos).
const QList<TRegime>& Regimes();
// Regime do código (comparação exata); nullptr quando desconhecido.
const TRegime* RegimePorCodigo(const QString& codigo);
QString CampoPrecoRegime(const QString& codigo);   // "" para código desconhecido
QString CampoMaoObraRegime(const QString& codigo); // "" para SEM_ENCARGOS ou desconhecido

// Tipos de item: "INSUMO"/"COMPOSICAO" nas janelas e no cache, minúsculas na rede.
inline const QString TIPO_INSUMO = QStringLiteral("INSUMO");
inline const QString TIPO_COMPOSICAO = QStringLiteral("COMPOSICAO");
// Os textos do tipo da linha, como a grade, as planilhas e a cópia do orçamento os mostram e a
// colagem os lê (TipoItemDeTexto).
inline const QString ROTULO_ETAPA = QStringLiteral("Etapa");
inline const QString ROTULO_COMPOSICAO = QStringLiteral("Composição");
inline const QString ROTULO_INSUMO = QStringLiteral("Insumo");

// Estados.
inline const QString ESTADO_BR = QStringLiteral("BR");
struct TEstado {
    QString Sigla; // "SP"
    QString Nome;  // "São Paulo"
    QString Texto; // "SP - São Paulo"
};
// Os 27 estados na ordem das listas (pelo nome).
const QList<TEstado>& EstadosPorNome();
// Os 27 códigos ordenados pelo código; o id do estado é a posição (1..27).
const QStringList& SIGLAS_ESTADOS();
// Os 27 códigos na ordem dos nomes, separados por vírgula, como a comparação envia.
inline const QString ESTADOS_COMPARACAO = QStringLiteral(
    "AC,AL,AP,AM,BA,CE,DF,ES,GO,MA,MT,MS,MG,PA,PB,PR,PE,PI,RJ,RN,RS,RO,RR,SC,SP,SE,TO");
inline constexpr int ID_ESTADO_BR = 28;
inline const QString TEXTO_ESTADO_BR = QStringLiteral("BR - Brasil (Média nacional)");
inline const QString TEXTO_ESTADO_BR_CONFIGURACOES = QStringLiteral("BR - Média nacional");

QString SiglaDoTexto(const QString& textoLista); // os dois primeiros caracteres
int IdEstado(const QString& sigla);              // 1..27; 0 quando ausente
QString SiglaDoId(int id);                       // 1..27, 28 → "BR"; "" fora disso
QString NomeEstado(const QString& sigla);        // "" quando desconhecido
// Estado do favorito pelo id do serviço: 1..27 os estados, 28 "BR"; "" para qualquer outro.
QString SiglaEstadoFavorito(int id);
// "SP - São Paulo", "BR - Brasil (Média nacional)"; "Contexto não definido" fora de 1..28.
QString NomeEstadoFavorito(int id);

// Se há itens do tipo no estado: composições existem só por estado, a média nacional (BR) não
// as tem; insumos existem em todos. Toda tela, o orçamento e a curva ABC perguntam aqui.
bool TipoExisteNoEstado(const QString& tipo, const QString& estado);
// A recusa de composições na média nacional, a mesma em toda janela e em todo motivo.
inline const QString MENSAGEM_COMPOSICOES_MEDIA_NACIONAL = QStringLiteral(
    "Média nacional não disponível para composições. Por favor, selecione um estado.");
// Os dois textos próprios da mesma regra na janela principal: o da paginação das composições
// (na partida e ao trocar o estado) e o do botão "Carregar todas".
inline const QString TEXTO_PAGINACAO_COMPOSICOES_MEDIA_NACIONAL =
    QStringLiteral("Selecione um estado para consultar composições.");
inline const QString MENSAGEM_CARREGAR_COMPOSICOES_MEDIA_NACIONAL =
    QStringLiteral("Para carregar as composições, é necessário selecionar um estado.");

// Código de item: só dígitos, cabendo em 32 bits; volta sem zeros à esquerda ("00123" → "123").
// "" quando o texto não é um código.
QString NormalizarCodigo(const QString& texto);
// "insumo", "I", "composição", "Composicao", "C"... → TIPO_INSUMO ou TIPO_COMPOSICAO; "" senão.
QString TipoItemDeTexto(const QString& texto);

} // namespace velquin
