/*
 * Finds the data folder beside the running executable and builds a listening GameServer from such
 * a folder. Content is registered before the port is opened, and a failure at either step destroys
 * the half-built server and reports through the error string.
 */
#include "SampleServer.h"

#include <unistd.h>

#include <climits>

namespace SampleServer {

std::string dataBesideProgram() {
  char path[PATH_MAX] = {};
  // readlink writes no terminating zero and returns the byte count, so the string is built from
  // that length: "/opt/x/server" gives "/opt/x/sample-data".
  const ssize_t length = readlink("/proc/self/exe", path, sizeof path - 1);
  if (length <= 0) return "sample-data";
  std::string program(path, static_cast<size_t>(length));
  return program.substr(0, program.rfind('/') + 1) + "sample-data";
}

std::unique_ptr<GameServer> start(const std::string& dataDirectory, const std::string& publicPem,
                                  int port, std::string& error) {
  auto server = std::make_unique<GameServer>(dataDirectory);
  if (!server->serveContent(dataDirectory + "/tables", dataDirectory + "/cdn/resource",
                            publicPem)) {
    error = "no tables in " + dataDirectory + "/tables, or the signing key is not usable";
    return nullptr;
  }
  if (!server->start(port)) {
    error = "no sample replies in " + dataDirectory + "/replies, or port " + std::to_string(port) +
            " on 127.0.0.1 cannot be had";
    return nullptr;
  }
  return server;
}

}  // namespace SampleServer
