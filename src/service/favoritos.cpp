// Favoritos do usuário: todas as operações passam por ExecutarFavoritos (regra F).

#include "domain/caminhos_api.h"
#include "domain/codigos.h"
#include "service/api_cliente.h"
#include "service/pipeline_requisicao.h"

namespace velquin {

namespace {

const QString MENSAGEM_ESTADO_INVALIDO = QStringLiteral("Identificador do estado inválido.");

// Ends an operation before ExecutarFavoritos is reached. The answer is reset to null so that a
// caller reusing the variable does not see data from an earlier call.
bool Recusar(const QString& motivo, Json& Resposta, QString& Mensagem) {
    Resposta = Json();
    Mensagem = motivo;
    return false;
}

// Changes the case and checks nothing: "Insumo" becomes "insumo", and an unknown type goes on to
// the service, which has to judge it.
std::string TipoMinusculo(const QString& tipo) {
    return tipo.toLower().toStdString();
}

// A string_view need not end in a null character, so its length is passed along. The result is
// just the part that ExecutarFavoritos appends to PASTA_FAVORITOS.
QString Arquivo(const char* caminho) {
    const std::string_view arquivo = ArquivoFavoritos(caminho);
    return QString::fromLatin1(arquivo.data(), qsizetype(arquivo.size()));
}

// Checking and adding share this body, so both identify an item by the same four values: type,
// item, state and reference.
Json CorpoItem(const QString& tipo, int codigoItem, int estadoId, const QString& referencia) {
    Json corpo = Json::object();
    corpo["tipo"] = TipoMinusculo(tipo);
    corpo["item_id"] = codigoItem;
    corpo["estado_id"] = estadoId;
    corpo["data_referencia"] = referencia.toStdString();
    return corpo;
}

} // namespace

// The descriptor is built on each call because its path depends on the file; the texts are common
// to all favourites operations. The rule used here demands both status 200 and a true "success",
// so a plain 200 is not enough.
bool ExecutarFavoritos(const QString& arquivo, const Json& requisicao, Json& Resposta,
                       QString& Mensagem) {
    const TOperacaoServico operacao{
        QLatin1String(PASTA_FAVORITOS) + arquivo, TEMPO_LIMITE_COMUM, ERegraResposta::Favoritos,
        QStringLiteral("Não foi possível executar a operação de favoritos."),
        QStringLiteral("Erro ao comunicar com o serviço de favoritos. Verifique sua conexão.")};
    return ExecutarOperacao(operacao, requisicao, Resposta, Mensagem);
}

bool ObterReferenciasFavoritos(Json& Resposta, QString& Mensagem) {
    return ExecutarFavoritos(Arquivo(CAMINHO_FAVORITOS_REFERENCIAS), Json::object(), Resposta,
                             Mensagem);
}

bool VerificarFavorito(const QString& tipo, int codigoItem, int estadoId, const QString& referencia,
                       Json& Resposta, QString& Mensagem) {
    // Both ends are valid: 1 and ID_ESTADO_BR pass. Zero is refused, because here a favourite
    // belongs to a definite state, while in ListarFavoritos zero means no filter.
    if (estadoId < 1 || estadoId > ID_ESTADO_BR)
        return Recusar(MENSAGEM_ESTADO_INVALIDO, Resposta, Mensagem);
    return ExecutarFavoritos(Arquivo(CAMINHO_FAVORITOS_VERIFICAR),
                             CorpoItem(tipo, codigoItem, estadoId, referencia), Resposta, Mensagem);
}

bool AdicionarFavorito(const QString& tipo, int codigoItem, int estadoId, const QString& referencia,
                       Json& Resposta, QString& Mensagem) {
    if (estadoId < 1 || estadoId > ID_ESTADO_BR)
        return Recusar(MENSAGEM_ESTADO_INVALIDO, Resposta, Mensagem);
    return ExecutarFavoritos(Arquivo(CAMINHO_FAVORITOS_ADICIONAR),
                             CorpoItem(tipo, codigoItem, estadoId, referencia), Resposta, Mensagem);
}

// Removal goes by the identifier of the favourite itself, not by item, state and reference, so no
// state check applies.
bool RemoverFavorito(const QString& tipo, int favoritoId, Json& Resposta, QString& Mensagem) {
    Json corpo = Json::object();
    corpo["tipo"] = TipoMinusculo(tipo);
    corpo["favorito_id"] = favoritoId;
    return ExecutarFavoritos(Arquivo(CAMINHO_FAVORITOS_REMOVER), corpo, Resposta, Mensagem);
}

bool ListarFavoritos(const QString& tipo, const QString& referencia, const QString& regime,
                     const QString& pesquisa, int estadoId, int pagina, int limite,
                     bool contextoNaoDefinido, Json& Resposta, QString& Mensagem) {
    // The type selects the service file and is not repeated in the body. That is why an unknown
    // type must be refused here: there would be no file to call.
    QString arquivo;
    if (tipo.compare(QLatin1String("insumo"), Qt::CaseInsensitive) == 0)
        arquivo = Arquivo(CAMINHO_FAVORITOS_LISTAR_INSUMOS);
    else if (tipo.compare(QLatin1String("composicao"), Qt::CaseInsensitive) == 0)
        arquivo = Arquivo(CAMINHO_FAVORITOS_LISTAR_COMPOSICOES);
    else
        return Recusar(QStringLiteral("Tipo de favorito inválido."), Resposta, Mensagem);
    // Zero is allowed in a listing and means every state; -1 and values above ID_ESTADO_BR are
    // refused.
    if (estadoId < 0 || estadoId > ID_ESTADO_BR)
        return Recusar(MENSAGEM_ESTADO_INVALIDO, Resposta, Mensagem);
    // Favourites without a defined context and a filter by state exclude each other, so asking for
    // both is refused instead of one being dropped silently.
    if (contextoNaoDefinido && estadoId != 0)
        return Recusar(
            QStringLiteral("Não é possível combinar contexto não definido com filtro de estado."),
            Resposta, Mensagem);
    Json corpo = Json::object();
    // Without a filter the key is left out, so the service never receives a state 0.
    if (estadoId > 0)
        corpo["estado_id"] = estadoId;
    corpo["data_referencia"] = referencia.toStdString();
    corpo["regime"] = regime.toStdString();
    corpo["pesquisa"] = pesquisa.trimmed().toStdString();
    // Page and limit go as the caller gave them, without the corrections that the catalogue
    // queries apply.
    corpo["pagina"] = pagina;
    corpo["limite"] = limite;
    corpo["contexto_nao_definido"] = contextoNaoDefinido;
    return ExecutarFavoritos(arquivo, corpo, Resposta, Mensagem);
}

} // namespace velquin
