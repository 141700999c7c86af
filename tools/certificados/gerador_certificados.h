#pragma once

// Certificados locais: uma AC própria e o certificado do servidor para 127.0.0.1 e localhost
// (chaves EC P-256). Usado pelo serviço de referência e pelos servidores HTTPS dos testes.

#include <string>

namespace velquin::certificados {

struct TArquivosCertificados {
    std::string Ca;            // pasta/ca.pem
    std::string Servidor;      // pasta/servidor.pem
    std::string ChaveServidor; // pasta/servidor.key (0600)
};

// Grava ca.pem, servidor.pem e servidor.key em "pasta" (criada se falta). A chave da AC não é
// guardada: ninguém assina outro certificado com ela. Com servidorForaDaAc, o certificado do
// servidor é autoassinado e não passa na verificação contra a AC gravada (para testes).
// Lança std::runtime_error se falhar.
TArquivosCertificados GerarCertificados(const std::string& pasta, bool servidorForaDaAc = false);
bool CertificadosExistem(const std::string& pasta);

} // namespace velquin::certificados
