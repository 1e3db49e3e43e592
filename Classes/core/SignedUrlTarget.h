#pragma once
// What a signed content-delivery URL needs besides the path and the key: taken on
// the main thread when a download job is made and carried by the job, so a worker
// thread reads neither the version record nor the clock.
#include <string>

struct SignedUrlTarget {
  std::string baseAddress;  // the version record's "aws_cf_url"
  std::string keyPairId;    // its "aws_cf_keypair"
  long long expiry = 0;     // seconds since the epoch, on the wall clock
};
