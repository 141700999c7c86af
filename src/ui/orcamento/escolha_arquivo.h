#pragma once

// Os diálogos de arquivo da janela do orçamento (abrir, salvar, exportar) passam por aqui,
// para que um teste escolha o caminho sem diálogo real, como faz a exportação CSV das abas.

#include <QString>
#include <functional>

class QWidget;

namespace velquin {

enum class EDialogoArquivo { Abrir, Salvar };

struct TPedidoArquivo {
    EDialogoArquivo Dialogo = EDialogoArquivo::Salvar;
    QString Titulo;
    QString Sugestao; // pasta ou caminho sugerido
    QString Filtro;   // "Orçamento do Velquin (*.orcamento)"
};

// "" quando o usuário desistiu.
QString EscolherArquivo(QWidget* dono, const TPedidoArquivo& pedido);

// Testes: troca o diálogo por uma função; nullptr volta ao diálogo real.
using EscolhaArquivo = std::function<QString(QWidget* dono, const TPedidoArquivo& pedido)>;
void DefinirEscolhaArquivo(EscolhaArquivo escolha);

} // namespace velquin
