// Figura do insumo: GET simples, sem autorização, do arquivo "/img/CODIGO.jpg" da origem.

#include "service/api_cliente.h"
#include "service/pipeline_requisicao.h"
#include "service/transporte_http.h"

#include <QUrl>

namespace velquin {

namespace {

// Uma foto de catálogo não chega perto disso; o limite protege a memória.
constexpr std::size_t LIMITE_IMAGEM = 8u * 1024 * 1024;
constexpr int MAXIMO_REDIRECIONAMENTOS = 3;

// Só se segue um redirecionamento que fica na mesma origem do serviço.
bool MesmaOrigem(const QUrl& a, const QUrl& b) {
    return a.scheme() == b.scheme() && a.host().compare(b.host(), Qt::CaseInsensitive) == 0 &&
           a.port(443) == b.port(443);
}

} // namespace

bool BaixarImagemInsumo(const QString& codigo, QByteArray& dados) {
    dados.clear();
    const QString aparado = codigo.trimmed();
    if (aparado.isEmpty())
        return false;
    try {
        const TConfiguracaoServico configuracao = ConfiguracaoServico();
        TRequisicaoHttp requisicao;
        // O código vai codificado: "../" ou "?" não podem mudar o caminho pedido.
        requisicao.Url = configuracao.Origem + QStringLiteral("/img/") +
                         QString::fromLatin1(QUrl::toPercentEncoding(aparado)) +
                         QStringLiteral(".jpg");
        requisicao.CertificadoCA = configuracao.CertificadoCA;
        requisicao.Post = false;
        requisicao.TempoLimiteMs = TempoLimiteEfetivo(TEMPO_LIMITE_IMAGEM);
        requisicao.TetoMs = TetoEfetivo(requisicao.TempoLimiteMs);
        requisicao.LimiteBytes = LIMITE_IMAGEM;
        const QUrl origem(configuracao.Origem);
        TRespostaHttp http = ExecutarHttp(requisicao);
        for (int i = 0; i < MAXIMO_REDIRECIONAMENTOS && http.Status >= 300 && http.Status < 400;
             ++i) {
            const QUrl destino(http.Redirecionamento);
            if (!destino.isValid() || !MesmaOrigem(destino, origem))
                return false;
            requisicao.Url = destino.toString(QUrl::FullyEncoded);
            http = ExecutarHttp(requisicao);
        }
        if (http.Status != 200 || http.Corpo.isEmpty())
            return false;
        dados = std::move(http.Corpo);
        return true;
    } catch (...) {
        // Problemas com a figura nunca chegam ao usuário: a janela mostra o quadro vazio.
        dados.clear();
        return false;
    }
}

} // namespace velquin
