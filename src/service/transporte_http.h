#pragma once

// Camada libcurl: uma requisição HTTPS por chamada, com um easy handle novo, verificação TLS
// sempre ligada e o corpo da resposta lido em memória até um limite.

#include <QByteArray>
#include <QList>
#include <QString>
#include <cstddef>
#include <stdexcept>

namespace velquin {

// Falha do transporte ou da leitura da resposta: tipo legível ("Tempo esgotado") e o texto
// da biblioteca que a levantou.
class ErroComunicacao : public std::runtime_error {
public:
    ErroComunicacao(const QString& tipo, const QString& texto)
        : std::runtime_error(tipo.toStdString()), FTipo(tipo), FTexto(texto) {}
    const QString& Tipo() const { return FTipo; }
    const QString& Texto() const { return FTexto; }

private:
    QString FTipo;
    QString FTexto;
};

struct TRequisicaoHttp {
    QString Url;
    bool Post = true;
    QByteArray Corpo;
    QList<QByteArray> Cabecalhos; // linhas "Nome: valor", na ordem do fio
    // Tempo-limite de inatividade: sem nenhum byte por esse tempo (também na conexão e no
    // aperto de mão), a requisição falha. Uma resposta que segue chegando não é cortada.
    int TempoLimiteMs = 30000;
    // Teto da requisição inteira: a guarda contra um servidor que goteja para sempre.
    int TetoMs = 300000;
    QString CertificadoCA; // PEM confiável; vazio usa o repositório do sistema
    std::size_t LimiteBytes = 32u * 1024 * 1024;
};

struct TRespostaHttp {
    int Status = 0;
    QByteArray Corpo;
    // Destino de um 3xx (o transporte nunca o segue sozinho); vazio se não houver.
    QString Redirecionamento;
};

// Lança ErroComunicacao em qualquer falha de rede, TLS, tempo-limite ou tamanho.
TRespostaHttp ExecutarHttp(const TRequisicaoHttp& requisicao);

} // namespace velquin
