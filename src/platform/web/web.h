// Web access: HTTPS GET of a text document and picture downloads, run off the main thread.
// Results are handed back on the main thread, during the engine's frame (Pump() runs once per frame, then
// the main-thread queue); routines wait on them with `co_await Until(pending)`.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/pending.h"
#include "platform/render/picture.h"
#include "platform/services/services.h"

struct WebResult {
  bool ok = false;    // true: a 2xx response whose body is `text`
  long status = 0;    // HTTP status, 0 when no response arrived
  std::string text;   // body
  std::string error;  // what went wrong when !ok, for the log
};

struct PictureResult {
  bool ok = false;
  std::shared_ptr<const Picture> picture;  // set when ok
  std::string error;
};

struct WebOptions {
  std::string caFile;  // certificate authority file used instead of the system store; empty: the system's
  long connectTimeoutSeconds = 10;
  long totalTimeoutSeconds = 10;
  int64_t maxBodyBytes = 1 << 20;     // larger documents are an error
  int64_t maxPictureBytes = 4 << 20;  // before decoding
  int maxPicturePixels = 2048;        // width and height after decoding
  // Plain http to 127.0.0.1 / localhost / ::1, for test servers only: the game turns it on only when a test
  // option asks for it, so no downloaded address can make it talk plain HTTP to a service on this machine.
  bool allowLoopbackHttp = false;
};

class Web {
 public:
  virtual ~Web() = default;
  virtual PendingPtr<WebResult> Get(const std::string& url) = 0;
  virtual PendingPtr<PictureResult> GetPicture(const std::string& url) = 0;
  // Main thread: resolves the pendings whose work has finished.
  virtual void Pump() = 0;
  // Requests still running.
  virtual int InFlight() const = 0;

  // The engine's frame hands back finished requests once per frame.
  void PumpFrame(double) { Pump(); }

  // The installed web (see platform/services/services.h); MissingService when there is none.
  static Web& Current() { return Services::Get<Web>(); }
  // Installs `web` (not owned); nullptr removes it.
  static void Install(Web* web) { Services::Install(web); }
};
