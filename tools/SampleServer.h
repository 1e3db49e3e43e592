#pragma once
// The local game server as its two programs run it (the host in-process and
// trovask-game-server on its own): the sample data folder (replies/, tables/,
// cdn/resource/), which the build puts beside the programs, served on loopback with
// the content-delivery files checked against a signing key's public half.
#include <memory>
#include <string>

#include "GameServer.h"

namespace SampleServer {

// "<the running program's folder>/sample-data".
std::string dataBesideProgram();
// A server of the folder on 127.0.0.1:`port` (0: a free port); null with `error` set
// when the folder or the key cannot be read or the port cannot be had.
std::unique_ptr<GameServer> start(const std::string& dataDirectory, const std::string& publicPem,
                                  int port, std::string& error);

}  // namespace SampleServer
