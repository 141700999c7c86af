#pragma once

// Cópia de segurança do orçamento em edição, ao lado do arquivo de configurações, regravada a
// cada edição: uma queda do programa perde no máximo a última. Na partida seguinte a cópia é
// oferecida de volta; ela some quando o orçamento é salvo, descartado ou fechado sem mudanças.

#include "orcamento/arquivo_orcamento.h"

#include <QString>

namespace velquin {

// PastaAplicacao() + "/orcamento-autossalvo.orcamento".
QString CaminhoAutossalvo();
bool ExisteAutossalvo();
bool GravarAutossalvo(const TOrcamento& orcamento, const QString& arquivoOriginal,
                      QString& mensagem);
bool LerAutossalvo(TOrcamento& orcamento, TExtrasAutossalvo& extras, QString& mensagem);
void DescartarAutossalvo();
// Uma cópia que não pôde ser lida não é apagada nem sobrescrita: muda de nome e fica na pasta.
// Devolve o caminho novo ("" se nem isso deu certo).
QString GuardarAutossalvoIlegivel();

} // namespace velquin
