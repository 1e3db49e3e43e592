#pragma once
// The content-delivery signing key of a local run, kept in a file: made once (a new
// 2048-bit RSA key, written owner-only) and read again at every later start, since
// making one costs a noticeable share of a second.
#include <string>

// The public half of the private key in `keyFile`, made first when the file does
// not exist. False with `error` set when it cannot be read or made; a file that is
// there but holds no key is left as it is.
bool keepSigningKey(const std::string& keyFile, std::string& publicPem, std::string& error);
