#include "wardrobe/icons/item_icon_bake_job.h"

#include "art/doll_art_cache.h"
#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/engine/registry.h"

ItemIconBakeJob* ItemIconBakeJob::Start(const std::string& cacheDir, PictureRenderer* renderer) {
  GameObject* object = GameObject::Create("ItemIconBakeJob");
  Engine::Get().DontDestroyOnLoad(object);
  auto* job = object->AddComponent<ItemIconBakeJob>();
  job->baker_ = std::make_unique<ItemIconBaker>(cacheDir, renderer, CachedPictures::WhenFirstDrawn);
  inst = job;
  return job;
}

void ItemIconBakeJob::Cancel() {
  if (!inst) return;
  inst->baker_.reset();
  inst->LetGoOfItemArt();
}

void ItemIconBakeJob::LetGoOfItemArt() {
  if (!keepingItemArt_) return;
  keepingItemArt_ = false;
  DollArtCache::Shared().KeepItemArt(false);
}

float ItemIconBakeJob::CurrentProgress() {
  return inst ? inst->Progress() : 1.0f;
}

bool ItemIconBakeJob::PrepareWardrobeIfIconsCached(const std::string& cacheDir) {
  const ItemIconBaker baker(cacheDir, nullptr);
  if (baker.NeedsItemArt()) return false;
  DollArtCache::Shared().PrepareWardrobe(/*keepItemArt=*/false, baker.WardrobeRecordsPath());
  return true;
}

void ItemIconBakeJob::Update() {
  // Only drawing icons would hold back the splash's first frames; reading cached ones needs no wait.
  if (framesToWait_ > 0 && baker_ && !baker_->NeedsItemArt()) framesToWait_ = 0;
  if (framesToWait_ > 0) {
    --framesToWait_;
    return;
  }
  // The bake (on a first launch) and the dress-up scene both need the wardrobe's art: once the splash is
  // up, it is made on other threads while the splash shows (or, on a later launch, only the records of
  // what the scene is built from are read). Every item keeps its meshes and pictures only while icons are
  // still to be drawn from them; otherwise an item's are made when it is first worn.
  if (!wardrobeAsked_) {
    wardrobeAsked_ = true;
    keepingItemArt_ = baker_ && baker_->NeedsItemArt();
    DollArtCache::Shared().PrepareWardrobe(keepingItemArt_, baker_ ? baker_->WardrobeRecordsPath() : "");
  }
  if (baker_ && !baker_->Done()) baker_->Step(kFrameBudgetMs);
  if (!baker_ || baker_->Done()) LetGoOfItemArt();
}

REGISTER_TYPE(ItemIconBakeJob) {
  type.Instance("inst", &ItemIconBakeJob::inst);
  type.Property("Progress", &ItemIconBakeJob::Progress);
}
