// The way a popup card leaves: over a set time it shrinks a little and fades out with its dimmed screen,
// so the short wait before the panel is hidden shows it going. Shown again, the panel looks as built.
#pragma once

#include <vector>

#include "platform/engine/color.h"
#include "platform/engine/component.h"
#include "platform/engine/object.h"

class Image;
class Text;
class Transform;

class PanelPopOut : public Component {
 public:
  Ref<Transform> card;  // what shrinks (the panel's card)
  float endScale = 0.82f;

  // Starts the leaving animation, `seconds` long (a second call restarts it).
  void Play(float seconds);
  bool IsPlaying() const { return duration_ > 0; }

  void OnEnable() override;
  void Update() override;

 private:
  struct Tint {
    Ref<Image> image;
    Ref<Text> text;
    float alpha = 1;
  };
  void Collect();
  void Apply(float t);

  std::vector<Tint> tints_;
  float elapsed_ = 0, duration_ = 0;
};
