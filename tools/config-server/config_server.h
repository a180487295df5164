// The local configuration server: answers the game's configuration request the way the options say,
// serves promotion pictures, and stops on request.
#pragma once

#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>

#include <httplib.h>

#include "server_options.h"

class ConfigServer {
 public:
  explicit ConfigServer(ServerOptions options);

  // Loads the certificate and binds the port; returns the port bound, or -1 with `error` saying why.
  int Bind(std::string& error);

  // Serves until Stop(); returns false when the server could not run.
  bool Run();

  // Ends Run() and cuts a delayed answer short. Safe from any thread and repeatable; a call that comes
  // before Run() starts listening only marks the stop, so call it again until Run() has returned.
  void Stop();

 private:
  void ServeDocument(const httplib::Request& request, httplib::Response& response);
  void ServePicture(const httplib::Request& request, httplib::Response& response);
  void ServeQuit(const httplib::Request& request, httplib::Response& response);
  // Waits the --delay time; false when a stop came first.
  bool WaitOutDelay();

  ServerOptions options_;
  std::unique_ptr<httplib::Server> server_;
  std::mutex mutex_;
  std::condition_variable stopSignal_;
  bool stopping_ = false;
  bool listenerClosed_ = false;
};
