/*
 * Builds an EC key and a one-hour certificate signed with that same key, and saves the certificate
 * as a PEM file that lasts as long as the object. The object owns both OpenSSL handles; cert() and
 * key() only lend them.
 */
#include "support/TestCertificate.h"

#include <openssl/pem.h>
#include <openssl/x509v3.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>

namespace test {

namespace {

std::string drain(BIO* bio) {
  char* data = nullptr;
  const long size = BIO_get_mem_data(bio, &data);
  // The data belongs to the BIO, so it is copied before the BIO is freed.
  std::string text(data, size > 0 ? static_cast<size_t>(size) : 0);
  BIO_free(bio);
  return text;
}

}  // namespace

TestCertificate::TestCertificate() {
  key_ = EVP_EC_gen("P-256");
  cert_ = X509_new();
  // Versions count from zero: 2 means X.509 v3, which extensions require.
  X509_set_version(cert_, 2);
  ASN1_INTEGER_set(X509_get_serialNumber(cert_), 1);
  X509_gmtime_adj(X509_getm_notBefore(cert_), -60);
  X509_gmtime_adj(X509_getm_notAfter(cert_), 3600);
  X509_set_pubkey(cert_, key_);
  X509_NAME* name = X509_get_subject_name(cert_);
  X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC,
                             reinterpret_cast<const unsigned char*>("127.0.0.1"), -1, -1, 0);
  // Issuer equals subject, as a self-signed certificate needs.
  X509_set_issuer_name(cert_, name);
  // Clients check an IP address against this extension.
  addExtension(NID_subject_alt_name, "IP:127.0.0.1");
  addExtension(NID_basic_constraints, "critical,CA:TRUE");
  // Signed last, because the signature covers all fields and extensions set above.
  X509_sign(cert_, key_, EVP_sha256());

  // The process id keeps test executables running side by side apart.
  path_ = (std::filesystem::temp_directory_path() /
           ("trovask-test-ca-" + std::to_string(::getpid()) + ".pem"))
              .string();
  if (FILE* file = std::fopen(path_.c_str(), "w")) {
    PEM_write_X509(file, cert_);
    std::fclose(file);
  }
}

TestCertificate::~TestCertificate() {
  X509_free(cert_);
  EVP_PKEY_free(key_);
  std::filesystem::remove(path_);
}

std::string TestCertificate::certificatePem() const {
  BIO* bio = BIO_new(BIO_s_mem());
  PEM_write_bio_X509(bio, cert_);
  return drain(bio);
}

std::string TestCertificate::keyPem() const {
  BIO* bio = BIO_new(BIO_s_mem());
  PEM_write_bio_PrivateKey(bio, key_, nullptr, nullptr, 0, nullptr, nullptr);
  return drain(bio);
}

void TestCertificate::addExtension(int nid, const char* value) {
  X509V3_CTX context;
  X509V3_set_ctx_nodb(&context);
  X509V3_set_ctx(&context, cert_, cert_, nullptr, nullptr, 0);
  X509_EXTENSION* extension = X509V3_EXT_conf_nid(nullptr, &context, nid, value);
  // X509_add_ext stores a copy, so the original is still freed here; -1 appends.
  X509_add_ext(cert_, extension, -1);
  X509_EXTENSION_free(extension);
}

}  // namespace test
