/*
 * Drives a scripted program over pipes: Send writes a command line to its input, ReadLine returns
 * its output line by line, and Get combines the two to fetch one value. The constructor sets pid_
 * and both descriptors only after a successful spawn, and the other methods test them before use.
 * Finish closes the input and collects the exit status; the destructor kills a process that has
 * not been collected.
 */
#include "support/driver_session.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <thread>

extern char** environ;

DriverSession::DriverSession(const std::string& program, std::vector<std::string> args) {
  int in[2], out[2];
  if (pipe2(in, O_CLOEXEC) != 0) return;
  if (pipe2(out, O_CLOEXEC) != 0) {
    close(in[0]);
    close(in[1]);
    return;
  }
  args.insert(args.begin(), program);
  args.push_back("--script");
  args.push_back("-");
  std::vector<char*> argv;
  // The pointers are taken after the last insertion into args, since growing the vector later
  // could leave them dangling.
  for (auto& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);

  std::vector<std::string> env = {"SDL_AUDIODRIVER=dummy"};
  // An inherited value is dropped, so the child sees a single SDL_AUDIODRIVER, the dummy one that
  // needs no sound device.
  for (char** e = environ; *e; ++e)
    if (std::string(*e).rfind("SDL_AUDIODRIVER=", 0) != 0) env.push_back(*e);
  std::vector<char*> envp;
  for (auto& e : env) envp.push_back(e.data());
  envp.push_back(nullptr);

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, in[0], STDIN_FILENO);
  posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
  posix_spawn_file_actions_adddup2(&actions, out[1], STDERR_FILENO);
  pid_t pid = -1;
  const int spawned = posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), envp.data());
  posix_spawn_file_actions_destroy(&actions);
  close(in[0]);
  close(out[1]);
  if (spawned != 0) {
    close(in[1]);
    close(out[0]);
    return;
  }
  pid_ = pid;
  stdinFd_ = in[1];
  stdoutFd_ = out[0];
  signal(SIGPIPE, SIG_IGN);  // a program that stopped reading turns writes into errors, not a signal
}

DriverSession::~DriverSession() {
  if (pid_ > 0) {
    kill(pid_, SIGKILL);
    waitpid(pid_, nullptr, 0);
  }
  if (stdinFd_ >= 0) close(stdinFd_);
  if (stdoutFd_ >= 0) close(stdoutFd_);
}

bool DriverSession::Send(const std::string& line) {
  if (stdinFd_ < 0) return false;
  std::string text = line + "\n";
  size_t at = 0;
  // A pipe may accept only part of the text, so writing resumes at the first byte not yet taken.
  while (at < text.size()) {
    ssize_t n = write(stdinFd_, text.data() + at, text.size() - at);
    if (n <= 0) return false;
    at += static_cast<size_t>(n);
  }
  return true;
}

bool DriverSession::ReadLine(std::string* line, double seconds) {
  auto giveUp = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
  for (;;) {
    size_t newline = pending_.find('\n');
    if (newline != std::string::npos) {
      *line = pending_.substr(0, newline);
      pending_.erase(0, newline + 1);
      return true;
    }
    auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(giveUp - std::chrono::steady_clock::now());
    if (left.count() <= 0 || stdoutFd_ < 0) return false;
    pollfd p{stdoutFd_, POLLIN, 0};
    if (poll(&p, 1, static_cast<int>(left.count())) <= 0) continue;
    char buffer[4096];
    ssize_t n = read(stdoutFd_, buffer, sizeof buffer);
    if (n <= 0) return false;
    // One read can bring several lines or part of one; what is left over waits in pending_ for the
    // next call, while transcript_ keeps everything that was read.
    pending_.append(buffer, static_cast<size_t>(n));
    transcript_.append(buffer, static_cast<size_t>(n));
  }
}

bool DriverSession::Get(const std::string& expr, std::string* value, std::vector<std::string>* skipped) {
  if (!Send("get " + expr)) return false;
  // For the expression x, the line "x = 5" yields "5". Other lines are passed over and go to
  // skipped if the caller gave one; each ReadLine call has its own time limit, so such a line
  // restarts the wait.
  const std::string prefix = expr + " = ";
  std::string line;
  while (ReadLine(&line)) {
    if (line.rfind(prefix, 0) == 0) {
      *value = line.substr(prefix.size());
      return true;
    }
    if (skipped) skipped->push_back(line);
    if (line.rfind("line ", 0) == 0) return false;  // the driver's error: the script has ended
  }
  return false;
}

int DriverSession::Finish(double seconds) {
  if (stdinFd_ >= 0) {
    close(stdinFd_);
    stdinFd_ = -1;
  }
  if (pid_ <= 0) return -1;
  auto giveUp = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
  int status = 0;
  for (;;) {
    std::string ignored;
    // Output is read and dropped while waiting, because a child blocked on a full pipe could not
    // exit. It still goes into transcript_.
    while (ReadLine(&ignored, 0.05)) {
    }
    pid_t done = waitpid(pid_, &status, WNOHANG);
    if (done == pid_) break;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
    if (std::chrono::steady_clock::now() > giveUp) {
      kill(pid_, SIGKILL);
      waitpid(pid_, &status, 0);
      pid_ = -1;
      return -1;
    }
  }
  // The process has been collected, so the destructor must not signal this number again.
  pid_ = -1;
  if (WIFEXITED(status)) return WEXITSTATUS(status);
  if (WIFSIGNALED(status)) return 128 + WTERMSIG(status);
  return -1;
}
