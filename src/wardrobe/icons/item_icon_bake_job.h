// Bakes the item icons and doll portraits over the game's frames, on an object that survives scene loads:
// the splash is drawn first, then every frame gives the bake a few milliseconds (at least one picture), so
// the screens keep moving while the bar shows how far it is. Pictures found in the cache are read when the
// interface first draws them (a drawer's icons when it first opens), so a later launch waits for none.
// Windowed runs only: the picture renderer draws with the window's context.
#pragma once

#include <memory>
#include <string>

#include "platform/engine/component.h"
#include "platform/engine/object.h"
#include "wardrobe/icons/item_icon_baker.h"

class PictureRenderer;

class ItemIconBakeJob : public Component {
 public:
  static inline Ref<ItemIconBakeJob> inst;

  // Time given to the bake in each frame, and the frames drawn before it starts (the first impression
  // is the splash, never a wait).
  static constexpr double kFrameBudgetMs = 6;
  static constexpr int kFramesBeforeStart = 2;

  // Starts the bake into `cacheDir` on a new object "ItemIconBakeJob"; `renderer` must stay until the
  // bake is done or Cancel is called.
  static ItemIconBakeJob* Start(const std::string& cacheDir, PictureRenderer* renderer);
  // Stops baking at once (before the renderer goes away); icons done so far keep their pictures.
  static void Cancel();
  // How far the bake is: 0 to 1, and 1 when no bake runs (nothing to wait for).
  static float CurrentProgress();
  // A later launch, whose item icons are all in `cacheDir`, has nothing to bake: the wardrobe is prepared
  // at once, before the window opens (its records read from the cache, or, when they are missing, its art
  // started on other threads, so it is made while the window opens instead of holding back the dress-up
  // scene's build). True when it was prepared. A first launch prepares it once its splash is up.
  static bool PrepareWardrobeIfIconsCached(const std::string& cacheDir);

  float Progress() const { return baker_ ? baker_->Progress() : 1.0f; }
  bool Done() const { return !baker_ || baker_->Done(); }

  void Update() override;

 private:
  // Ends the first launch's keeping of every item's art once no icon needs it.
  void LetGoOfItemArt();

  std::unique_ptr<ItemIconBaker> baker_;
  int framesToWait_ = kFramesBeforeStart;
  bool wardrobeAsked_ = false;
  bool keepingItemArt_ = false;
};
