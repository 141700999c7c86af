#pragma once

// Leitura de um arquivo que o usuário escolheu, inteira mas com um teto de tamanho: o
// orçamento e a biblioteca de itens próprios leem assim, com as mesmas mensagens.

#include "domain/json.h"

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

// O formato que um arquivo lido precisa ter, para decidir entre "não é", "versão mais nova" e
// "danificado" antes do conteúdo.
struct TFormatoArquivo {
    QString Formato;      // "velquin-orcamento"
    int64_t VersaoMaxima; // a mais nova que este programa lê
    QString NaoE;         // "O arquivo obra.orcamento não é um orçamento do Velquin Consulta."
    bool Parece = false;  // o começo do texto tem a cara do formato: um defeito é "danificado"
};
// Confere o JSON lido com limites (inválido, ou o limite passado em "defeito"): formato, versão
// e, passados os dois, o defeito. Em falha, false com a mensagem ao usuário.
bool ConferirFormatoArquivo(const Json& raiz, bool invalido, const QString& defeito,
                            const TFormatoArquivo& formato, const QString& nome, QString& mensagem);

} // namespace velquin
