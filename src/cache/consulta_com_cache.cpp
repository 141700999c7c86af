/*
 * Holds the one cache-first sequence: try the stored text, otherwise call the service, recognize
 * its answer and store it.
 */
#include "cache/consulta_com_cache.h"

#include "cache/cache_consultas.h"

namespace velquin {

TReconhecerResposta ReconhecerJson(Json& lida, std::function<bool(const Json&)> valida) {
    return [&lida, valida = std::move(valida)](const std::string& texto) {
        // Parses without exceptions: bad text gives a discarded value that "valida" must refuse.
        // "lida" is held by reference and must outlive the returned function.
        lida = Json::parse(texto, nullptr, false);
        return valida(lida);
    };
}

bool ConsultarComCache(const TLeituraComCache& leitura, const TReconhecerResposta& reconhecer,
                       const TConsultarServico& consultar, EOrigemResposta& origem,
                       bool& reconhecida, QString& mensagem) {
    mensagem.clear();
    std::string texto;
    // Texto guardado que não é o esperado (de uma versão antiga, danificado) vale como falta.
    if (leitura.LerCache && LerCache(leitura.Tipo, leitura.Chave, texto) && reconhecer(texto)) {
        origem = EOrigemResposta::Cache;
        reconhecida = true;
        return true;
    }
    origem = EOrigemResposta::Servico;
    reconhecida = false;
    Json resposta;
    if (!consultar(resposta, mensagem))
        return false;
    // The answer is judged as the text that would be stored, and invalid UTF-8 is replaced because
    // dump would otherwise throw.
    texto = resposta.dump(-1, ' ', false, Json::error_handler_t::replace);
    reconhecida = reconhecer(texto);
    if (reconhecida && (!leitura.SoCacheAberto || CacheDisponivel())) {
        QString motivo;
        (void)GravarCache(leitura.Tipo, leitura.Chave, texto, motivo);
    }
    return true;
}

} // namespace velquin
