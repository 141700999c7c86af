// Catálogo: referências, páginas de insumos e de composições, um insumo com detalhes. Se o texto
// pesquisado é um código decide LerInteiroDecimal (domain/numeros.cpp).

#include "domain/caminhos_api.h"
#include "domain/codigos.h"
#include "domain/numeros.h"
#include "service/api_cliente.h"
#include "service/pipeline_requisicao.h"

namespace velquin {

namespace {

// Of the two texts, the first is used when the service refuses without a usable message of its
// own, the second when the exchange itself fails; ExecutarOperacao tells the cases apart.
const TOperacaoServico OPERACAO_REFERENCIAS{
    QLatin1String(CAMINHO_REFERENCIAS), TEMPO_LIMITE_COMUM, ERegraResposta::Referencias,
    QStringLiteral("Não foi possível carregar as referências."),
    QStringLiteral("Erro ao carregar as referências. Verifique sua conexão.")};

const TOperacaoServico OPERACAO_INSUMOS{
    QLatin1String(CAMINHO_INSUMOS), TEMPO_LIMITE_COMUM, ERegraResposta::Dados,
    QStringLiteral("Não foi possível consultar os insumos."),
    QStringLiteral("Erro ao consultar os insumos. Verifique sua conexão.")};

const TOperacaoServico OPERACAO_COMPOSICOES{
    QLatin1String(CAMINHO_COMPOSICOES), TEMPO_LIMITE_COMUM, ERegraResposta::Dados,
    QStringLiteral("Não foi possível consultar as composições."),
    QStringLiteral("Erro ao consultar as composições. Verifique sua conexão.")};

// Código de insumo: só dígitos, sem sinal (zeros à esquerda ficam no texto), e cabe em 32 bits.
bool EhCodigoInsumo(const QString& texto) {
    // Only the verdict counts: the value read is dropped, because ConsultarInsumos sends the text
    // itself and so keeps "00123" as typed.
    int valor = 0;
    // The empty test must come first, since front() needs at least one character. The digit test
    // rejects "-5" and "+5", which LerInteiroDecimal alone would take.
    return !texto.isEmpty() && texto.front() >= QLatin1Char('0') &&
           texto.front() <= QLatin1Char('9') && LerInteiroDecimal(texto, valor);
}

// Corrects the caller's own copies in place, before they go into the request body. Page 0 with
// limit 500 becomes page 1 with limit 100.
void AplicarLimitesPagina(int& pagina, int& limite) {
    if (pagina < 1)
        pagina = 1;
    // A limit of zero or less means the default page size, not the smallest one: -3 gives 20,
    // while 1 stays 1.
    if (limite < 1)
        limite = 20;
    if (limite > 100)
        limite = 100;
}

} // namespace

bool ObterReferencias(Json& Resposta, QString& Mensagem) {
    return ExecutarOperacao(OPERACAO_REFERENCIAS, Json::object(), Resposta, Mensagem);
}

bool ConsultarInsumos(const QString& busca, const QString& estado, const QString& regime,
                      const QString& referencia, int pagina, int limite, bool detalhe,
                      Json& Resposta, QString& Mensagem) {
    // Trimming comes before the classification, so that " 123 " still counts as a code.
    const QString texto = busca.trimmed();
    AplicarLimitesPagina(pagina, limite);
    Json corpo = Json::object();
    // The value goes as a string under either key. "00123" is sent as codigo, while "-5",
    // "99999999999" and "cimento" go as nome; an empty search sends an empty nome.
    corpo[EhCodigoInsumo(texto) ? "codigo" : "nome"] = texto.toStdString();
    corpo["estado"] = estado.toStdString();
    corpo["pagina"] = pagina;
    corpo["limite"] = limite;
    corpo["regime"] = regime.toStdString();
    corpo["detail"] = detalhe;
    corpo["data_ref"] = referencia.toStdString();
    return ExecutarOperacao(OPERACAO_INSUMOS, corpo, Resposta, Mensagem);
}

bool ConsultarInsumo(const QString& codigo, const QString& estado, const QString& referencia,
                     Json& Resposta, QString& Mensagem) {
    // A single item is a search with page 1, limit 1 and details on, so the code goes through the
    // same trimming and classification as a typed text.
    return ConsultarInsumos(codigo, estado, REGIME_TODOS, referencia, 1, 1, true, Resposta,
                            Mensagem);
}

bool ConsultarComposicoes(const QString& busca, const QString& estado, const QString& regime,
                          const QString& referencia, int pagina, int limite, Json& Resposta,
                          QString& Mensagem) {
    const QString texto = busca.trimmed();
    AplicarLimitesPagina(pagina, limite);
    Json corpo = Json::object();
    // Código de composição: o texto inteiro é um inteiro de 32 bits com sinal opcional.
    int codigo = 0;
    // Unlike an insumo code, this one goes as a JSON integer, so leading zeros are lost: "0123" is
    // sent as 123. An empty text adds no nome, which leaves just the filters in the body.
    if (LerInteiroDecimal(texto, codigo))
        corpo["codigo"] = codigo;
    else if (!texto.isEmpty())
        corpo["nome"] = texto.toStdString();
    corpo["estado"] = estado.toStdString();
    corpo["pagina"] = pagina;
    corpo["limite"] = limite;
    corpo["regime"] = regime.toStdString();
    corpo["data_ref"] = referencia.toStdString();
    return ExecutarOperacao(OPERACAO_COMPOSICOES, corpo, Resposta, Mensagem);
}

} // namespace velquin
