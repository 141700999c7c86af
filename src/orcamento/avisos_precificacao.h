#pragma once

// As frases que uma precificação deixa para o usuário: o nome do tipo do item numa frase, os
// itens que o contexto não tem (em ordem, um por linha da mensagem), de onde vieram os preços, e
// se há composições entre as linhas (que a média nacional não tem).

#include "orcamento/orcamento.h"
#include "orcamento/precificacao.h"

#include <QString>
#include <QStringList>
#include <vector>

namespace velquin {

// "composição" ou "insumo", em minúsculas, para o meio de uma frase.
QString NomeDoTipo(const QString& tipo);

// "Insumo 1379: não existe em PE, Outubro/2024" para cada item que o contexto não tem, em ordem.
QStringList ItensAusentes(const TResultadoPrecificacao& resultado);

// "3 do cache local, 1 do serviço".
QString OrigemDosPrecos(const TResultadoPrecificacao& resultado);

// Há itens do tipo composição (as etapas não contam).
bool TemComposicao(const std::vector<TLinhaOrcamento>& linhas);

} // namespace velquin
