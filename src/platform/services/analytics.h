// Analytics: named events with text parameters, the way the game reports a level start. The phone's
// analytics client is not on this machine; the desktop stand-in keeps every event as one JSON line in
// "analytics.jsonl" in the data folder (written off the main thread) and logs a line per event.
#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/services/services.h"

class BackgroundWriter;

using AnalyticsParameters = std::vector<std::pair<std::string, std::string>>;

class AnalyticsService {
 public:
  virtual ~AnalyticsService() = default;
  // Sends one event; nothing comes back.
  virtual void LogEvent(const std::string& name, const AnalyticsParameters& parameters) = 0;
};

// The desktop's events: one JSON object per line ({"event": name, "parameters": {...}}) appended to
// <dataDir>/analytics.jsonl by a worker thread, and a log line "Analytics event NAME".
class FileAnalytics : public AnalyticsService {
 public:
  static constexpr const char* kFileName = "analytics.jsonl";

  explicit FileAnalytics(std::string dataDir);
  ~FileAnalytics() override;  // writes what is still queued
  void LogEvent(const std::string& name, const AnalyticsParameters& parameters) override;
  // Waits until every event so far is in the file.
  void Flush();
  const std::string& Path() const { return path_; }

 private:
  std::string path_;
  std::unique_ptr<BackgroundWriter> writer_;
};

// Reaches the installed service of the services set.
class Analytics {
 public:
  // The service's predefined parameter that carries a level.
  static constexpr const char* kParameterLevel = "level";

  static AnalyticsService& Current() { return Services::Get<AnalyticsService>(); }
  static void LogEvent(const std::string& name, const AnalyticsParameters& parameters) {
    Current().LogEvent(name, parameters);
  }
  // Installs `service` (not owned); nullptr removes it.
  static void Install(AnalyticsService* service) { Services::Install(service); }
};

// One event as a JSON line (with its newline): the file format of FileAnalytics.
std::string AnalyticsEventLine(const std::string& name, const AnalyticsParameters& parameters);
