#include "orcamento/colagem_orcamento.h"

#include "orcamento/dinheiro.h"
#include "orcamento/itens_orcamento.h"

namespace velquin {

namespace {

QStringList Celulas(QStringView linha) {
    const QChar separador =
        linha.contains(QLatin1Char('\t')) ? QLatin1Char('\t') : QLatin1Char(';');
    QStringList celulas;
    for (const QStringView celula : linha.split(separador))
        celulas << celula.trimmed().toString();
    while (!celulas.isEmpty() && celulas.last().isEmpty())
        celulas.removeLast();
    return celulas;
}

QString Trecho(const QString& texto) {
    return texto.size() > 30 ? texto.left(30) + QStringLiteral("...") : texto;
}

} // namespace

TColagem InterpretarColagem(const QString& texto) {
    TColagem colagem;
    if (texto.size() > TAMANHO_MAXIMO_COLAGEM) {
        colagem.Recusa = QStringLiteral("O texto colado passa de 10 MB. Cole no máximo 10.000 "
                                        "linhas por vez; nada foi adicionado.");
        return colagem;
    }
    QStringView resto(texto);
    const auto linhas = resto.split(QLatin1Char('\n'));
    int naoVazias = 0;
    for (const QStringView linha : linhas)
        if (!linha.trimmed().isEmpty())
            ++naoVazias;
    if (naoVazias > LINHAS_MAXIMAS_COLAGEM) {
        colagem.Recusa = QStringLiteral("O texto colado tem %1 linhas. Cole no máximo 10.000 "
                                        "linhas por vez; nada foi adicionado.")
                             .arg(naoVazias);
        return colagem;
    }

    bool primeira = true;
    for (qsizetype n = 0; n < linhas.size(); ++n) {
        const int numero = int(n) + 1;
        QStringView linha = linhas.at(n);
        if (linha.endsWith(QLatin1Char('\r')))
            linha.chop(1);
        const QStringList celulas = Celulas(linha);
        if (celulas.isEmpty() || celulas.join(QString()).isEmpty())
            continue;
        const bool ehPrimeira = primeira;
        primeira = false;

        TItemColado item;
        item.LinhaTexto = numero;
        qsizetype colunaCodigo = 0;
        if (celulas.size() >= 2 && !TipoItemDeTexto(celulas.at(0)).isEmpty()) {
            item.Tipo = TipoItemDeTexto(celulas.at(0));
            colunaCodigo = 1;
        }
        item.Codigo = NormalizarCodigo(celulas.at(colunaCodigo));
        if (item.Codigo.isEmpty()) {
            if (ehPrimeira) {
                colagem.Cabecalho = true; // "Código;Quantidade", "Tipo;Código;Qtd."...
                continue;
            }
            colagem.Rejeitadas.push_back({numero, QStringLiteral("\"%1\" não é um código de item")
                                                      .arg(Trecho(celulas.at(colunaCodigo)))});
            continue;
        }
        const QString quantidade = celulas.value(colunaCodigo + 1);
        item.Quantidade = UNIDADE_QUANTIDADE;
        QString mensagem;
        if (!quantidade.isEmpty() && !LerQuantidade(quantidade, item.Quantidade, mensagem)) {
            colagem.Rejeitadas.push_back({numero, mensagem});
            continue;
        }
        colagem.Itens.push_back(std::move(item));
    }
    return colagem;
}

QString ListarParaMensagem(const QStringList& entradas, int maximo) {
    QStringList linhas = entradas.mid(0, maximo);
    if (entradas.size() > maximo)
        linhas << QStringLiteral("... e mais %1.").arg(entradas.size() - maximo);
    return linhas.join(QLatin1Char('\n'));
}

} // namespace velquin
