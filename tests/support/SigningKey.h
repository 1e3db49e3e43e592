#pragma once
// A throwaway content-delivery signing key made at test time. It is drawn from a
// generator with a fixed seed, so every run makes the same key and a signature
// over it can be checked against a known answer.
#include <string>

namespace test {

class SigningKey {
 public:
  // The key as PEM texts; made once per process.
  static const std::string& privatePem();
  static const std::string& publicPem();
  // Writes the private key to `path` and makes it the signing-key setting.
  static void install(const std::string& path);
};

}  // namespace test
