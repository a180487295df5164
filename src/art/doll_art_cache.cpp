/*
 * Makes the doll, wardrobe and animation clips of one catalogue when first needed and keeps them,
 * while the bulky art of single items comes and goes. Hold, HoldSoon and LetGo count an item's
 * users: a hold brings missing art back, and the last release drops it unless all art is being
 * kept. Hold makes the art at once; HoldSoon files a job that a worker runs and TakeMadeArt later
 * puts in place. Workers write into their own job or return value, and the maps and counts have no
 * lock, so callers must stay on the main thread.
 */
#include "art/doll_art_cache.h"

#include <algorithm>
#include <atomic>
#include <iterator>

#include "art/art_jobs.h"
#include "art/art_version.h"
#include "art/doll_clips.h"
#include "art/garment_generators.h"
#include "art/wardrobe_records.h"
#include "platform/data/json_reader.h"
#include "platform/engine/main_thread_queue.h"
#include "platform/log/log.h"
#include "platform/settings/settings.h"

namespace {

// Passing an earlier result as `hash` continues it, so two chained calls give the hash of both
// texts joined together.
uint64_t Fnv1a(std::string_view bytes, uint64_t hash = 14695981039346656037ull) {
  for (unsigned char c : bytes) {
    hash ^= c;
    hash *= 1099511628211ull;
  }
  return hash;
}

// The streams of a 1 x 1 quad facing +z whose texture's first row (the picture's top) is at the top edge.
void PutQuadStreams(Mesh& mesh) {
  mesh.positions = {{-0.5f, -0.5f, 0}, {0.5f, -0.5f, 0}, {0.5f, 0.5f, 0}, {-0.5f, 0.5f, 0}};
  mesh.normals.assign(4, glm::vec3(0, 0, 1));
  mesh.colors.assign(4, glm::vec4(1));
  mesh.uvs = {{0, 1}, {1, 1}, {1, 0}, {0, 0}};
  mesh.indices = {0, 1, 2, 0, 2, 3};
}

// Takes the pixels out of `picture`, which keeps its width and height. The mesh's own texture size
// must survive later releases, since it tells how large to make the background again.
MeshPtr MakeQuad(const std::string& name, ArtPicture& picture) {
  auto mesh = std::make_shared<Mesh>();
  mesh->name = name;
  PutQuadStreams(*mesh);
  mesh->textureWidth = picture.width;
  mesh->textureHeight = picture.height;
  mesh->textureRgba = std::move(picture.rgba);
  picture.rgba.clear();
  return mesh;
}

// Whether an item's art is there: a background's pixels (its quad is always there), another item's
// triangles; on the GPU only counts.
bool HasArt(WardrobeCategory category, const Mesh& mesh) {
  if (mesh.IsReleased()) return true;
  return category == WardrobeCategory::Bg ? !mesh.textureRgba.empty() : HasStreams(mesh);
}

void LetGoOfArt(WardrobeCategory category, Mesh& mesh) {
  if (category != WardrobeCategory::Bg) {
    LetGoOfStreams(mesh);
    return;
  }
  // The quad stays, without its picture.
  if (mesh.IsReleased()) PutQuadStreams(mesh);
  mesh.released.reset();
  // Swapping with an empty vector frees the memory; clear() would keep the capacity.
  std::vector<uint8_t>().swap(mesh.textureRgba);
  ++mesh.version;
}

}  // namespace

DollArtCache& DollArtCache::Shared() {
  return ForCatalogue(Settings::Current().contentDir + "/wardrobe.json");
}

// Caches are keyed by the exact path text, so two spellings of one file's path give two separate
// caches.
DollArtCache& DollArtCache::ForCatalogue(const std::string& path) {
  // Never freed: meshes handed out must outlive every scene and the renderer's copies of them.
  static auto* caches = new std::map<std::string, std::unique_ptr<DollArtCache>>();
  auto it = caches->find(path);
  if (it == caches->end())
    it = caches->emplace(path, std::unique_ptr<DollArtCache>(new DollArtCache(path))).first;
  return *it->second;
}

// A failure leaves the catalogue empty and the reason in error_; Doll still works then, with a
// default look. The hash covers the catalogue's text followed by the art version, so a change in
// either one makes stored wardrobe records count as outdated.
DollArtCache::DollArtCache(std::string path) : path_(std::move(path)) {
  std::string text;
  if (!ReadTextFile(path_, &text)) {
    error_ = "cannot read the wardrobe catalogue " + path_;
  } else {
    ArtCatalogueResult parsed = ParseArtCatalogue(text);
    if (parsed.ok)
      catalogue_ = std::move(parsed.catalogue);
    else
      error_ = parsed.error;
  }
  const std::string version = "art version " + std::to_string(kArtVersion);
  contentHash_ = Fnv1a(version, Fnv1a(text));
}

const DollMeshes& DollArtCache::Doll(int index) {
  // An index out of range falls back to the first doll: with three dolls, both -1 and 3 give doll
  // 0.
  if (index < 0 || static_cast<size_t>(index) >= catalogue_.dolls.size()) index = 0;
  auto it = dolls_.find(index);
  if (it != dolls_.end()) return it->second;
  DollLook look;
  if (!catalogue_.dolls.empty()) look = catalogue_.dolls[static_cast<size_t>(index)];
  auto art = std::make_shared<DollArt>(GenerateDoll(look));
  DollMeshes meshes;
  // Aliasing pointers: each mesh lives inside the doll's art and keeps all of it alive.
  meshes.body = MeshPtr(art, &art->body);
  meshes.bikiniTop = MeshPtr(art, &art->bikiniTop.mesh);
  meshes.bikiniBottom = MeshPtr(art, &art->bikiniBottom.mesh);
  meshes.defaultHair = MeshPtr(art, &art->defaultHair.mesh);
  meshes.art = art;
  // She must be in dolls_ before her makers are set, because MakeDollStreamsAgain looks her up
  // there with at().
  const DollMeshes& made = dolls_.emplace(index, std::move(meshes)).first->second;
  SetDollMakers(index, made);
  return made;
}

// Chooses how each of her meshes gets lost streams back. Normally a callback remakes them on
// demand; while item art is kept, they are restored now and the callback is removed.
void DollArtCache::SetDollMakers(int index, const DollMeshes& doll) {
  for (const MeshPtr& mesh : {doll.body, doll.bikiniTop, doll.bikiniBottom, doll.defaultHair}) {
    if (!keepItemArt_) {
      mesh->makeAgain = [this, index](Mesh& m) { MakeDollStreamsAgain(index, m); };
      continue;
    }
    // Icons are still to be drawn from her: she keeps her streams.
    mesh->MakeStreamsAgain();
    mesh->makeAgain = nullptr;
  }
}

// Generates the whole doll again and hands the streams back. `remade` and `mine` must list the
// pieces in the same order, as the last loop pairs them by position.
void DollArtCache::MakeDollStreamsAgain(int index, Mesh& mesh) {
  DollLook look;
  if (!catalogue_.dolls.empty()) look = catalogue_.dolls[static_cast<size_t>(index)];
  DollArt made = GenerateDoll(look);
  Mesh* remade[] = {&made.body, &made.bikiniTop.mesh, &made.bikiniBottom.mesh, &made.defaultHair.mesh};
  const DollMeshes& doll = dolls_.at(index);
  const MeshPtr mine[] = {doll.body, doll.bikiniTop, doll.bikiniBottom, doll.defaultHair};
  if (std::none_of(std::begin(mine), std::end(mine), [&](const MeshPtr& m) { return m.get() == &mesh; })) {
    // A copy of one of her meshes: the piece with its name.
    const auto piece = std::find_if(std::begin(remade), std::end(remade),
                                    [&](const Mesh* m) { return m->name == mesh.name; });
    if (piece == std::end(remade)) {
      Log::Write("The doll's mesh '" + mesh.name + "' cannot be made again");
      return;
    }
    // Copies the piece instead of moving it, since the loop below may still need it for her own
    // mesh.
    mesh.PutStreamsBack(Mesh(**piece));
  }
  // One making gives all of her: every piece of hers that went comes back at once.
  for (size_t i = 0; i < std::size(mine); ++i)
    if (mine[i]->IsReleased()) mine[i]->PutStreamsBack(std::move(*remade[i]));
}

// Starts the wardrobe early so that Wardrobe() need not generate it on the spot. Once a wardrobe
// exists or is being made, further calls do nothing, and their keepItemArt is ignored; KeepItemArt
// changes it later. Matching records are adopted at once without generating, but only when item
// art need not be kept.
void DollArtCache::PrepareWardrobe(bool keepItemArt, const std::string& recordsPath) {
  if (wardrobe_ || preparing_.valid()) return;
  keepItemArt_ = keepItemArt;
  for (const auto& [index, doll] : dolls_) SetDollMakers(index, doll);
  if (!keepItemArt && !recordsPath.empty()) {
    std::string text, error;
    WardrobeArt records;
    if (ReadTextFile(recordsPath, &text) &&
        ReadWardrobeRecords(text, contentHash_, catalogue_, &records, &error)) {
      Adopt(std::move(records));
      return;
    }
    // A records file that cannot be read leaves `error` empty, so a first run without one logs
    // nothing here.
    if (!error.empty()) Log::Write("The wardrobe's art is made again: " + recordsPath + ": " + error);
  }
  const ItemStreams streams = keepItemArt ? ItemStreams::Keep : ItemStreams::LetGo;
  // The worker reads catalogue_ directly, so the catalogue must not change until the future is
  // collected. Log lines go through the main thread's queue.
  preparing_ = std::async(std::launch::async, [this, streams, recordsPath] {
    WardrobeArt art = GenerateWardrobe(catalogue_, 540, 960, streams);
    if (!recordsPath.empty()) {
      std::string error;
      if (!WriteWardrobeRecords(recordsPath, WardrobeRecordsJson(art, contentHash_), &error))
        MainThreadQueue::Post([error] { Log::Write("The wardrobe's records are not kept: " + error); });
    }
    return art;
  });
}

// The order matters. wardrobe_ is set first because ItemMeshOf goes through Wardrobe(), which
// would otherwise start generating again, and the quads are built before the makers are set
// because a background's mesh is its quad.
void DollArtCache::Adopt(WardrobeArt art) {
  wardrobe_ = std::make_shared<WardrobeArt>(std::move(art));
  for (size_t i = 0; i < wardrobe_->backgrounds.size(); ++i)
    backgroundQuads_.push_back(MakeQuad(ArtIconName(WardrobeCategory::Bg, static_cast<int>(i)) + " Backdrop",
                                        wardrobe_->backgrounds[i]));
  holds_.resize(kWardrobeCategoryCount);
  for (WardrobeCategory c : kWardrobeCategories) {
    holds_[static_cast<size_t>(CategoryIndex(c))].assign(catalogue_.Items(c).size(), 0);
    for (size_t i = 0; i < catalogue_.Items(c).size(); ++i)
      if (Mesh* mesh = ItemMeshOf(c, static_cast<int>(i))) SetItemMaker(c, static_cast<int>(i), *mesh);
  }
}

const WardrobeArt& DollArtCache::Wardrobe() {
  if (!wardrobe_) {
    const ItemStreams streams = keepItemArt_ ? ItemStreams::Keep : ItemStreams::LetGo;
    // get() waits for a preparation still running and leaves the future invalid, so it is
    // collected once. The picture size must match the one in PrepareWardrobe, or the backgrounds
    // would depend on which path made them.
    Adopt(preparing_.valid() ? preparing_.get() : GenerateWardrobe(catalogue_, 540, 960, streams));
  }
  return *wardrobe_;
}

// Gives null for a category without garments or an index out of range. The first call may generate
// the whole wardrobe.
const GarmentArt* DollArtCache::Garment(WardrobeCategory category, int index) {
  const auto* list = Wardrobe().Garments(category);
  if (!list || index < 0 || static_cast<size_t>(index) >= list->size()) return nullptr;
  return &(*list)[static_cast<size_t>(index)];
}

const AccessoryArt* DollArtCache::Accessory(WardrobeCategory category, int index) {
  const auto* list = Wardrobe().Accessories(category);
  if (!list || index < 0 || static_cast<size_t>(index) >= list->size()) return nullptr;
  return &(*list)[static_cast<size_t>(index)];
}

Mesh* DollArtCache::ItemMeshOf(WardrobeCategory category, int index) {
  // The art is the cache's own (not const): only its streams change after generation, here.
  if (category == WardrobeCategory::Bg) {
    MeshPtr quad = BackgroundQuad(index);
    // The raw pointer outlives the local one, as backgroundQuads_ also owns the quad.
    return quad.get();
  }
  if (const GarmentArt* g = Garment(category, index)) return const_cast<Mesh*>(&g->mesh);
  if (const AccessoryArt* a = Accessory(category, index)) return const_cast<Mesh*>(&a->mesh);
  return nullptr;
}

MeshPtr DollArtCache::ItemMesh(WardrobeCategory category, int index) {
  if (category == WardrobeCategory::Bg) return BackgroundQuad(index);
  Mesh* mesh = ItemMeshOf(category, index);
  // The pointer shares ownership of the whole wardrobe. wardrobe_ is read only after ItemMeshOf,
  // which fills it if needed.
  return mesh ? MeshPtr(wardrobe_, mesh) : nullptr;
}

MeshPtr DollArtCache::BackgroundQuad(int index) {
  Wardrobe();
  if (index < 0 || static_cast<size_t>(index) >= backgroundQuads_.size()) return nullptr;
  return backgroundQuads_[static_cast<size_t>(index)];
}

// One item's art on its way from a worker. The state goes from kQueued to kMaking to kMade, or
// from kQueued to kTakenBack. Both ways out of kQueued use compare-exchange, so either the worker
// or the main thread wins the job, not both. `item` is a copy, so the worker does not touch the
// catalogue.
struct DollArtCache::ItemArtJob {
  enum State { kQueued, kMaking, kMade, kTakenBack };
  WardrobeCategory category = WardrobeCategory::Dress;
  int index = 0;
  CatalogueItem item;
  int width = 0, height = 0;  // a background's picture size
  std::atomic<int> state{kQueued};
  bool started = false;  // handed to a background thread (read and written on the main thread only)
  GarmentArt garment;
  AccessoryArt accessory;
  ArtPicture picture;
};

// Does no range check: callers first make sure that the item has a mesh.
int& DollArtCache::Holds(WardrobeCategory category, int index) {
  return holds_[static_cast<size_t>(CategoryIndex(category))][static_cast<size_t>(index)];
}

// Reads and writes nothing but the job, which is what allows it to run on a worker thread.
void DollArtCache::MakeItemArt(ItemArtJob& job) {
  // Generation is deterministic: the record comes back as it was made the first time.
  switch (job.category) {
    case WardrobeCategory::Bg:
      job.picture = GenerateBackground(job.item, job.width, job.height);
      return;
    case WardrobeCategory::Bag:
    case WardrobeCategory::Earring:
    case WardrobeCategory::Necklace:
      job.accessory = GenerateAccessory(job.category, job.item);
      return;
    default:
      job.garment = GenerateGarment(job.category, job.item);
      return;
  }
}

// Moves finished art into the existing record, so that mesh pointers already handed out see it.
// Art that is already there wins, and the job's result is dropped.
void DollArtCache::PutItemArt(ItemArtJob& job) {
  Mesh* mesh = ItemMeshOf(job.category, job.index);
  if (!mesh || HasArt(job.category, *mesh)) return;
  // The assignments below replace the whole record, including the mesh's version and makeAgain.
  // The next version is worked out beforehand, so a mesh at 5 goes on to 6 whatever number the new
  // one carries, and the maker is set again at the end.
  const uint64_t version = mesh->version + 1;
  if (job.category == WardrobeCategory::Bg) {
    mesh->textureRgba = std::move(job.picture.rgba);
  } else if (const GarmentArt* g = Garment(job.category, job.index)) {
    *const_cast<GarmentArt*>(g) = std::move(job.garment);
  } else if (const AccessoryArt* a = Accessory(job.category, job.index)) {
    *const_cast<AccessoryArt*>(a) = std::move(job.accessory);
  }
  mesh->version = version;
  SetItemMaker(job.category, job.index, *mesh);
}

void DollArtCache::SetItemMaker(WardrobeCategory category, int index, Mesh& mesh) {
  if (!keepItemArt_) {
    mesh.makeAgain = [this, category, index](Mesh& m) { MakeItemStreamsAgain(category, index, m); };
    return;
  }
  mesh.MakeStreamsAgain();
  mesh.makeAgain = nullptr;
}

void DollArtCache::MakeItemStreamsAgain(WardrobeCategory category, int index, Mesh& mesh) {
  ItemArtJob job;
  job.category = category;
  job.index = index;
  job.item = catalogue_.Items(category)[static_cast<size_t>(index)];
  job.width = mesh.textureWidth;
  job.height = mesh.textureHeight;
  MakeItemArt(job);
  if (category == WardrobeCategory::Bg) {
    // A background job yields only pixels, so the corners are added to make a complete set of
    // streams.
    Mesh quad;
    PutQuadStreams(quad);
    quad.textureRgba = std::move(job.picture.rgba);
    mesh.PutStreamsBack(std::move(quad));
  } else {
    // The category's list decides which result to take, so it must agree with the switch in
    // MakeItemArt.
    Mesh& made = Wardrobe().Garments(category) ? job.garment.mesh : job.accessory.mesh;
    mesh.PutStreamsBack(std::move(made));
  }
}

void DollArtCache::MakeStreams(WardrobeCategory category, int index) {
  Mesh* mesh = ItemMeshOf(category, index);
  if (!mesh || HasArt(category, *mesh)) return;
  ItemArtJob job;
  job.category = category;
  job.index = index;
  job.item = catalogue_.Items(category)[static_cast<size_t>(index)];
  job.width = mesh->textureWidth;
  job.height = mesh->textureHeight;
  MakeItemArt(job);
  PutItemArt(job);
}

// Returns true once the job's art has been put in place, and false when there is no job or it had
// not begun, in which case the caller makes the art. A cancelled job may still reach a worker,
// which then finds kTakenBack and leaves.
bool DollArtCache::TakeBackJob(WardrobeCategory category, int index) {
  auto it = jobs_.find({CategoryIndex(category), index});
  if (it == jobs_.end()) return false;
  std::shared_ptr<ItemArtJob> job = it->second;
  jobs_.erase(it);
  int state = ItemArtJob::kQueued;
  // Not begun: the caller makes it itself. Begun: its art is nearer than making it again.
  if (job->state.compare_exchange_strong(state, ItemArtJob::kTakenBack)) return false;
  // Blocks until the worker is done. The acquire load pairs with its release store, so the
  // finished art is fully visible here.
  while ((state = job->state.load(std::memory_order_acquire)) == ItemArtJob::kMaking)
    job->state.wait(ItemArtJob::kMaking);
  PutItemArt(*job);
  return true;
}

// Counts the user even when the art is present, so each Hold needs its own LetGo. Missing art is
// there on return, taken from a job or made on the spot.
void DollArtCache::Hold(WardrobeCategory category, int index) {
  Mesh* mesh = ItemMeshOf(category, index);
  if (!mesh) return;
  ++Holds(category, index);
  if (!HasArt(category, *mesh) && !TakeBackJob(category, index)) MakeStreams(category, index);
}

void DollArtCache::HoldSoon(WardrobeCategory category, int index) {
  Mesh* mesh = ItemMeshOf(category, index);
  if (!mesh) return;
  ++Holds(category, index);
  const std::pair<int, int> key{CategoryIndex(category), index};
  if (HasArt(category, *mesh) || jobs_.count(key)) return;
  auto job = std::make_shared<ItemArtJob>();
  job->category = category;
  job->index = index;
  job->item = catalogue_.Items(category)[static_cast<size_t>(index)];
  job->width = mesh->textureWidth;
  job->height = mesh->textureHeight;
  jobs_.emplace(key, std::move(job));
  // Many calls in a row share one posted TakeMadeArt. Work starts only there, so an item let go
  // before the queue runs costs nothing.
  if (takePosted_) return;
  takePosted_ = true;
  MainThreadQueue::Post([this] {
    takePosted_ = false;
    TakeMadeArt();
  });
}

// Goes through all jobs: drops those no longer wanted, starts new ones and puts finished art in
// place. It runs after HoldSoon and again when a worker finishes.
void DollArtCache::TakeMadeArt() {
  for (auto it = jobs_.begin(); it != jobs_.end();) {
    const std::shared_ptr<ItemArtJob> job = it->second;
    Mesh* mesh = ItemMeshOf(job->category, job->index);
    const bool wanted = mesh && Holds(job->category, job->index) > 0 && !HasArt(job->category, *mesh);
    int state = ItemArtJob::kQueued;
    // An unwanted job can go at once if no worker has begun it. One already being made stays
    // listed until it is done, and its art is then discarded, unless the item is held again by
    // then.
    if (!wanted && (!job->started || job->state.compare_exchange_strong(state, ItemArtJob::kTakenBack))) {
      it = jobs_.erase(it);
      continue;
    }
    if (!job->started) {
      // The closure shares ownership of the job, so the job stays alive even after it is erased
      // from jobs_.
      job->started = true;
      // The cache outlives every thread's work, so the job may post to it whenever it ends.
      StartArtJob([this, job] {
        int queued = ItemArtJob::kQueued;
        if (!job->state.compare_exchange_strong(queued, ItemArtJob::kMaking)) return;
        MakeItemArt(*job);
        job->state.store(ItemArtJob::kMade, std::memory_order_release);
        job->state.notify_all();
        MainThreadQueue::Post([this] { TakeMadeArt(); });
      });
    }
    if (job->state.load(std::memory_order_acquire) != ItemArtJob::kMade) {
      ++it;
      continue;
    }
    if (wanted) PutItemArt(*job);
    it = jobs_.erase(it);
  }
}

// Adds no hold, so the art stays until a later Hold and LetGo pair, or KeepItemArt(false), drops
// it.
void DollArtCache::MakeItemArtAhead(WardrobeCategory category, int index) {
  if (ItemMeshOf(category, index)) MakeStreams(category, index);
}

void DollArtCache::LetGo(WardrobeCategory category, int index) {
  Mesh* mesh = ItemMeshOf(category, index);
  if (!mesh) return;
  int& holds = Holds(category, index);
  // A surplus release is ignored, so the count cannot go below zero. After two holds, the first
  // LetGo leaves 1 and the second drops the art.
  if (holds == 0) return;
  if (--holds == 0 && !keepItemArt_) LetGoOfArt(category, *mesh);
}

void DollArtCache::FinishWaitingArt() {
  // The keys are gathered first because TakeBackJob erases from jobs_, which must not happen while
  // looping over it.
  std::vector<std::pair<WardrobeCategory, int>> waiting;
  for (const auto& [key, job] : jobs_)
    if (Holds(job->category, job->index) > 0) waiting.emplace_back(job->category, job->index);
  for (const auto& [category, index] : waiting)
    if (!TakeBackJob(category, index)) MakeStreams(category, index);
  TakeMadeArt();
}

bool DollArtCache::IsWaitingForArt(WardrobeCategory category, int index) {
  Mesh* mesh = ItemMeshOf(category, index);
  return mesh && Holds(category, index) > 0 && !HasArt(category, *mesh);
}

// Counts held items that still have a job, including finished ones whose art is not yet put in
// place.
int DollArtCache::ItemsWaitingForArt() {
  int waiting = 0;
  for (const auto& [key, job] : jobs_)
    if (Holds(job->category, job->index) > 0) ++waiting;
  return waiting;
}

bool DollArtCache::HasItemArt(WardrobeCategory category, int index) {
  const Mesh* mesh = ItemMeshOf(category, index);
  return mesh && HasArt(category, *mesh);
}

void DollArtCache::KeepItemArt(bool keep) {
  keepItemArt_ = keep;
  for (const auto& [index, doll] : dolls_) SetDollMakers(index, doll);
  // Without this return, ItemMeshOf would generate the whole wardrobe just to change a setting.
  if (!wardrobe_) return;
  for (WardrobeCategory c : kWardrobeCategories) {
    const auto& holds = holds_[static_cast<size_t>(CategoryIndex(c))];
    for (size_t i = 0; i < holds.size(); ++i) {
      Mesh* mesh = ItemMeshOf(c, static_cast<int>(i));
      if (!mesh) continue;
      SetItemMaker(c, static_cast<int>(i), *mesh);
      // Held art stays when keeping ends; it goes with its last LetGo.
      if (!keep && holds[i] == 0 && HasArt(c, *mesh)) LetGoOfArt(c, *mesh);
    }
  }
}

const std::vector<std::shared_ptr<const AnimationClip>>& DollArtCache::Clips() {
  if (clips_.empty())
    for (AnimationClip& clip : GenerateDollClips())
      clips_.push_back(std::make_shared<const AnimationClip>(std::move(clip)));
  return clips_;
}

std::shared_ptr<const AnimationClip> DollArtCache::Clip(std::string_view name) {
  for (const auto& clip : Clips())
    if (clip->name == name) return clip;
  return nullptr;
}
