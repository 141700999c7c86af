#pragma once

// Cliente do serviço Velquin: uma função por operação, todas sobre o mesmo pipeline
// (pipeline_requisicao.h). Resultado: true em caso de sucesso; em falha, Mensagem traz o
// texto em português para o usuário e Resposta fica vazia (null).

#include "domain/json.h"

#include <QByteArray>
#include <QString>

namespace velquin {

inline const QString VERSAO_PROGRAMA = QStringLiteral(VELQUIN_VERSAO);

// Sessão: escrita uma única vez pela janela de login; o token nunca vai para log ou disco.
const QString& TokenSessao();
const QString& EmailUsuario();
// Origem que emitiu o token: ele só vai para ela. Se a origem em uso mudar no meio da execução,
// as operações pedem um novo login em vez de segui-la.
const QString& OrigemSessao();
// false (e nada muda) se a sessão já foi definida, ou se o token é vazio ou tem caractere
// que não pode ir num cabeçalho (controle, não ASCII). Sem origem vale a que está em uso.
bool DefinirSessao(const QString& token, const QString& email, const QString& origem = {});
void LimparSessaoParaTestes();

// Origem do serviço: padrão da compilação ou seção "Servico" do arquivo de configurações
// ("Origem", só https sem caminho; "CertificadoCA", arquivo PEM confiável). Só um arquivo lido
// por inteiro muda a que está em uso; um que não pôde ser lido a deixa como estava.
struct TConfiguracaoServico {
    QString Origem;
    QString CertificadoCA;
};
TConfiguracaoServico ConfiguracaoServico();
// Testes: fixa a configuração sem ler o arquivo (nullptr volta ao arquivo e à origem padrão).
// A configuração é copiada; uma sessão aberta passa a valer para a nova origem.
void DefinirConfiguracaoServicoParaTestes(const TConfiguracaoServico* configuracao);
// Testes: substitui os tempos-limite de inatividade (login 15 s, comum 30 s, comparação 45 s);
// 0 desfaz.
void DefinirTempoLimiteParaTestes(int milissegundos);
// Testes: substitui o teto da requisição inteira (10 vezes o tempo-limite); 0 desfaz.
void DefinirTetoParaTestes(int milissegundos);

// Login.
struct TResultadoLogin {
    QString Token;
    QString Mensagem;
    QString UrlDownload;
    bool AtualizacaoDisponivel = false;
    QString VersaoDisponivel;
    QString NotasVersao;
    QString Origem; // a que emitiu o token (só no sucesso)
};
[[nodiscard]] bool AutenticarUsuario(const QString& email, const QString& senha,
                                     TResultadoLogin& resultado);

// Catálogo.
[[nodiscard]] bool ObterReferencias(Json& Resposta, QString& Mensagem);
[[nodiscard]] bool ConsultarInsumos(const QString& busca, const QString& estado,
                                    const QString& regime, const QString& referencia, int pagina,
                                    int limite, bool detalhe, Json& Resposta, QString& Mensagem);
[[nodiscard]] bool ConsultarInsumo(const QString& codigo, const QString& estado,
                                   const QString& referencia, Json& Resposta, QString& Mensagem);
[[nodiscard]] bool ConsultarComposicoes(const QString& busca, const QString& estado,
                                        const QString& regime, const QString& referencia,
                                        int pagina, int limite, Json& Resposta, QString& Mensagem);

// Detalhes.
[[nodiscard]] bool ConsultarComposicao(const QString& codigo, const QString& estado,
                                       const QString& regime, const QString& referencia,
                                       Json& Resposta, QString& Mensagem);
[[nodiscard]] bool ConsultarComposicaoExplodida(const QString& codigo, const QString& estado,
                                                const QString& regime, const QString& referencia,
                                                Json& Resposta, QString& Mensagem);
[[nodiscard]] bool ConsultarHistoricoPrecos(const QString& codigo, const QString& estado,
                                            const QString& tipo, const QString& periodo,
                                            Json& Resposta, QString& Mensagem);
[[nodiscard]] bool CompararPrecosEstados(const QString& codigo, const QString& tipo,
                                         const QString& referencia, Json& Resposta,
                                         QString& Mensagem);

// Favoritos.
[[nodiscard]] bool ExecutarFavoritos(const QString& arquivo, const Json& requisicao, Json& Resposta,
                                     QString& Mensagem);
[[nodiscard]] bool ObterReferenciasFavoritos(Json& Resposta, QString& Mensagem);
[[nodiscard]] bool VerificarFavorito(const QString& tipo, int codigoItem, int estadoId,
                                     const QString& referencia, Json& Resposta, QString& Mensagem);
[[nodiscard]] bool AdicionarFavorito(const QString& tipo, int codigoItem, int estadoId,
                                     const QString& referencia, Json& Resposta, QString& Mensagem);
[[nodiscard]] bool RemoverFavorito(const QString& tipo, int favoritoId, Json& Resposta,
                                   QString& Mensagem);
[[nodiscard]] bool ListarFavoritos(const QString& tipo, const QString& referencia,
                                   const QString& regime, const QString& pesquisa, int estadoId,
                                   int pagina, int limite, bool contextoNaoDefinido, Json& Resposta,
                                   QString& Mensagem);

// Figura do insumo: GET de origem + "/img/" + código + ".jpg". false em qualquer falha.
bool BaixarImagemInsumo(const QString& codigo, QByteArray& dados);

} // namespace velquin
