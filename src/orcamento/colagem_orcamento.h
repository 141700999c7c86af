#pragma once

// Linhas copiadas de uma planilha (Excel, LibreOffice: células separadas por tabulação, ou
// por ";" num texto) viram etapas e itens do orçamento. Sem cabeçalho, cada linha traz o
// código, ou o tipo e o código, e opcionalmente a quantidade na coluna seguinte (número ou
// conta, com vírgula decimal; vazia vale 1); "Etapa" e o título, ou uma numeração curta ("2",
// "2.") e um título de palavras, são uma etapa. O cabeçalho só é reconhecido pelos títulos
// (uma primeira linha sem códigos que tenha a coluna "Código"), nunca pela posição; com ele, as
// colunas valem pelo título ("Item", "Tipo", "Código", "Descrição", "Quantidade", "Memória de
// cálculo", "Observação", "Fornecimento"...): os de qualquer saída da tabela das colunas
// (colunas_orcamento.h), como na cópia do próprio orçamento (copia_orcamento.h), e algumas
// abreviações; os que ela não usa (preços, totais, "Fonte") são só reconhecidos. Um código
// próprio do escritório com letra e dígito ("P-0001", "C-0001") também é código; quem cola o
// procura nos itens do orçamento (LinhaPropriaColada, itens_proprios.h). Nenhuma linha some em
// silêncio: o que não pode ser lido volta em Rejeitadas, com o número da linha e o motivo.

#include <QString>
#include <QStringList>
#include <cstdint>
#include <vector>

namespace velquin {

inline constexpr qsizetype TAMANHO_MAXIMO_COLAGEM = 10 * 1024 * 1024; // caracteres
inline constexpr int LINHAS_MAXIMAS_COLAGEM = 10000;

struct TItemColado {
    int LinhaTexto = 0; // 1 é a primeira linha do texto colado
    bool Etapa = false; // uma etapa: só o Titulo vale
    QString Titulo;
    QString Tipo;   // TIPO_INSUMO, TIPO_COMPOSICAO ou "" quando a linha não disse
    QString Codigo; // do SINAPI (só dígitos) ou próprio (EhCodigoProprio)
    int64_t Quantidade = 0;
    QString Expressao; // a memória de cálculo da quantidade, quando veio uma conta
    QString Observacao;
    bool Fornecimento = false; // a linha leva o BDI reduzido
};

struct TRejeicaoColagem {
    int LinhaTexto = 0;
    QString Motivo;
};

struct TColagem {
    QString Recusa; // o texto inteiro foi recusado (grande demais); nada mais vem preenchido
    std::vector<TItemColado> Itens; // etapas e itens, na ordem do texto
    std::vector<TRejeicaoColagem> Rejeitadas;
    bool Cabecalho = false;
};

TColagem InterpretarColagem(const QString& texto);

// Lista para uma caixa de mensagem: uma entrada por linha, no máximo "maximo" delas, e
// "... e mais N." quando passa disso.
QString ListarParaMensagem(const QStringList& entradas, int maximo = 25);

} // namespace velquin
