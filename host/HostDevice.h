#pragma once
// The device the host stands in for: its writable and assets directories, the wall
// clock (time on the wire is real time, whatever the frames do), the stand-in for
// the Java side and the trust anchors of its HTTP client and downloads.
#include <string>

#include "HostOptions.h"

// False with `error` set when the writable directory cannot be made.
bool setUpHostDevice(const HostOptions& options, std::string& error);
