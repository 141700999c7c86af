#pragma once

// A última pasta usada num diálogo de arquivo e o formato da última exportação, lembrados na
// seção "Programa" do arquivo de configurações (chaves "PastaExportacao", nome de quando só as
// exportações a lembravam, e "FormatoExportacao"). Todo diálogo de arquivo do programa (abrir e
// salvar orçamentos, exportar pesquisas, favoritos, orçamento e curva ABC) abre por
// PastaInicialDialogo; toda exportação começa pelo formato lembrado.

#include "exportacao/formato_planilha.h"

#include <QString>
#include <optional>

namespace velquin {

// A pasta em que um diálogo de arquivo abre: a do documento (o orçamento já salvo), senão a
// última usada, senão a de documentos do usuário, senão a pasta pessoal — a primeira que existe.
// Nunca a pasta em que o programa foi aberto: uma pasta que não existe faria o diálogo cair nela.
QString PastaInicialDialogo(const QString& pastaDoDocumento = {});
// Lembra a pasta do arquivo aberto ou salvo como a última usada. Conveniência: uma falha ao
// gravar as configurações não interrompe quem abriu ou salvou.
void LembrarPastaUsada(const QString& arquivo);
// O formato da última exportação; vazio se nenhuma foi lembrada (ou o valor não é um formato).
std::optional<EFormatoPlanilha> UltimoFormatoExportacao();
// Lembra a pasta do arquivo exportado e o formato. Lembrar é conveniência: se o arquivo de
// configurações não puder ser gravado, a exportação segue e nada é dito.
void LembrarExportacao(const QString& arquivo, EFormatoPlanilha formato);

} // namespace velquin
