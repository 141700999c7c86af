/*
 * Loads the service settings from a JSON file and compares dotted version numbers. The struct's
 * own initialisers serve as the defaults: they are written out when the file does not exist, and
 * they fill in for each key the file leaves out. A file that exists must parse, hold the expected
 * types and pass the range and address checks, or loading ends in std::runtime_error.
 */
#include "configuracao.h"

#include <boost/asio/ip/address.hpp>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <stdexcept>
#include <vector>

namespace velquin::referencia {

namespace {

std::vector<long> Partes(const std::string& versao) {
    std::vector<long> partes;
    std::stringstream ss(versao);
    std::string p;
    while (std::getline(ss, p, '.')) {
        // A part that does not start with a number, or overflows a long, counts as 0 instead of
        // failing; stol stops at the first non-digit, so "2-beta" gives 2.
        try {
            partes.push_back(std::stol(p));
        } catch (const std::exception&) {
            partes.push_back(0);
        }
    }
    return partes;
}

} // namespace

int CompararVersoes(const std::string& a, const std::string& b) {
    auto pa = Partes(a), pb = Partes(b);
    const size_t n = std::max(pa.size(), pb.size());
    // Padding with zeros makes "1.2" equal to "1.2.0". Parts compare as numbers, so "1.10" ranks
    // above "1.9".
    pa.resize(n, 0);
    pb.resize(n, 0);
    for (size_t i = 0; i < n; ++i)
        if (pa[i] != pb[i])
            return pa[i] < pb[i] ? -1 : 1;
    return 0;
}

TConfiguracaoServico CarregarConfiguracaoServico(const std::string& arquivo) {
    TConfiguracaoServico c;
    using J = nlohmann::ordered_json;
    if (!std::filesystem::exists(arquivo)) {
        const J padrao = {{"versao_atual", c.VersaoAtual},
                          {"versao_minima", c.VersaoMinima},
                          {"notas_versao", c.NotasVersao},
                          {"url_download", c.UrlDownload},
                          {"validade_sessao_horas", c.ValidadeSessaoHoras},
                          {"tentativas_login", c.TentativasLogin},
                          {"tentativas_login_endereco", c.TentativasLoginEndereco},
                          {"enderecos_compartilhados", c.EnderecosCompartilhados},
                          {"bloqueio_login_minutos", c.BloqueioLoginMinutos},
                          {"registros_bloqueio_login", c.RegistrosBloqueioLogin}};
        std::ofstream(arquivo) << padrao.dump(2) << '\n';
        return c;
    }
    std::ifstream entrada(arquivo);
    J j;
    // An absent key keeps its default, but a wrong type, a root that is not an object or broken
    // JSON throws, and the catch adds the file name to the message.
    try {
        j = J::parse(entrada);
        c.VersaoAtual = j.value("versao_atual", c.VersaoAtual);
        c.VersaoMinima = j.value("versao_minima", c.VersaoMinima);
        c.NotasVersao = j.value("notas_versao", c.NotasVersao);
        c.UrlDownload = j.value("url_download", c.UrlDownload);
        c.ValidadeSessaoHoras = j.value("validade_sessao_horas", c.ValidadeSessaoHoras);
        c.TentativasLogin = j.value("tentativas_login", c.TentativasLogin);
        c.TentativasLoginEndereco = j.value("tentativas_login_endereco", c.TentativasLoginEndereco);
        c.EnderecosCompartilhados = j.value("enderecos_compartilhados", c.EnderecosCompartilhados);
        c.BloqueioLoginMinutos = j.value("bloqueio_login_minutos", c.BloqueioLoginMinutos);
        c.RegistrosBloqueioLogin = j.value("registros_bloqueio_login", c.RegistrosBloqueioLogin);
    } catch (const std::exception& e) {
        throw std::runtime_error("configuração inválida em " + arquivo + ": " + e.what());
    }
    // These checks stay outside the try so that their message is not wrapped a second time.
    if (c.ValidadeSessaoHoras < 1 || c.TentativasLogin < 1 || c.TentativasLoginEndereco < 1 ||
        c.BloqueioLoginMinutos < 1 || c.RegistrosBloqueioLogin < 1)
        throw std::runtime_error("configuração inválida em " + arquivo +
                                 ": valores devem ser positivos");
    // Only literal IPv4 or IPv6 addresses pass; a host name such as localhost is rejected here,
    // with no name lookup.
    for (const auto& endereco : c.EnderecosCompartilhados) {
        boost::system::error_code erro;
        boost::asio::ip::make_address(endereco, erro);
        if (erro)
            throw std::runtime_error(std::string("configuração inválida em ")
                                         .append(arquivo)
                                         .append(": endereço compartilhado que não é um IP: ")
                                         .append(endereco));
    }
    return c;
}

} // namespace velquin::referencia
