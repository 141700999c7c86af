/*
 * Creates a local test certificate authority and a server certificate signed by it, and writes
 * them as PEM files. The authority comes first, since the server certificate takes its issuer
 * name, key identifier and signature from it. Keys and certificates sit in unique_ptr wrappers, so
 * they are freed when Exigir throws. The authority's private key is not written to disk, so a new
 * server certificate means a new authority too.
 */
#include "certificados.h"

#include <cstdio>
#include <filesystem>
#include <functional>
#include <memory>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>
#include <stdexcept>

namespace velquin::referencia {

namespace {

struct TLiberaChave {
    void operator()(EVP_PKEY* p) const { EVP_PKEY_free(p); }
};
struct TLiberaCert {
    void operator()(X509* p) const { X509_free(p); }
};
using TChave = std::unique_ptr<EVP_PKEY, TLiberaChave>;
using TCert = std::unique_ptr<X509, TLiberaCert>;

void Exigir(bool ok, const char* oque) {
    if (!ok)
        throw std::runtime_error(std::string("falha ao gerar certificado: ") + oque);
}

TChave NovaChave() {
    TChave chave(EVP_EC_gen("P-256"));
    Exigir(chave != nullptr, "chave");
    return chave;
}

// For a self-signed certificate, emissor is cert itself. The hash value is computed from the
// public key, so cert must already have one.
void Extensao(X509* cert, X509* emissor, int nid, const char* valor) {
    X509V3_CTX ctx;
    X509V3_set_ctx_nodb(&ctx);
    X509V3_set_ctx(&ctx, emissor, cert, nullptr, nullptr, 0);
    X509_EXTENSION* ext = X509V3_EXT_conf_nid(nullptr, &ctx, nid, valor);
    Exigir(ext != nullptr, "extensão");
    // X509_add_ext stores a copy, so ext still has to be freed here.
    X509_add_ext(cert, ext, -1);
    X509_EXTENSION_free(ext);
}

TCert NovoCertificado(EVP_PKEY* chave, const char* nome, long serie, int dias) {
    TCert cert(X509_new());
    Exigir(cert != nullptr, "certificado");
    // Versions count from zero: 2 means v3, which extensions require.
    X509_set_version(cert.get(), 2);
    ASN1_INTEGER_set(X509_get_serialNumber(cert.get()), serie);
    // Starting one hour in the past lets a client with a slightly slow clock accept a new
    // certificate.
    X509_gmtime_adj(X509_getm_notBefore(cert.get()), -3600);
    X509_gmtime_adj(X509_getm_notAfter(cert.get()), 60L * 60 * 24 * dias);
    X509_set_pubkey(cert.get(), chave);
    X509_NAME* sujeito = X509_get_subject_name(cert.get());
    X509_NAME_add_entry_by_txt(sujeito, "O", MBSTRING_UTF8,
                               reinterpret_cast<const unsigned char*>("Velquin (teste local)"), -1,
                               -1, 0);
    X509_NAME_add_entry_by_txt(sujeito, "CN", MBSTRING_UTF8,
                               reinterpret_cast<const unsigned char*>(nome), -1, -1, 0);
    return cert;
}

void Gravar(const std::filesystem::path& caminho, bool privado,
            const std::function<int(FILE*)>& escrever) {
    FILE* f = std::fopen(caminho.c_str(), "wb");
    Exigir(f != nullptr, "arquivo");
    // The mode is narrowed while the file is still empty, so no key bytes are written under the
    // wider default mode.
    if (privado)
        std::filesystem::permissions(
            caminho, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write,
            std::filesystem::perm_options::replace);
    const int ok = escrever(f);
    std::fclose(f);
    Exigir(ok == 1, "gravação");
}

} // namespace

bool CertificadosExistem(const std::string& pasta) {
    namespace fs = std::filesystem;
    // Checks presence only; an expired or mismatched set also counts as existing.
    return fs::exists(fs::path(pasta) / "ca.pem") && fs::exists(fs::path(pasta) / "servidor.pem") &&
           fs::exists(fs::path(pasta) / "servidor.key");
}

void GerarCertificados(const std::string& pasta) {
    namespace fs = std::filesystem;
    fs::create_directories(pasta);
    TChave chaveAc = NovaChave();
    TCert ac = NovoCertificado(chaveAc.get(), "AC de teste do Velquin", 1, 3650);
    X509_set_issuer_name(ac.get(), X509_get_subject_name(ac.get()));
    Extensao(ac.get(), ac.get(), NID_basic_constraints, "critical,CA:TRUE,pathlen:0");
    Extensao(ac.get(), ac.get(), NID_key_usage, "critical,keyCertSign,cRLSign");
    // The server certificate's keyid:always copies this identifier, so it must be added before
    // that extension is built.
    Extensao(ac.get(), ac.get(), NID_subject_key_identifier, "hash");
    // The signature covers the names, dates and extensions, so it comes after them.
    Exigir(X509_sign(ac.get(), chaveAc.get(), EVP_sha256()) > 0, "assinatura da AC");

    TChave chave = NovaChave();
    TCert cert = NovoCertificado(chave.get(), "127.0.0.1", 2, 825);
    X509_set_issuer_name(cert.get(), X509_get_subject_name(ac.get()));
    Extensao(cert.get(), ac.get(), NID_basic_constraints, "critical,CA:FALSE");
    Extensao(cert.get(), ac.get(), NID_key_usage, "critical,digitalSignature,keyEncipherment");
    Extensao(cert.get(), ac.get(), NID_ext_key_usage, "serverAuth");
    // Clients compare the host they connect to with this list; a name outside it fails
    // verification.
    Extensao(cert.get(), ac.get(), NID_subject_alt_name, "IP:127.0.0.1,DNS:localhost");
    Extensao(cert.get(), ac.get(), NID_authority_key_identifier, "keyid:always");
    Exigir(X509_sign(cert.get(), chaveAc.get(), EVP_sha256()) > 0, "assinatura do servidor");

    const fs::path base(pasta);
    Gravar(base / "servidor.key", true, [&](FILE* f) {
        return PEM_write_PrivateKey(f, chave.get(), nullptr, nullptr, 0, nullptr, nullptr);
    });
    Gravar(base / "servidor.pem", false, [&](FILE* f) { return PEM_write_X509(f, cert.get()); });
    Gravar(base / "ca.pem", false, [&](FILE* f) { return PEM_write_X509(f, ac.get()); });
}

} // namespace velquin::referencia
