#pragma once

// Leitura de um arquivo que o usuário escolheu, inteira mas com um teto de tamanho: o
// orçamento e a biblioteca de itens próprios leem assim, com as mesmas mensagens.

#include <QByteArray>
#include <QString>

namespace velquin {

// Em falha devolve false com a mensagem ao usuário; "grandeDemais" é a frase do tamanho
// ("O arquivo obra.orcamento é grande demais para ser um orçamento (mais de 64 MB).").
bool LerArquivoLimitado(const QString& caminho, qint64 limite, const QString& grandeDemais,
                        QByteArray& bytes, QString& mensagem);

// O conteúdo sem a marca UTF-8 do começo, que alguns editores põem.
QByteArray SemMarcaUtf8(const QByteArray& bytes);
// "O arquivo obra.orcamento está danificado e não pode ser aberto (motivo)."
QString MensagemArquivoDanificado(const QString& nome, const QString& motivo);

} // namespace velquin
