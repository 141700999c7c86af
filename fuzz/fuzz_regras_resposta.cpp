// Regras de resposta D, R, F e a do login, com o código de verdade do pipeline e das
// operações: o transporte é trocado por este arquivo, que devolve o status e o corpo sorteados
// pelo fuzzer (transporte_fuzz.cpp). Invariantes: nada lança; sucesso tem objeto (e, na R, a lista;
// na F, success verdadeiro; no login, token de 64 caracteres); falha não tem objeto e tem mensagem
// (exceto a "message" vazia que o serviço mandou, que vai como veio).

#include "apoio_fuzz.h"
#include "service/api_cliente.h"
#include "service/pipeline_requisicao.h"
#include "transporte_fuzz.h"

#include <cstddef>
#include <cstdint>

using namespace velquin;

namespace {

// Status 200 fills four of the 20 slots, so about one input in five gets it. The second input byte
// picks the slot by remainder: 24 gives index 4, status 400.
const int STATUS[] = {200, 200, 200, 200, 400, 401, 403, 404, 405, 422,
                      429, 500, 502, 503, 504, 201, 204, 302, 418, 599};

// The result must match the verdict: an object on success, null on failure. An empty message on
// failure passes here because the service may send one; the cases that demand text check m
// themselves.
void Conferir(bool ok, const Json& r, const QString& m, const char* nome) {
    if (ok) {
        VELQUIN_GARANTIR(r.is_object(), "%s: sucesso sem objeto", nome);
        VELQUIN_GARANTIR(m.isEmpty(), "%s: sucesso com mensagem", nome);
    } else {
        VELQUIN_GARANTIR(r.is_null(), "%s: falha com objeto", nome);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* dados, size_t tamanho) {
    // Static initialisers run on the first input only, so the session and the service origin are
    // set once and kept for later inputs.
    static const bool sessao =
        DefinirSessao(QString(64, QLatin1Char('f')), QStringLiteral("f@exemplo.com.br"));
    // Static because its address is passed on below and must stay valid from one input to the
    // next.
    static const TConfiguracaoServico origem{QStringLiteral("https://127.0.0.1:1"), {}};
    static const bool configurado = (DefinirConfiguracaoServicoParaTestes(&origem), true);
    (void)sessao;
    (void)configurado;
    if (tamanho < 2)
        return 0;
    // Remainders 4 and 5 both lead to ListarFavoritos, and 7 falls to the default, the login. A
    // first byte of 15 gives 7.
    const int operacao = dados[0] % 8;
    const int status = STATUS[dados[1] % (sizeof(STATUS) / sizeof(STATUS[0]))];
    // The body is what follows the two selector bytes, empty when tamanho is 2. A second byte of
    // 255 makes the transport throw, so the status it also selects (index 15, 201) is not
    // returned.
    fuzz::DefinirResposta(
        status,
        QByteArray(reinterpret_cast<const char*>(dados + 2), static_cast<qsizetype>(tamanho - 2)),
        dados[1] == 255);

    // Starts as a string, neither object nor null, so an operation that returns without writing r
    // fails Conferir on either outcome. An untouched m is caught there on success only.
    Json r = Json("lixo");
    QString m = QStringLiteral("lixo");
    bool ok = false;
    switch (operacao) {
    case 0: {
        ok = ObterReferencias(r, m);
        Conferir(ok, r, m, "ObterReferencias");
        // For a missing key operator[] inserts null, which fails is_array too. Conferir goes first
        // because indexing a non-object by key would throw.
        if (ok)
            VELQUIN_GARANTIR(r["referencias"].is_array(), "R sem lista");
        break;
    }
    case 1:
        ok = ConsultarInsumos(QStringLiteral("cimento"), QStringLiteral("SP"),
                              QStringLiteral("DESONERADO"), QStringLiteral("2025-03-01"), 1, 20,
                              false, r, m);
        Conferir(ok, r, m, "ConsultarInsumos");
        if (!ok)
            VELQUIN_GARANTIR(!m.isEmpty(), "D sem mensagem");
        break;
    case 2:
        ok = ConsultarComposicao(QStringLiteral("1"), QStringLiteral("SP"), QStringLiteral("TODOS"),
                                 QStringLiteral("2025-03-01"), r, m);
        Conferir(ok, r, m, "ConsultarComposicao");
        if (!ok)
            VELQUIN_GARANTIR(!m.isEmpty(), "D sem mensagem");
        break;
    case 3:
        ok = CompararPrecosEstados(QStringLiteral("1"), QStringLiteral("insumo"),
                                   QStringLiteral("2025-03-01"), r, m);
        Conferir(ok, r, m, "CompararPrecosEstados");
        break;
    case 4:
    case 5:
        ok = ListarFavoritos(QStringLiteral("insumo"), QStringLiteral("2025-03-01"),
                             QStringLiteral("DESONERADO"), {}, 0, 1, 20, false, r, m);
        Conferir(ok, r, m, "ListarFavoritos");
        // Success also requires status 200, so a list accepted from a 201 or 204 would fail here.
        if (ok)
            VELQUIN_GARANTIR(status == 200 && r.contains("success"), "F sem success");
        else
            VELQUIN_GARANTIR(!m.isEmpty(), "F sem mensagem");
        break;
    case 6:
        ok = VerificarFavorito(QStringLiteral("INSUMO"), 1, 26, QStringLiteral("2025-03-01"), r, m);
        Conferir(ok, r, m, "VerificarFavorito");
        break;
    default: {
        // The login reports through res, so r and m play no part in this case.
        TResultadoLogin res;
        ok = AutenticarUsuario(QStringLiteral("a@b.com.br"), QStringLiteral("segredo"), res);
        if (ok) {
            VELQUIN_GARANTIR(res.Token.size() == 64, "login com token de %d",
                             int(res.Token.size()));
            VELQUIN_GARANTIR(res.Mensagem.isEmpty(), "login com mensagem");
        } else {
            // A refusal must leave no token behind, whatever the body carried.
            VELQUIN_GARANTIR(res.Token.isEmpty(), "falha de login deixou token");
            VELQUIN_GARANTIR(!res.AtualizacaoDisponivel, "falha com atualização");
        }
        VELQUIN_GARANTIR(!res.Mensagem.contains(QStringLiteral("segredo")), "senha na mensagem");
        break;
    }
    }
    return 0;
}
