#pragma once
// A self-signed certificate for 127.0.0.1, made for the run and written where a
// client can read it as its CA file; loopback TLS servers serve it with its key.
#include <openssl/evp.h>
#include <openssl/x509.h>

#include <string>

namespace test {

class TestCertificate {
 public:
  TestCertificate();
  ~TestCertificate();
  TestCertificate(const TestCertificate&) = delete;
  TestCertificate& operator=(const TestCertificate&) = delete;

  X509* cert() const { return cert_; }
  EVP_PKEY* key() const { return key_; }
  // The CA file.
  const std::string& path() const { return path_; }
  std::string certificatePem() const;
  std::string keyPem() const;

 private:
  void addExtension(int nid, const char* value);

  EVP_PKEY* key_ = nullptr;
  X509* cert_ = nullptr;
  std::string path_;
};

}  // namespace test
