#pragma once

// Todos os diálogos de arquivo do programa (abrir e salvar orçamentos, exportar planilhas)
// passam por aqui, para que um teste escolha o caminho sem diálogo real.

#include <QString>
#include <functional>

class QWidget;

namespace velquin {

enum class EDialogoArquivo { Abrir, Salvar };

struct TPedidoArquivo {
    EDialogoArquivo Dialogo = EDialogoArquivo::Salvar;
    QString Titulo;
    QString Sugestao; // pasta ou caminho sugerido
    // Um ou mais tipos separados por ";;": "Planilha do Excel (*.xlsx);;CSV (*.csv)".
    QString Filtro;
    QString FiltroInicial; // o tipo escolhido ao abrir; vazio: o primeiro
};

// "" quando o usuário desistiu. Ao salvar, um nome digitado sem extensão ganha a do tipo
// escolhido no diálogo.
QString EscolherArquivo(QWidget* dono, const TPedidoArquivo& pedido);

// Testes: troca o diálogo por uma função; nullptr volta ao diálogo real.
using EscolhaArquivo = std::function<QString(QWidget* dono, const TPedidoArquivo& pedido)>;
void DefinirEscolhaArquivo(EscolhaArquivo escolha);

} // namespace velquin
