// Login e política de versões.

#include "domain/caminhos_api.h"
#include "servico.h"

#include <algorithm>
#include <cctype>

namespace velquin::referencia {

namespace {

std::string ChaveEmail(std::string email) {
    std::transform(email.begin(), email.end(), email.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return email;
}

} // namespace

// FContas reads the session lifetime from FConfiguracao, not from the moved-from parameter, so
// FConfiguracao must stay declared before it in the class. Hours are turned into seconds: 12
// becomes 43200.
TServico::TServico(const std::string& pastaDados, const std::string& bancoCatalogo,
                   TConfiguracaoServico configuracao, TBloqueioLogin::TRelogio relogioBloqueio)
    : FConfiguracao(std::move(configuracao)), FCatalogo(std::make_unique<TCatalogo>(bancoCatalogo)),
      FContas(std::make_unique<TContas>(pastaDados + "/contas.db",
                                        FConfiguracao.ValidadeSessaoHoras * 3600)) {
    TPoliticaBloqueio politica;
    politica.FalhasPar = FConfiguracao.TentativasLogin;
    politica.FalhasEndereco = FConfiguracao.TentativasLoginEndereco;
    // Widened before the multiplication so that the product is computed in 64 bits; 15 minutes
    // give 900 seconds.
    politica.JanelaSegundos = int64_t{FConfiguracao.BloqueioLoginMinutos} * 60;
    politica.MaximoRegistros = static_cast<size_t>(FConfiguracao.RegistrosBloqueioLogin);
    politica.EnderecosCompartilhados = FConfiguracao.EnderecosCompartilhados;
    // Built in the body because it needs both the finished policy and an existing FContas.
    FBloqueio = std::make_unique<TBloqueioLogin>(*FContas, politica, std::move(relogioBloqueio));
}

// A configured address wins; otherwise the link is put together from FOrigem on each call.
std::string TServico::UrlDownload() const {
    if (!FConfiguracao.UrlDownload.empty())
        return FConfiguracao.UrlDownload;
    return FOrigem + CAMINHO_DOWNLOAD;
}

TResposta TServico::Login(const Json& corpo, const std::string& endereco) {
    const std::string email = Texto(corpo, "email");
    const std::string senha = Texto(corpo, "senha");
    const std::string versao = Texto(corpo, "versao");
    if (email.empty() || senha.empty())
        return Falha(422, "Informe e-mail e senha.");

    // An old version is refused before the attempt is registered, so it uses up none of the user's
    // tries. A negative comparison means the client is older than the minimum.
    if (CompararVersoes(versao, FConfiguracao.VersaoMinima) < 0) {
        TResposta r = Falha(403, "Esta versão do Velquin Consulta (" + versao +
                                     ") não é mais aceita pelo serviço. Instale a versão " +
                                     FConfiguracao.VersaoAtual + ".");
        r.Corpo["download_url"] = UrlDownload();
        return r;
    }
    // A tentativa conta como falha desde já; uma exceção no meio também é falha. Em atraso, 429
    // com a mensagem que o programa mostra ao usuário como veio.
    auto tentativa = FBloqueio->Comecar(ChaveEmail(email), endereco);
    if (!tentativa)
        return Falha(429, "Muitas tentativas de login sem sucesso. Aguarde alguns minutos e tente "
                          "novamente.");
    const auto conta = FContas->VerificarSenha(email, senha);
    // Must run before the early return below, so that the attempt gets its real outcome in both
    // cases. VerificarSenha gets the e-mail as typed; only the lockout key is lowercased.
    tentativa->Concluir(conta.has_value());
    if (!conta)
        return Falha(401, "E-mail ou senha inválidos.");

    TResposta r;
    r.Corpo = {{"success", true}, {"token", FContas->AbrirSessao(*conta)}};
    // A version can be accepted and still be behind: with minimum 1.9, current 2.1 and client 2.0,
    // login succeeds and the answer carries the download details. At 2.1 only the false flag is
    // sent.
    const bool atualizacao = CompararVersoes(FConfiguracao.VersaoAtual, versao) > 0;
    r.Corpo["atualizacao_disponivel"] = atualizacao;
    if (atualizacao) {
        r.Corpo["versao_disponivel"] = FConfiguracao.VersaoAtual;
        r.Corpo["download_url"] = UrlDownload();
        r.Corpo["release_notes"] = FConfiguracao.NotasVersao;
    }
    return r;
}

} // namespace velquin::referencia
