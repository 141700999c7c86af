#pragma once

// O arquivo do orçamento: texto JSON em UTF-8 com um identificador de formato e a versão, o
// contexto, os dados da obra (opcionais: um arquivo sem eles abre com todos vazios), as linhas e
// os preços como foram consultados pela última vez (com a data), para que o orçamento abra
// precificado mesmo sem rede. A leitura tem limites de tamanho, de aninhamento, de valores e dos
// textos (limites_arquivo_orcamento.h) e nunca busca nem executa nada; a gravação é atômica
// (QSaveFile): numa falha o arquivo anterior fica como estava.
//
// {"formato": "velquin-orcamento", "versao": 2,
//  "contexto": {"estado": "SP", "data_referencia": "2025-03-01", "bdi": {...},
//               "regime": "DESONERADO", "precos_consultados_em": "2026-03-05T14:07:09"},
//  "obra": {"obra": "Escola Municipal", "cliente": "Prefeitura", "local": "Recife - PE",
//           "responsavel_tecnico": "...", "registro_profissional": "CREA-PE 12345",
//           "numero_art": "", "data_orcamento": "2026-03-05", "observacoes": "..."},
//  "linhas": [{"tipo": "ETAPA", "descricao": "Fundações"},
//             {"tipo": "INSUMO", "codigo": "1379", "descricao": "CIMENTO ...", "unidade": "KG",
//              "quantidade": 12.5, "preco_desonerado": null, "preco_naodesonerado": 0.56,
//              "preco_semencargos": null, "fornecimento": true, "expressao": "2,5*5",
//              "observacao": "laje"}]}
// O BDI e a sua leitura estão em arquivo_bdi.h; "fornecimento" só aparece quando é verdadeiro.
// "expressao" (a memória de cálculo da quantidade) e "observacao" são opcionais: os arquivos
// sem elas abrem como sempre.
// O formato 3 acrescenta os itens próprios: linhas de tipo "PROPRIO" e "COMPOSICAO_PROPRIA" e
// os membros "itens_proprios" e "composicoes_proprias" (arquivo_itens_proprios.h); sem eles o
// arquivo continua no formato 2.
// O formato 1 (BDI único, um número) ainda abre: o BDI vira informado em todos os regimes.

#include "domain/json.h"
#include "orcamento/orcamento.h"

#include <QByteArray>
#include <QDateTime>
#include <QFileDevice>
#include <QString>
#include <string_view>

namespace velquin {

inline const QString FORMATO_ORCAMENTO = QStringLiteral("velquin-orcamento");
inline constexpr int VERSAO_FORMATO_ORCAMENTO = 3;
inline const QString EXTENSAO_ORCAMENTO = QStringLiteral("orcamento");
// Nenhum orçamento dentro do limite de linhas chega perto disto.
inline constexpr qint64 TAMANHO_MAXIMO_ARQUIVO_ORCAMENTO = 64LL * 1024 * 1024;

// O que a cópia de segurança automática guarda além do orçamento.
struct TExtrasAutossalvo {
    QString ArquivoOriginal; // vazio: orçamento sem título
    QDateTime AlteradoEm;
    QString Diario = {}; // a marca do diário de edições que continua esta cópia; vazio: nenhum
};

QByteArray EscreverOrcamento(const TOrcamento& orcamento,
                             const TExtrasAutossalvo* extras = nullptr);
// "nome" é o que as mensagens mostram ("obra.orcamento"). Em falha, o orçamento não muda.
bool InterpretarOrcamento(const QByteArray& bytes, const QString& nome, TOrcamento& orcamento,
                          QString& mensagem, TExtrasAutossalvo* extras = nullptr);

bool LerArquivoOrcamento(const QString& caminho, TOrcamento& orcamento, QString& mensagem,
                         TExtrasAutossalvo* extras = nullptr);
// Com permissões dadas, o arquivo nasce com elas (e não com as da umask).
bool GravarArquivoOrcamento(const QString& caminho, const TOrcamento& orcamento, QString& mensagem,
                            const TExtrasAutossalvo* extras = nullptr,
                            QFileDevice::Permissions permissoes = {});

// Uma linha do orçamento como o arquivo a escreve (um objeto JSON compacto), acrescentada ao fim
// de "saida" depois de "antes"; e a leitura de uma linha, com as conferências do arquivo
// ("numero" conta de 1 e vai para o motivo). O diário da cópia de segurança usa as duas.
void AcrescentarLinhaOrcamento(QByteArray& saida, std::string_view antes,
                               const TLinhaOrcamento& linha);
bool InterpretarLinhaOrcamento(const Json& objeto, size_t numero, TLinhaOrcamento& linha,
                               QString& motivo);

// Nome que as mensagens e a barra de título mostram: o nome do arquivo, sem a pasta.
QString NomeDoArquivo(const QString& caminho);

} // namespace velquin
