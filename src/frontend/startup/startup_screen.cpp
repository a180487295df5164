/*
 * Assembles the start-up screen's title art and loading card from the menu building blocks.
 * Nothing is kept here: BuildLoadingCard hands back pointers to the parts that callers update
 * later, namely the label and the bar's fill, while the objects themselves hang under the given
 * parent.
 */
#include "frontend/startup/startup_screen.h"

#include <memory>

#include "frontend/startup/menu_widgets.h"
#include "platform/engine/game_object.h"
#include "platform/render/animation_clip.h"
#include "platform/render/animator.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

namespace {

// The loader's "loader" state: a gentle beat of its scale.
std::shared_ptr<const AnimationClip> LoaderClip() {
  auto clip = std::make_shared<AnimationClip>();
  clip->name = "loader";
  clip->length = 0.9f;
  clip->loop = true;
  // The first and last keys are equal, so the loop restarts without a jump.
  clip->scale = {
      {0.0f, glm::vec3(1.0f)}, {0.3f, glm::vec3(1.18f)}, {0.6f, glm::vec3(0.94f)}, {0.9f, glm::vec3(1.0f)}};
  return clip;
}

}  // namespace

void AddTitleArt(GameObject* screen, float titleY) {
  MakeBox("GlowTop", screen, {-320, 700}, {520, 520}, MenuColors::Petal(), 260)->color.a = 0.45f;
  MakeBox("GlowBottom", screen, {360, -720}, {640, 640}, MenuColors::Lilac(), 320)->color.a = 0.35f;
  // The logo's centre sits 260 above the title's, so both move together: a titleY of 300 puts it
  // at 560.
  GameObject* logo = MakeNode("Logo", screen, {0, titleY + 260}, {260, 260});
  MakeBox("Disc", logo, {0, 0}, {260, 260}, MenuColors::Rose(), 130);
  MakeBox("Emblem", logo, {0, 0}, {180, 180}, MenuColors::Cream(), 90);
  MakeLabel("Initial", logo, "V", {0, 0}, {180, 180}, 130, MenuColors::Plum(), true);
  MakeLabel("Title", screen, "Velvetine", {0, titleY}, {1000, 170}, 130, MenuColors::Plum(), true);
}

LoadingCard BuildLoadingCard(GameObject* parent, const std::string& text) {
  LoadingCard out;
  out.card = MakeBox("Card", parent, {0, -610}, {860, 420}, MenuColors::Cream(), 60)->GetGameObject();
  out.loader = MakeNode("Loading", out.card, {0, 110}, {120, 120});
  auto* heart = out.loader->AddComponent<Image>();
  heart->color = MenuColors::Rose();
  heart->raycastTarget = false;
  // A radius of half the side turns the square into a disc.
  heart->sprite = RoundedSprite("Loader", 120, 120, 60);
  MakeBox("Shine", out.loader, {-22, 22}, {36, 36}, Color{1, 1, 1, 0.7f}, 18);
  // The state is only registered here; this function does not start it.
  out.loader->AddComponent<Animator>()->states["loader"] = LoaderClip();
  out.label = MakeLabel("Label", out.card, text, {0, -10}, {780, 70}, 44, MenuColors::Plum());
  MakeBox("Track", out.card, {0, -110}, {720, 44}, MenuColors::Petal(), 22);
  // Same place and size as the track and added after it, so the fill covers the track exactly as
  // it grows.
  out.fill = MakeBox("Fill", out.card, {0, -110}, {720, 44}, MenuColors::Rose(), 22);
  out.fill->filled = true;
  out.fill->fillMethod = Image::FillMethod::Horizontal;
  // Starts empty, so a full bar is not seen before the first progress arrives.
  out.fill->SetFillAmount(0);
  return out;
}
