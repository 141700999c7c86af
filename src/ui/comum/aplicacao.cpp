#include "ui/comum/aplicacao.h"

#include "domain/configuracoes.h"
#include "ui/comum/caixa_mensagem.h"

#include <QWidget>
#include <cstdio>

namespace velquin {

namespace {

const QString ERRO_INESPERADO = QStringLiteral("Ocorreu um erro inesperado.");

// Enquanto uma caixa de erro está aberta (laço modal próprio), outro erro só vai para o stderr:
// evita uma cascata de caixas empilhadas por um tratador que falha a cada evento.
int GRelatando = 0;

void RegistrarNoStderr(const QString& mensagem) {
    // Só a mensagem do erro: nada de requisição, token ou senha chega aqui.
    const QByteArray linha = QStringLiteral("Velquin Consulta: erro: %1\n").arg(mensagem).toUtf8();
    std::fputs(linha.constData(), stderr);
    std::fflush(stderr);
}

QWidget* JanelaParaRelatorio() {
    if (QWidget* modal = QApplication::activeModalWidget())
        return modal;
    return QApplication::activeWindow();
}

} // namespace

TAplicacao::TAplicacao(int& argc, char** argv) : QApplication(argc, argv) {}

bool TAplicacao::notify(QObject* receptor, QEvent* evento) {
    try {
        return QApplication::notify(receptor, evento);
    } catch (const std::exception& erro) {
        // ErroConfiguracoes cai aqui também; MensagemDoErro usa a Mensagem() dele.
        RelatarErro(JanelaParaRelatorio(), erro);
    } catch (...) {
        RelatarErro(JanelaParaRelatorio(), ERRO_INESPERADO);
    }
    // O erro foi tratado pelo relatório: o evento não segue para mais ninguém.
    return true;
}

QString MensagemDoErro(const std::exception& erro) {
    QString mensagem;
    if (const auto* erroConfiguracoes = dynamic_cast<const ErroConfiguracoes*>(&erro))
        mensagem = erroConfiguracoes->Mensagem();
    else if (const char* texto = erro.what())
        mensagem = QString::fromUtf8(texto);
    if (mensagem.trimmed().isEmpty())
        mensagem = ERRO_INESPERADO;
    return mensagem;
}

void RelatarErro(QWidget* pai, const std::exception& erro) {
    RelatarErro(pai, MensagemDoErro(erro));
}

void RelatarErro(QWidget* pai, const QString& mensagem) {
    const QString texto = mensagem.trimmed().isEmpty() ? ERRO_INESPERADO : mensagem;
    RegistrarNoStderr(texto);
    if (GRelatando > 0)
        return;
    ++GRelatando;
    try {
        MostrarAviso(pai, texto, QMessageBox::Critical);
    } catch (...) {
        // A caixa em si falhou: o registro no stderr já foi feito.
    }
    --GRelatando;
}

} // namespace velquin
