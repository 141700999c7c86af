/*
 * Gives each service test a known starting state and supplies one table through which the same
 * check can be run over many client calls. The base fixture puts the local server in use, replaces
 * any earlier session with a test one and resets the time limit; the derived fixture then opens
 * the query cache on top of that. Session, time limit and cache outlive a single fixture object,
 * which is why both setup and teardown reset them. The table pairs each call with the path, time
 * limit and failure messages expected of it, and hides its arguments behind one common signature.
 */
#pragma once

// Base comum dos testes do cliente do serviço: perfil temporário, servidor HTTPS local já em
// uso, sessão aberta com um token de 64 caracteres e a tabela de todas as operações com sessão.

#include "cache/cache_consultas.h"
#include "domain/caminhos_api.h"
#include "service/api_cliente.h"
#include "service/pipeline_requisicao.h"
#include "support/perfil_temporario.h"
#include "support/servidor_https_teste.h"

#include <functional>
#include <gtest/gtest.h>
#include <ostream>
#include <string>
#include <vector>

namespace velquin::teste {

inline const QString TOKEN_TESTE =
    QStringLiteral("0123456789abcdef0123456789abcdef0123456789abcdef0123456789abcdef");

using Resposta = ServidorHttpsTeste::Resposta;

// GoogleTest builds a new object for each test, so profile and server are new every time, and both
// already exist when SetUp runs.
class ServicoTeste : public ::testing::Test {
protected:
    // The old session is cleared before the new one is set, so nothing left by another test
    // survives. If DefinirSessao fails, the assertion leaves SetUp and the test body does not run.
    void SetUp() override {
        FServidor.Usar();
        LimparSessaoParaTestes();
        ASSERT_TRUE(DefinirSessao(TOKEN_TESTE, QStringLiteral("ana@exemplo.com")));
        DefinirTempoLimiteParaTestes(0);
    }
    // GoogleTest runs this even after a fatal failure in SetUp or in the test body, so a session
    // or time limit set by one test does not reach the next.
    void TearDown() override {
        LimparSessaoParaTestes();
        DefinirTempoLimiteParaTestes(0);
    }

    // Corpo da última requisição relido como JSON ordenado e reescrito sem espaços: compara
    // membros, ordem e tipos de uma vez.
    std::string CorpoEnviado() const {
        // The type of a value shows in the text, as 87 and "87" are written differently. A body
        // that is not valid JSON, an empty one included, makes parse throw and the test fail.
        return Json::parse(FServidor.UltimaRequisicao().Corpo).dump();
    }

    // Members are destroyed in reverse order, so the profile declared first outlives the server.
    PerfilTemporario FPerfil;
    ServidorHttpsTeste FServidor;
};

// A mesma base com o cache de consultas aberto no perfil temporário, como depois do login:
// para o que consulta o cache antes do serviço.
class ServicoComCacheTeste : public ServicoTeste {
protected:
    // The base setup comes first. Closing before opening keeps a cache left open by an earlier
    // test from being used in place of the one in this profile.
    void SetUp() override {
        ServicoTeste::SetUp();
        FecharCache();
        QString motivo;
        ASSERT_TRUE(AbrirCache(motivo)) << motivo.toStdString();
    }
    // Undoes the setup in reverse: the cache is closed while the temporary profile still exists,
    // since FPerfil is destroyed only after TearDown returns.
    void TearDown() override {
        FecharCache();
        ServicoTeste::TearDown();
    }
};

// Uma operação com sessão, chamada com argumentos válidos.
enum class TRegra { D, R, F };
// The table fills these fields by position, so a field added or moved here must change in every
// row as well.
struct TOperacaoTeste {
    // Tells the rows apart; Caminho cannot, because ConsultarInsumos and ConsultarInsumo share one
    // path.
    std::string Nome;
    std::string Caminho;
    TRegra Regra;
    int TempoLimiteMs;
    QString FalhaPadrao;
    QString FalhaConexao;
    // Takes only the two outputs; the other arguments are fixed inside each lambda, so a test can
    // loop over operations whose parameter lists differ.
    std::function<bool(Json&, QString&)> Chamar;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// TOperacaoTeste. It makes a failing parameter show its name instead of a dump of the object's
// bytes.
inline void PrintTo(const TOperacaoTeste& op, std::ostream* os) {
    *os << op.Nome;
}

inline const QString FALHA_FAVORITOS =
    QStringLiteral("Não foi possível executar a operação de favoritos.");
inline const QString CONEXAO_FAVORITOS =
    QStringLiteral("Erro ao comunicar com o serviço de favoritos. Verifique sua conexão.");

// Builds a new vector on each call. The lambdas that use the local strings capture them by value,
// because they run after this function has returned and references would dangle.
inline std::vector<TOperacaoTeste> OperacoesComSessao() {
    const QString ref = QStringLiteral("2025-03-01");
    const QString sp = QStringLiteral("SP");
    const QString insumos = QStringLiteral("Não foi possível consultar os insumos.");
    const QString conexaoInsumos =
        QStringLiteral("Erro ao consultar os insumos. Verifique sua conexão.");
    return {
        {"ObterReferencias", CAMINHO_REFERENCIAS, TRegra::R, 30000,
         QStringLiteral("Não foi possível carregar as referências."),
         QStringLiteral("Erro ao carregar as referências. Verifique sua conexão."),
         [](Json& r, QString& m) { return ObterReferencias(r, m); }},
        {"ConsultarInsumos", CAMINHO_INSUMOS, TRegra::D, 30000, insumos, conexaoInsumos,
         [=](Json& r, QString& m) {
             return ConsultarInsumos(QStringLiteral("cimento"), sp, QStringLiteral("DESONERADO"),
                                     ref, 1, 20, false, r, m);
         }},
        {"ConsultarInsumo", CAMINHO_INSUMOS, TRegra::D, 30000, insumos, conexaoInsumos,
         [=](Json& r, QString& m) { return ConsultarInsumo(QStringLiteral("87"), sp, ref, r, m); }},
        {"ConsultarComposicoes", CAMINHO_COMPOSICOES, TRegra::D, 30000,
         QStringLiteral("Não foi possível consultar as composições."),
         QStringLiteral("Erro ao consultar as composições. Verifique sua conexão."),
         [=](Json& r, QString& m) {
             return ConsultarComposicoes(QStringLiteral("123"), sp, QStringLiteral("DESONERADO"),
                                         ref, 1, 20, r, m);
         }},
        {"ConsultarComposicao", CAMINHO_COMPOSICAO, TRegra::D, 30000,
         QStringLiteral("Não foi possível consultar a composição."),
         QStringLiteral("Erro ao consultar a composição. Verifique sua conexão."),
         [=](Json& r, QString& m) {
             return ConsultarComposicao(QStringLiteral("94965"), sp, QStringLiteral("TODOS"), ref,
                                        r, m);
         }},
        {"ConsultarComposicaoExplodida", CAMINHO_COMPOSICAO_EXPLODIDA, TRegra::D, 30000,
         QStringLiteral("Não foi possível consultar a composição explodida."),
         QStringLiteral("Erro ao consultar a composição explodida. Verifique sua conexão."),
         [=](Json& r, QString& m) {
             return ConsultarComposicaoExplodida(QStringLiteral("94965"), sp,
                                                 QStringLiteral("DESONERADO"), ref, r, m);
         }},
        {"ConsultarHistoricoPrecos", CAMINHO_HISTORICO, TRegra::D, 30000,
         QStringLiteral("Não foi possível consultar o histórico de preços."),
         QStringLiteral("Erro ao consultar o histórico de preços. Verifique sua conexão."),
         [=](Json& r, QString& m) {
             // Takes a period, "6m", where most of the other queries take the reference month.
             return ConsultarHistoricoPrecos(QStringLiteral("87"), sp, QStringLiteral("insumo"),
                                             QStringLiteral("6m"), r, m);
         }},
        {"CompararPrecosEstados", CAMINHO_COMPARAR, TRegra::D, 45000,
         QStringLiteral("Não foi possível consultar os preços por estado."),
         QStringLiteral("Erro ao consultar os preços por estado. Verifique sua conexão."),
         [=](Json& r, QString& m) {
             // No state is passed, as the comparison is across states. This is also the one row
             // with a limit of 45000 ms instead of 30000.
             return CompararPrecosEstados(QStringLiteral("87"), QStringLiteral("insumo"), ref, r,
                                          m);
         }},
        {"ObterReferenciasFavoritos", CAMINHO_FAVORITOS_REFERENCIAS, TRegra::F, 30000,
         FALHA_FAVORITOS, CONEXAO_FAVORITOS,
         [](Json& r, QString& m) { return ObterReferenciasFavoritos(r, m); }},
        {"VerificarFavorito", CAMINHO_FAVORITOS_VERIFICAR, TRegra::F, 30000, FALHA_FAVORITOS,
         CONEXAO_FAVORITOS,
         [=](Json& r, QString& m) {
             // The code goes as an integer here, while the price queries above pass the same 87 as
             // text.
             return VerificarFavorito(QStringLiteral("INSUMO"), 87, 26, ref, r, m);
         }},
        {"AdicionarFavorito", CAMINHO_FAVORITOS_ADICIONAR, TRegra::F, 30000, FALHA_FAVORITOS,
         CONEXAO_FAVORITOS,
         [=](Json& r, QString& m) {
             return AdicionarFavorito(QStringLiteral("COMPOSICAO"), 94965, 28, ref, r, m);
         }},
        {"RemoverFavorito", CAMINHO_FAVORITOS_REMOVER, TRegra::F, 30000, FALHA_FAVORITOS,
         CONEXAO_FAVORITOS,
         [](Json& r, QString& m) { return RemoverFavorito(QStringLiteral("insumo"), 15, r, m); }},
        {"ListarFavoritos", CAMINHO_FAVORITOS_LISTAR_INSUMOS, TRegra::F, 30000, FALHA_FAVORITOS,
         CONEXAO_FAVORITOS,
         [=](Json& r, QString& m) {
             // The type given here must agree with the path in the row, which is the one for
             // listing insumos.
             return ListarFavoritos(QStringLiteral("insumo"), ref, QStringLiteral("DESONERADO"),
                                    QString(), 0, 1, 20, false, r, m);
         }},
    };
}

} // namespace velquin::teste
