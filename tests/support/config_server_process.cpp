/*
 * Starts the configuration server as a child process and ties its life to the object. Both
 * constructors lead to Start, which spawns the program with pipes on its standard input and output
 * and takes the port from its first output line; BaseUrl and Url depend on that port. Failures go
 * through Fail, which records the reason and calls Stop, so pipes and process are released the
 * same way as at a normal shutdown. ServedConfig prepares the certificates and the document to
 * serve.
 */
#include "support/config_server_process.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <utility>

extern char** environ;

namespace {

// The timeout messages below spell out 10 s and 5 s as text, so they must change together with
// these two constants.
constexpr auto kStartTimeout = std::chrono::seconds(10);
constexpr auto kStopGrace = std::chrono::seconds(5);

void CloseFd(int& fd) {
  if (fd >= 0) close(fd);
  fd = -1;
}

std::string ValueAfter(const std::vector<std::string>& args, const std::string& option) {
  auto found = std::find(args.begin(), args.end(), option);
  if (found == args.end() || found + 1 == args.end()) return {};
  return *(found + 1);
}

// Reads one line from `fd` until `deadline`; false on end of file, error or timeout (`why` says which).
bool ReadLine(int fd, std::chrono::steady_clock::time_point deadline, std::string& line, std::string& why) {
  line.clear();
  while (true) {
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    if (left.count() <= 0) {
      why = "no 'listening' line within 10 s";
      return false;
    }
    pollfd wait{fd, POLLIN, 0};
    const int ready = poll(&wait, 1, static_cast<int>(left.count()));
    if (ready < 0 && errno == EINTR) continue;
    if (ready < 0) {
      why = std::string("poll failed: ") + std::strerror(errno);
      return false;
    }
    if (ready == 0) continue;
    char c = 0;
    // Reads one byte at a time, so that nothing after the line break is taken out of the pipe. End
    // of file also wakes poll, and read then returns 0 because the child closed its output before
    // finishing a line.
    const ssize_t got = read(fd, &c, 1);
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) {
      why = "the server exited before it was listening (see its messages above)";
      return false;
    }
    if (c == '\n') return true;
    line.push_back(c);
  }
}

}  // namespace

ConfigServerProcess::ConfigServerProcess(std::vector<std::string> args) {
  Start(std::move(args));
}

ConfigServerProcess::ConfigServerProcess(const TestCa& ca, const std::string& documentFile,
                                         const std::string& mode, std::vector<std::string> extraArgs) {
  std::vector<std::string> args = {"--cert",     ca.certFile,  "--key",  ca.keyFile,
                                   "--document", documentFile, "--mode", mode};
  args.insert(args.end(), extraArgs.begin(), extraArgs.end());
  Start(std::move(args));
}

ConfigServerProcess::~ConfigServerProcess() {
  Stop();
}

std::string ConfigServerProcess::BaseUrl() const {
  return scheme_ + "://" + host_ + ":" + std::to_string(port_);
}

std::string ConfigServerProcess::Url() const {
  return BaseUrl() + "/appLumora/android";
}

void ConfigServerProcess::Fail(const std::string& why) {
  error_ = why;
  ADD_FAILURE() << "velvetine-config-server did not start: " << why;
  Stop();
}

void ConfigServerProcess::Start(std::vector<std::string> args) {
#ifndef VELVETINE_CONFIG_SERVER
  Fail("this build has no velvetine-config-server target (tools/ not configured)");
  return;
#else
  const std::string program = VELVETINE_CONFIG_SERVER;
  if (std::find(args.begin(), args.end(), "--plain-http") != args.end()) scheme_ = "http";
  if (std::string host = ValueAfter(args, "--host"); !host.empty()) host_ = host;
  if (std::find(args.begin(), args.end(), "--watch-stdin") == args.end()) args.push_back("--watch-stdin");

  int out[2];
  int in[2];
  // O_CLOEXEC keeps the original pipe ends out of the child; the dup2 copies made for its standard
  // streams do not carry the flag. A child that held the write end of its own input would not see
  // end of file when this process dies.
  if (pipe2(out, O_CLOEXEC) != 0) return Fail(std::string("pipe failed: ") + std::strerror(errno));
  if (pipe2(in, O_CLOEXEC) != 0) {
    close(out[0]);
    close(out[1]);
    return Fail(std::string("pipe failed: ") + std::strerror(errno));
  }
  stdoutFd_ = out[0];
  stdinFd_ = in[1];

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
  posix_spawn_file_actions_adddup2(&actions, in[0], STDIN_FILENO);

  std::vector<char*> argv;
  argv.push_back(const_cast<char*>(program.c_str()));
  for (std::string& arg : args) argv.push_back(arg.data());
  argv.push_back(nullptr);

  pid_t pid = -1;
  const int spawned = posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  // The parent must give up the child's ends: while it held out[1], ReadLine would wait out the
  // timeout instead of seeing end of file when the server exits early.
  close(out[1]);
  close(in[0]);
  if (spawned != 0) return Fail("cannot run " + program + ": " + std::strerror(spawned));
  // Set before the wait for the first line, so that Fail can stop a child that prints a wrong line
  // or none.
  pid_ = pid;

  std::string line;
  std::string why;
  if (!ReadLine(stdoutFd_, std::chrono::steady_clock::now() + kStartTimeout, line, why)) return Fail(why);
  int port = 0;
  if (std::sscanf(line.c_str(), "listening %d", &port) != 1 || port <= 0 || port > 65535) {
    return Fail("unexpected first line '" + line + "'");
  }
  port_ = port;
#endif
}

int ConfigServerProcess::Stop() {
  CloseFd(stdinFd_);
  int result = -1;
  if (pid_ > 0) {
    kill(pid_, SIGTERM);
    const auto deadline = std::chrono::steady_clock::now() + kStopGrace;
    int status = 0;
    pid_t reaped = 0;
    while ((reaped = waitpid(pid_, &status, WNOHANG)) == 0 && std::chrono::steady_clock::now() < deadline) {
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    if (reaped == 0) {
      ADD_FAILURE() << "velvetine-config-server ignored SIGTERM for 5 s; killing it";
      kill(pid_, SIGKILL);
      reaped = waitpid(pid_, &status, 0);
    }
    if (reaped == pid_) {
      // The status follows the shell's convention: an end by SIGTERM (15) gives 143, one by
      // SIGKILL (9) gives 137.
      result = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    }
    // Lets Stop run twice: the destructor after an explicit Stop finds no process and does not
    // signal a number that may by then belong to another one.
    pid_ = -1;
  }
  CloseFd(stdoutFd_);
  port_ = 0;
  return result;
}

// Members are built in declaration order, so dir is ready for ca and document. The process id
// keeps test programs that run side by side in separate folders.
ServedConfig::ServedConfig(const std::string& name, const std::string& documentText)
    : dir(testing::TempDir() + name + "_" + std::to_string(getpid())),
      ca(MakeTestCa(dir + "/tls")),
      document(dir + "/remote_config.json") {
  std::ofstream(document) << documentText;
}

ServedConfig::~ServedConfig() {
  // The overload with an error code reports a failed removal without throwing, which matters in a
  // destructor.
  std::error_code ignored;
  std::filesystem::remove_all(dir, ignored);
}
