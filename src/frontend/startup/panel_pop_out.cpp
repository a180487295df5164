/*
 * Fades a panel's images and texts while shrinking its card, then leaves them faded until the
 * panel is enabled again. Play records the built tints and starts the clock, Update advances it,
 * and Apply sets the look for a given share of the way. A positive duration_ is what marks the
 * animation as running.
 */
#include "frontend/startup/panel_pop_out.h"

#include <algorithm>

#include "platform/engine/game_object.h"
#include "platform/engine/registry.h"
#include "platform/engine/time.h"
#include "platform/engine/transform.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

namespace {
void CollectFrom(GameObject* obj, std::vector<std::pair<Image*, Text*>>& out) {
  Image* image = obj->GetComponent<Image>();
  Text* text = obj->GetComponent<Text>();
  if (image || text) out.emplace_back(image, text);
  for (int i = 0; i < obj->ChildCount(); ++i) CollectFrom(obj->Child(i), out);
}
}  // namespace

void PanelPopOut::Collect() {
  // The tints as built, taken once: every later run starts from them.
  if (!tints_.empty()) return;
  std::vector<std::pair<Image*, Text*>> found;
  CollectFrom(GetGameObject(), found);
  // Objects added to the panel after the first Play are not in this list and so do not fade.
  for (auto& [image, text] : found) tints_.push_back({image, text, image ? image->color.a : text->color.a});
}

void PanelPopOut::Apply(float t) {
  // Halfway, t = 0.5 gives 0.25: with endScale 0.82 the card stands at 0.955 and each tint keeps
  // 75% of its recorded alpha.
  const float eased = t * t;  // slow at first, then away
  if (card) card->localScale = glm::vec3(1 + (endScale - 1) * eased);
  for (Tint& tint : tints_) {
    const float alpha = tint.alpha * (1 - eased);
    if (tint.image) tint.image->color.a = alpha;
    if (tint.text) tint.text->color.a = alpha;
  }
}

void PanelPopOut::Play(float seconds) {
  Collect();
  elapsed_ = 0;
  // The floor keeps the division in Update valid and lets a zero-second call still count as
  // playing.
  duration_ = std::max(seconds, 0.001f);
}

void PanelPopOut::OnEnable() {
  duration_ = 0;
  // Share 0 puts back the full scale and the recorded alphas, undoing the last run.
  if (!tints_.empty())
    Apply(0);
  else if (card)
    card->localScale = glm::vec3(1);
}

void PanelPopOut::Update() {
  if (duration_ <= 0) return;
  elapsed_ += Time::UnscaledDeltaTime();
  Apply(std::min(elapsed_ / duration_, 1.0f));
  if (elapsed_ >= duration_) duration_ = 0;  // stays faded until the panel is hidden and shown again
}

REGISTER_TYPE(PanelPopOut) {
  type.Field("card", &PanelPopOut::card);
  type.Field("endScale", &PanelPopOut::endScale);
  type.Property("IsPlaying", &PanelPopOut::IsPlaying);
}
