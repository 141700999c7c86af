#pragma once

// A leitura cache primeiro, uma só para toda resposta guardada (páginas, preços dos itens do
// orçamento, composições explodidas e analíticas): o texto guardado sob (tipo, chave) quando
// quem chama o reconhece; senão a operação do serviço, cuja resposta vai para o cache só quando
// é reconhecida (uma resposta inválida guardada seria servida do cache para sempre).

#include "domain/json.h"

#include <QString>
#include <functional>
#include <string>

namespace velquin {

// Lê o texto de uma resposta para quem chama; false: não é a resposta esperada.
using TReconhecerResposta = std::function<bool(const std::string& texto)>;
// A operação do serviço; false quando falha, com a mensagem dela.
using TConsultarServico = std::function<bool(Json& resposta, QString& mensagem)>;

// O "reconhecer" das respostas lidas como JSON: o texto vai para "lida" (nulo se não é JSON) e
// vale pela regra "valida".
TReconhecerResposta ReconhecerJson(Json& lida, std::function<bool(const Json&)> valida);

struct TLeituraComCache {
    QString Tipo;
    QString Chave;
    bool LerCache = true;       // false: direto ao serviço ("Atualizar")
    bool SoCacheAberto = false; // guarda só num cache já aberto: quem chama não cria o banco
};

enum class EOrigemResposta { Cache, Servico };

// "reconhecer" recebe o texto guardado e, se o recusa (ou não há), o da resposta do serviço.
// false só quando a operação falha, com a mensagem dela. Depois de true, "origem" diz de onde
// veio e "reconhecida" se "reconhecer" aceitou o texto (o do cache, sempre). Uma falha do
// cache nunca impede a resposta: a gravação que falha fica calada.
[[nodiscard]] bool ConsultarComCache(const TLeituraComCache& leitura,
                                     const TReconhecerResposta& reconhecer,
                                     const TConsultarServico& consultar, EOrigemResposta& origem,
                                     bool& reconhecida, QString& mensagem);

} // namespace velquin
