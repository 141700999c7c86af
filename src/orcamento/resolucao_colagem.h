#pragma once

// O que as linhas coladas (colagem_orcamento.h) viram no orçamento: a conferência antes de
// consultar (nada para colar, sem referência), os códigos a consultar (sem o tipo na linha, como
// insumo e como composição) e, com os preços consultados, as etapas e os itens que entram — um
// código que existe nos dois tipos, ou em nenhum, volta como problema com o número da linha.

#include "orcamento/colagem_orcamento.h"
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

// Itens distintos a consultar, em ordem.
std::vector<TItemCatalogo> CandidatosDaColagem(const TColagem& colagem);

struct TColagemResolvida {
    std::vector<TLinhaOrcamento> Linhas; // na ordem do texto, prontas para entrar
    QStringList Problemas;               // "Linha 3: ...", as rejeitadas na leitura primeiro
    int LinhasDoTexto = 0;               // lidas e rejeitadas, para "2 de 5 linhas coladas"
    bool TemItens = false;               // além de etapas (os preços foram consultados)
    QString TextoDoPasso;                // "Colar 3 itens" ou "Colar 4 linhas", para o desfazer
};

// "onde" nas mensagens: o estado e a referência do contexto.
TColagemResolvida ResolverColagem(const TColagem& colagem, const TResultadoPrecificacao& precos,
                                  const TContextoOrcamento& contexto);

} // namespace velquin
