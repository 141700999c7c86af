#pragma once

// Itens do orçamento vindos de fora: as linhas das grades de pesquisa e de favoritos (o objeto
// JSON que a grade guarda) e os tipos e códigos escritos numa planilha colada.

#include "domain/codigos.h"
#include "domain/json.h"
#include "orcamento/orcamento.h"

#include <QHashFunctions>
#include <QString>
#include <optional>
#include <vector>

namespace velquin {

// Um item do catálogo: tipo (TIPO_INSUMO ou TIPO_COMPOSICAO) e código normalizado.
struct TItemCatalogo {
    QString Tipo;
    QString Codigo;

    bool operator==(const TItemCatalogo&) const = default;
    bool operator<(const TItemCatalogo& outro) const {
        return Tipo != outro.Tipo ? Tipo < outro.Tipo : Codigo < outro.Codigo;
    }
};

struct THashItemCatalogo {
    size_t operator()(const TItemCatalogo& item) const noexcept {
        return qHashMulti(0, item.Tipo, item.Codigo);
    }
};

// Uma linha escolhida numa grade de resultado ou de favoritos: o tipo ("INSUMO", "composicao"...)
// e o objeto da linha, com "codigo", "nome" ou "descricao" e "unidade".
struct TItemGrade {
    QString Tipo;
    Json Linha;
};

// Linha de orçamento (quantidade 1, ainda sem preço) a partir do objeto de uma linha de grade
// de resultado ou de favoritos; vazio quando o objeto não tem um código de item.
std::optional<TLinhaOrcamento> LinhaDeItemGrade(const QString& tipo, const Json& objeto);

// Os itens do catálogo distintos das linhas, na ordem da primeira aparição (sem os próprios).
std::vector<TItemCatalogo> ItensDistintos(const std::vector<TLinhaOrcamento>& linhas);

} // namespace velquin
