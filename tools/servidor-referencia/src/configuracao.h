#pragma once

// Configuração do serviço, lida de <dados>/configuracao.json (criado com os padrões na primeira
// partida).

#include <string>
#include <vector>

namespace velquin::referencia {

struct TConfiguracaoServico {
    std::string VersaoAtual = "1.1.4"; // mais nova publicada: acima da do cliente, há atualização
    std::string VersaoMinima = "1.0.0"; // abaixo dela o login é recusado com 403
    std::string NotasVersao;
    std::string UrlDownload; // vazia: a página de download deste serviço
    int ValidadeSessaoHoras = 12;
    int TentativasLogin = 5;           // falhas de um e-mail vindas de um IP até o primeiro atraso
    int TentativasLoginEndereco = 100; // falhas de um IP, em qualquer e-mail, até o primeiro atraso
    // IPs que muitos usuários compartilham (proxies do escritório), além do loopback: nunca
    // atrasados por inteiro, só cada e-mail vindo deles.
    std::vector<std::string> EnderecosCompartilhados;
    int BloqueioLoginMinutos = 15;       // teto do atraso do login
    int RegistrosBloqueioLogin = 100000; // teto dos registros de falha guardados
};

// Lê o arquivo; cria-o com os padrões quando não existe. Lança std::runtime_error se inválido.
TConfiguracaoServico CarregarConfiguracaoServico(const std::string& arquivo);

// Compara versões "1.2.10" numericamente: <0, 0, >0.
int CompararVersoes(const std::string& a, const std::string& b);

} // namespace velquin::referencia
