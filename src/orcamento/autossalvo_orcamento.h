#pragma once

// Cópia de segurança do orçamento em edição, ao lado do arquivo de configurações: uma queda do
// programa (mesmo um kill -9) não perde edição nenhuma já registrada. Na partida seguinte a
// cópia é oferecida de volta; ela some quando o orçamento é salvo, descartado ou fechado sem
// mudanças.
//
// A cópia é o orçamento inteiro mais um diário de edições que a continua (diario_autossalvo.h).
// Uma edição que só troca linhas no lugar (a quantidade digitada, a observação, o título de uma
// etapa) acrescenta ao diário um registro com essas linhas: custa o que mudou, não o orçamento
// inteiro. Uma edição que muda a estrutura (linhas que entram, saem ou andam, contexto, itens
// próprios, desfazer), um diário que passou da metade da cópia ou uma falha no diário gravam a
// cópia inteira de novo (gravação atômica com fsync), com um diário novo.
//
// "Registrada" quer dizer: RegistrarAutossalvo voltou com true. O registro já foi escrito no
// arquivo (write sem buffer) e sobrevive a um kill -9 do programa; o fdatasync que o leva ao
// disco, contra uma queda do próprio sistema, corre logo em seguida numa thread à parte, para
// que a janela não espere o disco a cada tecla.

#include "orcamento/arquivo_orcamento.h"

#include <QString>

namespace velquin {

class TEdicaoOrcamento;

// PastaAplicacao() + "/orcamento-autossalvo.orcamento", e o diário ao lado
// ("orcamento-autossalvo.diario").
QString CaminhoAutossalvo();
QString CaminhoDiarioAutossalvo();
bool ExisteAutossalvo();
// Depois de cada edição: o diário, ou a cópia inteira quando ele não basta (ver acima). Em falha,
// false com a mensagem, e a próxima chamada tenta a cópia inteira.
bool RegistrarAutossalvo(TEdicaoOrcamento& edicao, const QString& arquivoOriginal,
                         QString& mensagem);
// A cópia inteira, sem diário.
bool GravarAutossalvo(const TOrcamento& orcamento, const QString& arquivoOriginal,
                      QString& mensagem);
// A cópia com o diário dela aplicado (AlteradoEm: o da última edição registrada).
bool LerAutossalvo(TOrcamento& orcamento, TExtrasAutossalvo& extras, QString& mensagem);
void DescartarAutossalvo();
// Uma cópia que não pôde ser lida não é apagada nem sobrescrita: muda de nome e fica na pasta
// (o diário dela também). Devolve o caminho novo ("" se nem isso deu certo).
QString GuardarAutossalvoIlegivel();

} // namespace velquin
