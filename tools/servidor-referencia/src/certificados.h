#pragma once

// Certificados de teste: uma AC própria e o certificado do servidor para 127.0.0.1 e localhost.

#include <string>

namespace velquin::referencia {

// Escreve pasta/ca.pem, pasta/servidor.pem e pasta/servidor.key (0600). A chave da AC não é
// guardada: ninguém assina outro certificado com ela. Lança std::runtime_error se falhar.
void GerarCertificados(const std::string& pasta);
bool CertificadosExistem(const std::string& pasta);

} // namespace velquin::referencia
