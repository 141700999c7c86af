/*
 * Converts the budget date between text and QDate and checks the work data against its size
 * limits, reporting problems as messages for the user.
 */
#include "orcamento/dados_obra.h"

#include <QRegularExpression>

namespace velquin {

// On failure "data" keeps its previous value; blank text succeeds and clears it.
bool LerDataOrcamento(const QString& texto, QDate& data, QString& mensagem) {
    mensagem.clear();
    const QString limpo = texto.trimmed();
    if (limpo.isEmpty()) {
        data = {};
        return true;
    }
    static const QRegularExpression formato(QStringLiteral("^(\\d{1,2})/(\\d{1,2})/(\\d{4})$"));
    const QRegularExpressionMatch m = formato.match(limpo);
    const QDate lida =
        m.hasMatch() ? QDate(m.captured(3).toInt(), m.captured(2).toInt(), m.captured(1).toInt())
                     : QDate();
    // The pattern checks only the shape: 31/02/2026 matches it, but QDate makes an invalid date of
    // it. Years before 1900 are refused as well.
    if (!lida.isValid() || lida.year() < 1900) {
        mensagem = QStringLiteral("A data do orçamento \"%1\" não é uma data válida. Use "
                                  "dia/mês/ano, por exemplo 05/03/2026.")
                       .arg(limpo.left(20));
        // The message quotes at most 20 characters of what was typed.
        return false;
    }
    data = lida;
    return true;
}

QString FormatarDataOrcamento(const QDate& data) {
    return data.isValid() ? data.toString(QStringLiteral("dd/MM/yyyy")) : QString();
}

// Stops at the first excess, with the notes, which have their own limit, checked before the
// shorter list of fields.
QString ConferirDadosObra(const TDadosObra& obra) {
    if (obra.Observacoes.size() > MAXIMO_CARACTERES_OBSERVACOES)
        return QStringLiteral("As observações passam de %1 caracteres: encurte-as para gravar.")
            .arg(MAXIMO_CARACTERES_OBSERVACOES);
    for (const QString* campo : {&obra.Obra, &obra.Cliente, &obra.Local, &obra.ResponsavelTecnico,
                                 &obra.RegistroProfissional, &obra.NumeroArt})
        if (campo->size() > MAXIMO_CARACTERES_DADO_OBRA)
            return QStringLiteral("Um dos dados da obra passa de %1 caracteres: encurte-o para "
                                  "gravar.")
                .arg(MAXIMO_CARACTERES_DADO_OBRA);
    return {};
}

} // namespace velquin
