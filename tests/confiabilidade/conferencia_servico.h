#pragma once

// Conferência das operações do cliente contra respostas derivadas das reais: membros
// removidos, tipos trocados, números extremos, textos enormes, UTF-8 inválido, listas vazias e
// enormes, corpos cortados, e cada código de status. O resultado é conferido contra as regras
// de resposta (D, R, F): sucesso com o objeto lido, ou a mensagem própria da operação.
// Cada *_malformado_test.cpp instancia os testes para um grupo de operações.
//
// VELQUIN_CASOS=N (casos por operação, padrão 100) e VELQUIN_SEMENTE=S reproduzem uma rodada.

#include "confiabilidade/mutacoes.h"
#include "confiabilidade/operacoes.h"
#include "confiabilidade/servidor_falhas.h"
#include "support/perfil_temporario.h"

#include <QStringList>
#include <gtest/gtest.h>
#include <optional>
#include <set>

namespace velquin::teste {

inline constexpr int CASOS_PADRAO = 100;
// Limite de leitura do transporte: acima disso a resposta é falha de conexão.
inline constexpr size_t LIMITE_CORPO = 32u * 1024 * 1024;

struct TEsperado {
    std::optional<bool> Resultado; // vazio: a regra não decide (tipo estranho em "success")
    QStringList Mensagens;         // aceitas quando o resultado é false
};

// Os conjuntos de status aceitos escritos aqui mesmo, e não lidos do programa: o oráculo que
// copia a constante concorda com qualquer mudança nela.
inline bool Aceito(int status, bool login) {
    static const std::set<int> aceitosLogin = {200, 400, 401, 403, 405, 422, 429, 500};
    static const std::set<int> aceitos = {200, 400, 401, 403, 404, 405,
                                          422, 429, 500, 502, 503, 504};
    return (login ? aceitosLogin : aceitos).count(status) > 0;
}

// "message" ou o texto padrão; a de leitura impossível é falha de conexão.
inline QString Recusa(const Json& lido, const TOperacaoTeste& op, bool vazioVale) {
    QString m;
    if (!MensagemDoServico(lido, m))
        return op.FalhaConexao;
    if (vazioVale && lido.contains("message"))
        return m;
    return m.isEmpty() ? op.FalhaPadrao : m;
}

inline TEsperado Esperado(const TOperacaoTeste& op, int status, const std::string& corpo) {
    if (!Aceito(status, false) || corpo.size() > LIMITE_CORPO)
        return {false, {op.FalhaConexao}};
    Json lido;
    if (!InterpretarComoCliente(corpo, lido))
        return {false, {op.FalhaConexao}};
    const bool objeto = lido.is_object();
    if (op.Regra == ERegraResposta::Favoritos) {
        if (!objeto)
            return {false, {MENSAGEM_RESPOSTA_INVALIDA}};
        const auto s = lido.find("success");
        const bool recusa = status != 200 || s == lido.end() || *s == false;
        if (recusa)
            return {false, {Recusa(lido, op, false)}};
        if (*s == true)
            return {true, {}};
        return {std::nullopt, {Recusa(lido, op, false)}};
    }
    if (status != 200)
        return {false, {Recusa(lido, op, false)}};
    if (!objeto)
        return {false, {MENSAGEM_RESPOSTA_INVALIDA}};
    if (op.Regra == ERegraResposta::Dados)
        return {true, {}};
    const auto s = lido.find("success");
    const auto refs = lido.find("referencias");
    const bool lista = refs != lido.end() && refs->is_array();
    if (s == lido.end() || *s == false)
        return {false, {Recusa(lido, op, true)}};
    if (*s == true)
        return lista ? TEsperado{true, {}} : TEsperado{false, {MENSAGEM_SEM_REFERENCIAS}};
    return {std::nullopt, {Recusa(lido, op, true), MENSAGEM_SEM_REFERENCIAS}};
}

inline std::string Resumo(const std::string& texto) {
    return texto.size() <= 160
               ? texto
               : texto.substr(0, 160) + "... (" + std::to_string(texto.size()) + " bytes)";
}

class AmbienteServico : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        FPerfil = new PerfilTemporario;
        FServidor = new ServidorFalhas;
        FServidor->Usar();
        LimparSessaoParaTestes();
        ASSERT_TRUE(DefinirSessao(QString(64, QLatin1Char('t')), QStringLiteral("a@b.com.br")));
    }
    static void TearDownTestSuite() {
        delete FServidor;
        delete FPerfil;
        LimparSessaoParaTestes();
    }
    // Roda um caso e confere contra o esperado; devolve false (com a falha já relatada) se não
    // bateu.
    static bool Conferir(const TOperacaoTeste& op, int status, const std::string& corpo,
                         const std::string& descricao) {
        TRespostaFalha r;
        r.Status = status;
        r.Corpo = corpo;
        FServidor->Responder(r);
        Json resposta = Json("lixo anterior");
        QString mensagem = QStringLiteral("lixo anterior");
        const bool ok = op.Chamar(resposta, mensagem);
        const TEsperado esperado = Esperado(op, status, corpo);
        const std::string contexto = op.Nome + " | " + descricao + " | status " +
                                     std::to_string(status) + " | corpo " + Resumo(corpo) +
                                     " | semente " + std::to_string(SementeDoAmbiente());
        if (ok) {
            EXPECT_TRUE(!esperado.Resultado.has_value() || *esperado.Resultado) << contexto;
            EXPECT_TRUE(resposta.is_object()) << contexto;
            EXPECT_TRUE(mensagem.isEmpty()) << contexto;
            if (op.Regra == ERegraResposta::Referencias) {
                EXPECT_TRUE(resposta.is_object() && resposta.contains("referencias") &&
                            resposta["referencias"].is_array())
                    << contexto;
            }
        } else {
            EXPECT_TRUE(!esperado.Resultado.has_value() || !*esperado.Resultado)
                << contexto << " | mensagem " << mensagem.toStdString();
            EXPECT_TRUE(resposta.is_null()) << contexto;
            EXPECT_TRUE(esperado.Mensagens.contains(mensagem))
                << contexto << " | mensagem " << mensagem.toStdString() << " | aceitas "
                << esperado.Mensagens.join(QStringLiteral(" / ")).toStdString();
        }
        return !::testing::Test::HasFailure();
    }

    static PerfilTemporario* FPerfil;
    static ServidorFalhas* FServidor;
};
inline PerfilTemporario* AmbienteServico::FPerfil = nullptr;
inline ServidorFalhas* AmbienteServico::FServidor = nullptr;

class RespostasMalformadas : public AmbienteServico,
                             public ::testing::WithParamInterface<size_t> {};

TEST_P(RespostasMalformadas, CadaMutacaoDaRespostaReal) {
    const TOperacaoTeste& op = OperacoesDoServico()[GetParam()];
    const Json base = LerFixture(op.Fixture);
    // A resposta real passa.
    ASSERT_TRUE(Conferir(op, 200, base.dump(), "resposta real"));
    TGeradorCasos gerador(base, CasosDoAmbiente(CASOS_PADRAO),
                          SementeDoAmbiente() ^ std::hash<std::string>{}(op.Nome), false);
    TMutacao caso;
    int rodados = 0;
    while (gerador.Proximo(caso)) {
        ++rodados;
        if (!Conferir(op, 200, caso.Corpo, caso.Descricao))
            break; // a primeira falha basta para reproduzir
    }
    RecordProperty("casos", rodados);
    std::printf("[ casos    ] %s: %d\n", op.Nome.c_str(), rodados);
}

// Cada status dos conjuntos aceitos e de fora deles, com corpos de recusa variados.
TEST_P(RespostasMalformadas, CadaStatus) {
    const TOperacaoTeste& op = OperacoesDoServico()[GetParam()];
    const Json base = LerFixture(op.Fixture);
    const std::vector<std::string> corpos = {
        base.dump(),
        R"({"success":false,"message":"Recusado pelo serviço."})",
        R"({"success":false,"message":""})",
        R"({"success":false,"message":null})",
        R"({"success":false,"message":{"texto":"objeto"}})",
        R"({"success":false,"message":12.5})",
        R"({"success":false})",
        "<html><body>Bad Gateway</body></html>",
        "",
        "[]"};
    const std::vector<int> status = {200, 201, 202, 204, 206, 301, 302, 303, 304, 307, 308,
                                     400, 401, 402, 403, 404, 405, 406, 408, 409, 410, 413,
                                     418, 422, 429, 451, 500, 501, 502, 503, 504, 505, 599};
    int rodados = 0;
    for (int s : status)
        for (const auto& corpo : corpos) {
            ++rodados;
            if (!Conferir(op, s, corpo, "status"))
                return;
        }
    std::printf("[ casos    ] %s status: %d\n", op.Nome.c_str(), rodados);
}

// Índices das operações pelo nome, para instanciar um grupo.
inline std::vector<size_t> Operacoes(std::initializer_list<const char*> nomes) {
    std::vector<size_t> indices;
    for (const char* nome : nomes)
        for (size_t i = 0; i < OperacoesDoServico().size(); ++i)
            if (OperacoesDoServico()[i].Nome == nome)
                indices.push_back(i);
    return indices;
}

inline std::string NomeDaOperacao(const ::testing::TestParamInfo<size_t>& info) {
    return OperacoesDoServico()[info.param].Nome;
}

} // namespace velquin::teste
