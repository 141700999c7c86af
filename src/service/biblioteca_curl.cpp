/*
 * Loads libcurl at run time and hands out its functions as a table of pointers. The first call to
 * Curl runs Carregar, which resolves the symbols and initialises the library; later calls reuse
 * that outcome, whether it was a table or a failure text.
 */
#include "service/biblioteca_curl.h"

#include "domain/biblioteca_dinamica.h"
#include "service/transporte_http.h"

#include <mutex>

namespace velquin {

namespace {

// O nome com que o executável ligava ao libcurl (o pacote libcurl4, com OpenSSL).
constexpr const char* BIBLIOTECA = "libcurl.so.4";

struct TCarga {
    TFuncoesCurl Funcoes{};
    QString Falha; // vazio quando carregou
};

// The && chain stops at the first symbol that cannot be resolved, so a partly filled table always
// comes with tudo false. The library object is static because the copied pointers refer to code
// inside it and are used long after this function returns.
TCarga Carregar() {
    TCarga carga;
    static TBibliotecaDinamica b(BIBLIOTECA);
    TFuncoesCurl& f = carga.Funcoes;
    decltype(&curl_global_init) iniciar = nullptr;
    const bool tudo = b.Resolver("curl_global_init", iniciar) &&
                      b.Resolver("curl_easy_init", f.EasyInit) &&
                      b.Resolver("curl_easy_cleanup", f.EasyCleanup) &&
                      b.Resolver("curl_easy_setopt", f.EasySetopt) &&
                      b.Resolver("curl_easy_getinfo", f.EasyGetinfo) &&
                      b.Resolver("curl_easy_strerror", f.EasyStrerror) &&
                      b.Resolver("curl_slist_append", f.SlistAppend) &&
                      b.Resolver("curl_slist_free_all", f.SlistFreeAll) &&
                      b.Resolver("curl_multi_init", f.MultiInit) &&
                      b.Resolver("curl_multi_add_handle", f.MultiAddHandle) &&
                      b.Resolver("curl_multi_remove_handle", f.MultiRemoveHandle) &&
                      b.Resolver("curl_multi_cleanup", f.MultiCleanup) &&
                      b.Resolver("curl_multi_perform", f.MultiPerform) &&
                      b.Resolver("curl_multi_poll", f.MultiPoll) &&
                      b.Resolver("curl_multi_info_read", f.MultiInfoRead);
    if (!tudo)
        carga.Falha = b.Falha();
    else if (iniciar(CURL_GLOBAL_DEFAULT) != CURLE_OK)
        carga.Falha = QStringLiteral("curl_global_init falhou");
    return carga;
}

} // namespace

// Threads arriving together wait in call_once until one of them finishes loading. A failure is
// stored rather than thrown inside it, which would leave the flag unset, so loading is not tried
// again and each later call throws ErroComunicacao.
const TFuncoesCurl& Curl() {
    static std::once_flag uma;
    static TCarga carga;
    std::call_once(uma, [] { carga = Carregar(); });
    if (!carga.Falha.isEmpty())
        throw ErroComunicacao(QStringLiteral("Falha de comunicação"),
                              QStringLiteral("não foi possível carregar o %1: %2")
                                  .arg(QLatin1String(BIBLIOTECA), carga.Falha));
    return carga.Funcoes;
}

} // namespace velquin
