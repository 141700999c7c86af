#pragma once

// Cache local das respostas do serviço: um arquivo SQLite, uma tabela, chave (tipo, chave).
// Uma conexão para toda a execução (banco_cache.h); toda operação roda na própria transação,
// por NaTransacao em cache_consultas.cpp.

#include <QString>
#include <string>

namespace velquin {

[[nodiscard]] bool AbrirCache(QString& motivo);
[[nodiscard]] bool GravarCache(const QString& tipo, const QString& chave,
                               const std::string& resposta, QString& motivo);
bool LerCache(const QString& tipo, const QString& chave, std::string& resposta);
// O motivo de uma falha é para o usuário (em uso por outro programa, sem permissão, arquivo
// danificado...); o texto técnico do SQLite vai para o stderr.
[[nodiscard]] bool LimparCache(QString& motivo);
bool CacheDisponivel();
// Libera conexão, transação e instrução (fim da execução, testes).
void FecharCache();

// Pasta do cache: PastaAplicacao() + "/VelquinConsulta".
QString PastaCache();

} // namespace velquin
