/*
 * Draws the simulated adverts as UI: banner strips, a full-screen card with a close button, and a
 * brief toast. The overlay registers itself as the AdScreen's presenter, and on each
 * AdScreenChanged it destroys its views and builds them again from the screen's present state.
 * Between rebuilds, Update refreshes the countdown texts and hides the toast when its time is up.
 * Taps go the other way, to the screen's Click and Close, so the adverts' state stays in the
 * AdScreen.
 */
#include "platform/services/ads/ad_overlay.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/engine/registry.h"
#include "platform/engine/time.h"
#include "platform/services/ads/ad_kind.h"
#include "platform/services/ads/ad_networks.h"
#include "platform/services/ads/admob_sdk.h"
#include "platform/services/ads/audience_sdk.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"

namespace {

// Positions are in canvas units from the centre, so the top edge lies at +960 and the side edges
// at -540 and 540.
constexpr float kCanvasWidth = 1080;
constexpr float kCanvasTop = 960;
constexpr double kToastSeconds = 2.0;

// Each network's look, so a test ad reads as that network's.
struct NetworkLook {
  Color back, text, accent;
};

NetworkLook LookOf(AdNetworkName network) {
  if (network == AdNetworkName::Admob)
    return {Color::FromBytes(255, 255, 255), Color::FromBytes(32, 33, 36), Color::FromBytes(26, 115, 232)};
  return {Color::FromBytes(24, 119, 242), Color::White(), Color::FromBytes(255, 255, 255)};
}

Color Badge() {
  return Color::FromBytes(251, 188, 5);
}

GameObject* Node(const std::string& name, GameObject* parent, glm::vec2 at, glm::vec2 size) {
  GameObject* obj = GameObject::Create(name, parent);
  obj->AddComponent<RectTransform>()->Place(at, size);
  return obj;
}

// Only a radius above zero gets a sprite, which carries the corner rounding; a square box is the
// plain image colour.
Image* Box(const std::string& name, GameObject* parent, glm::vec2 at, glm::vec2 size, Color color,
           float radius, bool takesTaps = false) {
  GameObject* obj = Node(name, parent, at, size);
  auto* image = obj->AddComponent<Image>();
  image->color = color;
  image->raycastTarget = takesTaps;
  if (radius > 0) {
    image->sprite = MakeSprite("Ad" + name, static_cast<int>(size.x), static_cast<int>(size.y));
    image->sprite->cornerRadius = radius;
  }
  return image;
}

Text* Label(const std::string& name, GameObject* parent, const std::string& text, glm::vec2 at,
            glm::vec2 size, int fontSize, Color color, bool bold = false,
            Text::Align align = Text::Align::Center) {
  GameObject* obj = Node(name, parent, at, size);
  auto* label = obj->AddComponent<Text>();
  label->text = text;
  label->fontSize = fontSize;
  label->color = color;
  label->bold = bold;
  label->alignment = align;
  return label;
}

std::string KindTitle(AdKind kind) {
  return kind == AdKind::Rewarded ? "rewarded video" : AdKindWord(kind);
}

// The yellow "Test Ad" badge every test ad carries.
void TestAdBadge(GameObject* parent, glm::vec2 at, glm::vec2 size, int fontSize, float radius) {
  Image* badge = Box("Badge", parent, at, size, Badge(), radius);
  Label("BadgeLabel", badge->GetGameObject(), "Test Ad", {0, 0}, size, fontSize, Color::FromBytes(32, 33, 36),
        true);
}

// Rounds up, so 4.2 shows "5" and "0" appears only at the end. The 1e-9 keeps a tiny rounding
// excess such as 3.0000000001 from showing as "4".
std::string SecondsText(double remaining) {
  return std::to_string(static_cast<int>(std::ceil(std::max(0.0, remaining) - 1e-9)));
}

// The strip height of a network's banner, in canvas units.
float BannerHeight(AdNetworkName network) {
  const int dp =
      network == AdNetworkName::Admob ? AdSize::AnchoredAdaptiveFullWidth().height : FbAdView::kHeight;
  return static_cast<float>(dp) * kCanvasUnitsPerDp;
}

}  // namespace

void AdOverlay::Awake() {
  // Views first, the toast after them, so the toast lies over whatever the overlay shows.
  views_ = GameObject::Create("Views", GetGameObject());
  views_->AddComponent<RectTransform>()->Stretch();
  Image* box = Box("Toast", GetGameObject(), {0, -700}, {860, 120}, Color{0.1f, 0.1f, 0.12f, 0.9f}, 60);
  Label("Label", box->GetGameObject(), "", {0, 0}, {840, 120}, 40, Color::White(), true);
  toast_ = box->GetGameObject();
  toast_->SetActive(false);
  TakeUpScreen();
  Rebuild();
}

bool AdOverlay::TakeUpScreen() {
  AdNetworks* networks = AdNetworks::Find();
  if (!networks) return false;
  screen_ = &networks->Screen();
  screen_->SetPresenter(this);
  return true;
}

void AdOverlay::OnDestroy() {
  // Looks the networks up again instead of using screen_, as they may have gone before the
  // overlay. The presenter is cleared only if it is still this one, so another overlay that took
  // over keeps its place.
  if (AdNetworks* networks = AdNetworks::Find())
    if (networks->Screen().Presenter() == this) networks->Screen().SetPresenter(nullptr);
  screen_ = nullptr;
}

void AdOverlay::AdScreenChanged() {
  Rebuild();
}

void AdOverlay::Update() {
  // Networks installed after the overlay was built (a test's order) are taken up on the next frame.
  if (!screen_ && TakeUpScreen()) Rebuild();
  UpdateCountdown();
  // Unscaled time, so the toast still goes away while the game's time is stopped.
  if (toast_ && toast_->IsActiveSelf() && Time::UnscaledNow() >= toastUntil_) toast_->SetActive(false);
}

// Throws away the old views and builds the current banners and full-screen ad from scratch, then
// reports a change of full-screen state. Without a screen it just leaves nothing built.
void AdOverlay::Rebuild() {
  for (Ref<GameObject>& obj : built_)
    if (obj) Engine::Get().DestroyImmediate(obj.get());
  built_.clear();
  // These pointed into the objects just destroyed; UpdateCountdown skips them while they are null.
  countdown_ = nullptr;
  rewardLine_ = nullptr;

  const AdScreen::View* full = screen_ ? screen_->FullScreen() : nullptr;
  if (screen_) {
    // Banners come first, so that a full-screen ad lies over them.
    for (const AdScreen::View& banner : screen_->Banners()) BuildBanner(banner);
    if (full) BuildFullScreen(*full);
  }

  const bool up = full != nullptr;
  // The listener hears only changes: a rebuild with the same full-screen state, such as one for a
  // banner, does not call it. fullScreenUp_ is set first, so it already holds the new state during
  // the call.
  if (up != fullScreenUp_) {
    fullScreenUp_ = up;
    if (onFullScreen) onFullScreen(up);
  }
}

void AdOverlay::BuildBanner(const AdScreen::View& view) {
  const SimAd& ad = *view.ad;
  const NetworkLook look = LookOf(ad.Network());
  const float height = BannerHeight(ad.Network());
  const std::string name =
      std::string(ad.Network() == AdNetworkName::Admob ? "Admob" : "Facebook") + "Banner";
  // Centred half its height below the canvas top, so its upper edge is flush with 960.
  Image* strip = Box(name, views_.get(), {0, kCanvasTop - height / 2}, {kCanvasWidth, height}, look.back, 0,
                     /*takesTaps=*/true);
  GameObject* obj = strip->GetGameObject();
  // A hairline under a white banner, so it stands apart from a light screen.
  Box("Edge", obj, {0, -height / 2 + 2}, {kCanvasWidth, 4}, Color::FromBytes(200, 200, 205), 0);
  TestAdBadge(obj, {-kCanvasWidth / 2 + 110, 0}, {170, 70}, 34, 12);
  // The text starts at 95 - 410 = -315, clear of the badge, which ends at -430 + 85 = -345.
  Label("Title", obj, std::string(AdNetworkTitle(ad.Network())) + " test banner", {95, height / 2 - 52},
        {820, 60}, 44, look.text, true, Text::Align::Left);
  Label("UnitId", obj, ad.UnitId().empty() ? "(no unit id)" : ad.UnitId(), {95, -height / 2 + 46}, {820, 48},
        30, look.text, false, Text::Align::Left);
  ClickThrough(obj, view.ad, "AdOverlay.BannerTap");
  built_.push_back(obj);
}

void AdOverlay::BuildFullScreen(const AdScreen::View& view) {
  const SimAd& ad = *view.ad;
  const NetworkLook look = LookOf(ad.Network());
  const bool rewarded = ad.Kind() == AdKind::Rewarded;

  // The backdrop takes every tap that is not on the card's own controls.
  GameObject* root = GameObject::Create("FullScreenAd", views_.get());
  root->AddComponent<RectTransform>()->Stretch();
  auto* backdrop = root->AddComponent<Image>();
  backdrop->color = Color{0.05f, 0.05f, 0.08f, 0.92f};
  backdrop->raycastTarget = true;

  // The card takes taps itself but has no button, so a tap beside its controls does not count as a
  // click on the ad.
  GameObject* card = Box("Card", root, {0, 0}, {940, 1560}, Color::White(), 48, true)->GetGameObject();
  TestAdBadge(card, {-330, 700}, {200, 76}, 38, 14);
  Label("Title", card, std::string(AdNetworkTitle(ad.Network())) + " test " + KindTitle(ad.Kind()), {0, 580},
        {900, 90}, 40, Color::FromBytes(32, 33, 36), true);
  Label("UnitId", card, ad.UnitId().empty() ? "(no unit id)" : ad.UnitId(), {0, 500}, {860, 60}, 32,
        Color::FromBytes(95, 99, 104));

  // The advert itself: tapping it is the player's click on the ad.
  Image* body = Box("Body", card, {0, 40}, {820, 760}, look.accent, 36, true);
  GameObject* bodyObj = body->GetGameObject();
  Label("Headline", bodyObj, "This is a test ad", {0, 120}, {760, 100}, 64, Color::White(), true);
  Label("Line", bodyObj,
        rewarded ? "Watch to the end to earn your reward" : "Close it to go back to the game", {0, 10},
        {760, 70}, 40, Color::White());
  ClickThrough(bodyObj, view.ad, "AdOverlay.AdTap");

  if (rewarded) {
    Image* ring = Box("Countdown", bodyObj, {0, -200}, {220, 220}, Color::White(), 110);
    // The ring is white, so a white accent (Audience Network's) gives way to blue to keep the
    // digits visible.
    countdown_ = Label("Seconds", ring->GetGameObject(), SecondsText(view.remaining), {0, 0}, {220, 220}, 96,
                       look.accent == Color::White() ? Color::FromBytes(24, 119, 242) : look.accent, true);
    rewardLine_ = Label("RewardLine", card, "", {0, -470}, {900, 70}, 34, Color::FromBytes(32, 33, 36), true);
  }

  Image* close = Box("CloseButton", card, {380, 700}, {120, 120}, Color::FromBytes(60, 64, 67), 60, true);
  Label("Label", close->GetGameObject(), "X", {0, 0}, {120, 120}, 60, Color::White(), true);
  auto* closeButton = close->GetGameObject()->AddComponent<Button>();
  closeButton->AddListener(
      [this] {
        if (screen_) screen_->Close();
      },
      "AdOverlay.Close");
  Label("Hint", card, rewarded ? "" : "Tap X to close", {0, -600}, {860, 60}, 36,
        Color::FromBytes(95, 99, 104));
  // Recording the root is enough, as everything else was created beneath it.
  built_.push_back(root);
  // Fills the reward line, which was created empty, without waiting for the next Update.
  UpdateCountdown();
}

// Makes `obj` the advert's click area. The listener holds a weak pointer, so the button does not
// keep the ad alive and a tap after it has gone does nothing. The toast shows only when the
// screen's Click returns true.
void AdOverlay::ClickThrough(GameObject* obj, std::weak_ptr<SimAd> ad, const char* listenerName) {
  obj->AddComponent<Button>()->AddListener(
      [this, ad] {
        std::shared_ptr<SimAd> a = ad.lock();
        if (a && screen_ && screen_->Click(a.get())) ShowToast("Test ad: there is no page to open");
      },
      listenerName);
}

void AdOverlay::UpdateCountdown() {
  const AdScreen::View* full = screen_ ? screen_->FullScreen() : nullptr;
  if (!full || full->ad->Kind() != AdKind::Rewarded) return;
  if (countdown_) countdown_->text = full->earned ? "OK" : SecondsText(full->remaining);
  if (rewardLine_)
    rewardLine_->text = full->earned
                            ? "Reward earned! Tap X to go back to the game"
                            : "Reward in " + SecondsText(full->remaining) + " s (closing now earns nothing)";
}

void AdOverlay::ShowToast(const std::string& text) {
  if (!toast_) return;
  // Finds the label by the name given in Awake, so the two must match.
  toast_->FindChild("Label")->GetComponent<Text>()->text = text;
  toast_->SetActive(true);
  // A further tap moves the end time, so the toast lasts two seconds from the latest one.
  toastUntil_ = Time::UnscaledNow() + kToastSeconds;
}

REGISTER_TYPE(AdOverlay) {
  type.Property("FullScreenUp", &AdOverlay::FullScreenUp);
}
