// The world renderer on the real dress-up scene: garments change only their own part of the picture, a
// garment's bone list must match its mesh (CopyBones puts a shuffled one right), the frame reuses its GPU
// copies, releases those of meshes that are gone, skips (and reports once) a mesh its bones cannot carry,
// falls back to a default view without a camera, draws see-through eyewear and the celebration effects;
// and every baked item icon shows its own item.
#include <gtest/gtest.h>

#include <unistd.h>
#include <algorithm>
#include <atomic>
#include <cstddef>
#include <cstdlib>
#include <filesystem>
#include <new>
#include <numeric>

#include <SDL.h>
#include <SDL_image.h>
#include <epoxy/gl.h>
#include <glm/gtc/matrix_transform.hpp>

#include "platform/backend/sdl/gl/gl_render_target.h"
#include "platform/backend/sdl/sdl_app.h"

#include "art/doll_art_cache.h"
#include "platform/backend/sdl/gl/gl_picture_renderer.h"
#include "platform/backend/sdl/world/world_camera.h"
#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/engine/transform.h"
#include "platform/input/input.h"
#include "platform/log/log.h"
#include "platform/render/animator.h"
#include "platform/render/animator_rest.h"
#include "platform/render/camera.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/particle_system.h"
#include "scenes/doll_section_feedback.h"
#include "state/player_data.h"
#include "wardrobe/change_item.h"
#include "wardrobe/copy_bones.h"
#include "wardrobe/female_modal_controller.h"
#include "wardrobe/icons/item_icon_baker.h"
#include "wardrobe/item_icons.h"
#include "world_render_fixture.h"

// Counts the program's heap allocations, so a test can tell that a steady frame makes none.
namespace {
std::atomic<long> allocations{0};
}  // namespace

// Every form of operator new and delete is replaced, all on malloc and free, so that whatever form a
// library uses (Mesa's shader compiler uses the array and aligned ones) new and delete always match.
// Kept out of line: inlined into callers, GCC's new/delete matching cannot see that both sides use malloc.
namespace {
void* CountedAlloc(size_t size, size_t alignment = 0) noexcept {
  allocations.fetch_add(1, std::memory_order_relaxed);
  if (size == 0) size = 1;
  if (alignment <= alignof(std::max_align_t)) return std::malloc(size);
  void* p = nullptr;
  return posix_memalign(&p, alignment, size) == 0 ? p : nullptr;
}
void* CountedAllocOrThrow(size_t size, size_t alignment = 0) {
  if (void* p = CountedAlloc(size, alignment)) return p;
  throw std::bad_alloc();
}
}  // namespace

[[gnu::noinline]] void* operator new(size_t size) {
  return CountedAllocOrThrow(size);
}
[[gnu::noinline]] void* operator new[](size_t size) {
  return CountedAllocOrThrow(size);
}
[[gnu::noinline]] void* operator new(size_t size, const std::nothrow_t&) noexcept {
  return CountedAlloc(size);
}
[[gnu::noinline]] void* operator new[](size_t size, const std::nothrow_t&) noexcept {
  return CountedAlloc(size);
}
[[gnu::noinline]] void* operator new(size_t size, std::align_val_t a) {
  return CountedAllocOrThrow(size, static_cast<size_t>(a));
}
[[gnu::noinline]] void* operator new[](size_t size, std::align_val_t a) {
  return CountedAllocOrThrow(size, static_cast<size_t>(a));
}
[[gnu::noinline]] void* operator new(size_t size, std::align_val_t a, const std::nothrow_t&) noexcept {
  return CountedAlloc(size, static_cast<size_t>(a));
}
[[gnu::noinline]] void* operator new[](size_t size, std::align_val_t a, const std::nothrow_t&) noexcept {
  return CountedAlloc(size, static_cast<size_t>(a));
}
[[gnu::noinline]] void operator delete(void* p) noexcept {
  std::free(p);
}
[[gnu::noinline]] void operator delete[](void* p) noexcept {
  std::free(p);
}
[[gnu::noinline]] void operator delete(void* p, size_t) noexcept {
  std::free(p);
}
[[gnu::noinline]] void operator delete[](void* p, size_t) noexcept {
  std::free(p);
}
[[gnu::noinline]] void operator delete(void* p, const std::nothrow_t&) noexcept {
  std::free(p);
}
[[gnu::noinline]] void operator delete[](void* p, const std::nothrow_t&) noexcept {
  std::free(p);
}
[[gnu::noinline]] void operator delete(void* p, std::align_val_t) noexcept {
  std::free(p);
}
[[gnu::noinline]] void operator delete[](void* p, std::align_val_t) noexcept {
  std::free(p);
}
[[gnu::noinline]] void operator delete(void* p, size_t, std::align_val_t) noexcept {
  std::free(p);
}
[[gnu::noinline]] void operator delete[](void* p, size_t, std::align_val_t) noexcept {
  std::free(p);
}
[[gnu::noinline]] void operator delete(void* p, std::align_val_t, const std::nothrow_t&) noexcept {
  std::free(p);
}
[[gnu::noinline]] void operator delete[](void* p, std::align_val_t, const std::nothrow_t&) noexcept {
  std::free(p);
}

namespace {

SkinnedMeshRenderer* WornSkin(ChangeItem* holder, int index) {
  GameObject* item = holder ? holder->GetGameObject()->Child(index) : nullptr;
  return item ? item->GetComponent<SkinnedMeshRenderer>() : nullptr;
}

TEST_F(WorldRenderTest, DressesChangeTheDressRegionAndNothingAboveTheNeck) {
  controller_->Change_Dress(0);
  Picture2D first = FrameAndRender();
  controller_->Change_Dress(1);
  Picture2D second = FrameAndRender();
  ASSERT_TRUE(World().LastStats().sceneCamera);

  const PixelBox waist = BoxAround(glm::mix(Bone("Hips"), Bone("Chest"), 0.5f), 0.1f, 0.12f);
  const PixelBox face = BoxAround(Bone("Head") + glm::vec3(0, 0.1f, 0), 0.07f, 0.07f);
  ASSERT_GT(waist.x1 - waist.x0, 4);
  ASSERT_GT(face.y1 - face.y0, 4);
  EXPECT_GT(MeanDifference(first, second, waist), 20.0);
  EXPECT_GT(ChangedFraction(first, second, 40, waist), 0.5);
  EXPECT_LE(MaxDifference(first, second, face), 2);
  // And the same dress twice is the same picture.
  controller_->Change_Dress(0);
  EXPECT_LE(MaxDifference(first, FrameAndRender()), 2);
}

// A garment's vertices name bones by their place in its bone list; the list as authored may come in
// another order, which CopyBones turns into the body's, the order the mesh was made for.
TEST_F(WorldRenderTest, AShuffledBoneListDrawsRightOnlyOnceCopyBonesHasOrderedIt) {
  controller_->Change_Dress(0);
  Picture2D ordered = FrameAndRender();
  SkinnedMeshRenderer* dress = WornSkin(Holder(WardrobeCategory::Dress), 0);
  ASSERT_NE(dress, nullptr);
  const std::vector<Ref<Transform>> bodyOrder = dress->bones;
  const size_t n = bodyOrder.size();
  ASSERT_GE(n, 4u);
  // A fixed permutation that moves every bone.
  std::vector<size_t> order(n);
  for (size_t i = 0; i < n; ++i) order[i] = (i + n / 2 + 1) % n;

  std::vector<Ref<Transform>> shuffled(n);
  for (size_t j = 0; j < n; ++j) shuffled[j] = bodyOrder[order[j]];
  dress->bones = shuffled;
  Picture2D mismatched = Render();
  EXPECT_GT(ChangedFraction(ordered, mismatched, 40), 0.01);

  dress->GetGameObject()->GetComponent<CopyBones>()->Copy();
  EXPECT_LE(MaxDifference(ordered, Render()), 2);

  // Authored consistently in the shuffled order (indices and bind poses follow the list), the garment
  // draws the same without any re-targeting.
  MeshPtr original = dress->sharedMesh;
  // Drawn, the dress keeps no streams of its own: they are made again to be copied, and the copy is art of
  // its own, not made again from the dress's.
  ASSERT_TRUE(original->MakeStreamsAgain());
  auto permuted = std::make_shared<Mesh>(*original);
  permuted->makeAgain = nullptr;
  std::vector<uint32_t> newIndexOf(n);
  for (size_t j = 0; j < n; ++j) {
    permuted->bindPoses[j] = original->bindPoses[order[j]];
    newIndexOf[order[j]] = uint32_t(j);
  }
  for (glm::uvec4& idx : permuted->boneIndices)
    for (int k = 0; k < 4; ++k)
      if (idx[k] < n) idx[k] = newIndexOf[idx[k]];
  dress->sharedMesh = permuted;
  dress->bones = shuffled;
  EXPECT_LE(MaxDifference(ordered, Render()), 2);
  dress->sharedMesh = original;
  dress->bones = bodyOrder;
}

TEST_F(WorldRenderTest, SteadyFramesUploadNothingAndGoneMeshesAreReleased) {
  Render();
  const uint64_t uploads = World().UploadCount();
  const size_t cached = World().CachedMeshCount();
  for (int i = 0; i < 3; ++i) FrameAndRender();
  EXPECT_EQ(World().UploadCount(), uploads);
  EXPECT_EQ(World().CachedMeshCount(), cached);
  // Nor does it allocate: its lists and caches keep their storage from frame to frame.
  controller_->Change_Goggles(1);
  FrameAndRender();
  Render();
  Render();
  DrawOnly();
  const long before = allocations.load();
  DrawOnly();
  EXPECT_EQ(allocations.load() - before, 0);
  EXPECT_GT(World().LastStats().transparent, 0);
  const uint64_t steadyUploads = World().UploadCount();
  const size_t steadyCached = World().CachedMeshCount();

  GameObject* prop = GameObject::Create("Prop", parts_.world);
  const MeshPtr& hair = WornSkin(Holder(WardrobeCategory::Hair), 0)->sharedMesh;
  ASSERT_TRUE(hair->MakeStreamsAgain());
  auto mesh = std::make_shared<Mesh>(*hair);
  mesh->makeAgain = nullptr;
  mesh->boneIndices.clear();
  mesh->boneWeights.clear();
  prop->AddComponent<MeshRenderer>()->mesh = mesh;
  FrameAndRender();
  EXPECT_EQ(World().CachedMeshCount(), steadyCached + 1);
  EXPECT_EQ(World().UploadCount(), steadyUploads + 1);
  mesh.reset();
  Engine::Get().DestroyImmediate(prop);
  FrameAndRender();
  EXPECT_EQ(World().CachedMeshCount(), steadyCached);
}

// What she wears keeps no CPU copy once it is on the GPU: later frames draw the same and upload nothing,
// and a renderer made anew (as after a lost context) has the art made again, draws the same picture and
// lets the copy go again.
TEST_F(WorldRenderTest, WornArtOnTheGpuKeepsNoCopyAndARendererMadeAnewHasItMadeAgain) {
  // The put-on's sparkle would move between the frames compared.
  auto* feedback = parts_.world->GetComponentInChildren<ItemOnFeedback>(true);
  ASSERT_NE(feedback, nullptr);
  feedback->SetEnabled(false);
  controller_->Change_Dress(2);
  controller_->Change_Shoes(1);
  Holder(WardrobeCategory::Bg)->GetGameObject()->SetActive(true);
  Holder(WardrobeCategory::Bg)->Change(3);
  const Picture2D first = FrameAndRender();
  const WorldRenderer::Stats stats = World().LastStats();
  const uint64_t uploads = World().UploadCount();
  DollArtCache& art = DollArtCache::Shared();
  const MeshPtr worn[] = {WornSkin(Holder(WardrobeCategory::Dress), 2)->sharedMesh,
                          WornSkin(Holder(WardrobeCategory::Shoes), 1)->sharedMesh,
                          art.ItemMesh(WardrobeCategory::Bg, 3), art.Doll(PlayerData::Selected_Doll).body};
  auto expectReleased = [&](const char* when) {
    for (const MeshPtr& mesh : worn) {
      EXPECT_TRUE(mesh->IsReleased()) << mesh->name << " " << when;
      EXPECT_EQ(mesh->positions.capacity() + mesh->textureRgba.capacity(), 0u) << mesh->name << " " << when;
    }
  };
  expectReleased("once drawn");
  EXPECT_TRUE(art.HasItemArt(WardrobeCategory::Dress, 2)) << "still made";

  EXPECT_EQ(MaxDifference(first, FrameAndRender()), 0);
  EXPECT_EQ(World().UploadCount(), uploads);
  EXPECT_EQ(World().LastStats().triangles, stats.triangles);
  EXPECT_EQ(World().LastStats().vertices, stats.vertices);

  World().Release();
  std::string error;
  ASSERT_TRUE(World().Initialize(&error)) << error;
  EXPECT_EQ(MaxDifference(first, Render()), 0);
  expectReleased("drawn by the new renderer");
  EXPECT_EQ(MaxDifference(first, Render()), 0);
}

TEST_F(WorldRenderTest, AMeshItsBonesCannotCarryIsSkippedAndReportedOnce) {
  const uint64_t since = Log::NextSequence();
  controller_->Change_Dress(0);
  Picture2D dressed = FrameAndRender();
  SkinnedMeshRenderer* dress = WornSkin(Holder(WardrobeCategory::Dress), 0);
  ASSERT_NE(dress, nullptr);
  const std::vector<Ref<Transform>> bones = dress->bones;

  dress->bones.resize(1);
  Picture2D shortList = Render();
  EXPECT_EQ(World().LastStats().skipped, 1);
  Render();
  EXPECT_EQ(World().LastStats().skipped, 1);
  EXPECT_TRUE(LogContains("its bone list is shorter"));
  uint64_t next = 0;
  const std::vector<std::string> lines = Log::Since(since, &next);
  EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                          [&](const std::string& l) {
                            return l.find("'" + dress->Name() + "' is not drawn") != std::string::npos;
                          }),
            1);
  EXPECT_GT(ChangedFraction(dressed, shortList, 40), 0.02);

  dress->bones = bones;
  dress->bones[1] = nullptr;
  Render();
  EXPECT_EQ(World().LastStats().skipped, 1);
  dress->bones = bones;
  EXPECT_LE(MaxDifference(dressed, Render()), 2);
}

TEST_F(WorldRenderTest, WithoutACameraTheWorldIsSeenFromADefaultView) {
  Picture2D scene = Render();
  Camera* camera = nullptr;
  for (Component* c : Engine::Get().FindComponents(typeid(Camera))) camera = static_cast<Camera*>(c);
  ASSERT_NE(camera, nullptr);
  camera->GetGameObject()->SetActive(false);
  Picture2D fallback = Render();
  Render();
  EXPECT_FALSE(World().LastStats().sceneCamera);
  EXPECT_GT(World().LastStats().opaque, 0);
  EXPECT_TRUE(LogContains("no shown camera"));
  EXPECT_GT(ChangedFraction(scene, fallback, 40), 0.05);
}

TEST_F(WorldRenderTest, TheSceneCameraKeepsItsViewAndProjection) {
  Camera* camera = nullptr;
  for (Component* c : Engine::Get().FindComponents(typeid(Camera))) camera = static_cast<Camera*>(c);
  ASSERT_NE(camera, nullptr);
  const float aspect = 9.0f / 16.0f;
  const glm::mat4 engine = camera->Projection(aspect) * camera->View();
  const glm::mat4 gl = GlCameraFromScene(*camera).ViewProjection(aspect);
  for (const glm::vec3& p : {Bone("Head"), Bone("LeftFoot"), Bone("RightHand"), glm::vec3(0)}) {
    const glm::vec4 a = engine * glm::vec4(p, 1), b = gl * glm::vec4(p, 1);
    EXPECT_NEAR(glm::length(glm::vec3(a) / a.w - glm::vec3(b) / b.w), 0.0f, 1e-4f);
  }
}

TEST_F(WorldRenderTest, EyewearIsDrawnSeeThroughAfterTheOpaqueMeshes) {
  Picture2D bare = FrameAndRender();
  const int shadowOnly = World().LastStats().transparent;
  EXPECT_EQ(shadowOnly, 1) << "the soft shadow under her feet";
  controller_->Change_Goggles(0);
  Picture2D glasses = FrameAndRender();
  EXPECT_GE(World().LastStats().transparent, shadowOnly + 1);
  const PixelBox eyes = BoxAround(Bone("Head") + glm::vec3(0, 0.08f, 0), 0.08f, 0.04f);
  EXPECT_GT(ChangedFraction(bare, glasses, 20, eyes), 0.05);
}

TEST_F(WorldRenderTest, PlayingEffectsDrawTheirParticlesAndHiddenOnesDoNot) {
  std::vector<ParticleSystem*> effects;
  for (Component* c : Engine::Get().FindComponents(typeid(ParticleSystem)))
    effects.push_back(static_cast<ParticleSystem*>(c));
  ASSERT_GE(effects.size(), 3u);
  Picture2D calm = Render();
  for (ParticleSystem* effect : effects) {
    SCOPED_TRACE(effect->Name());
    effect->Play();  // hidden: nothing shows
    Render();
    EXPECT_EQ(World().LastStats().particles, 0);
    effect->GetGameObject()->SetActive(true);
    effect->Play();
    for (int i = 0; i < 30; ++i) Frame();
    Picture2D playing = Render();
    EXPECT_EQ(World().LastStats().effects, 1);
    EXPECT_GT(World().LastStats().particles, 10);
    EXPECT_GT(ChangedFraction(calm, playing, 40), 0.002);
    // The same moment of the same effect is the same picture.
    EXPECT_EQ(MaxDifference(playing, Render()), 0);
    effect->Stop();
    Render();
    EXPECT_EQ(World().LastStats().particles, 0);
    effect->GetGameObject()->SetActive(false);
  }
}

// In the window the game area sits between letterbox bars: the world keeps to the viewport it is given.
TEST_F(WorldRenderTest, TheWorldStaysInsideTheViewportItIsGiven) {
  Picture2D alone = Render();
  const int bar = 60;
  GlRenderTarget wide;
  ASSERT_TRUE(wide.Create(kWidth + 2 * bar, kHeight, 4));
  wide.Bind();
  glClearColor(0, 0, 0, 1);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  glViewport(bar, 0, kWidth, kHeight);
  World().Draw(kWidth, kHeight);
  std::vector<uint8_t> rgba;
  wide.ReadPixels(rgba);
  Picture2D inside{kWidth, kHeight, std::vector<uint8_t>(size_t(kWidth) * kHeight * 4)};
  int barPixelsTouched = 0;
  for (int y = 0; y < kHeight; ++y)
    for (int x = 0; x < kWidth + 2 * bar; ++x) {
      const uint8_t* p = &rgba[(size_t(y) * size_t(kWidth + 2 * bar) + size_t(x)) * 4];
      if (x >= bar && x < bar + kWidth)
        std::copy_n(p, 4, &inside.rgba[(size_t(y) * kWidth + size_t(x - bar)) * 4]);
      else
        barPixelsTouched += p[0] + p[1] + p[2] > 0;
    }
  EXPECT_EQ(barPixelsTouched, 0);
  // The same picture, but for the odd edge pixel that the rasteriser breaks the other way.
  EXPECT_LT(ChangedFraction(alone, inside, 2), 0.001);
}

// The windowed run (and so --screenshot) draws the doll under the interface: with the play panel open
// she shows above the drawer, where a run without the world pass shows only the clear colour.
TEST_F(WorldRenderTest, TheWindowedRunDrawsTheDollUnderTheInterface) {
  Render();  // the scene camera's view, to find her head in the window's picture
  const PixelBox head = BoxAround(Bone("Head") + glm::vec3(0, 0.1f, 0), 0.07f, 0.07f);
  parts_.canvas->SetActive(true);
  for (const auto& screen : parts_.canvas->FindChild("Screens")->Children())
    screen->SetActive(screen->name == "PlayPanel");
  // A first run's tutorial overlay would dim her.
  if (GameObject* tutor = parts_.canvas->FindChild("Screens/PlayPanel/PlayPanelTutor1"))
    tutor->SetActive(false);
  const std::string dir =
      (std::filesystem::temp_directory_path() / ("velvetine-window-test-" + std::to_string(getpid())))
          .string();
  std::filesystem::create_directories(dir);
  auto shoot = [&](bool withWorld) {
    WindowOptions options;
    options.screenshotPath = dir + (withWorld ? "/world.png" : "/plain.png");
    options.frames = 2;
    WorldRenderer windowWorld;
    bool firstFrame = false;
    if (withWorld) {
      options.onGlReady = [&] { return windowWorld.Initialize(nullptr); };
      options.drawWorld = [&](int w, int h) { windowWorld.Draw(w, h); };
      options.onGlClosing = [&] { windowWorld.Release(); };
    }
    options.onFirstFrame = [&] { firstFrame = true; };
    const int status = RunWindowed(options);
    ResumeContext();
    EXPECT_EQ(status, 0);
    EXPECT_TRUE(firstFrame);
    Picture2D shot;
    if (SDL_Surface* loaded = IMG_Load(options.screenshotPath.c_str())) {
      SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
      shot = {rgba->w, rgba->h, std::vector<uint8_t>(size_t(rgba->w) * rgba->h * 4)};
      for (int y = 0; y < rgba->h; ++y)
        std::copy_n(static_cast<const uint8_t*>(rgba->pixels) + size_t(y) * size_t(rgba->pitch),
                    size_t(rgba->w) * 4, &shot.rgba[size_t(y) * size_t(rgba->w) * 4]);
      SDL_FreeSurface(rgba);
      SDL_FreeSurface(loaded);
    }
    return shot;
  };
  Picture2D plain = shoot(false), world = shoot(true);
  std::filesystem::remove_all(dir);
  ASSERT_GT(plain.width, 0);
  ASSERT_EQ(plain.width, world.width);
  const int scale = plain.width / kWidth;
  const PixelBox inWindow{head.x0 * scale, head.y0 * scale, head.x1 * scale, head.y1 * scale};
  EXPECT_GT(ChangedFraction(plain, world, 40, inWindow), 0.6);
}

// Every icon shows something on its backdrop and no two icons of a category look alike.
TEST_F(WorldRenderTest, EveryBakedIconIsItsOwnPicture) {
  const std::string cache =
      (std::filesystem::temp_directory_path() / ("velvetine-icon-test-" + std::to_string(getpid()))).string();
  {
    GlPictureRenderer renderer;
    BakeItemIcons(cache, &renderer);
  }
  std::error_code ec;
  std::filesystem::remove_all(cache, ec);
  for (WardrobeCategory category : kWardrobeCategories) {
    SCOPED_TRACE(std::string(CategoryWord(category)));
    ChangeItem* holder = Holder(category);
    ASSERT_NE(holder, nullptr);
    std::vector<Picture2D> icons;
    for (int i = 0; i < holder->GetGameObject()->ChildCount(); ++i) {
      SpritePtr sprite = ItemIconSprite(category, i);
      ASSERT_TRUE(sprite && sprite->pixels) << "icon " << i << " has no pixels";
      const Picture& p = *sprite->pixels;
      ASSERT_EQ(p.rgba.size(), size_t(p.width) * size_t(p.height) * 4);
      Picture2D icon{p.width, p.height, p.rgba};
      // Non-blank: a good part of the picture differs from its corner (the backdrop).
      Picture2D corner = icon;
      for (size_t k = 0; k < corner.rgba.size(); k += 4)
        std::copy_n(icon.rgba.begin(), 4, corner.rgba.begin() + k);
      EXPECT_GT(ChangedFraction(icon, corner, 30), 0.03) << "icon " << i << " is blank";
      icons.push_back(std::move(icon));
    }
    for (size_t a = 0; a < icons.size(); ++a)
      for (size_t b = a + 1; b < icons.size(); ++b)
        EXPECT_GT(ChangedFraction(icons[a], icons[b], 24), 0.01)
            << "icons " << a << " and " << b << " look alike";
  }
}

}  // namespace

// The real doll left alone on her screen: while she sways every frame looks different; once she has come
// to rest the world hashes the same frame after frame (so the window presents its last picture again), and
// a touch makes the very next frame a new one.
TEST_F(WorldRenderTest, TheDollLeftAloneComesToRestAndATouchMovesHerAgain) {
  auto* rest = parts_.doll->GetComponent<AnimatorRest>();
  ASSERT_NE(rest, nullptr) << "the doll has nothing to bring her to rest";
  animator_->speed = 1;
  Frame();
  uint64_t last = World().Signature(kWidth, kHeight);
  for (int i = 0; i < 10; ++i) {
    Frame();
    const uint64_t now = World().Signature(kWidth, kHeight);
    ASSERT_NE(now, last) << "she does not sway at frame " << i;
    last = now;
  }
  Run(rest->quietSeconds + rest->settleSeconds + 0.2);
  const Picture2D resting = Render();
  last = World().Signature(kWidth, kHeight);
  for (int i = 0; i < 60; ++i) {
    Frame();
    ASSERT_EQ(World().Signature(kWidth, kHeight), last) << "at rest, frame " << i << " is a new picture";
  }
  Input::PointerDown(0, {100, 100});
  Frame();
  Input::PointerUp(0, {100, 100});
  EXPECT_NE(World().Signature(kWidth, kHeight), last) << "the touch did not wake her";
  Run(rest->wakeSeconds + 0.5);
  // She is awake and at a new point of her sway: some of her moved on screen.
  EXPECT_GT(ChangedFraction(resting, Render(), 8), 0.0);
}
