/*
 * Turns the result of a pricing run into short texts for the user, and checks a list of lines for
 * compositions.
 */
#include "orcamento/avisos_precificacao.h"

#include "domain/codigos.h"

#include <algorithm>

namespace velquin {

// Whatever is not TIPO_COMPOSICAO reads as "insumo", so the name is never empty and ItensAusentes
// can safely capitalise its first letter.
QString NomeDoTipo(const QString& tipo) {
    return tipo == TIPO_COMPOSICAO ? QStringLiteral("composição") : QStringLiteral("insumo");
}

QStringList ItensAusentes(const TResultadoPrecificacao& resultado) {
    QStringList ausentes;
    for (const auto& [item, precificado] : resultado.Itens)
        if (!precificado.Encontrado) {
            QString tipo = NomeDoTipo(item.Tipo);
            tipo[0] = tipo[0].toUpper();
            ausentes << QStringLiteral("%1 %2: %3").arg(tipo, item.Codigo, precificado.Motivo);
        }
    // The order is that of the finished text, so compositions precede inputs and code 10 precedes
    // code 9.
    ausentes.sort(); // o resultado não tem ordem: a mensagem tem
    return ausentes;
}

QString OrigemDosPrecos(const TResultadoPrecificacao& resultado) {
    return QStringLiteral("%1 do cache local, %2 do serviço")
        .arg(resultado.DoCache)
        .arg(resultado.DoServico);
}

bool TemComposicao(const std::vector<TLinhaOrcamento>& linhas) {
    return std::any_of(linhas.begin(), linhas.end(), [](const TLinhaOrcamento& l) {
        return !l.EhEtapa() && l.TipoItem == TIPO_COMPOSICAO;
    });
}

} // namespace velquin
