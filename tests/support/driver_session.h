// The game binary's automation driver as a live session: the script goes to its standard input a line at a
// time, so a test can wait in real time (for a download from a local server) between commands and read
// what each `get` or `pref` printed before sending the next.
#pragma once

#include <sys/types.h>

#include <string>
#include <vector>

class DriverSession {
 public:
  // Starts `program` with `args` and "--script -"; standard output and error both come back to ReadLine.
  // SDL_AUDIODRIVER=dummy is set for the child. Running() tells whether it started.
  DriverSession(const std::string& program, std::vector<std::string> args);
  // Closes the script and stops the program if it still runs.
  ~DriverSession();
  DriverSession(const DriverSession&) = delete;
  DriverSession& operator=(const DriverSession&) = delete;

  bool Running() const { return pid_ > 0; }
  // Sends one script line; false once the program has stopped reading.
  bool Send(const std::string& line);
  // The next output line, waiting up to `seconds`; false on timeout or end of output.
  bool ReadLine(std::string* line, double seconds = 10);
  // Sends `get EXPR` and returns the printed value; false when the driver printed something else (such as
  // an error, which ends the script) within `seconds`. `skipped` receives lines read on the way.
  bool Get(const std::string& expr, std::string* value, std::vector<std::string>* skipped = nullptr);
  // Ends the script (closes standard input) and waits for the exit status (128 + signal when killed;
  // -1 when it had to be killed after `seconds`).
  int Finish(double seconds = 30);
  // Everything read so far, for failure messages.
  const std::string& Transcript() const { return transcript_; }

 private:
  pid_t pid_ = -1;
  int stdinFd_ = -1;
  int stdoutFd_ = -1;
  std::string pending_;
  std::string transcript_;
};
