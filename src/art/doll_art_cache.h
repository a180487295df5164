// The generated art, made once per process and kept until it ends: the catalogue, each doll of the
// catalogue (generated the first time it is asked for), the whole wardrobe, the backgrounds as textured
// quads and the doll's animation clips. The renderer keys meshes by address, so every mesh handed out here
// stays alive for the rest of the process and every scene load reuses the same objects. Main thread only.
#pragma once

#include <cstdint>
#include <future>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "art/art_catalogue.h"
#include "art/doll_art.h"
#include "art/wardrobe_art.h"
#include "platform/render/animation_clip.h"
#include "platform/render/mesh.h"

// One doll's meshes as the scene holds them (all alive as long as the cache).
struct DollMeshes {
  std::shared_ptr<const DollArt> art;  // skeleton, bone lists, and the meshes below
  MeshPtr body, bikiniTop, bikiniBottom, defaultHair;
};

class DollArtCache {
 public:
  // The cache of the installed content folder's catalogue (<contentDir>/wardrobe.json).
  static DollArtCache& Shared();
  // The cache of the catalogue file at `path`, made on first use and kept for the rest of the process.
  static DollArtCache& ForCatalogue(const std::string& path);

  const std::string& Path() const { return path_; }
  // Empty when the catalogue loaded; otherwise why not (the cache then holds no items and one plain doll).
  const std::string& Error() const { return error_; }
  const ArtCatalogue& Catalogue() const { return catalogue_; }
  // Hash of the catalogue's text and kArtVersion: what anything baked from this art is keyed by.
  uint64_t ContentHash() const { return contentHash_; }

  // The doll `index` of the catalogue in her colours; an index outside the catalogue gives the first doll.
  const DollMeshes& Doll(int index);
  // Starts generating the wardrobe on other threads, so the first Wardrobe() (the dress-up scene's build)
  // finds it made, or waits only for the rest; nothing when it is made or being made already.
  // `keepItemArt` keeps every item's streams (a first launch's icon bake draws them all) until
  // KeepItemArt(false); otherwise each item keeps only what the scene is built from until it is held.
  // `recordsPath`, when given, is a file of what the scene is built from (wardrobe_records.h): without
  // `keepItemArt`, a good one is read instead of making any art; made art writes it (on its thread).
  void PrepareWardrobe(bool keepItemArt = false, const std::string& recordsPath = "");
  // Every item of the catalogue, generated on first use (or taken from PrepareWardrobe). An item's vertex
  // streams and pixels are there while it is held (or while every item is kept); its bone list, foot tilt,
  // heel lift, bone and picture size always are. Unless every item is kept, a renderer lets the streams of
  // the cache's meshes (the dolls' too) go once it has them on the GPU: a held item then still counts as
  // made, and Mesh::MakeStreamsAgain puts the very same streams back for whatever reads them.
  const WardrobeArt& Wardrobe();
  // The garment (Dress, Top, Bottom, Hair, Shoes, Eye) or accessory (Bag, Earring, Necklace) `index`;
  // null for other categories and indexes outside the catalogue.
  const GarmentArt* Garment(WardrobeCategory category, int index);
  const AccessoryArt* Accessory(WardrobeCategory category, int index);
  // The mesh of item `index`: a garment's skinned mesh, an accessory's rigid mesh, or the background
  // quad; null outside the catalogue. The same object for the rest of the process, streams or not.
  MeshPtr ItemMesh(WardrobeCategory category, int index);
  // Background `index` as a 1 x 1 quad in the xy plane facing +z, textured with the picture (upright when
  // seen from +z); scale it to the picture's aspect. Null outside the catalogue.
  MeshPtr BackgroundQuad(int index);

  // Holding an item keeps its streams: the first hold makes them again when they were let go (here, on
  // the calling thread, the very streams made before, so a renderer re-uploads the same picture); the last
  // let-go frees them, unless every item is being kept. Indexes outside the catalogue are ignored.
  void Hold(WardrobeCategory category, int index);
  void LetGo(WardrobeCategory category, int index);
  // Holding soon: like Hold, but when the item's streams have to be made they are made on a background
  // thread (StartArtJob), started once the main-thread queue next runs (so an item shown and hidden again
  // by one put-on starts nothing), and put in by a later run of the queue; until then the item is held
  // without its streams (IsWaitingForArt). Hold, HoldSoon and LetGo may come in any order meanwhile: art
  // that nobody holds by the time it is made is dropped, and a Hold makes it at once (or waits for it).
  void HoldSoon(WardrobeCategory category, int index);
  // True while item `index` is held without its streams: its art is on the way.
  bool IsWaitingForArt(WardrobeCategory category, int index);
  // How many held items wait for their art.
  int ItemsWaitingForArt();
  // Main thread: starts the jobs of items held soon, and puts in the art made since the last call (the
  // background threads post this too; it is cheap when there is nothing to do).
  void TakeMadeArt();
  // Main thread: gives every item that waits for its art its art now, waiting for the jobs already begun
  // and making the others here (a screenshot that must show what is worn, tests).
  void FinishWaitingArt();
  // Makes item `index`'s streams now without holding it, so that its first hold finds them made: a launch
  // makes what the scene shows first on another thread while the window opens. They go with the item's
  // last let-go as if its first hold had made them. Indexes outside the catalogue are ignored.
  void MakeItemArtAhead(WardrobeCategory category, int index);
  // True while item `index` has its streams.
  bool HasItemArt(WardrobeCategory category, int index);
  // While on, items keep their streams when let go; turning it off frees those of every item not held.
  void KeepItemArt(bool keep);

  // Every clip of the doll (Idle_Pose first, then the poses, then the dances).
  const std::vector<std::shared_ptr<const AnimationClip>>& Clips();
  // The clip called `name`, or null.
  std::shared_ptr<const AnimationClip> Clip(std::string_view name);

 private:
  explicit DollArtCache(std::string path);

  std::string path_;
  std::string error_;
  ArtCatalogue catalogue_;
  uint64_t contentHash_ = 0;
  std::map<int, DollMeshes> dolls_;
  void Adopt(WardrobeArt art);
  // Renderers let the cache's art go once it is on the GPU, unless every item is being kept (for icons):
  // each mesh is told how it is made again, or made again and told it keeps its streams.
  void SetItemMaker(WardrobeCategory category, int index, Mesh& mesh);
  void SetDollMakers(int index, const DollMeshes& doll);
  void MakeItemStreamsAgain(WardrobeCategory category, int index, Mesh& mesh);
  void MakeDollStreamsAgain(int index, Mesh& mesh);
  Mesh* ItemMeshOf(WardrobeCategory category, int index);
  void MakeStreams(WardrobeCategory category, int index);
  struct ItemArtJob;
  // The item's art made away from its mesh (any thread: reads only the catalogue) and put in (main thread).
  static void MakeItemArt(ItemArtJob& job);
  void PutItemArt(ItemArtJob& job);
  int& Holds(WardrobeCategory category, int index);
  bool TakeBackJob(WardrobeCategory category, int index);

  std::shared_ptr<WardrobeArt> wardrobe_;
  std::future<WardrobeArt> preparing_;  // reads only catalogue_, which never changes after loading
  bool keepItemArt_ = false;
  std::vector<MeshPtr> backgroundQuads_;
  std::vector<std::vector<int>> holds_;  // per category and item
  // The art being made for items held soon, by category and item; a job leaves once its art is put in or
  // dropped.
  std::map<std::pair<int, int>, std::shared_ptr<ItemArtJob>> jobs_;
  bool takePosted_ = false;
  std::vector<std::shared_ptr<const AnimationClip>> clips_;
};
