#include "seguranca.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/rand.h>
#include <openssl/sha.h>
#include <stdexcept>

namespace velquin::referencia {

std::string BytesAleatorios(size_t quantidade) {
    std::string bytes(quantidade, '\0');
    if (RAND_bytes(reinterpret_cast<unsigned char*>(bytes.data()), static_cast<int>(quantidade)) !=
        1)
        throw std::runtime_error("gerador aleatório indisponível");
    return bytes;
}

std::string Hex(const std::string& bytes) {
    static const char* digitos = "0123456789abcdef";
    std::string saida;
    saida.reserve(bytes.size() * 2);
    for (unsigned char c : bytes) {
        saida.push_back(digitos[c >> 4]);
        saida.push_back(digitos[c & 0x0F]);
    }
    return saida;
}

std::string HashSenha(const std::string& senha, const std::string& sal, int iteracoes) {
    std::string saida(32, '\0');
    if (PKCS5_PBKDF2_HMAC(senha.data(), static_cast<int>(senha.size()),
                          reinterpret_cast<const unsigned char*>(sal.data()),
                          static_cast<int>(sal.size()), iteracoes, EVP_sha256(),
                          static_cast<int>(saida.size()),
                          reinterpret_cast<unsigned char*>(saida.data())) != 1)
        throw std::runtime_error("falha no PBKDF2");
    return saida;
}

std::string Sha256Hex(const std::string& texto) {
    // Toda requisição autenticada passa aqui. O SHA256() de uma vez busca o algoritmo a cada
    // chamada sob uma trava do OpenSSL, que as threads de E/S disputavam (0,5 µs numa thread,
    // 3,5 µs com oito): o algoritmo é buscado uma vez e cada thread tem o seu contexto.
    static EVP_MD* const algoritmo = EVP_MD_fetch(nullptr, "SHA256", nullptr);
    struct TContexto {
        EVP_MD_CTX* C = EVP_MD_CTX_new();
        ~TContexto() { EVP_MD_CTX_free(C); }
    };
    thread_local const TContexto contexto;
    unsigned char resumo[SHA256_DIGEST_LENGTH];
    unsigned int tamanho = 0;
    if (!algoritmo || !contexto.C || EVP_DigestInit_ex(contexto.C, algoritmo, nullptr) != 1 ||
        EVP_DigestUpdate(contexto.C, texto.data(), texto.size()) != 1 ||
        EVP_DigestFinal_ex(contexto.C, resumo, &tamanho) != 1 || tamanho != sizeof resumo)
        throw std::runtime_error("falha no SHA-256");
    return Hex(std::string(reinterpret_cast<const char*>(resumo), sizeof resumo));
}

std::string NovoToken() {
    return Hex(BytesAleatorios(32));
}

bool IguaisTempoConstante(const std::string& a, const std::string& b) {
    return a.size() == b.size() && CRYPTO_memcmp(a.data(), b.data(), a.size()) == 0;
}

std::string SenhaAleatoria(size_t tamanho) {
    // Sem caracteres ambíguos (0/O, 1/l/I).
    static const std::string alfabeto = "abcdefghijkmnpqrstuvwxyzABCDEFGHJKLMNPQRSTUVWXYZ23456789";
    std::string senha;
    while (senha.size() < tamanho) {
        for (unsigned char c : BytesAleatorios(tamanho * 2)) {
            // Rejeição para não enviesar.
            if (c < 256 - 256 % alfabeto.size() && senha.size() < tamanho)
                senha.push_back(alfabeto[c % alfabeto.size()]);
        }
    }
    return senha;
}

} // namespace velquin::referencia
