/*
 * Ties the open budget to its file and to its autosaved copy. Edits live in FEdicao, and
 * Autossalvar records them in the copy; a successful save makes the file current and only then
 * drops the copy. FRecuperado keeps a recovered budget counted as changed until it is saved or
 * another one is loaded.
 */
#include "orcamento/ciclo_orcamento.h"

#include "exportacao/preferencias_exportacao.h"
#include "orcamento/arquivo_orcamento.h"
#include "orcamento/autossalvo_orcamento.h"
#include "orcamento/recentes_orcamento.h"

#include <QDir>
#include <QFileInfo>

namespace velquin {

QString NomeDoOrcamento(const QString& caminho) {
    return caminho.isEmpty() ? QStringLiteral("Orçamento sem título") : NomeDoArquivo(caminho);
}

TCopiaAutossalva ProcurarCopiaAutossalva() {
    TCopiaAutossalva copia;
    if (!ExisteAutossalvo())
        return copia;
    TExtrasAutossalvo extras;
    QString mensagem;
    if (!LerAutossalvo(copia.Orcamento, extras, mensagem)) {
        const QString guardado = GuardarAutossalvoIlegivel();
        // Starts again from an empty result, so nothing a failed read may have left in the budget
        // reaches the caller.
        copia = TCopiaAutossalva();
        copia.Situacao = TCopiaAutossalva::ESituacao::Ilegivel;
        copia.Mensagem =
            QStringLiteral("A cópia de segurança do último orçamento não pôde ser lida. ") +
            mensagem +
            (guardado.isEmpty() ? QString()
                                : QStringLiteral("\n\nEla foi guardada em %1.")
                                      .arg(QDir::toNativeSeparators(guardado)));
        return copia;
    }
    copia.Situacao = TCopiaAutossalva::ESituacao::Legivel;
    copia.Original = extras.ArquivoOriginal;
    copia.AlteradoEm = extras.AlteradoEm;
    return copia;
}

void DescartarCopiaAutossalva() {
    DescartarAutossalvo();
}

QString TCicloOrcamento::PastaSugerida() const {
    return PastaInicialDialogo(FCaminho.isEmpty() ? QString() : QFileInfo(FCaminho).absolutePath());
}

void TCicloOrcamento::Carregar(TOrcamento orcamento, const QString& caminho, bool recuperado) {
    Substituir(std::move(orcamento));
    FCaminho = caminho;
    FRecuperado = recuperado;
    // A recovered budget keeps its copy, which still holds changes that are not in the file.
    if (!recuperado)
        DescartarAutossalvo();
}

void TCicloOrcamento::Substituir(TOrcamento orcamento) {
    // Raised around the swap so that code reacting to it while FEdicao loads can tell it from an
    // edit.
    FCarregando = true;
    FEdicao.Carregar(std::move(orcamento));
    FCarregando = false;
}

bool TCicloOrcamento::Ler(const QString& caminho, TOrcamento& lido, QString& mensagem) const {
    if (LerArquivoOrcamento(caminho, lido, mensagem))
        return true;
    // A file that exists but cannot be read stays among the recent ones; only a missing one is
    // forgotten.
    if (!QFileInfo::exists(caminho))
        EsquecerArquivoRecente(caminho);
    return false;
}

void TCicloOrcamento::Aberto(TOrcamento lido, const QString& caminho) {
    Carregar(std::move(lido), QFileInfo(caminho).absoluteFilePath(), false);
    LembrarArquivoRecente(FCaminho);
    LembrarPastaUsada(FCaminho);
}

bool TCicloOrcamento::Salvar(QString& mensagem) {
    if (FCaminho.isEmpty()) {
        mensagem = QStringLiteral("O orçamento ainda não tem arquivo: escolha onde salvá-lo.");
        return false;
    }
    // The write comes first: if it fails, the budget is still marked as changed and the autosaved
    // copy survives.
    if (!GravarArquivoOrcamento(FCaminho, FEdicao.Orcamento(), mensagem))
        return false;
    FEdicao.MarcarSalvo();
    FRecuperado = false;
    DescartarAutossalvo();
    LembrarArquivoRecente(FCaminho);
    LembrarPastaUsada(FCaminho);
    return true;
}

bool TCicloOrcamento::SalvarComo(const QString& caminho, QString& mensagem) {
    QString destino = caminho;
    // "obra" gains the extension, but "obra.v2" already has the suffix "v2" and is kept as typed.
    if (QFileInfo(destino).suffix().isEmpty())
        destino += QLatin1Char('.') + EXTENSAO_ORCAMENTO;
    const QString anterior = FCaminho;
    // Salvar writes to FCaminho, so the new path goes in before the call and the old one returns
    // if it fails.
    FCaminho = QFileInfo(destino).absoluteFilePath();
    if (!Salvar(mensagem)) {
        FCaminho = anterior;
        return false;
    }
    return true;
}

bool TCicloOrcamento::Autossalvar(QString& mensagem) {
    if (!Alterado()) {
        DescartarAutossalvo();
        return true;
    }
    return RegistrarAutossalvo(FEdicao, FCaminho, mensagem);
}

void TCicloOrcamento::Fechar() {
    DescartarAutossalvo();
}

} // namespace velquin
