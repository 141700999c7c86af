#include "orcamento/autossalvo_orcamento.h"

#include "domain/arquivos_privados.h"
#include "domain/configuracoes.h"

#include <QDateTime>
#include <QFile>

namespace velquin {

QString CaminhoAutossalvo() {
    return PastaAplicacao() + QStringLiteral("/orcamento-autossalvo.") + EXTENSAO_ORCAMENTO;
}

bool ExisteAutossalvo() {
    return QFile::exists(CaminhoAutossalvo());
}

bool GravarAutossalvo(const TOrcamento& orcamento, const QString& arquivoOriginal,
                      QString& mensagem) {
    // A cópia guarda o trabalho do usuário: só o dono a lê, como as configurações ao lado dela.
    PrepararPastaPrivada(PastaAplicacao());
    const TExtrasAutossalvo extras{arquivoOriginal, MomentoAtual()};
    return GravarArquivoOrcamento(CaminhoAutossalvo(), orcamento, mensagem, &extras,
                                  PERMISSOES_ARQUIVO_PRIVADO);
}

bool LerAutossalvo(TOrcamento& orcamento, TExtrasAutossalvo& extras, QString& mensagem) {
    return LerArquivoOrcamento(CaminhoAutossalvo(), orcamento, mensagem, &extras);
}

void DescartarAutossalvo() {
    QFile::remove(CaminhoAutossalvo());
}

QString GuardarAutossalvoIlegivel() {
    const QString destino = PastaAplicacao() +
                            QStringLiteral("/orcamento-autossalvo-ilegivel-%1.")
                                .arg(MomentoAtual().toString(QStringLiteral("yyyyMMdd-HHmmss"))) +
                            EXTENSAO_ORCAMENTO;
    return QFile::rename(CaminhoAutossalvo(), destino) ? destino : QString();
}

} // namespace velquin
