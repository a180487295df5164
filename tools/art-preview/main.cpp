// velvetine-art-preview OUTDIR [doll|dolls|poses|sheets|backgrounds|icons|zoom ...]
// Renders the generated art into PNG files for looking at: the doll in every pose, one contact sheet per
// category with each item worn, the backgrounds, and an icon of every item (all but "zoom" when no part
// is named). "zoom" renders three close-ups for checking joins: VELVETINE_ZOOM="category item ...",
// VELVETINE_ZOOM_AT="x y z distance", VELVETINE_ZOOM_CLIP and VELVETINE_ZOOM_TIME choose outfit, view
// and pose. Needs a display (run it under xvfb-run on machines without one).
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <set>
#include <sstream>
#include <string>

#include <SDL.h>
#include <SDL_image.h>
#include <epoxy/gl.h>

#include "art/art_catalogue.h"
#include "art/doll_art.h"
#include "art/doll_clips.h"
#include "art/wardrobe_art.h"
#include "image_grid.h"
#include "platform/backend/sdl/gl/gl_icon_renderer.h"
#include "platform/backend/sdl/gl/gl_mesh_renderer.h"
#include "platform/backend/sdl/gl/gl_render_target.h"
#include "preview_scene.h"
#include "wardrobe/icons/item_icon_painter.h"

namespace {

// A hidden window that exists only to provide a GL context, since the pictures are drawn into
// render targets. A step that fails in Open leaves its pointer null, and the destructor skips it.
// In main it is declared before the renderer and the targets, so it is destroyed after them and
// the context outlives their GL objects.
struct GlWindow {
  SDL_Window* window = nullptr;
  SDL_GLContext context = nullptr;
  bool Open() {
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
      std::fprintf(stderr, "art-preview: SDL_Init failed: %s\n", SDL_GetError());
      return false;
    }
    // SDL applies these attributes when the window and context are created, so they have to be set
    // before both.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    window = SDL_CreateWindow("art-preview", 0, 0, 64, 64, SDL_WINDOW_HIDDEN | SDL_WINDOW_OPENGL);
    if (!window) {
      std::fprintf(stderr, "art-preview: cannot create a window: %s\n", SDL_GetError());
      return false;
    }
    context = SDL_GL_CreateContext(window);
    if (!context) {
      std::fprintf(stderr, "art-preview: cannot create a GL 3.3 core context: %s\n", SDL_GetError());
      return false;
    }
    return true;
  }
  ~GlWindow() {
    // The context goes before the window it was made for, and SDL itself shuts down last.
    if (context) SDL_GL_DeleteContext(context);
    if (window) SDL_DestroyWindow(window);
    SDL_Quit();
  }
};

const glm::vec4 kStudioTop(0.97f, 0.92f, 0.95f, 1), kStudioBottom(0.86f, 0.80f, 0.90f, 1);

// Draws one picture and reads it back at the target's size. The pose is not a parameter: the
// caller must call Pose on the scene first, and that pose stays in use for later pictures until
// the next Pose.
RgbaImage RenderDoll(GlMeshRenderer& renderer, GlRenderTarget& target, PreviewScene& scene,
                     const Outfit& outfit, bool background, const GlCamera& camera) {
  // Binding comes first so that the drawing and the read-back use this target and not the hidden
  // window.
  target.Bind();
  renderer.BeginFrame(camera, target.width(), target.height());
  renderer.Clear(kStudioBottom);
  renderer.DrawBackdrop(kStudioTop, kStudioBottom);
  scene.Draw(outfit, background);
  RgbaImage image{target.width(), target.height(), {}};
  target.ReadPixels(image.rgba);
  return image;
}

// Looks at the doll from the front, 4.1 units along +z. Several callers copy this camera and
// change only its position or target, so they keep its field of view.
GlCamera FullBodyCamera() {
  GlCamera camera;
  camera.position = glm::vec3(0.0f, 0.95f, 4.1f);
  camera.target = glm::vec3(0.0f, 0.88f, 0.0f);
  camera.fovDegrees = 27;
  return camera;
}

GlCamera PortraitCamera() {
  GlCamera camera;
  camera.position = glm::vec3(0.0f, 1.58f, 1.1f);
  camera.target = glm::vec3(0.0f, 1.56f, 0.0f);
  camera.fovDegrees = 22;
  return camera;
}

}  // namespace

// Art is generated before any window is opened, so the timings contain no GL work. Returns 2 when
// OUTDIR is absent and 1 when a setup step fails; a picture that cannot be saved is reported on
// stderr and left out of the final count.
int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(
        stderr, "usage: velvetine-art-preview OUTDIR [doll|dolls|poses|sheets|backgrounds|icons|zoom ...]\n");
    return 2;
  }
  std::string out = argv[1];
  std::set<std::string> what;
  for (int i = 2; i < argc; ++i) what.insert(argv[i]);
  // With no part named, each part that asks through want runs. Zoom looks in the set directly and
  // so runs only when it is named.
  auto want = [&](const char* w) { return what.empty() || what.count(w) > 0; };
  std::error_code ec;
  // Creates OUTDIR and its icons folder in one call; folders that already exist are no error.
  std::filesystem::create_directories(out + "/icons", ec);
  if (ec) {
    std::fprintf(stderr, "art-preview: cannot create %s: %s\n", out.c_str(), ec.message().c_str());
    return 1;
  }

  ArtCatalogueResult loaded = LoadArtCatalogue(DefaultArtCataloguePath());
  if (!loaded.ok) {
    std::fprintf(stderr, "art-preview: %s\n", loaded.error.c_str());
    return 1;
  }
  const ArtCatalogue& catalogue = loaded.catalogue;

  auto start = std::chrono::steady_clock::now();
  DollArt doll = GenerateDoll(catalogue.dolls[0]);
  auto dollDone = std::chrono::steady_clock::now();
  WardrobeArt wardrobe = GenerateWardrobe(catalogue);
  auto wardrobeDone = std::chrono::steady_clock::now();
  std::vector<AnimationClip> clips = GenerateDollClips();
  auto ms = [](auto a, auto b) { return std::chrono::duration<double, std::milli>(b - a).count(); };
  std::printf("generated doll in %.1f ms, wardrobe in %.1f ms\n", ms(start, dollDone),
              ms(dollDone, wardrobeDone));

  GlWindow window;
  if (!window.Open()) return 1;
  GlMeshRenderer renderer;
  std::string error;
  if (!renderer.Initialize(&error)) {
    std::fprintf(stderr, "art-preview: %s\n", error.c_str());
    return 1;
  }
  // The full target is exactly twice the 270x480 sheet cell each way, so PutCell averages 2x2
  // pixels into one.
  GlRenderTarget full, portrait;
  if (!full.Create(540, 960, 4, &error) || !portrait.Create(400, 400, 4, &error)) {
    std::fprintf(stderr, "art-preview: %s\n", error.c_str());
    return 1;
  }
  // One scene serves all parts except "dolls", which builds its own for each doll. The parts share
  // its pose, so each part sets the pose before it draws.
  PreviewScene scene(doll, wardrobe, renderer);
  int written = 0;
  auto save = [&](const RgbaImage& image, const std::string& name) {
    if (SavePng(image, out + "/" + name)) ++written;
  };

  if (want("doll")) {
    Outfit none;
    scene.Pose(FindClip(clips, "Idle_Pose"), 0, none);
    save(RenderDoll(renderer, full, scene, none, false, FullBodyCamera()), "doll_idle.png");
    save(RenderDoll(renderer, portrait, scene, none, false, PortraitCamera()), "doll_face.png");
    // A null clip leaves the doll in its rest pose, which the side and back views below reuse.
    scene.Pose(nullptr, 0, none);
    save(RenderDoll(renderer, full, scene, none, false, FullBodyCamera()), "doll_rest.png");
    GlCamera side = FullBodyCamera();
    side.position = glm::vec3(3.6f, 1.0f, 2.0f);
    save(RenderDoll(renderer, full, scene, none, false, side), "doll_side.png");
    side.position = glm::vec3(-1.5f, 1.1f, -3.8f);
    save(RenderDoll(renderer, full, scene, none, false, side), "doll_back.png");
  }
  if (what.count("zoom") > 0) {
    // Close-ups for checking joins: outfit from the environment (VELVETINE_ZOOM="category index ...").
    Outfit outfit;
    // Numbers are read in pairs until one fails to parse: "1 2 3 4" sets item[1] to 2 and item[3]
    // to 4, and an odd number at the end is dropped.
    if (const char* params = std::getenv("VELVETINE_ZOOM")) {
      std::istringstream in(params);
      int c, i;
      while (in >> c >> i) outfit.item[size_t(c)] = i;
    }
    float cx = 0, cy = 0.95f, cz = 0.0f, dist = 0.8f;
    // Values that are not given keep their defaults: "0 1.5" moves the centre up and leaves the
    // distance at 0.8.
    if (const char* at = std::getenv("VELVETINE_ZOOM_AT"))
      std::sscanf(at, "%f %f %f %f", &cx, &cy, &cz, &dist);
    const char* clipName = std::getenv("VELVETINE_ZOOM_CLIP");
    float clipTime =
        std::getenv("VELVETINE_ZOOM_TIME") ? float(std::atof(std::getenv("VELVETINE_ZOOM_TIME"))) : 0.0f;
    scene.Pose(clipName ? FindClip(clips, clipName) : nullptr, clipTime, outfit);
    for (int view = 0; view < 3; ++view) {
      GlCamera camera;
      // Gives -0.3, 0.9 and 2.1 radians, about -17, 52 and 120 degrees around the vertical axis.
      // Zero is the +z side, where the full-body camera stands, so the first view is nearly
      // frontal and the last is from behind.
      float angle = float(view) * 1.2f - 0.3f;
      camera.position = glm::vec3(cx + std::sin(angle) * dist, cy + 0.1f, cz + std::cos(angle) * dist);
      camera.target = glm::vec3(cx, cy, cz);
      camera.fovDegrees = 30;
      save(RenderDoll(renderer, portrait, scene, outfit, false, camera),
           "zoom_" + std::to_string(view) + ".png");
    }
  }
  if (want("dolls")) {
    // As many columns as dolls, so the sheet is a single row.
    RgbaImage sheet = MakeSheet(int(catalogue.dolls.size()), int(catalogue.dolls.size()), 270, 480, 0xffffff);
    for (size_t i = 0; i < catalogue.dolls.size(); ++i) {
      DollArt other = GenerateDoll(catalogue.dolls[i]);
      PreviewScene otherScene(other, wardrobe, renderer);
      Outfit outfit;
      // Dolls take the dresses in turn: with three dresses, doll 4 wears dress 1. The maximum with
      // 1 avoids a division by zero when there are no dresses.
      outfit[WardrobeCategory::Dress] = int(i % std::max<size_t>(1, wardrobe.dresses.size()));
      otherScene.Pose(FindClip(clips, "Idle_Pose"), 0.5f, outfit);
      PutCell(sheet, int(i), int(catalogue.dolls.size()), 270, 480,
              RenderDoll(renderer, full, otherScene, outfit, false, FullBodyCamera()));
      // These meshes die with `other` at the end of this pass while the renderer lives on, so it
      // is told to let go of them here. The garments belong to the shared wardrobe, which later
      // parts still draw, and are not released.
      for (const Mesh* m :
           {&other.body, &other.bikiniTop.mesh, &other.bikiniBottom.mesh, &other.defaultHair.mesh}) {
        renderer.Release(*m);
      }
    }
    save(sheet, "dolls.png");
  }
  if (want("poses")) {
    Outfit outfit;
    outfit[WardrobeCategory::Dress] = 1;
    outfit[WardrobeCategory::Shoes] = 2;
    for (const auto& clip : clips) {
      const int shots = 4;
      RgbaImage sheet = MakeSheet(shots, shots, 270, 480, 0xffffff);
      for (int s = 0; s < shots; ++s) {
        // Takes the middle of four equal parts of the clip: a length of 2 gives 0.25, 0.75, 1.25
        // and 1.75. The first and last moments are never sampled.
        float t = clip.length * (float(s) + 0.5f) / float(shots);
        scene.Pose(&clip, t, outfit);
        PutCell(sheet, s, shots, 270, 480,
                RenderDoll(renderer, full, scene, outfit, false, FullBodyCamera()));
      }
      save(sheet, "pose_" + clip.name + ".png");
    }
  }
  if (want("sheets")) {
    for (int c = 0; c < 10; ++c) {
      WardrobeCategory category = kWardrobeCategories[c];
      const auto& items = catalogue.Items(category);
      const int columns = 7;
      RgbaImage sheet = MakeSheet(int(items.size()), columns, 270, 480, 0xffffff);
      for (size_t i = 0; i < items.size(); ++i) {
        Outfit outfit;
        outfit[category] = int(i);
        // A top or a bottom is half an outfit, so the other half is filled with item 0; each other
        // category is shown on its own.
        if (category == WardrobeCategory::Top) outfit[WardrobeCategory::Bottom] = 0;
        if (category == WardrobeCategory::Bottom) outfit[WardrobeCategory::Top] = 0;
        scene.Pose(FindClip(clips, "Idle_Pose"), 0, outfit);
        bool closeUp = category == WardrobeCategory::Eye || category == WardrobeCategory::Earring ||
                       category == WardrobeCategory::Hair || category == WardrobeCategory::Necklace;
        // Starts from the full-body view and moves only position and target. The two adjustments
        // cannot both apply, because Shoes is not among the close-up categories.
        GlCamera camera = FullBodyCamera();
        if (closeUp) {
          camera.position = glm::vec3(0.25f, 1.5f, 1.9f);
          camera.target = glm::vec3(0, 1.42f, 0);
        }
        if (category == WardrobeCategory::Shoes) {
          camera.position = glm::vec3(0.9f, 0.45f, 1.3f);
          camera.target = glm::vec3(0, 0.2f, 0);
        }
        // The scene's background is drawn only on the background sheet; elsewhere the plain studio
        // backdrop stays visible behind the doll.
        PutCell(sheet, int(i), columns, 270, 480,
                RenderDoll(renderer, full, scene, outfit, category == WardrobeCategory::Bg, camera));
      }
      save(sheet, "sheet_" + std::string(CategoryWord(kWardrobeCategories[c])) + ".png");
    }
  }
  if (want("backgrounds")) {
    for (size_t i = 0; i < wardrobe.backgrounds.size(); ++i) {
      const ArtPicture& p = wardrobe.backgrounds[i];
      // Saved straight from the generated pixels at full size, without going through GL.
      save(RgbaImage{p.width, p.height, p.rgba}, "bg_" + std::to_string(i) + ".png");
    }
  }
  if (want("icons")) {
    GlIconRenderer icons;
    // The size has to agree with the 128x128 icon image and sheet cells below. A failure here ends
    // the program, but pictures from earlier parts are already on disk.
    if (!icons.Create(128, &error)) {
      std::fprintf(stderr, "art-preview: %s\n", error.c_str());
      return 1;
    }
    for (int c = 0; c < 10; ++c) {
      WardrobeCategory category = kWardrobeCategories[c];
      const auto& items = catalogue.Items(category);
      const int columns = 7;
      RgbaImage sheet = MakeSheet(int(items.size()), columns, 128, 128, 0xffffff);
      for (size_t i = 0; i < items.size(); ++i) {
        RgbaImage icon{128, 128, {}};
        GlIconView view;
        view.viewDirection = IconViewDirection(category);
        // Stays empty for backgrounds. For garments and accessories the matching branch sets both
        // the bounds that frame the icon and the call that draws it.
        std::function<void()> draw;
        if (const auto* garments = wardrobe.Garments(category)) {
          // A reference into wardrobe, which outlives this block, so draw can still use the
          // garment when Render runs it further down.
          const GarmentArt& g = (*garments)[i];
          scene.GarmentBounds(g, view.lo, view.hi);
          draw = [&] { scene.DrawGarment(g); };
        } else if (const auto* accessories = wardrobe.Accessories(category)) {
          const AccessoryArt& a = (*accessories)[i];
          int b = doll.skeleton.Find(a.boneName);
          // The mesh is placed by its bone's world matrix in the rest pose. When the skeleton has
          // no bone of that name, the identity matrix leaves it where it was modelled.
          glm::mat4 model = b >= 0 ? RestWorldMatrices(doll.skeleton)[size_t(b)] : glm::mat4(1);
          PreviewScene::Bounds(a.mesh, model, view.lo, view.hi);
          // A pair of earrings shows one earring: her left one.
          if (category == WardrobeCategory::Earring) {
            // The box starts inside out, so the first accepted vertex sets both corners. Vertices
            // with x of 0 or less belong to the other side and are skipped. Only the framing
            // narrows; draw still passes the whole accessory.
            view.lo = glm::vec3(1e9f);
            view.hi = glm::vec3(-1e9f);
            for (const auto& p : a.mesh.positions) {
              glm::vec3 w = glm::vec3(model * glm::vec4(p, 1));
              if (w.x <= 0) continue;
              view.lo = glm::min(view.lo, w);
              view.hi = glm::max(view.hi, w);
            }
          }
          draw = [&] { scene.DrawAccessory(a); };
        }
        if (category == WardrobeCategory::Bg) {
          // A background's icon is the picture itself, scaled down.
          const ArtPicture& p = wardrobe.backgrounds[i];
          RgbaImage big{p.width, p.height, p.rgba};
          // A white sheet of one cell, so a picture that is not square ends up centred with white
          // margins and the icon is still 128x128.
          RgbaImage small = MakeSheet(1, 1, 128, 128, 0xffffff);
          PutCell(small, 0, 1, 128, 128, big);
          icon = small;
        } else {
          icons.Render(renderer, view, draw, icon.rgba);
        }
        // The icon already has the size of the cell, so it is copied without scaling. It is also
        // saved as a file of its own.
        PutCell(sheet, int(i), columns, 128, 128, icon);
        save(icon, "icons/" + ArtIconName(category, int(i)) + ".png");
      }
      save(sheet, "icons_" + std::string(CategoryWord(kWardrobeCategories[c])) + ".png");
    }
  }
  // Counts the files that were really written, so a number lower than expected points to failed
  // saves or to a part name that matched nothing.
  std::printf("wrote %d pictures to %s\n", written, out.c_str());
  return 0;
}
