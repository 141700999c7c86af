// servidor-referencia: o serviço HTTPS de referência do Velquin Consulta.

#include "contas.h"
#include "gerador_certificados.h"
#include "permissoes.h"
#include "servidor.h"

#include <iostream>
#include <string>

using namespace velquin::referencia;

#if defined(__SANITIZE_ADDRESS__)
// Sob o AddressSanitizer, cada bloco liberado espera numa quarentena de até 256 MB antes de
// voltar ao uso, e uma conexão TLS libera ~120 KB: o residente do serviço sobe até encher a
// quarentena, e quem mede o residente (o soak) mediria a quarentena, não o serviço. Com 64 MB
// ela ainda pega um uso depois de liberar ao longo de centenas de conexões.
extern "C" const char* __asan_default_options() {
    return "quarantine_size_mb=64";
}
#endif

namespace {

const char* AJUDA =
    "Uso: servidor-referencia [opções]\n"
    "  --dados DIR              pasta de trabalho: banco, contas, configuração (padrão: "
    "dados-servidor)\n"
    "  --porta N                porta TCP (padrão 8443; 0 escolhe uma livre)\n"
    "  --endereco IP            endereço de escuta (padrão 127.0.0.1)\n"
    "  --certificados DIR       ca.pem, servidor.pem e servidor.key (padrão: DADOS/certificados)\n"
    "  --fonte DIR              tabelas SINAPI comprimidas a importar\n"
    "  --figuras DIR            figuras <código>.jpg\n"
    "  --importar               importa o catálogo de novo antes de escutar\n"
    "  --threads N              threads de E/S (padrão: uma por núcleo, de 2 a 8)\n"
    "  --sem-log                sem a linha de log por requisição\n"
    "  --gerar-certificado DIR  gera a AC e o certificado de 127.0.0.1/localhost e sai\n"
    "  --criar-usuario EMAIL    cria a conta (ou troca a senha) lendo a senha da entrada padrão\n";

// Creates the account or replaces its password, then returns the exit code for main. The password
// comes from standard input, which keeps it out of the process's argument list.
int CriarUsuario(const TOpcoesServidor& opcoes, const std::string& email) {
    std::string senha;
    std::getline(std::cin, senha);
    // getline removes only the newline, so a line ending in CRLF would leave the carriage return
    // as part of the password.
    if (!senha.empty() && senha.back() == '\r')
        senha.pop_back();
    // The address only has to contain an @. Bad input returns 2, the same code as a usage error,
    // before any folder or database is touched.
    if (email.empty() || email.find('@') == std::string::npos || senha.empty()) {
        std::cerr << "Informe um e-mail válido e a senha (uma linha na entrada padrão).\n";
        return 2;
    }
    // The folder has to exist before the accounts database is opened inside it.
    CriarPastaPrivada(opcoes.PastaDados);
    TContas contas(opcoes.PastaDados + "/contas.db", 3600);
    contas.DefinirConta(email, senha);
    std::cout << "Conta definida: " << email << std::endl;
    return 0;
}

} // namespace

// Runs in two stages with separate exit codes: a problem in the arguments prints the help and
// returns 2, a failure while working returns 1 without the help.
int main(int argc, char** argv) {
    TOpcoesServidor opcoes;
    std::string criarUsuario, gerarCertificado;
    try {
        for (int i = 1; i < argc; ++i) {
            const std::string a = argv[i];
            // Takes the next argument as the value and moves i past it, so in "--porta 9000" the
            // loop does not read 9000 as an option. As the last argument, an option that needs a
            // value throws.
            auto valor = [&]() -> std::string {
                if (i + 1 >= argc)
                    throw std::invalid_argument("falta o valor de " + a);
                return argv[++i];
            };
            if (a == "--dados")
                opcoes.PastaDados = valor();
            else if (a == "--porta")
                opcoes.Porta = std::stoi(valor());
            else if (a == "--endereco")
                opcoes.Endereco = valor();
            else if (a == "--certificados")
                opcoes.PastaCertificados = valor();
            else if (a == "--fonte")
                opcoes.PastaFonte = valor();
            else if (a == "--figuras")
                opcoes.PastaFiguras = valor();
            else if (a == "--importar")
                opcoes.ForcarImportacao = true;
            else if (a == "--threads")
                opcoes.Threads = std::stoi(valor());
            else if (a == "--sem-log")
                opcoes.Log = false;
            else if (a == "--gerar-certificado")
                gerarCertificado = valor();
            else if (a == "--criar-usuario")
                criarUsuario = valor();
            else if (a == "--ajuda" || a == "-h" || a == "--help") {
                // Help that was asked for goes to standard output with code 0; after an error the
                // same text goes to standard error.
                std::cout << AJUDA;
                return 0;
            } else
                throw std::invalid_argument("opção desconhecida: " + a);
        }
        // Checked after the loop, so when --porta is repeated only the last value counts. Zero
        // passes because it asks for a free port.
        if (opcoes.Porta < 0 || opcoes.Porta > 65535)
            throw std::invalid_argument("porta fora da faixa");
    } catch (const std::exception& e) {
        // Errors from std::stoi also land here, so "--porta abc" ends with the help and code 2.
        std::cerr << "servidor-referencia: " << e.what() << "\n\n" << AJUDA;
        return 2;
    }

    try {
        // The one-shot modes return before the server object is built. If both are given, the
        // certificate is generated and the account is left alone.
        if (!gerarCertificado.empty()) {
            velquin::certificados::GerarCertificados(gerarCertificado);
            std::cout << "Certificados gravados em " << gerarCertificado << std::endl;
            return 0;
        }
        if (!criarUsuario.empty())
            return CriarUsuario(opcoes, criarUsuario);

        TServidorReferencia servidor(opcoes);
        // The port is taken from Iniciar and not from the options, since with --porta 0 the real
        // number is known only now.
        const int porta = servidor.Iniciar();
        servidor.PararNosSinais();
        // In this mode main writes just this line to standard output and sends its other messages
        // to standard error, so a script can read the port from a pipe; endl flushes it without
        // waiting for the buffer to fill.
        std::cout << "porta: " << porta << std::endl;
        std::cerr << "Escutando em " << servidor.Origem() << " (AC: " << servidor.CertificadoCA()
                  << ")" << std::endl;
        // These are the limits the server reports, which can be lower than the defaults when the
        // descriptor limit is small.
        const auto& limites = servidor.Limites();
        std::cerr << "Limite de arquivos " << servidor.LimiteDeArquivos() << ": até "
                  << limites.ConexoesTotal << " conexões, " << limites.ConexoesPorEndereco
                  << " por endereço" << std::endl;
        servidor.Esperar();
    } catch (const std::exception& e) {
        std::cerr << "servidor-referencia: " << e.what() << std::endl;
        return 1;
    }
    return 0;
}
