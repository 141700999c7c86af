#pragma once

// O que as linhas coladas (colagem_orcamento.h) viram no orçamento: a conferência antes de
// consultar (nada para colar, sem referência), os códigos do SINAPI a consultar (sem o tipo na
// linha, como insumo e como composição) e, com os preços consultados, as etapas e os itens que
// entram — um código que existe nos dois tipos, ou em nenhum, volta como problema com o número
// da linha. Um código próprio ("P-0001") não é consultado: vem dos itens do orçamento
// (LinhaPropriaColada, itens_proprios.h).

#include "orcamento/colagem_orcamento.h"
#include "orcamento/orcamento.h"
#include "orcamento/precificacao.h"

#include <QString>
#include <QStringList>
#include <vector>

namespace velquin {

enum class EAvisoColagem { Nenhum, Atencao, Informacao };

// Por que a colagem para antes de consultar os preços (Aviso Nenhum: segue).
struct TConferenciaColagem {
    EAvisoColagem Aviso = EAvisoColagem::Nenhum;
    QString Mensagem;
};

TConferenciaColagem ConferirColagem(const TColagem& colagem, const TContextoOrcamento& contexto);

// Itens distintos do SINAPI a consultar, em ordem (os próprios ficam de fora).
std::vector<TItemCatalogo> CandidatosDaColagem(const TColagem& colagem);

struct TColagemResolvida {
    std::vector<TLinhaOrcamento> Linhas; // na ordem do texto, prontas para entrar
    QStringList Problemas;               // "Linha 3: ...", as rejeitadas na leitura primeiro
    int LinhasDoTexto = 0;               // lidas e rejeitadas, para "2 de 5 linhas coladas"
    bool TemItens = false;               // além de etapas (os preços foram consultados)
    QString TextoDoPasso;                // "Colar 3 itens" ou "Colar 4 linhas", para o desfazer
};

// Os itens próprios saem do orçamento; "onde" nas mensagens é o estado e a referência do
// contexto dele.
TColagemResolvida ResolverColagem(const TColagem& colagem, const TResultadoPrecificacao& precos,
                                  const TOrcamento& orcamento);

} // namespace velquin
