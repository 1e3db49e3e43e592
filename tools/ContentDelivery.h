#pragma once
// The local game server's content-delivery part: the files the download pool
// fetches through signed URLs. "DT/<version>/<table>" is the fixture table of that
// name, scrambled as the network ships it; "resource/download2hash.zip" is the hash
// list of the resource folder, zipped; "resource/<path>" is a file of that folder.
// Each URL's signature is checked with the public key and its expiry, as the real
// network does: a forged, expired or missing signature gets 403.
#include <map>
#include <string>

class ContentDelivery {
 public:
  // Reads the tables and resources; false when the tables folder holds none or the
  // key is not a public key.
  bool load(const std::string& tablesDirectory, const std::string& resourceDirectory,
            const std::string& publicKeyPem);
  bool loaded() const { return !tables_.empty(); }

  // The answer to `path` (below the content address) asked with `query` (the part
  // after '?'); `resourceUrl` is the address the signature must name. Fills
  // `body` and returns the HTTP status.
  int answer(const std::string& resourceUrl, const std::string& path, const std::string& query,
             long long now, std::string& body) const;

  // A new 2048-bit RSA key pair as PEM texts, for a local run.
  static bool makeKeyPair(std::string& privatePem, std::string& publicPem);
  // The public half of the private key in `privateKeyFile`.
  static bool publicKeyOf(const std::string& privateKeyFile, std::string& publicPem);

  // Whether the query's Expires, Signature and Key-Pair-Id make a valid signed URL
  // of `resourceUrl` at `now`.
  static bool signatureValid(const std::string& resourceUrl, const std::string& query,
                             const std::string& publicKeyPem, long long now);

 private:
  std::map<std::string, std::string> tables_;     // by name, scrambled
  std::map<std::string, std::string> resources_;  // by path
  std::string hashListZip_;
  std::string publicKeyPem_;
};
