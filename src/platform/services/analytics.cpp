/*
 * Turns an event into one line of JSON and queues it on a background writer, so the caller does no
 * file work.
 */
#include "platform/services/analytics.h"

#include <nlohmann/json.hpp>

#include "platform/log/log.h"
#include "platform/services/background_writer.h"

std::string AnalyticsEventLine(const std::string& name, const AnalyticsParameters& parameters) {
  nlohmann::json event;
  event["event"] = name;
  // Starts as an object so that an event without parameters gives {} and not null.
  nlohmann::json params = nlohmann::json::object();
  for (const auto& [key, value] : parameters) params[key] = value;
  event["parameters"] = std::move(params);
  // Replacement of invalid UTF-8 keeps a stray byte from throwing out of the frame.
  return event.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";
}

FileAnalytics::FileAnalytics(std::string dataDir)
    : path_(std::move(dataDir) + "/" + kFileName), writer_(std::make_unique<BackgroundWriter>()) {}

// Defaulted here because unique_ptr needs the complete BackgroundWriter to delete it.
FileAnalytics::~FileAnalytics() = default;

void FileAnalytics::LogEvent(const std::string& name, const AnalyticsParameters& parameters) {
  Log::Write("Analytics event " + name);
  writer_->Append(path_, AnalyticsEventLine(name, parameters));
}

void FileAnalytics::Flush() {
  writer_->Flush();
}
