/*
 * Starts programs with fork and execve and reads their output through two pipes. Both ways of
 * running share spawn, which builds the arguments and the environment and returns the read ends.
 * runProgram drains both pipes until they close or the time is up, then reaps the process.
 * BackgroundProgram keeps its process and pipes open between calls, hands out standard output line
 * by line, and ends the process in stop, which the destructor also calls.
 */
#include "host/ChildProcess.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <stdexcept>

extern char** environ;

namespace test {
namespace {

using Clock = std::chrono::steady_clock;

// The "=" is part of each prefix, so a longer name that merely begins the same way is kept.
const char* const kClearedSettings[] = {
    "TROVASK_SERVER_HOST=", "TROVASK_SERVER_ADDRESS=", "TROVASK_CDN_KEY_FILE=", "TROVASK_CA_FILE=",
    "TROVASK_WRITABLE_DIR="};

std::vector<std::string> childEnvironment(const std::vector<std::string>& added) {
  std::vector<std::string> entries;
  for (char** entry = environ; *entry; ++entry) {
    bool cleared = false;
    for (const char* prefix : kClearedSettings) {
      cleared = cleared || std::strncmp(*entry, prefix, std::strlen(prefix)) == 0;
    }
    if (!cleared) entries.emplace_back(*entry);
  }
  // Added after the clearing, so a test can still give one of the cleared settings a value of its
  // own.
  entries.insert(entries.end(), added.begin(), added.end());
  return entries;
}

// The pointers lead into the strings of `texts`, which must stay alive and unchanged while the
// list is used. The closing null is the end mark execve needs.
std::vector<char*> pointers(std::vector<std::string>& texts) {
  std::vector<char*> list;
  for (std::string& text : texts) list.push_back(text.data());
  list.push_back(nullptr);
  return list;
}

// Starts the program with its output on the write ends of two pipes; gives the read ends.
pid_t spawn(const std::string& program, const std::vector<std::string>& arguments,
            const std::vector<std::string>& environment, int& out, int& err) {
  int outPipe[2];
  int errPipe[2];
  // Close-on-exec keeps the pipe ends out of the started program; the copies dup2 makes do not
  // carry the flag, so its standard output and error stay open.
  if (pipe2(outPipe, O_CLOEXEC) != 0 || pipe2(errPipe, O_CLOEXEC) != 0) {
    throw std::runtime_error("no pipe");
  }
  std::vector<std::string> argv = {program};
  argv.insert(argv.end(), arguments.begin(), arguments.end());
  std::vector<std::string> envp = childEnvironment(environment);
  // Built before the fork, so the child has nothing to allocate between fork and execve.
  std::vector<char*> argvPointers = pointers(argv);
  std::vector<char*> envpPointers = pointers(envp);
  const pid_t pid = fork();
  if (pid == 0) {
    dup2(outPipe[1], STDOUT_FILENO);
    dup2(errPipe[1], STDERR_FILENO);
    execve(program.c_str(), argvPointers.data(), envpPointers.data());
    // Reached only when execve fails. _exit skips the exit handlers and buffered output copied
    // from the parent, and 127 is the shell's code for a command not found.
    _exit(127);
  }
  // While the parent held a write end, reading would never come to an end of file.
  close(outPipe[1]);
  close(errPipe[1]);
  out = outPipe[0];
  err = errPipe[0];
  return pid;
}

int exitCodeOf(int status) { return WIFEXITED(status) ? WEXITSTATUS(status) : -1; }

Clock::time_point after(double seconds) {
  return Clock::now() +
         std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(seconds));
}

double secondsLeft(Clock::time_point deadline) {
  return std::chrono::duration<double>(deadline - Clock::now()).count();
}

}  // namespace

ProgramResult runProgram(const std::string& program, const std::vector<std::string>& arguments,
                         const std::vector<std::string>& environment, double limitSeconds) {
  int out = -1;
  int err = -1;
  const pid_t pid = spawn(program, arguments, environment, out, err);
  const Clock::time_point deadline = after(limitSeconds);
  ProgramResult result;
  pollfd fds[2] = {{out, POLLIN, 0}, {err, POLLIN, 0}};
  std::string* sinks[2] = {&result.out, &result.err};
  int open = 2;
  while (open > 0 && secondsLeft(deadline) > 0) {
    // The cast rounds down, so 1 ms is added: with 0.4 ms left poll waits 1 ms instead of spinning
    // at 0. A timeout or an interrupted call goes back to the deadline check.
    if (poll(fds, 2, static_cast<int>(secondsLeft(deadline) * 1000) + 1) <= 0) continue;
    for (int i = 0; i < 2; ++i) {
      // POLLHUP alone also counts, because a closed pipe without data must still be read once to
      // see its end.
      if (fds[i].fd < 0 || !(fds[i].revents & (POLLIN | POLLHUP))) continue;
      char buffer[4096];
      const ssize_t length = read(fds[i].fd, buffer, sizeof buffer);
      if (length > 0) {
        sinks[i]->append(buffer, static_cast<size_t>(length));
      } else {
        close(fds[i].fd);
        // poll skips negative descriptors, so the finished pipe is left out while the other is
        // still read.
        fds[i].fd = -1;
        --open;
      }
    }
  }
  // A pipe still open here means the time ran out; the exit code then becomes -1 whatever the
  // status says.
  if (open > 0) kill(pid, SIGKILL);
  for (const pollfd& fd : fds) {
    if (fd.fd >= 0) close(fd.fd);
  }
  int status = 0;
  waitpid(pid, &status, 0);
  result.exitCode = open > 0 ? -1 : exitCodeOf(status);
  return result;
}

BackgroundProgram::BackgroundProgram(const std::string& program,
                                     const std::vector<std::string>& arguments) {
  pid_ = spawn(program, arguments, {}, out_, err_);
}

BackgroundProgram::~BackgroundProgram() { stop(); }

std::string BackgroundProgram::readLine(double limitSeconds) {
  const Clock::time_point deadline = after(limitSeconds);
  // One read may bring several lines. The rest stays in buffered_, and a later call answers from
  // it without touching the pipe.
  size_t end = buffered_.find('\n');
  while (end == std::string::npos && out_ >= 0 && secondsLeft(deadline) > 0) {
    pollfd fd = {out_, POLLIN, 0};
    if (poll(&fd, 1, static_cast<int>(secondsLeft(deadline) * 1000) + 1) <= 0) continue;
    char buffer[1024];
    const ssize_t length = read(out_, buffer, sizeof buffer);
    // At the end of the output, text without a newline stays in the buffer and the call gives an
    // empty string.
    if (length <= 0) break;
    buffered_.append(buffer, static_cast<size_t>(length));
    end = buffered_.find('\n');
  }
  if (end == std::string::npos) return std::string();
  std::string line = buffered_.substr(0, end);
  buffered_.erase(0, end + 1);
  return line;
}

int BackgroundProgram::stop() {
  // After a first stop pid_ is -1, so the destructor's call neither signals nor waits again.
  if (pid_ <= 0) return -1;
  kill(pid_, SIGTERM);
  int status = 0;
  waitpid(pid_, &status, 0);
  pid_ = -1;
  for (int* fd : {&out_, &err_}) {
    if (*fd >= 0) close(*fd);
    *fd = -1;
  }
  return exitCodeOf(status);
}

}  // namespace test
