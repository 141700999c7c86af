// Leitores JSON e formatadores sobre qualquer corpo: o leitor do pipeline (profundidade
// limitada, UTF-8 válido) nunca deixa escapar outra exceção que não ErroComunicacao; os
// leitores de membros nunca falham, e um preço só é mostrado de um número finito.

#include "apoio_fuzz.h"
#include "domain/leitores_json.h"
#include "domain/referencias.h"
#include "service/pipeline_requisicao.h"
#include "service/transporte_http.h"

#include <cmath>
#include <cstddef>
#include <cstdint>

using namespace velquin;

namespace {

void Membros(const Json& objeto) {
    if (!objeto.is_object())
        return;
    int n = 0;
    for (auto it = objeto.begin(); it != objeto.end() && n < 64; ++it, ++n) {
        const std::string& nome = it.key();
        const QString texto = LerTexto(objeto, nome.c_str());
        double valor = 0;
        const bool numero = TentarLerNumero(objeto, nome.c_str(), valor);
        VELQUIN_GARANTIR(!numero || std::isfinite(valor), "número não finito aceito");
        VELQUIN_GARANTIR(numero || valor == 0, "valor sem número diferente de zero");
        VELQUIN_GARANTIR(LerNumero(objeto, nome.c_str()) == valor || std::isnan(valor),
                         "LerNumero");
        const QString preco = FormatarPreco(objeto, nome.c_str());
        VELQUIN_GARANTIR(numero ? preco.startsWith(QStringLiteral("R$ "))
                                : preco == QStringLiteral("-"),
                         "preço [%s] para membro %s", qPrintable(preco), nome.c_str());
        (void)FormatarReferencia(texto);
        try {
            (void)ValorComoTexto(it.value());
            VELQUIN_GARANTIR(!it->is_object() && !it->is_array(), "objeto lido como texto");
        } catch (const ErroComunicacao&) {
            VELQUIN_GARANTIR(it->is_object() || it->is_array(), "escalar recusado como texto");
        }
        if (it->is_object())
            Membros(*it);
        else if (it->is_array() && !it->empty())
            Membros((*it)[0]);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* dados, size_t tamanho) {
    const QByteArray corpo(reinterpret_cast<const char*>(dados), static_cast<qsizetype>(tamanho));
    Json lido;
    try {
        lido = LerJsonResposta(corpo);
    } catch (const ErroComunicacao&) {
        return 0;
    }
    Membros(lido);
    // O que foi lido sempre pode ser escrito de novo (o cache grava assim).
    const std::string texto = lido.dump(-1, ' ', false, Json::error_handler_t::replace);
    VELQUIN_GARANTIR(!texto.empty(), "dump vazio");
    return 0;
}
