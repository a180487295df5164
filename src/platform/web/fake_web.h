// The web of tests and of the headless automation driver: canned results per address, handed back on the
// next Pump() like the real client; every requested address is recorded.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "platform/web/web.h"

class FakeWeb : public Web {
 public:
  // What a GET of `url` returns from now on.
  void SetResponse(const std::string& url, WebResult result);
  // What a picture download of `url` returns from now on.
  void SetPicture(const std::string& url, PictureResult result);
  // A successful 200 response with `text` as body.
  static WebResult Document(std::string text);

  // The canned result of `url`, or a network error when none is set.
  PendingPtr<WebResult> Get(const std::string& url) override;
  PendingPtr<PictureResult> GetPicture(const std::string& url) override;
  // Resolves every request made before this call.
  void Pump() override;
  int InFlight() const override { return static_cast<int>(gets_.size() + pictures_.size()); }

  // Every address asked for (documents and pictures), oldest first.
  const std::vector<std::string>& Requested() const { return requested_; }

 private:
  std::map<std::string, WebResult> responses_;
  std::map<std::string, PictureResult> pictureResults_;
  std::vector<std::pair<PendingPtr<WebResult>, WebResult>> gets_;
  std::vector<std::pair<PendingPtr<PictureResult>, PictureResult>> pictures_;
  std::vector<std::string> requested_;
};
