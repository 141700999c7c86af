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

} // namespace

const QString& TokenSessao() {
    return Token();
}
const QString& EmailUsuario() {
    return Email();
}

bool DefinirSessao(const QString& token, const QString& email) {
    // Um token que não pode ir num cabeçalho nunca entra na sessão.
    if (!Token().isEmpty() || !TokenPodeIrEmCabecalho(token))
        return false;
    Token() = token;
    Email() = email.trimmed();
    return true;
}

void LimparSessaoParaTestes() {
    Token().clear();
    Email().clear();
}

} // namespace velquin
