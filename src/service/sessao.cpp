// Estado da sessão: escrito uma vez pela janela de login e só lido depois disso.

#include "service/api_cliente.h"
#include "service/pipeline_requisicao.h"

namespace velquin {

namespace {

QString& Token() {
    static QString token;
    return token;
}

QString& Email() {
    static QString email;
    return email;
}

QString& Origem() {
    static QString origem;
    return origem;
}

} // namespace

const QString& TokenSessao() {
    return Token();
}
const QString& EmailUsuario() {
    return Email();
}
const QString& OrigemSessao() {
    return Origem();
}

bool DefinirSessao(const QString& token, const QString& email, const QString& origem) {
    // Um token que não pode ir num cabeçalho nunca entra na sessão.
    if (!Token().isEmpty() || !TokenPodeIrEmCabecalho(token))
        return false;
    Token() = token;
    Email() = email.trimmed();
    Origem() = origem.isEmpty() ? ConfiguracaoServico().Origem : origem;
    return true;
}

void LimparSessaoParaTestes() {
    Token().clear();
    Email().clear();
    Origem().clear();
}

void VincularSessaoParaTestes(const QString& origem) {
    Origem() = origem;
}

} // namespace velquin
