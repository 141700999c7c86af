/*
 * Describes each service operation as one table row, so that a single test body can run against
 * all of them, and provides a reference reading of reply bodies. A test takes a row, loads its
 * recorded reply with LerFixture, alters it, has the test server send it, and runs Chamar to get
 * the success flag, the JSON and the user message. InterpretarComoCliente and MensagemDoServico
 * work out separately, from the same bytes, what the client should have read. The table is built
 * once and not changed afterwards.
 */
#pragma once

// As operações do cliente do serviço vistas pelos testes de confiabilidade: caminho, regra de
// resposta, textos próprios, a resposta real gravada (respostas/*.json) e como chamar.

#include "domain/caminhos_api.h"
#include "domain/json.h"
#include "service/api_cliente.h"
#include "service/pipeline_requisicao.h"

#include <QString>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace velquin::teste {

// Rows are filled by position, so the field order is part of the contract: FalhaPadrao and
// FalhaConexao are both QString, and swapping them would still compile.
struct TOperacaoTeste {
    std::string Nome;
    std::string Caminho;
    std::string Fixture; // arquivo em respostas/
    ERegraResposta Regra = ERegraResposta::Dados;
    QString FalhaPadrao;
    // Exact text expected when the exchange itself fails; ListasEnormes compares it with the
    // message received when the body is larger than LIMITE_CORPO.
    QString FalhaConexao;
    // Makes the real client call with fixed arguments, returning its success flag and filling the
    // reply and the message, so tests need not know each signature.
    std::function<bool(Json&, QString&)> Chamar;
};

inline std::filesystem::path PastaRespostas() {
    return std::filesystem::path(VELQUIN_PASTA_TESTES) / "confiabilidade" / "respostas";
}

// Throws when the file can't be opened, and Json::parse throws on invalid content, so a missing or
// broken recording stops the test instead of passing as an empty base for mutations.
inline Json LerFixture(const std::string& nome) {
    std::ifstream arquivo(PastaRespostas() / nome);
    if (!arquivo)
        throw std::runtime_error("resposta gravada ausente: " + nome);
    std::stringstream texto;
    texto << arquivo.rdbuf();
    return Json::parse(texto.str());
}

// Decodes explicitly as UTF-8 because the expected texts carry accents and are compared whole with
// the client's messages.
inline QString Q(const char* texto) {
    return QString::fromUtf8(texto);
}

// The function-local static is built on the first call and lives until the program ends, so
// references to rows stay valid. ListasEnormes uses the position in this list as its test
// parameter, so inserting or moving a row changes which operation an index means.
inline const std::vector<TOperacaoTeste>& OperacoesDoServico() {
    static const std::vector<TOperacaoTeste> lista = [] {
        // Shared by the six favorites rows, whose expected failure texts are the same; the other
        // rows carry their own.
        const QString fp = Q("Não foi possível executar a operação de favoritos.");
        const QString fc =
            Q("Erro ao comunicar com o serviço de favoritos. Verifique sua conexão.");
        using R = ERegraResposta;
        std::vector<TOperacaoTeste> l;
        l.push_back({"ObterReferencias", CAMINHO_REFERENCIAS, "referencias.json", R::Referencias,
                     Q("Não foi possível carregar as referências."),
                     Q("Erro ao carregar as referências. Verifique sua conexão."),
                     [](Json& r, QString& m) { return ObterReferencias(r, m); }});
        l.push_back({"ConsultarInsumos", CAMINHO_INSUMOS, "insumos.json", R::Dados,
                     Q("Não foi possível consultar os insumos."),
                     Q("Erro ao consultar os insumos. Verifique sua conexão."),
                     [](Json& r, QString& m) {
                         return ConsultarInsumos(Q("cimento"), Q("SP"), Q("DESONERADO"),
                                                 Q("2025-03-01"), 1, 20, false, r, m);
                     }});
        // Has the same path and failure texts as ConsultarInsumos, so Caminho does not identify a
        // row; Nome does. What differs is the recorded reply and the function called.
        l.push_back({"ConsultarInsumo", CAMINHO_INSUMOS, "insumo.json", R::Dados,
                     Q("Não foi possível consultar os insumos."),
                     Q("Erro ao consultar os insumos. Verifique sua conexão."),
                     [](Json& r, QString& m) {
                         return ConsultarInsumo(Q("1379"), Q("SP"), Q("2025-03-01"), r, m);
                     }});
        l.push_back({"ConsultarComposicoes", CAMINHO_COMPOSICOES, "composicoes.json", R::Dados,
                     Q("Não foi possível consultar as composições."),
                     Q("Erro ao consultar as composições. Verifique sua conexão."),
                     [](Json& r, QString& m) {
                         return ConsultarComposicoes(Q("chapisco"), Q("SP"), Q("DESONERADO"),
                                                     Q("2025-03-01"), 1, 20, r, m);
                     }});
        l.push_back(
            {"ConsultarComposicao", CAMINHO_COMPOSICAO, "composicao.json", R::Dados,
             Q("Não foi possível consultar a composição."),
             Q("Erro ao consultar a composição. Verifique sua conexão."), [](Json& r, QString& m) {
                 return ConsultarComposicao(Q("87878"), Q("SP"), Q("TODOS"), Q("2025-03-01"), r, m);
             }});
        l.push_back({"ConsultarComposicaoExplodida", CAMINHO_COMPOSICAO_EXPLODIDA,
                     "composicao_explode.json", R::Dados,
                     Q("Não foi possível consultar a composição explodida."),
                     Q("Erro ao consultar a composição explodida. Verifique sua conexão."),
                     [](Json& r, QString& m) {
                         return ConsultarComposicaoExplodida(Q("87878"), Q("SP"), Q("DESONERADO"),
                                                             Q("2025-03-01"), r, m);
                     }});
        l.push_back({"ConsultarHistoricoPrecos", CAMINHO_HISTORICO, "historico.json", R::Dados,
                     Q("Não foi possível consultar o histórico de preços."),
                     Q("Erro ao consultar o histórico de preços. Verifique sua conexão."),
                     [](Json& r, QString& m) {
                         return ConsultarHistoricoPrecos(Q("1379"), Q("SP"), Q("insumo"), Q("1y"),
                                                         r, m);
                     }});
        l.push_back({"CompararPrecosEstados", CAMINHO_COMPARAR, "comparar.json", R::Dados,
                     Q("Não foi possível consultar os preços por estado."),
                     Q("Erro ao consultar os preços por estado. Verifique sua conexão."),
                     [](Json& r, QString& m) {
                         return CompararPrecosEstados(Q("1379"), Q("insumo"), Q("2025-03-01"), r,
                                                      m);
                     }});
        l.push_back({"ObterReferenciasFavoritos", CAMINHO_FAVORITOS_REFERENCIAS,
                     "favoritos_referencias.json", R::Favoritos, fp, fc,
                     [](Json& r, QString& m) { return ObterReferenciasFavoritos(r, m); }});
        l.push_back({"VerificarFavorito", CAMINHO_FAVORITOS_VERIFICAR, "favoritos_verificar.json",
                     R::Favoritos, fp, fc, [](Json& r, QString& m) {
                         return VerificarFavorito(Q("INSUMO"), 1379, 26, Q("2025-03-01"), r, m);
                     }});
        l.push_back({"AdicionarFavorito", CAMINHO_FAVORITOS_ADICIONAR, "favoritos_adicionar.json",
                     R::Favoritos, fp, fc, [](Json& r, QString& m) {
                         return AdicionarFavorito(Q("INSUMO"), 1379, 26, Q("2025-03-01"), r, m);
                     }});
        l.push_back({"RemoverFavorito", CAMINHO_FAVORITOS_REMOVER, "favoritos_remover.json",
                     R::Favoritos, fp, fc,
                     [](Json& r, QString& m) { return RemoverFavorito(Q("insumo"), 7, r, m); }});
        l.push_back({"ListarFavoritosInsumos", CAMINHO_FAVORITOS_LISTAR_INSUMOS,
                     "favoritos_listar_insumos.json", R::Favoritos, fp, fc,
                     [](Json& r, QString& m) {
                         return ListarFavoritos(Q("insumo"), Q("2025-03-01"), Q("DESONERADO"),
                                                Q(""), 26, 1, 20, false, r, m);
                     }});
        // Calls the same function as the previous row; the first argument changes to "composicao",
        // and the expected path and recorded reply change with it.
        l.push_back({"ListarFavoritosComposicoes", CAMINHO_FAVORITOS_LISTAR_COMPOSICOES,
                     "favoritos_listar_composicoes.json", R::Favoritos, fp, fc,
                     [](Json& r, QString& m) {
                         return ListarFavoritos(Q("composicao"), Q("2025-03-01"), Q("DESONERADO"),
                                                Q(""), 0, 1, 20, false, r, m);
                     }});
        return l;
    }();
    return lista;
}

// Profundidade de aninhamento como o pipeline a mede (fora de textos).
inline int ProfundidadeJson(const std::string& corpo) {
    int atual = 0, maxima = 0;
    bool texto = false, escape = false;
    for (char c : corpo) {
        if (texto) {
            // The character after a backslash is skipped, so an escaped quote does not end the
            // text. In {"a":"\"["} the bracket is still inside the text and the depth stays 1.
            if (escape)
                escape = false;
            else if (c == '\\')
                escape = true;
            else if (c == '"')
                texto = false;
        } else if (c == '"') {
            texto = true;
        } else if (c == '[' || c == '{') {
            // Keeps the deepest level reached, not the final one: [[1],[2]] goes 1, 2, 1, 2, 1, 0
            // and gives 2. Balance is not checked, so a truncated [[ also gives 2 and is left for
            // the parser to reject.
            maxima = std::max(maxima, ++atual);
        } else if (c == ']' || c == '}') {
            --atual;
        }
    }
    return maxima;
}

// O corpo como o cliente deveria lê-lo: objeto/valor JSON, ou descartado (null + false).
inline bool InterpretarComoCliente(const std::string& corpo, Json& lido) {
    // Checked before parsing, so a body that is too deep is dropped even when it is valid JSON.
    // Depth 256 still passes and 257 does not; the 300 nested lists among the substitutes in
    // mutacoes.h fall here.
    if (ProfundidadeJson(corpo) > 256)
        return false;
    try {
        // lido is assigned only if the parse succeeds; on either false return it keeps what the
        // caller passed in, so start it as null.
        lido = Json::parse(corpo);
        return true;
    } catch (const Json::exception&) {
        return false;
    }
}

// "message" como texto, como o usuário deveria vê-la; false quando não pode ser lida.
inline bool MensagemDoServico(const Json& lido, QString& mensagem) {
    // Cleared first, so a missing or null "message", or a reply that is not an object, counts as
    // readable with empty text, and no text from an earlier call remains.
    mensagem.clear();
    if (!lido.is_object() || !lido.contains("message"))
        return true;
    const Json& m = lido["message"];
    if (m.is_null())
        return true;
    if (m.is_string()) {
        mensagem = QString::fromStdString(m.get<std::string>());
        return true;
    }
    if (m.is_boolean()) {
        mensagem = m.get<bool>() ? Q("true") : Q("false");
        return true;
    }
    if (m.is_number()) {
        // Uses the JSON spelling of the number, so 42 becomes "42" and 0.125 becomes "0.125".
        mensagem = QString::fromStdString(m.dump());
        return true;
    }
    // Only an object or a list gets here from parsed JSON: "message" exists but has no text form,
    // and mensagem stays empty.
    return false;
}

} // namespace velquin::teste
