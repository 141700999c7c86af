// Catálogo: referências, páginas de insumos e de composições, um insumo com detalhes.

#include "domain/codigos.h"
#include "service/api_cliente.h"
#include "service/pipeline_requisicao.h"

#include <limits>

namespace velquin {

namespace {

const TOperacaoServico OPERACAO_REFERENCIAS{
    QStringLiteral("/api/desktop/referencias.php"), TEMPO_LIMITE_COMUM, TRegraResposta::Referencias,
    QStringLiteral("Não foi possível carregar as referências."),
    QStringLiteral("Erro ao carregar as referências. Verifique sua conexão.")};

const TOperacaoServico OPERACAO_INSUMOS{
    QStringLiteral("/api/desktop/insumos.php"), TEMPO_LIMITE_COMUM, TRegraResposta::Dados,
    QStringLiteral("Não foi possível consultar os insumos."),
    QStringLiteral("Erro ao consultar os insumos. Verifique sua conexão.")};

const TOperacaoServico OPERACAO_COMPOSICOES{
    QStringLiteral("/api/desktop/composicoes.php"), TEMPO_LIMITE_COMUM, TRegraResposta::Dados,
    QStringLiteral("Não foi possível consultar as composições."),
    QStringLiteral("Erro ao consultar as composições. Verifique sua conexão.")};

bool SoDigitos(const QString& texto) {
    if (texto.isEmpty())
        return false;
    for (const QChar c : texto)
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    return true;
}

// Valor de uma sequência de dígitos decimais, saturado logo acima dos 32 bits.
long long ValorDigitos(const QString& digitos) {
    long long valor = 0;
    for (const QChar c : digitos) {
        valor = valor * 10 + (c.unicode() - '0');
        if (valor > std::numeric_limits<int>::max() + 1LL)
            return std::numeric_limits<int>::max() + 2LL;
    }
    return valor;
}

// Código de insumo: só dígitos (zeros à esquerda ficam no texto) e cabe em 32 bits.
bool EhCodigoInsumo(const QString& texto) {
    return SoDigitos(texto) && ValorDigitos(texto) <= std::numeric_limits<int>::max();
}

// Código de composição: o texto inteiro é um inteiro de 32 bits com sinal opcional.
bool LerCodigoComposicao(const QString& texto, int& valor) {
    if (texto.isEmpty())
        return false;
    const bool negativo = texto.front() == QLatin1Char('-');
    const bool comSinal = negativo || texto.front() == QLatin1Char('+');
    const QString digitos = comSinal ? texto.mid(1) : texto;
    if (!SoDigitos(digitos))
        return false;
    const long long absoluto = ValorDigitos(digitos);
    const long long numero = negativo ? -absoluto : absoluto;
    if (numero < std::numeric_limits<int>::min() || numero > std::numeric_limits<int>::max())
        return false;
    valor = static_cast<int>(numero);
    return true;
}

void AplicarLimitesPagina(int& pagina, int& limite) {
    if (pagina < 1)
        pagina = 1;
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
    const QString texto = busca.trimmed();
    AplicarLimitesPagina(pagina, limite);
    Json corpo = Json::object();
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
    return ConsultarInsumos(codigo, estado, REGIME_TODOS, referencia, 1, 1, true, Resposta,
                            Mensagem);
}

bool ConsultarComposicoes(const QString& busca, const QString& estado, const QString& regime,
                          const QString& referencia, int pagina, int limite, Json& Resposta,
                          QString& Mensagem) {
    const QString texto = busca.trimmed();
    AplicarLimitesPagina(pagina, limite);
    Json corpo = Json::object();
    int codigo = 0;
    if (LerCodigoComposicao(texto, codigo))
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
