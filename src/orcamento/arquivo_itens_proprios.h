#pragma once

// Os itens próprios em JSON, como o arquivo do orçamento (membro "itens_proprios") e a
// biblioteca do escritório os guardam, e o arquivo da biblioteca (.velquinbase):
//
// {"formato": "velquin-base", "versao": 1, "programa": "Velquin Consulta 1.1.4",
//  "itens_proprios": [{"codigo": "P-0001", "descricao": "PORTA DE CORRER ...", "unidade": "UN",
//                      "preco_desonerado": 1250.5, "preco_naodesonerado": 1250.5,
//                      "preco_semencargos": null, "fonte": "COTACAO",
//                      "fornecedor": "Madeireira Boa Vista", "data_cotacao": "2026-03-05",
//                      "documento": "PROP-118"}],
//  "composicoes_proprias": [...]}
//
// "fonte" é "COTACAO" ou "PROPRIO"; fornecedor, data e documento só aparecem na cotação;
// "composicoes_proprias" (como no orçamento) pode faltar. A leitura tem os limites da do
// orçamento (tamanho, aninhamento e, valor a valor enquanto o JSON é lido, quantos itens,
// composições, itens de composição e textos: limites_arquivo_orcamento.h) e cada item passa
// pelas regras de itens_proprios.h; a gravação é atômica.

#include "domain/json.h"
#include "orcamento/orcamento.h"

#include <QByteArray>
#include <QString>
#include <vector>

namespace velquin {

inline const QString FORMATO_BIBLIOTECA = QStringLiteral("velquin-base");
inline constexpr int VERSAO_FORMATO_BIBLIOTECA = 1;
inline const QString EXTENSAO_BIBLIOTECA = QStringLiteral("velquinbase");
inline constexpr qint64 TAMANHO_MAXIMO_ARQUIVO_BIBLIOTECA = 16LL * 1024 * 1024;

Json ItensPropriosParaJson(const std::vector<TItemProprio>& itens);
// Em falha, o motivo (sem a frase do arquivo) e "itens" não muda.
bool LerItensPropriosJson(const Json& lista, std::vector<TItemProprio>& itens, QString& motivo);

// As composições próprias: {"codigo": "C-0001", "descricao": ..., "unidade": "M2",
// "itens": [{"tipo": "INSUMO", "codigo": "1379", "descricao": ..., "unidade": "KG",
//            "coeficiente": 0.35, "preco_desonerado": 0.57, ...}]}; os preços só nos do SINAPI.
// Cada composição passa pelas regras de composicoes_proprias.h contra "proprios".
Json ComposicoesPropriasParaJson(const std::vector<TComposicaoPropria>& composicoes);
bool LerComposicoesPropriasJson(const Json& lista, const std::vector<TItemProprio>& proprios,
                                std::vector<TComposicaoPropria>& composicoes, QString& motivo);

// O que a biblioteca guarda: os insumos e as composições próprias do escritório.
struct TBibliotecaPropria {
    std::vector<TItemProprio> Itens;
    std::vector<TComposicaoPropria> Composicoes;

    bool operator==(const TBibliotecaPropria&) const = default;
};

QByteArray EscreverBiblioteca(const TBibliotecaPropria& biblioteca);
// "nome" é o que as mensagens mostram ("escritorio.velquinbase").
bool InterpretarBiblioteca(const QByteArray& bytes, const QString& nome,
                           TBibliotecaPropria& biblioteca, QString& mensagem);
bool LerArquivoBiblioteca(const QString& caminho, TBibliotecaPropria& biblioteca,
                          QString& mensagem);
bool GravarArquivoBiblioteca(const QString& caminho, const TBibliotecaPropria& biblioteca,
                             QString& mensagem);

} // namespace velquin
