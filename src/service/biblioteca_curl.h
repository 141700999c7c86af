#pragma once

// O libcurl carregado na primeira requisição, não na partida (biblioteca_dinamica.h): ligado,
// ele e as bibliotecas que ele puxa (OpenSSL, GnuTLS, Kerberos, LDAP, SSH, RTMP, IDN, ~27 ao
// todo) eram carregados e relocados antes da janela de acesso, ~9 ms de uma partida de ~60. Só
// a camada de transporte (transporte_http.cpp) usa estas funções.

#include <curl/curl.h>

namespace velquin {

struct TFuncoesCurl {
    decltype(&curl_easy_init) EasyInit;
    decltype(&curl_easy_cleanup) EasyCleanup;
    decltype(&curl_easy_setopt) EasySetopt;
    decltype(&curl_easy_getinfo) EasyGetinfo;
    decltype(&curl_easy_strerror) EasyStrerror;
    decltype(&curl_slist_append) SlistAppend;
    decltype(&curl_slist_free_all) SlistFreeAll;
    decltype(&curl_multi_init) MultiInit;
    decltype(&curl_multi_add_handle) MultiAddHandle;
    decltype(&curl_multi_remove_handle) MultiRemoveHandle;
    decltype(&curl_multi_cleanup) MultiCleanup;
    decltype(&curl_multi_perform) MultiPerform;
    decltype(&curl_multi_poll) MultiPoll;
    decltype(&curl_multi_info_read) MultiInfoRead;
};

// As funções do libcurl, carregado e iniciado (curl_global_init) uma vez só. Lança
// ErroComunicacao se a biblioteca não pôde ser carregada.
const TFuncoesCurl& Curl();

} // namespace velquin
