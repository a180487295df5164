/*
 * Tries to open an address and, if that fails, shows a panel that a coroutine hides again after a
 * fixed time.
 */
#include "frontend/startup/link_notice.h"

#include "platform/device/device.h"
#include "platform/engine/game_object.h"
#include "platform/engine/registry.h"
#include "platform/ui/text.h"

void LinkNotice::Show(const std::string& text) {
  if (Message) Message->text = text;
  if (Panel) Panel->SetActive(true);
  // Ends the earlier countdown first; otherwise a notice shown 2 seconds after another would be
  // hidden by the old one after only 0.5 seconds.
  StopCoroutine(hiding_);
  hiding_ = StartCoroutine(HideLater());
}

Routine LinkNotice::HideLater() {
  co_await Wait(kShowSeconds);
  if (Panel) Panel->SetActive(false);
}

void OpenLink(const std::string& url) {
  if (Device::Current().OpenUrl(url)) return;
  if (LinkNotice::Instance)
    LinkNotice::Instance->Show(url.empty() ? "This link is not available yet."
                                           : "No browser could open the link.");
}

REGISTER_TYPE(LinkNotice) {
  type.Instance("Instance", &LinkNotice::Instance);
  type.Field("Panel", &LinkNotice::Panel);
  type.Field("Message", &LinkNotice::Message);
  type.Op("Show", &LinkNotice::Show);
}
