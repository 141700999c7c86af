#pragma once

// Texto INI em memória: seções e chaves sem diferença de maiúsculas, valores exatamente como
// estão, e tudo o que o programa não conhece (seções, chaves, comentários) no mesmo lugar.

#include <QByteArray>
#include <QList>
#include <QString>
#include <optional>

namespace velquin {

class TArquivoIni {
public:
    // Texto UTF-8 ou, quando não é UTF-8 válido, Windows-1252 (gravado de volta em UTF-8).
    // Falha (arquivo vazio resultante) só com um byte nulo: isso não é texto.
    static bool Interpretar(const QByteArray& bytes, TArquivoIni& arquivo);
    // Texto completo: uma linha em branco entre seções, o fim de linha e o BOM do original.
    QByteArray Bytes() const;

    std::optional<QString> Valor(const QString& secao, const QString& chave) const;
    void Gravar(const QString& secao, const QString& chave, const QString& valor);
    // Diz se alguma linha saiu.
    bool Apagar(const QString& secao, const QString& chave);

private:
    struct TLinha {
        QString Texto; // a linha como está no arquivo (ou como será escrita)
        QString Chave; // nome aparado; vazio para comentários e linhas sem "="
        QString Valor;
    };
    struct TSecao {
        QString Nome;
        QString Cabecalho;
        QList<TLinha> Linhas;
    };

    TSecao* Secao(const QString& nome);
    const TSecao* Secao(const QString& nome) const;

    QList<QString> FPreambulo; // linhas antes da primeira seção
    QList<TSecao> FSecoes;
    QByteArray FFimLinha = "\n";
    bool FBom = false;
};

enum class ELeituraIni {
    Lido,     // também quando o arquivo não existe (texto vazio)
    Ilegivel, // existe mas não pôde ser lido inteiro como texto (sem permissão, pasta no
              // lugar, byte nulo, grande demais)
};

// Lê o arquivo de disco sem criar nada; fora de Lido o texto fica vazio e o motivo vai em erro.
ELeituraIni LerArquivoIni(const QString& caminho, TArquivoIni& arquivo, QString* erro = nullptr);
// Grava de forma atômica (temporário na mesma pasta e troca de nome), criando a pasta.
// Lança ErroConfiguracoes; numa falha o arquivo anterior fica como estava.
void GravarArquivoIni(const QString& caminho, const TArquivoIni& arquivo);
// Apaga os temporários "<arquivo>.XXXXXX" que uma gravação interrompida entre escrever e trocar
// de nome deixou na pasta. Só os desse nome exato; pastas e outros arquivos ficam.
void RemoverTemporariosIni(const QString& caminho);
// Testes: a próxima gravação escreve só os primeiros "bytes" e falha como um disco cheio
// (-1 desfaz). Vale para uma gravação.
void FalharProximaGravacaoIniParaTestes(qint64 bytes);
// Testes: quantas gravações chegaram ao disco desde o início do processo.
int GravacoesIniParaTestes();

} // namespace velquin
