// Start-up and shut-down of a run: the data folder, the log file, the preference store, the settings, the
// device, the web client, the audio backend and the game's scenes, and their orderly end.
#pragma once

#include <memory>
#include <string>

#include "command_line.h"
#include "platform/backend/headless/headless_app.h"

class AdNetworks;
class AudioBackend;
class Device;
class FakeDevice;
class PermissionService;
class FileAnalytics;
class LocalGameServices;
class DesktopShareSheet;
class FlatScreenCapture;
class LocalPushService;
class PrivateFiles;
class SystemMacAddress;
class SqlitePreferences;
class Web;

class Launch {
 public:
  explicit Launch(CommandLine options);
  // Shuts down if Start succeeded and Shutdown was not called yet.
  ~Launch();
  Launch(const Launch&) = delete;
  Launch& operator=(const Launch&) = delete;

  // Sets everything up and loads the start scene (--scene by name, else the first). Headless runs get a
  // FakeDevice (network on, clock from the local time) and silent audio; window runs the system device and
  // SDL audio. False with a one-line `error` when the run cannot start (exit status 2).
  bool Start(std::string* error);
  // What the headless backend drives (device, web, audio); valid after Start.
  HeadlessServices Headless() const;
  // The first log line of this run.
  uint64_t LogStart() const { return logStart_; }
  // Engine::Reset (the hooks of everything still alive run), then the store's commit, then the services are
  // released and the log is closed.
  void Shutdown();

 private:
  bool FindStartScene(std::string* error);
  bool OpenServices(std::string* error);
  bool LoadStartScene(std::string* error);

  CommandLine options_;
  bool started_ = false;
  int startScene_ = 0;
  uint64_t logStart_ = 0;
  std::string dataDir_;
  std::unique_ptr<SqlitePreferences> prefs_;
  std::unique_ptr<Device> device_;
  FakeDevice* fakeDevice_ = nullptr;  // device_ in headless runs
  std::unique_ptr<Web> web_;
  std::unique_ptr<AudioBackend> audio_;
  std::unique_ptr<PermissionService> permissions_;
  std::unique_ptr<AdNetworks> ads_;
  std::unique_ptr<FileAnalytics> analytics_;
  std::unique_ptr<LocalGameServices> gameServices_;
  std::unique_ptr<LocalPushService> push_;
  std::unique_ptr<SystemMacAddress> mac_;
  std::unique_ptr<PrivateFiles> files_;
  std::unique_ptr<DesktopShareSheet> shareSheet_;
  std::unique_ptr<FlatScreenCapture> flatCapture_;  // headless runs; the window installs its own
};

// The content folder: --content-dir when given, else a content/ folder next to the executable, else the
// build's content folder.
std::string ResolveContentDir(const std::string& requested);
