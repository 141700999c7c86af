#pragma once

// Linhas copiadas de uma planilha (Excel, LibreOffice: células separadas por tabulação, ou
// por ";" num texto) viram itens do orçamento. Cada linha traz o código, ou o tipo e o código,
// e opcionalmente a quantidade na coluna seguinte (vírgula decimal; vazia vale 1). Uma
// primeira linha que não começa por um código é tomada por cabeçalho. Nenhuma linha some em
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
    QString Tipo;       // TIPO_INSUMO, TIPO_COMPOSICAO ou "" quando a linha não disse
    QString Codigo;
    int64_t Quantidade = 0;
};

struct TRejeicaoColagem {
    int LinhaTexto = 0;
    QString Motivo;
};

struct TColagem {
    QString Recusa; // o texto inteiro foi recusado (grande demais); nada mais vem preenchido
    std::vector<TItemColado> Itens;
    std::vector<TRejeicaoColagem> Rejeitadas;
    bool Cabecalho = false;
};

TColagem InterpretarColagem(const QString& texto);

// Lista para uma caixa de mensagem: uma entrada por linha, no máximo "maximo" delas, e
// "... e mais N." quando passa disso.
QString ListarParaMensagem(const QStringList& entradas, int maximo = 25);

} // namespace velquin
