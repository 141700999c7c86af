#pragma once

// Lista de orçamentos abertos ou salvos por último, no arquivo de configurações (seção
// "Orcamento", chaves "Recente1" a "Recente8"), o mais recente primeiro.

#include <QString>
#include <QStringList>

namespace velquin {

inline constexpr int MAXIMO_ARQUIVOS_RECENTES = 8;

QStringList ArquivosRecentes();
// Põe o arquivo no topo (sem repetir). Lembrar é conveniência: uma falha ao gravar as
// configurações não interrompe quem abriu ou salvou o orçamento.
void LembrarArquivoRecente(const QString& caminho);
void EsquecerArquivoRecente(const QString& caminho);

} // namespace velquin
