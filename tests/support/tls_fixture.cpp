/*
 * Builds a small certificate chain in memory with OpenSSL and saves it as PEM files. MakeTestCa
 * makes a self-signed authority, has it sign two server certificates that differ in key and host
 * name, and then writes everything out. MakeCert does the work for all three, while owning
 * pointers free keys, certificates and files when a step throws through Fail.
 */
#include "support/tls_fixture.h"

#include <openssl/bn.h>
#include <openssl/err.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <utility>
#include <vector>

namespace {

struct KeyFree {
  void operator()(EVP_PKEY* key) const { EVP_PKEY_free(key); }
};
struct CertFree {
  void operator()(X509* cert) const { X509_free(cert); }
};
struct FileClose {
  void operator()(FILE* file) const { std::fclose(file); }
};
using KeyPtr = std::unique_ptr<EVP_PKEY, KeyFree>;
using CertPtr = std::unique_ptr<X509, CertFree>;
using FilePtr = std::unique_ptr<FILE, FileClose>;

// Raises the failed step together with OpenSSL's own reason, so a broken fixture explains itself.
[[noreturn]] void Fail(const std::string& step) {
  // This text stays when the failing step queued no OpenSSL error.
  char reason[256] = "no OpenSSL error queued";
  if (unsigned long code = ERR_get_error(); code != 0) ERR_error_string_n(code, reason, sizeof reason);
  // Only the oldest queued error is reported; the rest are dropped so that a later failure is not
  // blamed on them.
  ERR_clear_error();
  throw std::runtime_error("MakeTestCa: " + step + ": " + reason);
}

KeyPtr MakeKey() {
  KeyPtr key(EVP_EC_gen("P-256"));
  if (!key) Fail("generating an EC P-256 key");
  return key;
}

// Random serials keep the certificates of two fixtures in one run from sharing issuer and serial.
void SetRandomSerial(X509* cert) {
  BIGNUM* serial = BN_new();
  // At most 63 random bits, so the serial is positive and fits in eight bytes. The short-circuit
  // keeps a failed allocation away from BN_rand.
  const bool ok = serial != nullptr && BN_rand(serial, 63, BN_RAND_TOP_ANY, BN_RAND_BOTTOM_ANY) == 1 &&
                  BN_to_ASN1_INTEGER(serial, X509_get_serialNumber(cert)) != nullptr;
  // Freed before the check, because Fail throws and `serial` has no owner to release it.
  BN_free(serial);
  if (!ok) Fail("drawing a serial number");
}

// Builds one extension from OpenSSL's configuration-style text, such as "critical,CA:TRUE". The
// context supplies both certificates, since "hash" is computed from the subject's public key and
// "keyid" is taken from the issuer.
void AddExtension(X509* cert, X509* issuer, int nid, const char* value) {
  X509V3_CTX ctx;
  X509V3_set_ctx_nodb(&ctx);
  X509V3_set_ctx(&ctx, issuer, cert, nullptr, nullptr, 0);
  X509_EXTENSION* ext = X509V3_EXT_conf_nid(nullptr, &ctx, nid, value);
  if (ext == nullptr) Fail(std::string("building extension ") + OBJ_nid2sn(nid) + "=" + value);
  // X509_add_ext stores a copy, so the original is freed here whether or not the call worked; -1
  // appends, keeping the list's order.
  const int added = X509_add_ext(cert, ext, -1);
  X509_EXTENSION_free(ext);
  if (added != 1) Fail(std::string("adding extension ") + OBJ_nid2sn(nid));
}

// A certificate for `key` named `commonName`, signed by `issuerKey`; a null issuer makes it self-signed.
CertPtr MakeCert(EVP_PKEY* key, const std::string& commonName, X509* issuer, EVP_PKEY* issuerKey,
                 const std::vector<std::pair<int, const char*>>& extensions) {
  CertPtr cert(X509_new());
  if (!cert) Fail("allocating a certificate");
  // The version field counts from zero, so 2 means X.509 v3, the version that allows extensions.
  X509_set_version(cert.get(), 2);
  SetRandomSerial(cert.get());
  // An hour of slack before now covers clock skew between this process and the server's.
  X509_gmtime_adj(X509_getm_notBefore(cert.get()), -60L * 60);
  X509_gmtime_adj(X509_getm_notAfter(cert.get()), 365L * 24 * 60 * 60);
  X509_NAME* name = X509_get_subject_name(cert.get());
  X509_NAME_add_entry_by_txt(name, "O", MBSTRING_ASC,
                             reinterpret_cast<const unsigned char*>("Velvetine tests"), -1, -1, 0);
  X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC,
                             reinterpret_cast<const unsigned char*>(commonName.c_str()), -1, -1, 0);
  // A self-signed certificate is its own issuer, so its subject name must be filled in before it
  // is copied as the issuer name below.
  X509* signer = issuer != nullptr ? issuer : cert.get();
  if (X509_set_issuer_name(cert.get(), X509_get_subject_name(signer)) != 1) Fail("setting the issuer");
  if (X509_set_pubkey(cert.get(), key) != 1) Fail("setting the public key");
  // The public key has to be set by now for the key identifier to be hashed. In the authority's
  // own list the subject identifier precedes the authority identifier, which refers back to it.
  for (const auto& [nid, value] : extensions) AddExtension(cert.get(), signer, nid, value);
  // Signing comes last because the signature covers every field and extension above. X509_sign
  // returns the signature's length, hence the test for zero or less.
  if (X509_sign(cert.get(), issuerKey != nullptr ? issuerKey : key, EVP_sha256()) <= 0) {
    Fail("signing the certificate for " + commonName);
  }
  return cert;
}

FilePtr OpenForWriting(const std::string& path) {
  FilePtr file(std::fopen(path.c_str(), "wb"));
  if (!file) throw std::runtime_error("MakeTestCa: cannot write " + path);
  return file;
}

void WriteCert(const std::string& path, X509* cert) {
  FilePtr file = OpenForWriting(path);
  if (PEM_write_X509(file.get(), cert) != 1) Fail("writing " + path);
}

void WriteKey(const std::string& path, EVP_PKEY* key) {
  FilePtr file = OpenForWriting(path);
  // No cipher and no passphrase: the key is written unencrypted, so a server can load it without a
  // prompt.
  if (PEM_write_PrivateKey(file.get(), key, nullptr, nullptr, 0, nullptr, nullptr) != 1)
    Fail("writing " + path);
}

CertPtr MakeServerCert(EVP_PKEY* key, const std::string& commonName, X509* ca, EVP_PKEY* caKey,
                       const char* subjectAltName) {
  return MakeCert(key, commonName, ca, caKey,
                  {{NID_basic_constraints, "critical,CA:FALSE"},
                   {NID_key_usage, "critical,digitalSignature"},
                   {NID_ext_key_usage, "serverAuth"},
                   {NID_subject_key_identifier, "hash"},
                   {NID_authority_key_identifier, "keyid:always"},
                   {NID_subject_alt_name, subjectAltName}});
}

}  // namespace

TestCa MakeTestCa(const std::string& dir) {
  std::error_code error;
  std::filesystem::create_directories(dir, error);
  if (error) throw std::runtime_error("MakeTestCa: cannot create " + dir + ": " + error.message());

  // File names are fixed, so a second call with the same folder overwrites the first authority;
  // use a separate folder for each.
  TestCa ca;
  ca.dir = dir;
  ca.caFile = dir + "/ca.pem";
  ca.certFile = dir + "/server.pem";
  ca.keyFile = dir + "/server.key";
  ca.wrongHostCertFile = dir + "/wrong-host.pem";
  ca.wrongHostKeyFile = dir + "/wrong-host.key";

  KeyPtr caKey = MakeKey();
  CertPtr caCert = MakeCert(caKey.get(), "Velvetine Test CA", nullptr, nullptr,
                            {{NID_basic_constraints, "critical,CA:TRUE"},
                             {NID_key_usage, "critical,keyCertSign,cRLSign"},
                             {NID_subject_key_identifier, "hash"},
                             {NID_authority_key_identifier, "keyid:always"}});

  KeyPtr serverKey = MakeKey();
  CertPtr serverCert =
      MakeServerCert(serverKey.get(), "127.0.0.1", caCert.get(), caKey.get(), "IP:127.0.0.1,DNS:localhost");

  KeyPtr wrongKey = MakeKey();
  CertPtr wrongCert =
      MakeServerCert(wrongKey.get(), "wrong.example", caCert.get(), caKey.get(), "DNS:wrong.example");

  // Nothing is written until all three certificates exist, so a failure in OpenSSL's generation
  // steps leaves no partial set behind.
  WriteCert(ca.caFile, caCert.get());
  WriteCert(ca.certFile, serverCert.get());
  WriteKey(ca.keyFile, serverKey.get());
  WriteCert(ca.wrongHostCertFile, wrongCert.get());
  WriteKey(ca.wrongHostKeyFile, wrongKey.get());
  return ca;
}
