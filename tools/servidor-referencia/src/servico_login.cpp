// Login e política de versões.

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

TServico::TServico(const std::string& pastaDados, const std::string& bancoCatalogo,
                   TConfiguracaoServico configuracao)
    : FConfiguracao(std::move(configuracao)), FCatalogo(std::make_unique<TCatalogo>(bancoCatalogo)),
      FContas(std::make_unique<TContas>(pastaDados + "/contas.db",
                                        FConfiguracao.ValidadeSessaoHoras * 3600)) {}

std::string TServico::UrlDownload() const {
    if (!FConfiguracao.UrlDownload.empty())
        return FConfiguracao.UrlDownload;
    return FOrigem + "/download.php";
}

bool TServico::LoginBloqueado(const std::string& email) {
    std::lock_guard<std::mutex> trava(FTravaTentativas);
    const auto it = FTentativas.find(ChaveEmail(email));
    if (it == FTentativas.end())
        return false;
    const auto janela = std::chrono::minutes(FConfiguracao.BloqueioLoginMinutos);
    if (std::chrono::steady_clock::now() - it->second.Primeira > janela) {
        FTentativas.erase(it);
        return false;
    }
    return it->second.Falhas >= FConfiguracao.TentativasLogin;
}

void TServico::RegistrarFalhaLogin(const std::string& email) {
    std::lock_guard<std::mutex> trava(FTravaTentativas);
    // Sem crescer sem limite com e-mails inventados: esquece tudo quando passa de um teto.
    if (FTentativas.size() > 100000)
        FTentativas.clear();
    TTentativas& t = FTentativas[ChaveEmail(email)];
    if (t.Falhas == 0)
        t.Primeira = std::chrono::steady_clock::now();
    ++t.Falhas;
}

void TServico::LimparFalhasLogin(const std::string& email) {
    std::lock_guard<std::mutex> trava(FTravaTentativas);
    FTentativas.erase(ChaveEmail(email));
}

TResposta TServico::Login(const Json& corpo, const std::string&) {
    const std::string email = Texto(corpo, "email");
    const std::string senha = Texto(corpo, "senha");
    const std::string versao = Texto(corpo, "versao");
    if (email.empty() || senha.empty())
        return Falha(422, "Informe e-mail e senha.");

    if (CompararVersoes(versao, FConfiguracao.VersaoMinima) < 0) {
        TResposta r = Falha(403, "Esta versão do Velquin Consulta (" + versao +
                                     ") não é mais aceita pelo serviço. Instale a versão " +
                                     FConfiguracao.VersaoAtual + ".");
        r.Corpo["download_url"] = UrlDownload();
        return r;
    }
    if (LoginBloqueado(email))
        return Falha(429, "Muitas tentativas de login sem sucesso. Aguarde alguns minutos e tente "
                          "novamente.");
    const auto conta = FContas->VerificarSenha(email, senha);
    if (!conta) {
        RegistrarFalhaLogin(email);
        return Falha(401, "E-mail ou senha inválidos.");
    }
    LimparFalhasLogin(email);

    TResposta r;
    r.Corpo = {{"success", true}, {"token", FContas->AbrirSessao(*conta)}};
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
