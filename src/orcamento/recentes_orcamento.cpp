/*
 * Keeps the list of recent budgets in numbered settings keys. LembrarArquivoRecente and
 * EsquecerArquivoRecente both read the current list, change a copy and give the two versions to
 * GravarLista, which writes the differences. Nothing is held in memory between calls.
 */
#include "orcamento/recentes_orcamento.h"

#include "domain/configuracoes.h"

#include <QFileInfo>

namespace velquin {

namespace {

const QString SECAO_ORCAMENTO = QStringLiteral("Orcamento");

QString Chave(int posicao) {
    return QStringLiteral("Recente%1").arg(posicao);
}

// Grava só as chaves que mudaram; as que sobram são apagadas.
void GravarLista(const QStringList& antes, const QStringList& depois) {
    try {
        for (int i = 0; i < MAXIMO_ARQUIVOS_RECENTES; ++i) {
            // value() gives an empty text past the end of a list. Going from [A, B] to [B] writes
            // B to "Recente1", deletes "Recente2" and leaves the others alone.
            const QString valor = depois.value(i);
            if (valor == antes.value(i))
                continue;
            if (valor.isEmpty())
                ApagarChave(SECAO_ORCAMENTO, Chave(i + 1));
            else
                GravarChave(SECAO_ORCAMENTO, Chave(i + 1), valor);
        }
    } catch (const ErroConfiguracoes&) {
        // A lista de recentes é conveniência; o orçamento já foi aberto ou salvo.
    }
}

// Makes relative and absolute spellings of a path compare equal. The file need not exist, so a
// deleted one can still be forgotten.
QString Normalizado(const QString& caminho) {
    return QFileInfo(caminho).absoluteFilePath();
}

} // namespace

QStringList ArquivosRecentes() {
    QStringList lista;
    for (int i = 1; i <= MAXIMO_ARQUIVOS_RECENTES; ++i) {
        const QString caminho = LerChave(SECAO_ORCAMENTO, Chave(i));
        if (!caminho.isEmpty() && !lista.contains(caminho))
            lista << caminho;
    }
    return lista;
}

void LembrarArquivoRecente(const QString& caminho) {
    const QStringList antes = ArquivosRecentes();
    QStringList depois = antes;
    const QString absoluto = Normalizado(caminho);
    // Removing before prepending moves a known file to the top; a new one added to a full list
    // pushes out the oldest.
    depois.removeAll(absoluto);
    depois.prepend(absoluto);
    while (depois.size() > MAXIMO_ARQUIVOS_RECENTES)
        depois.removeLast();
    GravarLista(antes, depois);
}

void EsquecerArquivoRecente(const QString& caminho) {
    const QStringList antes = ArquivosRecentes();
    QStringList depois = antes;
    depois.removeAll(Normalizado(caminho));
    GravarLista(antes, depois);
}

} // namespace velquin
