// A conta da quantidade e a colagem de planilha: nada cai com texto qualquer; a conta aceita
// fica nos limites da quantidade e não muda entre parênteses, vezes 1 ou mais 0; cada linha
// colada aceita tem etapa com título ou item com código e quantidade nos limites, e a conta que
// traz dá a quantidade.

#include "apoio_fuzz.h"
#include "domain/dinheiro.h"
#include "orcamento/colagem_orcamento.h"
#include "orcamento/expressao_quantidade.h"
#include "orcamento/orcamento.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>

using namespace velquin;

namespace {

void ConferirConta(const QString& texto) {
    int64_t quantidade = -1;
    QString mensagem;
    const bool ok = AvaliarExpressao(texto, quantidade, mensagem);
    VELQUIN_GARANTIR(ok == mensagem.isEmpty(), "aceita com mensagem ou recusa sem: %s",
                     qPrintable(mensagem));
    if (!ok)
        return;
    VELQUIN_GARANTIR(quantidade >= 0 && quantidade <= QUANTIDADE_MAXIMA, "fora dos limites: %lld",
                     static_cast<long long>(quantidade));
    const QString conta = texto.trimmed();
    if (conta.startsWith(QLatin1Char('=')))
        return;
    for (const QString& outra : {QStringLiteral("(") + conta + QStringLiteral(")"),
                                 conta + QStringLiteral("*1"), conta + QStringLiteral("+0")}) {
        int64_t outraQuantidade = -1;
        QString outraMensagem;
        if (AvaliarExpressao(outra, outraQuantidade, outraMensagem)) {
            VELQUIN_GARANTIR(outraQuantidade == quantidade, "%s deu %lld, não %lld",
                             qPrintable(outra), static_cast<long long>(outraQuantidade),
                             static_cast<long long>(quantidade));
        } else {
            // Só o limite de tamanho ou de aninhamento recusa o que já era aceito.
            VELQUIN_GARANTIR(outraMensagem.startsWith(QStringLiteral("A expressão")),
                             "%s recusada: %s", qPrintable(outra), qPrintable(outraMensagem));
        }
    }
}

void ConferirColagem(const QString& texto) {
    const TColagem colagem = InterpretarColagem(texto);
    for (const TItemColado& item : colagem.Itens) {
        VELQUIN_GARANTIR(item.LinhaTexto >= 1, "linha %d", item.LinhaTexto);
        if (item.Etapa) {
            VELQUIN_GARANTIR(!item.Titulo.isEmpty() && item.Titulo.size() <= TAMANHO_MAXIMO_TITULO,
                             "título de %lld caracteres",
                             static_cast<long long>(item.Titulo.size()));
            continue;
        }
        VELQUIN_GARANTIR(!item.Codigo.isEmpty(), "item sem código na linha %d", item.LinhaTexto);
        VELQUIN_GARANTIR(item.Quantidade >= 0 && item.Quantidade <= QUANTIDADE_MAXIMA,
                         "quantidade %lld", static_cast<long long>(item.Quantidade));
        VELQUIN_GARANTIR(item.Observacao.size() <= TAMANHO_MAXIMO_OBSERVACAO, "observação longa");
        if (!item.Expressao.isEmpty()) {
            int64_t valor = -1;
            QString mensagem;
            VELQUIN_GARANTIR(AvaliarExpressao(item.Expressao, valor, mensagem) &&
                                 valor == item.Quantidade,
                             "conta %s não dá a quantidade", qPrintable(item.Expressao));
        }
    }
    for (const TRejeicaoColagem& r : colagem.Rejeitadas)
        VELQUIN_GARANTIR(!r.Motivo.isEmpty(), "rejeição sem motivo na linha %d", r.LinhaTexto);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* dados, size_t tamanho) {
    const QString texto =
        QString::fromUtf8(reinterpret_cast<const char*>(dados),
                          static_cast<qsizetype>(std::min<size_t>(tamanho, 4096)));
    ConferirConta(texto.left(TAMANHO_MAXIMO_EXPRESSAO + 8));
    ConferirColagem(texto);
    return 0;
}
