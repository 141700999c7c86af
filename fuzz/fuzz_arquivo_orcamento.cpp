// Arquivo do orçamento: qualquer byte lido não derruba; a recusa deixa o orçamento como estava e
// diz o nome do arquivo; o que abre respeita os limites de linhas e de textos, e gravado de novo
// abre igual (o que o programa grava ele abre).

#include "apoio_fuzz.h"
#include "orcamento/arquivo_orcamento.h"

#include <cstddef>
#include <cstdint>

using namespace velquin;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* dados, size_t tamanho) {
    const QByteArray bytes(reinterpret_cast<const char*>(dados), static_cast<qsizetype>(tamanho));
    const QString nome = QStringLiteral("obra.orcamento");
    TOrcamento orcamento;
    orcamento.Linhas = {NovaEtapa(QStringLiteral("Antes"))};
    const TOrcamento antes = orcamento;
    QString mensagem;
    if (!InterpretarOrcamento(bytes, nome, orcamento, mensagem)) {
        VELQUIN_GARANTIR(orcamento.Linhas == antes.Linhas && orcamento.Contexto == antes.Contexto,
                         "a recusa mudou o orçamento");
        VELQUIN_GARANTIR(mensagem.startsWith(QStringLiteral("O arquivo obra.orcamento ")),
                         "recusa sem o nome do arquivo");
        return 0;
    }
    VELQUIN_GARANTIR(mensagem.isEmpty(), "sucesso com mensagem");
    VELQUIN_GARANTIR(orcamento.Linhas.size() <= MAXIMO_LINHAS_ORCAMENTO, "linhas demais");
    for (const TLinhaOrcamento& linha : orcamento.Linhas) {
        VELQUIN_GARANTIR(linha.Descricao.size() <= TAMANHO_MAXIMO_DESCRICAO, "descrição longa");
        VELQUIN_GARANTIR(linha.Unidade.size() <= TAMANHO_MAXIMO_UNIDADE, "unidade longa");
    }
    TOrcamento relido;
    VELQUIN_GARANTIR(InterpretarOrcamento(EscreverOrcamento(orcamento), nome, relido, mensagem),
                     "o orçamento gravado não abre: %s", mensagem.toUtf8().constData());
    VELQUIN_GARANTIR(relido.Linhas == orcamento.Linhas, "as linhas mudaram na ida e volta");
    VELQUIN_GARANTIR(relido.Contexto == orcamento.Contexto, "o contexto mudou na ida e volta");
    return 0;
}
