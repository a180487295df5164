// An analytics double for tests: keeps every event in order instead of sending it.
#pragma once

#include <string>
#include <vector>

#include "platform/services/analytics.h"

class RecordingAnalytics : public AnalyticsService {
 public:
  struct Event {
    std::string name;
    AnalyticsParameters parameters;
  };
  std::vector<Event> events;

  void LogEvent(const std::string& name, const AnalyticsParameters& parameters) override {
    events.push_back({name, parameters});
  }
};
