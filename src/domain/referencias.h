#pragma once

// Datas de referência do serviço ("2025-03-01") e como aparecem ("Março/2025")
// (referencias.cpp).

#include <QString>
#include <QStringList>

namespace velquin {

const QStringList& NomesMeses();           // "Janeiro".."Dezembro"
const QStringList& NomesMesesMinusculos(); // "janeiro".."dezembro"
bool ReferenciaValida(const QString& texto);
QString FormatarReferencia(const QString& texto); // "Março/2025"; inválida: o próprio texto

} // namespace velquin
