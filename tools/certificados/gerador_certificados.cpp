/*
 * Creates a throwaway P-256 authority and a server certificate with OpenSSL and writes them as PEM
 * files. GerarCertificados runs the whole path: new key, common fields, issuer name, extensions,
 * signature and only then the files. The signature covers everything set before it, so nothing in
 * a certificate may change afterwards. Failures checked by Exigir become exceptions, and the
 * unique_ptr aliases release the OpenSSL objects on the way out.
 */
#include "gerador_certificados.h"

#include <cstdio>
#include <fcntl.h>
#include <filesystem>
#include <functional>
#include <memory>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>
#include <stdexcept>
#include <sys/stat.h>
#include <unistd.h>

namespace velquin::certificados {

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

// For a self-signed certificate, emissor is cert itself. The context lets values such as "hash"
// and "keyid:always" be computed from the subject's public key and the issuer's key identifier, so
// both must already be in place.
void Extensao(X509* cert, X509* emissor, int nid, const char* valor) {
    X509V3_CTX ctx;
    X509V3_set_ctx_nodb(&ctx);
    X509V3_set_ctx(&ctx, emissor, cert, nullptr, nullptr, 0);
    X509_EXTENSION* ext = X509V3_EXT_conf_nid(nullptr, &ctx, nid, valor);
    Exigir(ext != nullptr, "extensão");
    X509_add_ext(cert, ext, -1);
    // X509_add_ext stored a copy, so this one is still ours to free.
    X509_EXTENSION_free(ext);
}

// Leaves the issuer name, extensions and signature to the caller; the result is not usable until
// they are added.
TCert NovoCertificado(EVP_PKEY* chave, const char* nome, long serie, int dias) {
    TCert cert(X509_new());
    Exigir(cert != nullptr, "certificado");
    // The field counts from zero: 2 means X.509 v3, the version that allows extensions.
    X509_set_version(cert.get(), 2);
    ASN1_INTEGER_set(X509_get_serialNumber(cert.get()), serie);
    // Valid from one hour ago, so a clock slightly behind does not see a certificate from the
    // future.
    X509_gmtime_adj(X509_getm_notBefore(cert.get()), -3600);
    X509_gmtime_adj(X509_getm_notAfter(cert.get()), 60L * 60 * 24 * dias);
    X509_set_pubkey(cert.get(), chave);
    // Points inside the certificate: entries are added in place and it must not be freed.
    X509_NAME* sujeito = X509_get_subject_name(cert.get());
    X509_NAME_add_entry_by_txt(sujeito, "O", MBSTRING_UTF8,
                               reinterpret_cast<const unsigned char*>("Velquin (teste local)"), -1,
                               -1, 0);
    X509_NAME_add_entry_by_txt(sujeito, "CN", MBSTRING_UTF8,
                               reinterpret_cast<const unsigned char*>(nome), -1, -1, 0);
    return cert;
}

// A chave nasce 0600, qualquer que seja a umask: nunca existe legível por outros.
void Gravar(const std::string& caminho, bool privado, const std::function<int(FILE*)>& escrever) {
    const mode_t modo = privado ? 0600 : 0644;
    const int fd = ::open(caminho.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, modo);
    Exigir(fd >= 0, "arquivo");
    FILE* f = ::fdopen(fd, "wb");
    // Without a FILE the descriptor is still ours, and the Exigir below throws; after a successful
    // fdopen, fclose closes both.
    if (!f)
        ::close(fd);
    Exigir(f != nullptr, "arquivo");
    // The mode given to open counts only when the file is created; an existing one keeps its old
    // mode, so it is set here before any content is written.
    if (::fchmod(fd, modo) != 0) {
        std::fclose(f);
        Exigir(false, "permissões do arquivo");
    }
    const int ok = escrever(f);
    // fclose comes first in the test so the file is closed even when the write failed, and because
    // a full disk may only show up at its flush.
    Exigir(std::fclose(f) == 0 && ok == 1, "gravação");
}

} // namespace

// Checks only that the three names exist; contents and expiry are not read.
bool CertificadosExistem(const std::string& pasta) {
    namespace fs = std::filesystem;
    return fs::exists(fs::path(pasta) / "ca.pem") && fs::exists(fs::path(pasta) / "servidor.pem") &&
           fs::exists(fs::path(pasta) / "servidor.key");
}

TArquivosCertificados GerarCertificados(const std::string& pasta, bool servidorForaDaAc) {
    namespace fs = std::filesystem;
    fs::create_directories(pasta);
    TChave chaveAc = NovaChave();
    TCert ac = NovoCertificado(chaveAc.get(), "AC de teste do Velquin", 1, 3650);
    X509_set_issuer_name(ac.get(), X509_get_subject_name(ac.get()));
    // pathlen:0 lets this authority sign end certificates but no further authority below it.
    Extensao(ac.get(), ac.get(), NID_basic_constraints, "critical,CA:TRUE,pathlen:0");
    Extensao(ac.get(), ac.get(), NID_key_usage, "critical,keyCertSign,cRLSign");
    Extensao(ac.get(), ac.get(), NID_subject_key_identifier, "hash");
    // X509_sign returns the signature size, or 0 on failure.
    Exigir(X509_sign(ac.get(), chaveAc.get(), EVP_sha256()) > 0, "assinatura da AC");

    // Fora da AC, o servidor assina a si mesmo: a verificação contra ca.pem falha.
    TChave chave = NovaChave();
    TCert cert = NovoCertificado(chave.get(), "127.0.0.1", 2, 825);
    // The issuer and its key are switched together: a name from one and a key from the other would
    // give a signature that does not match the stated issuer.
    X509* emissor = servidorForaDaAc ? cert.get() : ac.get();
    EVP_PKEY* chaveEmissor = servidorForaDaAc ? chave.get() : chaveAc.get();
    X509_set_issuer_name(cert.get(), X509_get_subject_name(emissor));
    Extensao(cert.get(), emissor, NID_basic_constraints, "critical,CA:FALSE");
    Extensao(cert.get(), emissor, NID_key_usage, "critical,digitalSignature,keyEncipherment");
    Extensao(cert.get(), emissor, NID_ext_key_usage, "serverAuth");
    // Clients match the host against these names; the address needs an IP entry because a DNS
    // entry does not match it.
    Extensao(cert.get(), emissor, NID_subject_alt_name, "IP:127.0.0.1,DNS:localhost");
    // Must come before the authority identifier: when self-signed, "keyid:always" reads the
    // identifier from this same certificate.
    Extensao(cert.get(), emissor, NID_subject_key_identifier, "hash");
    Extensao(cert.get(), emissor, NID_authority_key_identifier, "keyid:always");
    Exigir(X509_sign(cert.get(), chaveEmissor, EVP_sha256()) > 0, "assinatura do servidor");

    const fs::path base(pasta);
    TArquivosCertificados arquivos{(base / "ca.pem").string(), (base / "servidor.pem").string(),
                                   (base / "servidor.key").string()};
    // The null cipher writes the key without a passphrase, so a server can load it unattended and
    // the file mode alone restricts reading.
    Gravar(arquivos.ChaveServidor, true, [&](FILE* f) {
        return PEM_write_PrivateKey(f, chave.get(), nullptr, nullptr, 0, nullptr, nullptr);
    });
    Gravar(arquivos.Servidor, false, [&](FILE* f) { return PEM_write_X509(f, cert.get()); });
    Gravar(arquivos.Ca, false, [&](FILE* f) { return PEM_write_X509(f, ac.get()); });
    return arquivos;
}

} // namespace velquin::certificados
