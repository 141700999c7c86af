#pragma once

// Um texto quebrado em linhas inteiras numa área: o que não cabe não aparece pela metade, a
// última linha mostrada termina em "…" (como as grades cortam uma descrição longa).

#include <QString>
#include <QStringList>

class QFont;

namespace velquin {

struct TLinhasInteiras {
    QStringList Linhas;
    bool Cortado = false; // não coube: a última linha leva o resto, terminando em "…"
};

// As linhas de "texto" quebrado por palavras na largura dada (cada quebra de linha do texto
// começa outra), só as que cabem inteiras na altura dada (pelo menos uma).
TLinhasInteiras LinhasInteiras(const QString& texto, const QFont& fonte, int largura, int altura);

} // namespace velquin
