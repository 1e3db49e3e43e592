#pragma once
// The host's programs run as a user runs them: as processes of their own, with
// their output read back. The settings that choose a server or a key are cleared
// from the inherited environment, so only what a test gives counts.
#include <sys/types.h>

#include <string>
#include <vector>

namespace test {

struct ProgramResult {
  int exitCode = -1;  // -1: killed at the time limit or by a signal
  std::string out;
  std::string err;
};

// Runs `program` to its end, or kills it after `limitSeconds`. `environment` holds
// "NAME=value" entries added to the inherited ones.
ProgramResult runProgram(const std::string& program, const std::vector<std::string>& arguments,
                         const std::vector<std::string>& environment = {},
                         double limitSeconds = 120.0);

// A program left running (a server); stopped with SIGTERM when it goes out of scope.
class BackgroundProgram {
 public:
  BackgroundProgram(const std::string& program, const std::vector<std::string>& arguments);
  ~BackgroundProgram();
  BackgroundProgram(const BackgroundProgram&) = delete;
  BackgroundProgram& operator=(const BackgroundProgram&) = delete;

  // The next line of its standard output; empty when none came within the limit.
  std::string readLine(double limitSeconds = 30.0);
  // Sends SIGTERM and waits; the exit code, or -1.
  int stop();

 private:
  pid_t pid_ = -1;
  int out_ = -1;
  int err_ = -1;  // not read: what it says there is little and stays in the pipe
  std::string buffered_;
};

}  // namespace test
