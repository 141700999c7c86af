#pragma once

// O pipeline único das operações do serviço: sessão, cabeçalhos, POST JSON, conjunto de
// status aceitos, leitura protegida do JSON e classificação da resposta por regra.

#include "domain/json.h"

#include <QByteArray>
#include <QString>
#include <array>
#include <optional>
#include <span>

namespace velquin {

struct TConfiguracaoServico;

inline const QString MENSAGEM_SEM_SESSAO =
    QStringLiteral("Sessão não encontrada. Faça login novamente.");
inline const QString MENSAGEM_RESPOSTA_INVALIDA = QStringLiteral("Resposta inválida da API.");
inline const QString MENSAGEM_SEM_REFERENCIAS =
    QStringLiteral("O servidor não retornou a lista de referências.");

inline constexpr int TEMPO_LIMITE_LOGIN = 15000;
inline constexpr int TEMPO_LIMITE_COMUM = 30000;
inline constexpr int TEMPO_LIMITE_COMPARACAO = 45000;
inline constexpr int TEMPO_LIMITE_IMAGEM = 5000;
// Os tempos-limite acima são de inatividade; a requisição inteira tem um teto deste múltiplo.
inline constexpr int FATOR_TETO = 10;

inline constexpr std::array<int, 8> CODIGOS_ACEITOS_LOGIN = {200, 400, 401, 403,
                                                             405, 422, 429, 500};
inline constexpr std::array<int, 12> CODIGOS_ACEITOS = {200, 400, 401, 403, 404, 405,
                                                        422, 429, 500, 502, 503, 504};

// Regras de resposta: D (dados), R (referências), F (favoritos). O login tem a sua própria.
enum class ERegraResposta { Dados, Referencias, Favoritos };

struct TOperacaoServico {
    QString Caminho; // CAMINHO_INSUMOS (domain/caminhos_api.h)
    int TempoLimiteMs = TEMPO_LIMITE_COMUM;
    ERegraResposta Regra = ERegraResposta::Dados;
    QString FalhaPadrao;  // recusa sem "message"
    QString FalhaConexao; // qualquer falha levantada
};

// Passos comuns depois das checagens de argumento: sessão, POST do corpo e regra de resposta.
// Resposta e Mensagem são reiniciadas; nada sai daqui como exceção.
[[nodiscard]] bool ExecutarOperacao(const TOperacaoServico& operacao, const Json& corpo,
                                    Json& Resposta, QString& Mensagem);

// Resposta HTTP já conferida contra o conjunto de status aceitos.
struct TRespostaServico {
    int Status = 0;
    QByteArray Corpo;
};
// Monta os cabeçalhos, envia à origem dada e confere o status. Com token vazio vai
// "User-Agent" no lugar de "Authorization" (login). Lança ErroComunicacao.
TRespostaServico PostarJson(const TConfiguracaoServico& servico, const QString& caminho,
                            const Json& corpo, const QString& token, int tempoLimiteMs,
                            std::span<const int> aceitos);

// Lê o corpo como JSON (UTF-8 válido, aninhamento limitado); lança ErroComunicacao.
Json LerJsonResposta(const QByteArray& corpo);
// Valor de um membro como texto: string como está, número e booleano escritos, null vazio;
// objeto ou lista lança ErroComunicacao (não é texto).
QString ValorComoTexto(const Json& valor);
// "success" como verdadeiro ou falso: booleano, número diferente de zero ou o texto "true" em
// qualquer caixa; ausente ou null é falso; nullopt quando é objeto ou lista.
std::optional<bool> LerSucesso(const Json& resposta);

// Token que pode ir num cabeçalho: não vazio, só ASCII visível ou espaço.
bool TokenPodeIrEmCabecalho(const QString& token);
// Testes: a sessão aberta passa a valer para esta origem.
void VincularSessaoParaTestes(const QString& origem);

// Tempo-limite efetivo (o dos testes, quando definido) e o último nominal pedido.
int TempoLimiteEfetivo(int nominalMs);
// Teto da requisição inteira para um tempo-limite efetivo (o dos testes, quando definido).
int TetoEfetivo(int tempoLimiteMs);
int UltimoTempoLimiteNominalParaTestes();

} // namespace velquin
