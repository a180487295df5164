// Runtime permissions, as a phone asks the player for them. This machine's stand-in is the desktop, which
// grants everything, so nothing is ever asked; tests install their own service to see a request. The
// service is one of the services set (platform/services/services.h): the launch installs the desktop one.
#pragma once

#include <functional>
#include <string>
#include <vector>

// The answer for one permission of a request.
struct PermissionAnswer {
  std::string name;
  bool granted = false;
};

// What the platform offers; Permissions reaches the installed one.
class PermissionService {
 public:
  virtual ~PermissionService() = default;
  // Whether `name` ("android.permission.WRITE_EXTERNAL_STORAGE", ...) is granted already.
  virtual bool IsGranted(const std::string& name) const = 0;
  // Asks the player for `names`; `answered` runs on the main thread with one answer per name, in order,
  // always after Request has returned (through the main-thread queue), never inside it.
  virtual void Request(const std::vector<std::string>& names,
                       std::function<void(const std::vector<PermissionAnswer>&)> answered) = 0;
};

// A desktop: every permission is granted; a request is answered, all granted, on the next frame.
class DesktopPermissions : public PermissionService {
 public:
  bool IsGranted(const std::string& name) const override { return true; }
  void Request(const std::vector<std::string>& names,
               std::function<void(const std::vector<PermissionAnswer>&)> answered) override;
};

class Permissions {
 public:
  static constexpr const char* kWriteExternalStorage = "android.permission.WRITE_EXTERNAL_STORAGE";

  // Whether the installed service reports `name` as granted.
  static bool IsGranted(const std::string& name);
  // Hands a request to the installed service; `answered` may be empty.
  static void Request(const std::vector<std::string>& names,
                      std::function<void(const std::vector<PermissionAnswer>&)> answered);
  // Installs `service` (not owned); nullptr removes it. MissingService at the calls above without one.
  static void Install(PermissionService* service);
};
