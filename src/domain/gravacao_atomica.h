#pragma once

// Gravação de um arquivo inteiro sem nunca deixar um pela metade: temporário na mesma pasta
// (QSaveFile), gravado sem buffer e só então posto no lugar do antigo. Sem buffer, uma
// gravação parcial (disco cheio, limite de tamanho) aparece no write(); com buffer o Qt a
// engoliria e o commit() poria no lugar um arquivo truncado.

#include <QByteArray>
#include <QFileDevice>
#include <QString>
#include <functional>

namespace velquin {

// Em falha devolve false com o motivo, e o arquivo anterior fica como estava. Com permissões
// dadas, o arquivo novo nasce com elas (e não com as da umask).
[[nodiscard]] bool GravarArquivoAtomico(const QString& caminho, const QByteArray& bytes,
                                        QString& motivo, QFileDevice::Permissions permissoes = {});

// O mesmo com o conteúdo dado aos pedaços: "escrever" chama "gravar" com cada um, na ordem, e
// devolve false se um "gravar" falhou. Quem monta um arquivo grande reaproveita um buffer pequeno
// em vez de ter o arquivo inteiro na memória.
using TGravarPedaco = std::function<bool(const QByteArray& pedaco)>;
[[nodiscard]] bool GravarArquivoAtomico(const QString& caminho,
                                        const std::function<bool(const TGravarPedaco&)>& escrever,
                                        QString& motivo, QFileDevice::Permissions permissoes = {});

// O que o usuário lê quando a gravação de um arquivo que ele escolheu falha.
QString MensagemFalhaGravacao(const QString& caminho);

// Testes: a próxima gravação escreve só os primeiros "bytes" e falha como um disco cheio
// (-1 desfaz). Vale para uma gravação.
void FalharProximaGravacaoParaTestes(qint64 bytes);

} // namespace velquin
