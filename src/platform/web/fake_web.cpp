/*
 * Answers requests from tables of prepared results, without a network. Get and GetPicture look the
 * address up at once but park the result beside its pending, and Pump later resolves what is
 * parked. Callers therefore never see a result inside the request call itself.
 */
#include "platform/web/fake_web.h"

#include <utility>

void FakeWeb::SetResponse(const std::string& url, WebResult result) {
  responses_[url] = std::move(result);
}

void FakeWeb::SetPicture(const std::string& url, PictureResult result) {
  pictureResults_[url] = std::move(result);
}

WebResult FakeWeb::Document(std::string text) {
  WebResult result;
  result.ok = true;
  result.status = 200;
  result.text = std::move(text);
  return result;
}

PendingPtr<WebResult> FakeWeb::Get(const std::string& url) {
  requested_.push_back(url);
  WebResult result;
  if (auto it = responses_.find(url); it != responses_.end()) {
    // A copy fixed at request time: a later SetResponse does not change a request already parked,
    // and the entry can serve again.
    result = it->second;
  } else {
    result.error = "network error: nothing is served at " + url;
  }
  auto pending = std::make_shared<Pending<WebResult>>();
  gets_.emplace_back(pending, std::move(result));
  return pending;
}

PendingPtr<PictureResult> FakeWeb::GetPicture(const std::string& url) {
  requested_.push_back(url);
  PictureResult result;
  if (auto it = pictureResults_.find(url); it != pictureResults_.end()) {
    result = it->second;
  } else {
    result.error = "network error: nothing is served at " + url;
  }
  auto pending = std::make_shared<Pending<PictureResult>>();
  pictures_.emplace_back(pending, std::move(result));
  return pending;
}

void FakeWeb::Pump() {
  // Moved out first, so a request made while these resolve joins the emptied lists and waits for
  // the next Pump.
  auto gets = std::move(gets_);
  auto pictures = std::move(pictures_);
  gets_.clear();
  pictures_.clear();
  for (auto& [pending, result] : gets) pending->Resolve(std::move(result));
  for (auto& [pending, result] : pictures) pending->Resolve(std::move(result));
}
