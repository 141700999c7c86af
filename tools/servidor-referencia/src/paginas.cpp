/*
 * Builds the small HTML pages shown in a browser and loads the item figures into memory. Each page
 * passes a title and a body to one shared template, which inserts both as they are, so variable
 * text must be escaped before it gets there. The figure loader is independent of the pages: it
 * turns a folder into a map from numeric code to the bytes of the file.
 */
#include "paginas.h"

#include <filesystem>
#include <fstream>
#include <iterator>

namespace velquin::referencia {

namespace {

// Works in a single pass over the input, so the ampersand of an entity just written is not escaped
// again: "a<b" gives "a&lt;b". Single quotes pass unchanged, so the result suits element text and
// double-quoted attributes.
std::string EscaparHtml(const std::string& texto) {
    std::string saida;
    for (char c : texto) {
        switch (c) {
        case '&':
            saida += "&amp;";
            break;
        case '<':
            saida += "&lt;";
            break;
        case '>':
            saida += "&gt;";
            break;
        case '"':
            saida += "&quot;";
            break;
        default:
            saida.push_back(c);
        }
    }
    return saida;
}

// Both arguments are HTML by the time they arrive. The title is used twice, in the title element
// and in the heading.
std::string Pagina(const std::string& titulo, const std::string& corpo) {
    return "<!DOCTYPE html>\n<html lang=\"pt-BR\"><head><meta charset=\"utf-8\">"
           "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\"><title>" +
           titulo +
           " - Velquin Consulta</title><style>body{font-family:sans-serif;max-width:40em;"
           "margin:3em auto;color:#333}h1{color:#526B41}</style></head><body><h1>" +
           titulo + "</h1>" + corpo +
           "<p><small>Serviço de referência do Velquin Consulta.</small></p>"
           "</body></html>\n";
}

} // namespace

std::string PaginaEsqueciSenha() {
    return Pagina("Recuperação de senha",
                  "<p>Este serviço de referência não envia e-mails. Para definir uma nova senha, "
                  "o administrador executa <code>servidor-referencia --dados PASTA "
                  "--criar-usuario SEU_EMAIL</code> e informa a senha pela entrada padrão.</p>");
}

std::string PaginaNovaConta() {
    return Pagina("Nova conta",
                  "<p>As contas deste serviço são criadas pelo administrador com "
                  "<code>servidor-referencia --dados PASTA --criar-usuario EMAIL</code>.</p>"
                  "<p>O script <code>executar.sh</code> cria uma conta de demonstração e mostra "
                  "o e-mail e a senha no terminal.</p>");
}

std::string PaginaDownload(const std::string& versao, const std::string& notas) {
    std::string corpo = "<p>Versão mais recente: <strong>" + EscaparHtml(versao) + "</strong>.</p>";
    // Without notes the whole section is left out, heading included.
    if (!notas.empty())
        corpo += "<h2>Novidades</h2><p>" + EscaparHtml(notas) + "</p>";
    corpo += "<p>O programa é compilado a partir do código-fonte do projeto "
             "(<code>executar.sh</code>).</p>";
    return Pagina("Download do Velquin Consulta", corpo);
}

std::string PaginaNaoEncontrada() {
    return Pagina("Página não encontrada", "<p>O endereço pedido não existe neste serviço.</p>");
}

std::map<std::string, std::string> CarregarFiguras(const std::string& pasta) {
    namespace fs = std::filesystem;
    std::map<std::string, std::string> figuras;
    // A folder that does not exist gives an empty map, not an error.
    if (!fs::is_directory(pasta))
        return figuras;
    for (const auto& entrada : fs::directory_iterator(pasta)) {
        // The extension is compared exactly, so "123.JPG" is skipped.
        if (!entrada.is_regular_file() || entrada.path().extension() != ".jpg")
            continue;
        const std::string codigo = entrada.path().stem().string();
        // The code stays text, so "00012.jpg" is stored under "00012" with its zeros, while
        // "12-a.jpg" is ignored.
        if (codigo.empty() || codigo.find_first_not_of("0123456789") != std::string::npos)
            continue;
        std::ifstream f(entrada.path(), std::ios::binary);
        figuras[codigo] = std::string(std::istreambuf_iterator<char>(f), {});
    }
    return figuras;
}

} // namespace velquin::referencia
