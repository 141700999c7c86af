// Detalhes de um item: composição, composição explodida, histórico e comparação por estado.

#include "domain/caminhos_api.h"
#include "domain/codigos.h"
#include "service/api_cliente.h"
#include "service/pipeline_requisicao.h"

#include <QStringList>

namespace velquin {

namespace {

// The operations of this group use the rule Dados: an answer with status 200 and a JSON object is
// handed over whole, without looking at its "success" member, so a caller that cares about it must
// read it.
const TOperacaoServico OPERACAO_COMPOSICAO{
    QLatin1String(CAMINHO_COMPOSICAO), TEMPO_LIMITE_COMUM, ERegraResposta::Dados,
    QStringLiteral("Não foi possível consultar a composição."),
    QStringLiteral("Erro ao consultar a composição. Verifique sua conexão.")};

const TOperacaoServico OPERACAO_EXPLODIDA{
    QLatin1String(CAMINHO_COMPOSICAO_EXPLODIDA), TEMPO_LIMITE_COMUM, ERegraResposta::Dados,
    QStringLiteral("Não foi possível consultar a composição explodida."),
    QStringLiteral("Erro ao consultar a composição explodida. Verifique sua conexão.")};

const TOperacaoServico OPERACAO_HISTORICO{
    QLatin1String(CAMINHO_HISTORICO), TEMPO_LIMITE_COMUM, ERegraResposta::Dados,
    QStringLiteral("Não foi possível consultar o histórico de preços."),
    QStringLiteral("Erro ao consultar o histórico de preços. Verifique sua conexão.")};

// This operation has a time limit of its own, and PostarJson also derives the overall cap of the
// request from it.
const TOperacaoServico OPERACAO_COMPARACAO{
    QLatin1String(CAMINHO_COMPARAR), TEMPO_LIMITE_COMPARACAO, ERegraResposta::Dados,
    QStringLiteral("Não foi possível consultar os preços por estado."),
    QStringLiteral("Erro ao consultar os preços por estado. Verifique sua conexão.")};

// Shared by the plain and the exploded query, so that both refuse a blank code with the same
// words.
const QString MENSAGEM_CODIGO_COMPOSICAO = QStringLiteral("Código da composição não informado.");
const QString MENSAGEM_TIPO_INVALIDO = QStringLiteral("Tipo de item inválido.");

// Ignores case but not accents: "COMPOSICAO" equals "composicao", "composição" does not.
bool IgualSemCaixa(const QString& a, const QString& b) {
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

// Must pass before TipoNaRede is called, which cannot report an unknown type.
bool TipoItemValido(const QString& tipo) {
    return IgualSemCaixa(tipo, QStringLiteral("insumo")) ||
           IgualSemCaixa(tipo, QStringLiteral("composicao"));
}

// O tipo já validado, na grafia da rede.
std::string TipoNaRede(const QString& tipo) {
    // Whatever is not an insumo becomes "composicao" here, so the result has meaning only after
    // TipoItemValido has accepted the type.
    return IgualSemCaixa(tipo, QStringLiteral("insumo")) ? "insumo" : "composicao";
}

// Checagem de argumento que falha antes da sessão: nada é enviado.
bool Recusar(const QString& motivo, Json& Resposta, QString& Mensagem) {
    // Leaves the outputs as a failed ExecutarOperacao does, with a null answer and a text to show,
    // so callers handle both failures alike.
    Resposta = Json();
    Mensagem = motivo;
    return false;
}

// Body shared by the plain and the exploded query. The code stays a string, so "00123" keeps its
// zeros, unlike in ConsultarComposicoes, where it becomes a number.
Json CorpoComposicao(const QString& codigo, const QString& estado, const QString& regime,
                     const QString& referencia) {
    Json corpo = Json::object();
    corpo["codigo"] = codigo.toStdString();
    corpo["estado"] = estado.toStdString();
    corpo["regime"] = regime.toStdString();
    corpo["data_ref"] = referencia.toStdString();
    return corpo;
}

} // namespace

bool ConsultarComposicao(const QString& codigo, const QString& estado, const QString& regime,
                         const QString& referencia, Json& Resposta, QString& Mensagem) {
    // Only a blank code is refused locally; whether the code exists or is well formed is left to
    // the service. The regime also goes as given, while the exploded query checks it.
    const QString aparado = codigo.trimmed();
    if (aparado.isEmpty())
        return Recusar(MENSAGEM_CODIGO_COMPOSICAO, Resposta, Mensagem);
    return ExecutarOperacao(OPERACAO_COMPOSICAO,
                            CorpoComposicao(aparado, estado, regime, referencia), Resposta,
                            Mensagem);
}

bool ConsultarComposicaoExplodida(const QString& codigo, const QString& estado,
                                  const QString& regime, const QString& referencia, Json& Resposta,
                                  QString& Mensagem) {
    const QString aparado = codigo.trimmed();
    if (aparado.isEmpty())
        return Recusar(MENSAGEM_CODIGO_COMPOSICAO, Resposta, Mensagem);
    QString regimeEnviado;
    // The regime is accepted in any letter case but sent in the spelling of the constant. Any
    // value other than these two is refused before a request is made.
    if (IgualSemCaixa(regime, REGIME_DESONERADO))
        regimeEnviado = REGIME_DESONERADO;
    else if (IgualSemCaixa(regime, REGIME_NAO_DESONERADO))
        regimeEnviado = REGIME_NAO_DESONERADO;
    else
        return Recusar(QStringLiteral("Regime de preços inválido para a composição explodida."),
                       Resposta, Mensagem);
    return ExecutarOperacao(OPERACAO_EXPLODIDA,
                            CorpoComposicao(aparado, estado, regimeEnviado, referencia), Resposta,
                            Mensagem);
}

bool ConsultarHistoricoPrecos(const QString& codigo, const QString& estado, const QString& tipo,
                              const QString& periodo, Json& Resposta, QString& Mensagem) {
    // The list is built on the first call and then reused. A new period must be added here, or it
    // is refused without reaching the service.
    static const QStringList PERIODOS = {QStringLiteral("1m"), QStringLiteral("2m"),
                                         QStringLiteral("3m"), QStringLiteral("6m"),
                                         QStringLiteral("1y"), QStringLiteral("2y")};
    const QString aparado = codigo.trimmed();
    if (aparado.isEmpty())
        return Recusar(QStringLiteral("Código do insumo não informado."), Resposta, Mensagem);
    // The checks run in the order code, type, period, and the first that fails decides the
    // message: a blank code with a wrong type reports the code.
    if (!TipoItemValido(tipo))
        return Recusar(MENSAGEM_TIPO_INVALIDO, Resposta, Mensagem);
    // The period is sent exactly as received, so its case must match too: "1y" passes, "1Y" is
    // refused.
    if (!PERIODOS.contains(periodo, Qt::CaseSensitive))
        return Recusar(QStringLiteral("Período de consulta inválido."), Resposta, Mensagem);
    Json corpo = Json::object();
    corpo["codigo"] = aparado.toStdString();
    corpo["estado"] = estado.toStdString();
    // The type travels under the key "item", in lower case whatever the caller wrote: "INSUMO"
    // leaves as "insumo".
    corpo["item"] = TipoNaRede(tipo);
    corpo["periodo"] = periodo.toStdString();
    return ExecutarOperacao(OPERACAO_HISTORICO, corpo, Resposta, Mensagem);
}

bool CompararPrecosEstados(const QString& codigo, const QString& tipo, const QString& referencia,
                           Json& Resposta, QString& Mensagem) {
    const QString aparado = codigo.trimmed();
    if (aparado.isEmpty())
        return Recusar(QStringLiteral("Código do item não informado."), Resposta, Mensagem);
    if (!TipoItemValido(tipo))
        return Recusar(MENSAGEM_TIPO_INVALIDO, Resposta, Mensagem);
    Json corpo = Json::object();
    corpo["codigo"] = aparado.toStdString();
    // The states are a fixed list and not a choice of the caller, so one request covers the whole
    // comparison. No regime is sent with it.
    corpo["estados"] = ESTADOS_COMPARACAO.toStdString();
    corpo["item"] = TipoNaRede(tipo);
    corpo["data_ref"] = referencia.toStdString();
    return ExecutarOperacao(OPERACAO_COMPARACAO, corpo, Resposta, Mensagem);
}

} // namespace velquin
