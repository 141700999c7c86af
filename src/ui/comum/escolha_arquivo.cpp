/*
 * Asks for one file path, either through a QFileDialog or through a replacement function kept in a
 * single shared slot. EscolherArquivo looks at that slot on each call, so a replacement takes
 * effect from the next request on. The real dialog runs modally, and when saving it keeps the
 * default suffix in step with the selected type.
 */
#include "ui/comum/escolha_arquivo.h"

#include "ui/comum/caixa_mensagem.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QRegularExpression>

namespace velquin {

namespace {

// The function-local static exists from the first call on; an empty std::function means that the
// real dialog is used.
EscolhaArquivo& Escolha() {
    static EscolhaArquivo escolha;
    return escolha;
}

// "xlsx" de "Planilha do Excel (*.xlsx)"; "" num tipo sem extensão.
QString ExtensaoDoFiltro(const QString& filtro) {
    static const QRegularExpression padrao(QStringLiteral("\\*\\.(\\w+)"));
    return padrao.match(filtro).captured(1);
}

QString DialogoReal(QWidget* dono, const TPedidoArquivo& pedido) {
    QFileDialog dialogo(dono, pedido.Titulo, pedido.Sugestao, pedido.Filtro);
    if (pedido.Dialogo == EDialogoArquivo::Abrir) {
        dialogo.setAcceptMode(QFileDialog::AcceptOpen);
        dialogo.setFileMode(QFileDialog::ExistingFile);
    } else {
        dialogo.setAcceptMode(QFileDialog::AcceptSave);
        if (!pedido.FiltroInicial.isEmpty())
            dialogo.selectNameFilter(pedido.FiltroInicial);
        // Trocar o tipo troca a extensão do nome: quem escolhe "CSV" não grava um ".xlsx".
        const QStringList extensoes = [&] {
            QStringList lista;
            for (const QString& filtro : dialogo.nameFilters())
                lista << ExtensaoDoFiltro(filtro);
            return lista;
        }();
        // This must follow selectNameFilter, so that the suffix matches the type initially shown.
        dialogo.setDefaultSuffix(ExtensaoDoFiltro(dialogo.selectedNameFilter()));
        QObject::connect(
            &dialogo, &QFileDialog::filterSelected, &dialogo,
            [&dialogo, extensoes](const QString& filtro) {
                const QString nova = ExtensaoDoFiltro(filtro);
                dialogo.setDefaultSuffix(nova);
                const QFileInfo atual(dialogo.selectedFiles().value(0));
                // Only an extension belonging to one of the offered types is replaced:
                // "casa.v2.xlsx" becomes "casa.v2.csv" on choosing CSV, while "casa.v2" keeps its
                // name.
                if (!nova.isEmpty() && extensoes.contains(atual.suffix()) && atual.suffix() != nova)
                    dialogo.selectFile(atual.completeBaseName() + QLatin1Char('.') + nova);
            });
    }
    if (ExecutarModal(&dialogo) != QDialog::Accepted)
        return {};
    return dialogo.selectedFiles().value(0);
}

} // namespace

QString EscolherArquivo(QWidget* dono, const TPedidoArquivo& pedido) {
    if (Escolha())
        return Escolha()(dono, pedido);
    return DialogoReal(dono, pedido);
}

void DefinirEscolhaArquivo(EscolhaArquivo escolha) {
    Escolha() = std::move(escolha);
}

} // namespace velquin
