// Geração do par CA/folha usado pelo servidor HTTPS de teste.

#include "support/servidor_https_teste.h"

#include <QDir>
#include <QFile>
#include <cstdio>
#include <memory>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>
#include <stdexcept>

namespace velquin::teste {

namespace {

using ChavePtr = std::unique_ptr<EVP_PKEY, decltype(&EVP_PKEY_free)>;
using CertPtr = std::unique_ptr<X509, decltype(&X509_free)>;

void Exigir(bool ok, const char* oque) {
    if (!ok)
        throw std::runtime_error(std::string("certificados de teste: ") + oque);
}

ChavePtr NovaChave() {
    ChavePtr chave(EVP_PKEY_Q_keygen(nullptr, nullptr, "EC", "P-256"), &EVP_PKEY_free);
    Exigir(chave != nullptr, "gerar chave");
    return chave;
}

void AcrescentarExtensao(X509* cert, X509* emissor, int nid, const char* valor) {
    X509V3_CTX ctx;
    X509V3_set_ctx_nodb(&ctx);
    X509V3_set_ctx(&ctx, emissor, cert, nullptr, nullptr, 0);
    X509_EXTENSION* ext = X509V3_EXT_conf_nid(nullptr, &ctx, nid, valor);
    Exigir(ext != nullptr, "extensão");
    X509_add_ext(cert, ext, -1);
    X509_EXTENSION_free(ext);
}

// Certificado assinado por "emissor" (ou autoassinado quando emissor é nullptr).
CertPtr NovoCertificado(EVP_PKEY* chave, const char* nome, bool ehCA, X509* emissor,
                        EVP_PKEY* chaveEmissor, long serial) {
    CertPtr cert(X509_new(), &X509_free);
    Exigir(cert != nullptr, "X509_new");
    X509_set_version(cert.get(), 2);
    ASN1_INTEGER_set(X509_get_serialNumber(cert.get()), serial);
    X509_gmtime_adj(X509_getm_notBefore(cert.get()), -3600);
    X509_gmtime_adj(X509_getm_notAfter(cert.get()), 7L * 24 * 3600);
    X509_set_pubkey(cert.get(), chave);
    X509_NAME* sujeito = X509_get_subject_name(cert.get());
    X509_NAME_add_entry_by_txt(sujeito, "CN", MBSTRING_ASC,
                               reinterpret_cast<const unsigned char*>(nome), -1, -1, 0);
    X509* assinante = emissor ? emissor : cert.get();
    X509_set_issuer_name(cert.get(), X509_get_subject_name(assinante));
    AcrescentarExtensao(cert.get(), assinante, NID_subject_key_identifier, "hash");
    if (emissor)
        AcrescentarExtensao(cert.get(), assinante, NID_authority_key_identifier, "keyid");
    if (ehCA) {
        AcrescentarExtensao(cert.get(), assinante, NID_basic_constraints, "critical,CA:TRUE");
        AcrescentarExtensao(cert.get(), assinante, NID_key_usage, "critical,keyCertSign,cRLSign");
    } else {
        AcrescentarExtensao(cert.get(), assinante, NID_basic_constraints, "CA:FALSE");
        AcrescentarExtensao(cert.get(), assinante, NID_key_usage,
                            "critical,digitalSignature,keyEncipherment");
        AcrescentarExtensao(cert.get(), assinante, NID_ext_key_usage, "serverAuth");
        AcrescentarExtensao(cert.get(), assinante, NID_subject_alt_name,
                            "IP:127.0.0.1,DNS:localhost");
    }
    Exigir(X509_sign(cert.get(), chaveEmissor ? chaveEmissor : chave, EVP_sha256()) > 0, "assinar");
    return cert;
}

void GravarCertificado(const QString& caminho, X509* cert) {
    FILE* f = std::fopen(QFile::encodeName(caminho).constData(), "wb");
    Exigir(f != nullptr, "abrir arquivo do certificado");
    const bool ok = PEM_write_X509(f, cert) == 1;
    std::fclose(f);
    Exigir(ok, "gravar certificado");
}

void GravarChave(const QString& caminho, EVP_PKEY* chave) {
    FILE* f = std::fopen(QFile::encodeName(caminho).constData(), "wb");
    Exigir(f != nullptr, "abrir arquivo da chave");
    const bool ok = PEM_write_PrivateKey(f, chave, nullptr, nullptr, 0, nullptr, nullptr) == 1;
    std::fclose(f);
    Exigir(ok, "gravar chave");
}

} // namespace

TCertificadosTeste GerarCertificadosTeste(const QString& pasta, bool folhaForaDaCA) {
    QDir().mkpath(pasta);
    TCertificadosTeste saida;
    saida.CA = QDir(pasta).filePath(QStringLiteral("ca.pem"));
    saida.Folha = QDir(pasta).filePath(QStringLiteral("folha.pem"));
    saida.ChaveFolha = QDir(pasta).filePath(QStringLiteral("folha.key"));

    ChavePtr chaveCA = NovaChave();
    CertPtr ca = NovoCertificado(chaveCA.get(), "CA de teste Velquin", true, nullptr, nullptr, 1);
    ChavePtr chaveFolha = NovaChave();
    CertPtr folha =
        folhaForaDaCA
            ? NovoCertificado(chaveFolha.get(), "127.0.0.1", false, nullptr, nullptr, 2)
            : NovoCertificado(chaveFolha.get(), "127.0.0.1", false, ca.get(), chaveCA.get(), 2);
    GravarCertificado(saida.CA, ca.get());
    GravarCertificado(saida.Folha, folha.get());
    GravarChave(saida.ChaveFolha, chaveFolha.get());
    return saida;
}

} // namespace velquin::teste
