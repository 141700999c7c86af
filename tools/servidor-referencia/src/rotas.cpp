/*
 * Maps an already read HTTP request to a response. The TRotas constructor fills a table of API
 * handlers, a table of HTML pages and a map of figures; afterwards the const methods only look
 * things up in them. Atender decodes the path, checks the method and sends the request either to
 * AtenderApi, which authenticates, parses the body and runs the handler, or to AtenderGet, which
 * serves pages and figures. Exceptions raised by a handler or a page are turned into error
 * responses here, with the internal detail going to the log. Pesada consults the same table, so
 * the caller can choose where to run a request before calling Atender.
 */
#include "rotas.h"

#include "domain/caminhos_api.h"
#include "linha_log.h"
#include "paginas.h"

#include <algorithm>
#include <array>
#include <optional>
#include <regex>

namespace velquin::referencia {

namespace {

const char* const TIPO_JSON = "application/json; charset=utf-8";
const char* const TIPO_HTML = "text/html; charset=utf-8";
const char* const TIPO_TEXTO = "text/plain; charset=utf-8";

bool ComecaCom(const std::string& texto, const std::string& prefixo) {
    return texto.compare(0, prefixo.size(), prefixo) == 0;
}

TRespostaHttp ComoHttp(TResposta r) {
    // A body that was already written is moved out as it is, and Corpo is then ignored.
    if (!r.Escrito.empty())
        return {r.Status, TIPO_JSON, std::move(r.Escrito), {}};
    // The replace handler swaps invalid UTF-8 for U+FFFD. With the default handler, dump would
    // throw on such bytes.
    return {r.Status,
            TIPO_JSON,
            r.Corpo.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace),
            {}};
}

// Gives 0 to 15, or -1 for a character that is not a hex digit; callers must test for -1 before
// using the value.
int ValorHex(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// Conta do token "Authorization: Bearer <64 hex>"; nulo quando falta, é malformado ou expirou.
std::optional<int64_t> ContaDoCabecalho(TContas& contas, const std::string& valor) {
    const std::string prefixo = "Bearer ";
    // The exact length, 7 + 64 = 71 characters, is checked first, so the substr below always
    // yields 64 characters.
    if (valor.size() != prefixo.size() + 64 || !ComecaCom(valor, prefixo))
        return std::nullopt;
    const std::string token = valor.substr(prefixo.size());
    // Only lowercase digits are accepted, matching what Hex produces. Malformed tokens are dropped
    // here without reaching the account lookup.
    if (token.find_first_not_of("0123456789abcdef") != std::string::npos)
        return std::nullopt;
    return contas.ContaDoToken(token);
}

// Métodos que o serviço reconhece; qualquer outro é uma requisição malformada (400).
bool MetodoConhecido(const std::string& metodo) {
    static const std::array<const char*, 9> conhecidos = {
        "GET", "HEAD", "POST", "PUT", "DELETE", "CONNECT", "OPTIONS", "TRACE", "PATCH"};
    return std::find(conhecidos.begin(), conhecidos.end(), metodo) != conhecidos.end();
}

TRespostaHttp MetodoNaoPermitido(const std::string& caminho) {
    const bool api = ComecaCom(caminho, PREFIXO_API);
    TRespostaHttp r = api ? ComoHttp(Falha(405, "Método não permitido."))
                          : TRespostaHttp{405, TIPO_TEXTO, "Método não permitido.\n", {}};
    // HTTP requires a 405 response to carry Allow with the methods the resource takes.
    r.Cabecalhos.emplace_back("Allow", api ? "POST" : "GET");
    return r;
}

} // namespace

std::string CaminhoDoAlvo(const std::string& alvo) {
    // The query is cut before decoding, so an encoded "%3F" stays part of the path instead of
    // starting a query. Without a '?', find returns npos and substr keeps the whole target.
    const std::string caminho = alvo.substr(0, alvo.find('?'));
    std::string saida;
    saida.reserve(caminho.size());
    for (size_t i = 0; i < caminho.size(); ++i) {
        // "%41" becomes 'A' (4 * 16 + 1 = 65). A truncated or non-hex sequence such as "%4" or
        // "%zz" is copied literally. Decoding happens once: "%2541" gives "%41", not 'A'.
        if (caminho[i] == '%' && i + 2 < caminho.size() && ValorHex(caminho[i + 1]) >= 0 &&
            ValorHex(caminho[i + 2]) >= 0) {
            saida.push_back(
                static_cast<char>(ValorHex(caminho[i + 1]) * 16 + ValorHex(caminho[i + 2])));
            i += 2;
        } else {
            saida.push_back(caminho[i]);
        }
    }
    return saida;
}

TRespostaHttp RespostaDeErro(int status, const std::string& caminho) {
    // Sem caminho (o cabeçalho nem chegou a ser lido), a recusa sai em JSON, como a da API.
    if (caminho.empty() || ComecaCom(caminho, PREFIXO_API))
        return ComoHttp(
            Falha(status, status == 404 ? "Recurso não encontrado." : "Requisição recusada."));
    return {status, TIPO_HTML, PaginaNaoEncontrada(), {}};
}

TRespostaHttp RespostaOcupado(int status) {
    TRespostaHttp r = ComoHttp(Falha(status, "Serviço ocupado. Tente novamente em instantes."));
    r.Cabecalhos.emplace_back("Retry-After", "5");
    return r;
}

TRotas::TRotas(TServico& servico, const std::string& pastaFiguras, TLog log)
    : FServico(servico), FLog(std::move(log)), FFiguras(CarregarFiguras(pastaFiguras)) {
    // The handlers capture the service object by reference, so it must outlive this TRotas.
    // Capturing sv, itself a reference, stays valid after the constructor returns because it binds
    // to the service and not to the local name.
    TServico& sv = FServico;
    // Routes registered through this helper are never heavy; login is entered by hand below
    // because it needs the opposite flags.
    auto api = [this](const std::string& caminho, bool autenticada, TManipulador m) {
        FApi[caminho] = TRotaApi{autenticada, false, std::move(m)};
    };
    FApi[CAMINHO_LOGIN] = TRotaApi{false, true, [&sv](const TContextoPedido& p, const Json& c) {
                                       return sv.Login(c, p.Endereco);
                                   }};
    api(CAMINHO_REFERENCIAS, true,
        [&sv](const TContextoPedido&, const Json& c) { return sv.Referencias(c); });
    api(CAMINHO_INSUMOS, true,
        [&sv](const TContextoPedido&, const Json& c) { return sv.Insumos(c); });
    api(CAMINHO_COMPOSICOES, true,
        [&sv](const TContextoPedido&, const Json& c) { return sv.Composicoes(c); });
    api(CAMINHO_COMPOSICAO, true,
        [&sv](const TContextoPedido&, const Json& c) { return sv.Composicao(c); });
    api(CAMINHO_COMPOSICAO_EXPLODIDA, true,
        [&sv](const TContextoPedido&, const Json& c) { return sv.ComposicaoExplodida(c); });
    api(CAMINHO_HISTORICO, true,
        [&sv](const TContextoPedido&, const Json& c) { return sv.Historico(c); });
    api(CAMINHO_COMPARAR, true,
        [&sv](const TContextoPedido&, const Json& c) { return sv.Comparar(c); });
    api(CAMINHO_FAVORITOS_REFERENCIAS, true, [&sv](const TContextoPedido& p, const Json& c) {
        return sv.FavoritosReferencias(p.Conta, c);
    });
    api(CAMINHO_FAVORITOS_VERIFICAR, true, [&sv](const TContextoPedido& p, const Json& c) {
        return sv.FavoritosVerificar(p.Conta, c);
    });
    api(CAMINHO_FAVORITOS_ADICIONAR, true, [&sv](const TContextoPedido& p, const Json& c) {
        return sv.FavoritosAdicionar(p.Conta, c);
    });
    api(CAMINHO_FAVORITOS_REMOVER, true,
        [&sv](const TContextoPedido& p, const Json& c) { return sv.FavoritosRemover(p.Conta, c); });
    api(CAMINHO_FAVORITOS_LISTAR_INSUMOS, true, [&sv](const TContextoPedido& p, const Json& c) {
        // The two listing routes share one service method and differ only in the item type fixed
        // here.
        return sv.FavoritosListar(p.Conta, "insumo", c);
    });
    api(CAMINHO_FAVORITOS_LISTAR_COMPOSICOES, true, [&sv](const TContextoPedido& p, const Json& c) {
        return sv.FavoritosListar(p.Conta, "composicao", c);
    });

    FPaginas[CAMINHO_ESQUECI_SENHA] = PaginaEsqueciSenha;
    FPaginas[CAMINHO_NOVA_CONTA] = PaginaNovaConta;
    // The page is built on each request from the service configuration, not stored as text at
    // startup.
    FPaginas[CAMINHO_DOWNLOAD] = [&sv] {
        return PaginaDownload(sv.Configuracao().VersaoAtual, sv.Configuracao().NotasVersao);
    };
}

bool TRotas::Pesada(const TPedidoHttp& pedido) const {
    // Only a POST can reach the handler. A GET to the same path is answered with a cheap 405, so
    // it does not need the heavy queue.
    if (pedido.Metodo != "POST")
        return false;
    const auto it = FApi.find(CaminhoDoAlvo(pedido.Alvo));
    return it != FApi.end() && it->second.Pesada;
}

TRespostaHttp TRotas::Atender(const TPedidoHttp& pedido) const {
    const std::string caminho = CaminhoDoAlvo(pedido.Alvo);
    if (!MetodoConhecido(pedido.Metodo))
        return RespostaDeErro(400, caminho);
    const bool leitura = pedido.Metodo == "GET" || pedido.Metodo == "HEAD";
    if (ComecaCom(caminho, PASTA_API)) {
        if (pedido.Metodo != "POST")
            return MetodoNaoPermitido(caminho);
        const auto it = FApi.find(caminho);
        if (it == FApi.end())
            return RespostaDeErro(404, caminho);
        return AtenderApi(it->second, pedido, caminho);
    }
    // Anything under /img/ counts as known even if the figure does not exist: a POST there gets
    // 405, while a GET goes on to AtenderGet and gets 404 if nothing matches.
    const bool conhecido = ComecaCom(caminho, "/img/") || FPaginas.count(caminho) > 0;
    if (conhecido && !leitura)
        return MetodoNaoPermitido(caminho);
    if (conhecido)
        return AtenderGet(caminho);
    return RespostaDeErro(404, caminho);
}

TRespostaHttp TRotas::AtenderApi(const TRotaApi& rota, const TPedidoHttp& pedido,
                                 const std::string& caminho) const {
    try {
        TContextoPedido contexto;
        contexto.Endereco = pedido.Endereco;
        // Authentication comes before the body is parsed, so a caller without a valid session gets
        // 401 even when the JSON is malformed. On routes without authentication, Conta keeps its
        // default of 0.
        if (rota.Autenticada) {
            const auto conta = ContaDoCabecalho(FServico.Contas(), pedido.Autorizacao);
            if (!conta)
                return ComoHttp(Falha(401, "Sessão inválida ou expirada. Faça login novamente."));
            contexto.Conta = *conta;
        }
        return ComoHttp(rota.Manipulador(contexto, LerCorpo(pedido.Corpo)));
    } catch (const ErroRequisicao& e) {
        // ErroRequisicao derives from std::runtime_error, so its handler must come before the
        // generic one; otherwise every 400 or 422 would turn into a 500.
        return ComoHttp(Falha(e.Status(), e.what()));
    } catch (const std::exception& e) {
        // O detalhe fica só no log do servidor.
        FLog(EscaparParaLog("erro interno em " + caminho + ": " + e.what()));
        return ComoHttp(Falha(500, "Erro interno do servidor."));
    }
}

TRespostaHttp TRotas::AtenderGet(const std::string& caminho) const {
    try {
        if (const auto pagina = FPaginas.find(caminho); pagina != FPaginas.end())
            return {200, TIPO_HTML, pagina->second(), {}};
        // regex_match demands that the whole path fit, and only the digits are captured:
        // "/img/12.jpg" looks up "12". The bytes come from the map filled in the constructor, so
        // no file path is ever built from the request.
        static const std::regex figura(R"(/img/([0-9]{1,10})\.jpg)");
        std::smatch m;
        if (std::regex_match(caminho, m, figura)) {
            if (const auto it = FFiguras.find(m[1].str()); it != FFiguras.end())
                return {200, "image/jpeg", it->second, {}};
        }
        return RespostaDeErro(404, caminho);
    } catch (const std::exception& e) {
        FLog(EscaparParaLog("erro interno em " + caminho + ": " + e.what()));
        return ComoHttp(Falha(500, "Erro interno do servidor."));
    }
}

} // namespace velquin::referencia
