#include "gallery.h"

#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <functional>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "art/doll_art_cache.h"
#include "launch.h"
#include "platform/audio/audio_backend.h"
#include "platform/backend/headless/headless_app.h"
#include "platform/backend/headless/headless_audio.h"
#include "platform/backend/sdl/gl/gl_picture_renderer.h"
#include "platform/backend/sdl/gl/gl_render_target.h"
#include "platform/backend/sdl/world/gl_offscreen_context.h"
#include "platform/backend/sdl/world/rgba_image.h"
#include "platform/backend/sdl/world/rgba_png.h"
#include "platform/backend/sdl/world/world_renderer.h"
#include "platform/device/device.h"
#include "platform/device/fake_device.h"
#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/engine/transform.h"
#include "platform/log/log.h"
#include "platform/prefs/memory_preferences.h"
#include "platform/prefs/player_prefs.h"
#include "platform/render/animator.h"
#include "platform/render/particle_system.h"
#include "platform/services/permissions.h"
#include "platform/services/services.h"
#include "platform/settings/settings.h"
#include "platform/web/fake_web.h"
#include "platform/web/web.h"
#include "scenes/doll_section.h"
#include "scenes/scene_parts.h"
#include "wardrobe/change_item.h"
#include "wardrobe/female_modal_controller.h"
#include "wardrobe/icons/item_icon_baker.h"
#include "wardrobe/item_icons.h"

namespace fs = std::filesystem;

namespace {

// The same 9:16 shape as the full-length sheet cells, at three times their size.
constexpr int kPoseWidth = 540, kPoseHeight = 960;
// Contact sheet cells: full-length views in the game's 9:16, close-ups square.
constexpr int kCellWidth = 180, kCellHeight = 320, kCloseCell = 240;
constexpr int kSheetColumns = 7;
constexpr int kIconCell = 128;
constexpr int kGap = 4;
// Shows in the gaps between cells, in the unused cells of a last row and where an icon is missing.
const glm::u8vec4 kSheetColor{250, 246, 250, 255};

// The services of an offline headless run, held for the gallery's lifetime: an in-memory store (saved data
// stays untouched), an unreachable fake device, a web client that answers nothing and silent audio.
class OfflineServices {
 public:
  // The Install calls receive pointers to this object's own members, so it has to stay alive for
  // as long as the engine or the scene may use those services.
  explicit OfflineServices(const Settings& settings) {
    Settings::Install(settings);
    PlayerPrefs::Install(&prefs_);
    device_.SetReachable(false);
    device_.SetAppVersion(settings.appVersion);
    device_.SetPackageId(settings.packageId);
    Device::Install(&device_);
    Web::Install(&web_);
    AudioBackend::Install(&audio_);
    Permissions::Install(&permissions_);
  }
  // The body of a destructor runs before the members are destroyed, so the engine is reset and the
  // services are removed while the objects they point to still exist.
  ~OfflineServices() {
    Engine::Reset();
    Engine::SetBackend(nullptr);
    Services::RemoveAll();
  }
  // Hands out pointers only; ownership stays here.
  HeadlessServices Headless() {
    HeadlessServices s;
    s.device = &device_;
    s.web = &web_;
    s.audio = &audio_;
    return s;
  }

 private:
  MemoryPreferences prefs_;
  FakeDevice device_;
  FakeWeb web_;
  HeadlessAudio audio_;
  DesktopPermissions permissions_;
};

// Searches depth first and includes `root` itself, so the first match in child order wins when a
// name occurs more than once. A null root gives null.
GameObject* FindDescendant(GameObject* root, std::string_view name) {
  if (!root) return nullptr;
  if (root->name == name) return root;
  for (const auto& child : root->Children())
    if (GameObject* found = FindDescendant(child.get(), name)) return found;
  return nullptr;
}

// Turns a state or object name into part of a file name: "Spin/Left 2" becomes "Spin_Left_2". The
// cast is needed because isalnum is undefined for negative char values.
std::string FileSafe(std::string text) {
  for (char& c : text)
    if (!std::isalnum(static_cast<unsigned char>(c)) && c != '_' && c != '-') c = '_';
  return text;
}

// Where a sheet's cells look: a point between two bones (raised by `lift` metres) and the height of view
// around it, seen from her front, a little from above and from her side. Full-length cells are 9:16 and
// keep the background; close-ups are square and show the item against the plain clear colour.
struct Focus {
  const char* boneA;
  const char* boneB;
  float mix;         // 0 at boneA, 1 at boneB
  float lift;        // metres up from there
  float viewHeight;  // metres of the doll the view spans
  float fromAbove;   // camera raised by this fraction of the distance
  float fromSide;    // and moved to her left (negative: her right) by this fraction
  bool fullLength;
};

// The view of each category's sheet; null: the scene's own camera (backgrounds).
const Focus* SheetFocus(WardrobeCategory category) {
  static const Focus body{"Hips", "Hips", 0.0f, -0.1f, 1.95f, 0.05f, 0.0f, true};
  // A side of -0.8 turns the camera about 39 degrees towards her right, and the view is narrower
  // than for clothes.
  static const Focus bag{"Hips", "Hips", 0.0f, 0.05f, 1.5f, 0.05f, -0.8f, true};
  static const Focus hair{"Head", "Head", 0.0f, 0.04f, 0.58f, 0.1f, 0.35f, false};
  // Looks at the midpoint between the feet so that both shoes are in the square.
  static const Focus shoes{"LeftFoot", "RightFoot", 0.5f, -0.02f, 0.45f, 0.35f, 0.45f, false};
  static const Focus eye{"Head", "Head", 0.0f, 0.08f, 0.26f, 0.05f, 0.3f, false};
  // A side of 1.4 against 1 forward puts the camera about 54 degrees round from her front, so that
  // it faces the ear more than the face.
  static const Focus earring{"Head", "Head", 0.0f, 0.04f, 0.24f, 0.0f, 1.4f, false};
  static const Focus necklace{"Neck", "Chest", 0.5f, 0.05f, 0.4f, 0.1f, 0.15f, false};
  switch (category) {
    case WardrobeCategory::Dress:
    case WardrobeCategory::Top:
    case WardrobeCategory::Bottom:
      return &body;
    case WardrobeCategory::Bag:
      return &bag;
    case WardrobeCategory::Hair:
      return &hair;
    case WardrobeCategory::Shoes:
      return &shoes;
    case WardrobeCategory::Eye:
      return &eye;
    case WardrobeCategory::Earring:
      return &earring;
    case WardrobeCategory::Necklace:
      return &necklace;
    case WardrobeCategory::Bg:
      return nullptr;
  }
  return nullptr;
}

class Gallery {
 public:
  Gallery(std::string dir, HeadlessServices services) : dir_(std::move(dir)), services_(services) {}

  bool Start(std::string* error);
  void WritePoses();
  void WriteSheets();
  void WriteIcons();
  void WriteEffects();
  // Files written and files that could not be written; RunGallery makes its message and exit
  // status from them.
  int written() const { return written_; }
  int failed() const { return failed_; }
  void Finish() { world_.Release(); }

 private:
  void Frames(int count);
  RgbaImage Render(int width, int height, const GlCamera* camera = nullptr);
  GlCamera FocusCamera(const Focus& focus) const;
  void Save(const std::string& name, const RgbaImage& image);
  void Baseline();
  void PutOn(WardrobeCategory category, int index);
  ChangeItem* Holder(WardrobeCategory category) const;
  int HairWithEarsFree() const;

  std::string dir_;
  HeadlessServices services_;
  WorldRenderer world_;
  GlRenderTarget target_;
  DressUpParts parts_;
  // Both point to components of the scene's doll. Start sets them and fails when either is
  // missing, so the Write methods use them without a check and must not run after a failed Start.
  FemaleModalController* controller_ = nullptr;
  Animator* animator_ = nullptr;
  int written_ = 0, failed_ = 0;
};

// Each step needs the one before it: the scene list before the index lookup, the loaded scene
// before its roots can be found, and the doll before its components. Any failure returns false
// with the reason in `error`.
bool Gallery::Start(std::string* error) {
  if (!world_.Initialize(error)) return false;
  Engine& engine = Engine::Get();
  engine.SetScenes(GameScenes());
  const int scene = engine.SceneIndex("DressUpScene");
  if (scene < 0) {
    *error = "the game has no DressUpScene";
    return false;
  }
  HeadlessApp(services_).InstallHooks();
  if (!engine.LoadSceneNow(scene)) {
    *error = "the dress-up scene could not be loaded (see the log lines above)";
    return false;
  }
  parts_.world = engine.FindRoot("World");
  parts_.canvas = engine.FindRoot("Canvas");
  parts_.doll = parts_.world ? parts_.world->FindChild("Doll") : nullptr;
  if (!parts_.doll) {
    *error = "the dress-up scene has no World/Doll";
    return false;
  }
  // The pictures show the world alone.
  if (parts_.canvas) parts_.canvas->SetActive(false);
  controller_ = parts_.doll->GetComponent<FemaleModalController>();
  animator_ = parts_.doll->GetComponent<Animator>();
  if (!controller_ || !animator_) {
    *error = "the doll has no FemaleModalController or Animator";
    return false;
  }
  // Lets the newly loaded scene start and pose the doll before the first picture is taken.
  Frames(2);
  return true;
}

// Advances the engine by a fixed time per frame, so how far an animation gets depends on the count
// and not on how fast the machine renders.
void Gallery::Frames(int count) {
  for (int i = 0; i < count; ++i) Engine::Get().Step(HeadlessApp::kFrameSeconds);
}

// Draws the current state of the world without advancing it; callers step the engine first. A null
// camera means the scene's own.
RgbaImage Gallery::Render(int width, int height, const GlCamera* camera) {
  RgbaImage image;
  std::string error;
  // The target is kept between calls and made anew only when the size changes, so the many equal
  // cells of a sheet share one.
  if (target_.width() != width || target_.height() != height) {
    if (!target_.Create(width, height, 4, &error)) {
      Log::Write("Gallery: no offscreen target: " + error);
      // A plain magenta picture of the requested size stands in, so a sheet keeps its layout and
      // the gap is easy to spot; the reason goes to the log.
      return RgbaImage(width, height, {255, 0, 255, 255});
    }
  }
  target_.Bind();
  if (camera)
    world_.DrawFrom(*camera, width, height);
  else
    world_.Draw(width, height);
  image.width = width;
  image.height = height;
  target_.ReadPixels(image.rgba);
  return image;
}

// Reads where the bones are now, so it has to be called after the frames that pose the doll.
GlCamera Gallery::FocusCamera(const Focus& focus) const {
  auto bonePosition = [&](const char* name) {
    GameObject* bone = FindDescendant(parts_.doll, name);
    // A bone that is not found falls back to the doll's own position, so the view is off but still
    // of her.
    return bone ? bone->GetTransform()->Position() : parts_.doll->GetTransform()->Position();
  };
  const glm::vec3 center =
      glm::mix(bonePosition(focus.boneA), bonePosition(focus.boneB), focus.mix) + glm::vec3(0, focus.lift, 0);
  const Transform* doll = parts_.doll->GetTransform();
  const glm::vec3 forward = doll->Forward();
  const glm::vec3 left = doll->Rotation() * glm::vec3(1, 0, 0);
  GlCamera camera;
  camera.fovDegrees = 24;
  // Half the view height over the tangent of half the angle is the distance at which the view
  // spans exactly viewHeight at the centre. For 1.95 m and 24 degrees that is 0.975 / 0.2126,
  // about 4.59 m; the earring view of 0.24 m comes to about 0.56 m.
  const float distance = focus.viewHeight * 0.5f / std::tan(glm::radians(camera.fovDegrees) * 0.5f);
  camera.position =
      center + glm::normalize(forward + glm::vec3(0, focus.fromAbove, 0) + left * focus.fromSide) * distance;
  camera.target = center;
  // Close-ups bring the camera to within about half a metre, so the near plane has to be much
  // nearer than that.
  camera.nearPlane = 0.02f;
  camera.farPlane = 50;
  return camera;
}

// A failed write is counted and printed but does not stop the run, so the remaining pictures are
// still made.
void Gallery::Save(const std::string& name, const RgbaImage& image) {
  std::string error;
  const std::string path = (fs::path(dir_) / name).string();
  if (WriteRgbaPng(path, image.width, image.height, image.rgba, &error)) {
    ++written_;
  } else {
    ++failed_;
    std::cerr << "velvetine: " << error << std::endl;
  }
}

void Gallery::WritePoses() {
  // The names are copied first, so the loop that plays the states does not walk the animator's own
  // container.
  std::vector<std::string> states;
  for (const auto& [name, clip] : animator_->states) states.push_back(name);
  const std::string before = animator_->CurrentState();
  for (const std::string& state : states) {
    animator_->Play(state);
    const float middle = animator_->StateLength(state) * 0.5f;
    // Steps to the first frame at or past the middle of the state: a 2 s state is pictured at
    // about 1 s. The guard ends the wait after 3600 frames if the state's time never gets there.
    for (int guard = 0; animator_->StateTime() < middle && guard < 60 * 60; ++guard) Frames(1);
    Save("pose_" + FileSafe(state) + ".png", Render(kPoseWidth, kPoseHeight));
  }
  if (!before.empty()) animator_->Play(before);
  // The result screen stands her elsewhere and turned; the same camera frames her there too.
  Transform* doll = parts_.doll->GetTransform();
  // Saved because FocusCamera and the later pictures rely on her usual place; both values are put
  // back after the picture, followed by a frame.
  const glm::vec3 position = doll->localPosition;
  const glm::quat rotation = doll->localRotation;
  doll->localPosition = kResultDollPosition;
  doll->SetLocalEulerAngles(kResultDollAngles);
  Frames(1);
  Save("pose_result_placement.png", Render(kPoseWidth, kPoseHeight));
  doll->localPosition = position;
  doll->localRotation = rotation;
  Frames(1);
}

// Null when the scene has no holder for the category or the holder has no ChangeItem; callers
// check for it.
ChangeItem* Gallery::Holder(WardrobeCategory category) const {
  GameObject* holder = FindCategoryHolder(parts_, category);
  return holder ? holder->GetComponent<ChangeItem>() : nullptr;
}

// The look every sheet starts from: the base layer (so nothing hides the shoes, the bag or the jewellery),
// the first hair, shoes and background, nothing else.
void Gallery::Baseline() {
  for (WardrobeCategory c :
       {WardrobeCategory::Dress, WardrobeCategory::Top, WardrobeCategory::Bottom, WardrobeCategory::Eye})
    if (ChangeItem* holder = Holder(c)) holder->GetGameObject()->SetActive(false);
  if (GameObject* top = controller_->Bikini_Top.get()) top->SetActive(true);
  if (GameObject* bottom = controller_->Bikini_Bottom.get()) bottom->SetActive(true);
  controller_->Change_Hairs(0);
  controller_->Change_Shoes(0);
  // An index of -1 takes off the item, whereas 0 would put on the first one.
  for (WardrobeCategory c : {WardrobeCategory::Bag, WardrobeCategory::Earring, WardrobeCategory::Necklace})
    if (ChangeItem* holder = Holder(c)) holder->Change(-1);
  if (ChangeItem* bg = Holder(WardrobeCategory::Bg)) bg->Change(0);
}

// Returns the child index that Change_Hairs takes. The first style whose name contains one of the
// words wins, with case mattering; without a match it is 0, the first style.
int Gallery::HairWithEarsFree() const {
  ChangeItem* hairs = Holder(WardrobeCategory::Hair);
  GameObject* holder = hairs ? hairs->GetGameObject() : nullptr;
  for (int i = 0; holder && i < holder->ChildCount(); ++i)
    for (const char* word : {"Bun", "Updo", "Pixie"})
      if (holder->Child(i)->name.find(word) != std::string::npos) return i;
  return 0;
}

// Assumes Baseline has run for this category. Items of one category replace each other, so
// WriteSheets resets the look once per sheet and not once per cell.
void Gallery::PutOn(WardrobeCategory category, int index) {
  switch (category) {
    case WardrobeCategory::Dress:
      controller_->Change_Dress(index);
      break;
    case WardrobeCategory::Top:
      // The other half of the outfit is set to its first item, so the cells of the sheet differ
      // only in the top; bottoms below are treated the same way.
      controller_->Change_Bottom(0);
      controller_->Change_Tops(index);
      break;
    case WardrobeCategory::Bottom:
      controller_->Change_Tops(0);
      controller_->Change_Bottom(index);
      break;
    case WardrobeCategory::Hair:
      controller_->Change_Hairs(index);
      break;
    case WardrobeCategory::Shoes:
      controller_->Change_Shoes(index);
      break;
    case WardrobeCategory::Eye:
      controller_->Change_Goggles(index);
      break;
    case WardrobeCategory::Bag:
    case WardrobeCategory::Earring:
    case WardrobeCategory::Necklace:
    case WardrobeCategory::Bg:
      if (ChangeItem* holder = Holder(category)) {
        // The holder may be hidden at this point, and an item in a hidden holder would not be
        // drawn.
        holder->GetGameObject()->SetActive(true);
        holder->Change(index);
      }
      break;
  }
}

void Gallery::WriteSheets() {
  animator_->Play("Idle_Pose");
  for (WardrobeCategory category : kWardrobeCategories) {
    ChangeItem* holder = Holder(category);
    // Hidden holders have not collected their items yet: count the children.
    const int count = holder ? holder->GetGameObject()->ChildCount() : 0;
    if (count == 0) {
      Log::Write("Gallery: no items in " + std::string(CategoryWord(category)));
      continue;
    }
    const Focus* focus = SheetFocus(category);
    const bool fullLength = !focus || focus->fullLength;
    const int cellW = fullLength ? kCellWidth : kCloseCell, cellH = fullLength ? kCellHeight : kCloseCell;
    // Rounds the rows up: 10 items give 7 columns and (10 + 6) / 7 = 2 rows. With fewer than 7
    // items the sheet is only as wide as they need. The zero count was skipped above, so there is
    // no division by zero.
    const int columns = std::min(count, kSheetColumns), rows = (count + columns - 1) / columns;
    RgbaImage sheet(columns * (cellW + kGap) + kGap, rows * (cellH + kGap) + kGap, kSheetColor);
    // Clears what the previous category left on her. It comes before the background is hidden and
    // the hair chosen for earrings, as it sets both of these itself.
    Baseline();
    // The background picture fills the scene camera's view only; other views show the plain clear colour.
    GameObject* backgrounds = focus && (!fullLength || focus->fromSide != 0)
                                  ? FindCategoryHolder(parts_, WardrobeCategory::Bg)
                                  : nullptr;
    // Clothes are seen full length from the front and keep the background; bags are full length
    // but seen from the side, so they lose it, as do the close-ups.
    if (backgrounds) backgrounds->SetActive(false);
    // Earrings need a hair style that leaves the ears free.
    if (category == WardrobeCategory::Earring) controller_->Change_Hairs(HairWithEarsFree());
    for (int i = 0; i < count; ++i) {
      PutOn(category, i);
      // An item's art is made on a background thread when it is first put on: all of it in before the
      // picture, however long those threads take.
      DollArtCache::Shared().FinishWaitingArt();
      // The next frame starts what was just shown (garments bind to the skeleton) and poses her.
      Frames(2);
      // Asked for again once the item is on, with one more frame to apply it, so the cells show
      // the same pose.
      animator_->Play("Idle_Pose");
      Frames(1);
      // Made for every item because it follows the bones' current positions. Without a focus the
      // empty camera is not used, since Render then gets null.
      const GlCamera camera = focus ? FocusCamera(*focus) : GlCamera{};
      sheet.Paste(Render(cellW, cellH, focus ? &camera : nullptr), kGap + (i % columns) * (cellW + kGap),
                  kGap + (i / columns) * (cellH + kGap));
    }
    // Shown again for the next category, which may need it.
    if (backgrounds) backgrounds->SetActive(true);
    Save("sheet_" + std::string(CategoryWord(category)) + ".png", sheet);
  }
  // The effects are pictured later in this same scene, so she is left in the plain look and not in
  // the last category's item.
  Baseline();
  Frames(2);
}

void Gallery::WriteIcons() {
  std::vector<int> counts;
  // Starts at 1 so that the sheet has a valid width even when no category has items.
  int columns = 1;
  for (WardrobeCategory category : kWardrobeCategories) {
    ChangeItem* holder = Holder(category);
    counts.push_back(holder ? holder->GetGameObject()->ChildCount() : 0);
    columns = std::max(columns, counts.back());
  }
  RgbaImage sheet(columns * (kIconCell + kGap) + kGap, kWardrobeCategoryCount * (kIconCell + kGap) + kGap,
                  kSheetColor);
  int missing = 0;
  // One row per category and one column per item; `counts` was filled in the order of
  // kWardrobeCategories, so the same index serves both.
  for (int c = 0; c < kWardrobeCategoryCount; ++c) {
    for (int i = 0; i < counts[size_t(c)]; ++i) {
      SpritePtr icon = ItemIconSprite(kWardrobeCategories[size_t(c)], i);
      const Picture* pixels = icon ? icon->pixels.get() : nullptr;
      // The byte count must match four bytes per pixel before the picture is copied and shrunk. An
      // icon that fails the test leaves its cell in the sheet colour and is counted for the log.
      if (!pixels || pixels->width <= 0 ||
          pixels->rgba.size() != size_t(pixels->width) * pixels->height * 4) {
        ++missing;
        continue;
      }
      RgbaImage picture;
      picture.width = pixels->width;
      picture.height = pixels->height;
      picture.rgba = pixels->rgba;
      // A whole-number factor taken from the width: 512 pixels give 4. An icon narrower than a
      // cell would give 0, so it is raised to 1 and keeps its size.
      const int factor = std::max(1, picture.width / kIconCell);
      sheet.Paste(picture.Shrunk(factor), kGap + i * (kIconCell + kGap), kGap + c * (kIconCell + kGap));
    }
  }
  if (missing > 0) Log::Write("Gallery: " + std::to_string(missing) + " item icons have no pixels");
  Save("icons.png", sheet);
}

void Gallery::WriteEffects() {
  // Collected before any effect is shown, so the loop does not depend on the changes it makes to
  // the scene.
  std::vector<ParticleSystem*> effects;
  for (Component* c : Engine::Get().FindComponents(typeid(ParticleSystem)))
    effects.push_back(static_cast<ParticleSystem*>(c));
  for (ParticleSystem* effect : effects) {
    GameObject* object = effect->GetGameObject();
    // Only the object's own switch is saved and put back, so that one effect does not show up in
    // the next one's picture.
    const bool wasShown = object->IsActiveSelf();
    object->SetActive(true);
    effect->Play();
    // A moment into the effect, when every kind is in full swing.
    const int frames = int(std::min(1.0f, effect->duration * 0.4f) / HeadlessApp::kFrameSeconds);
    // Waits 40 percent of the duration but at most one second: a 1 s effect is pictured at about
    // 0.4 s, a 5 s one at 1 s.
    Frames(frames);
    Save("effect_" + FileSafe(object->name) + ".png", Render(kPoseWidth, kPoseHeight));
    effect->Stop();
    object->SetActive(wasShown);
  }
}

// Bakes the icons into a throw-away cache, so the gallery leaves the player's data folder alone.
void BakeGalleryIcons() {
  std::error_code ec;
  // The process id in the name keeps two galleries running at the same time out of each other's
  // cache.
  fs::path cache = fs::temp_directory_path(ec) / ("velvetine-gallery-icons-" + std::to_string(getpid()));
  GlPictureRenderer renderer;
  BakeItemIcons(cache.string(), &renderer);
  fs::remove_all(cache, ec);
}

}  // namespace

// Returns 0 when all pictures were written, 1 when some could not be saved and 2 when the gallery
// could not start.
int RunGallery(const CommandLine& options) {
  std::error_code ec;
  fs::create_directories(options.galleryDir, ec);
  // The result of creating the folder is not tested itself; what counts is that a writable folder
  // is there now, whether new or old.
  if (!fs::is_directory(options.galleryDir, ec) || access(options.galleryDir.c_str(), W_OK) != 0) {
    std::cerr << "velvetine: cannot write pictures into " << options.galleryDir << std::endl;
    return 2;
  }
  std::string error;
  Settings settings = LoadSettings(ResolveContentDir(options.contentDir), &error);
  if (!error.empty()) {
    std::cerr << "velvetine: " << error << " (give the content folder with --content-dir DIR)" << std::endl;
    return 2;
  }
  GlOffscreenContext gl;
  if (!gl.Open(&error)) {
    std::cerr << "velvetine: the gallery needs OpenGL 3.3: " << error << std::endl;
    return 2;
  }
  int status = 0;
  {
    // Declared before the gallery, so it is destroyed after it: the gallery's render target goes
    // first, then the engine and its scene.
    OfflineServices services(settings);
    Gallery gallery(options.galleryDir, services.Headless());
    if (!gallery.Start(&error)) {
      std::cerr << "velvetine: " << error << std::endl;
      status = 2;
    } else {
      BakeGalleryIcons();
      gallery.WritePoses();
      gallery.WriteSheets();
      gallery.WriteIcons();
      gallery.WriteEffects();
      std::cout << "Wrote " << gallery.written() << " pictures to " << options.galleryDir << std::endl;
      status = gallery.failed() > 0 ? 1 : 0;
    }
    // Runs after a failed Start as well, so the world renderer lets go of its resources before the
    // services end and the context closes.
    gallery.Finish();
    // Engine::Reset (in the services' end) runs while the GL context is still there.
  }
  // Has to stay outside the block above, whose end destroys objects that still need the context.
  gl.Close();
  return status;
}
