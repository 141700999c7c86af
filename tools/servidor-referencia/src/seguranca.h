#pragma once

// Primitivas de segurança sobre o OpenSSL: hash de senha, tokens de sessão e comparação.

#include <string>

namespace velquin::referencia {

inline constexpr int ITERACOES_SENHA = 120000;

// Bytes aleatórios do gerador criptográfico; lança std::runtime_error se ele falhar.
std::string BytesAleatorios(size_t quantidade);
std::string Hex(const std::string& bytes);
// PBKDF2-HMAC-SHA256, 32 bytes.
std::string HashSenha(const std::string& senha, const std::string& sal, int iteracoes);
// SHA-256 em hexadecimal minúsculo.
std::string Sha256Hex(const std::string& texto);
// Token de sessão: 64 caracteres hexadecimais de 32 bytes aleatórios.
std::string NovoToken();
// Comparação em tempo constante (para hashes de mesmo tamanho).
bool IguaisTempoConstante(const std::string& a, const std::string& b);
// Senha aleatória legível (letras e dígitos), para contas de demonstração.
std::string SenhaAleatoria(size_t tamanho);

} // namespace velquin::referencia
