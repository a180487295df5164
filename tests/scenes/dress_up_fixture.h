// The real dress-up scene loaded on a fresh engine with the services the headless game has, offline, for
// the tests of the scene's wiring and of the doll's art.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "art/art_catalogue.h"
#include "art/doll_art_cache.h"
#include "platform/audio/audio_backend.h"
#include "platform/backend/headless/headless_app.h"
#include "platform/backend/headless/headless_audio.h"
#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/render/mesh_renderer.h"
#include "platform/web/fake_web.h"
#include "platform/web/web.h"
#include "scenes/doll_section.h"
#include "scenes/dress_up_scene.h"
#include "support/game_state_fixture.h"
#include "wardrobe/female_modal_controller.h"
#include "wardrobe/level_catalogue.h"

class DressUpSceneTest : public GameStateTest {
 protected:
  void SetUp() override {
    GameStateTest::SetUp();
    // The services the whole scene may reach, as the headless game has them.
    Web::Install(&web_);
    AudioBackend::Install(&audio_);
    InstallHeadlessHooks();
    // A returning player: the first-run tutorial's overlays would cover the screens these tests look at
    // (the tutorial's own tests and scenarios start from a new installation).
    Prefs().SetString("MainTutorail", "true");
    // Offline, so the start-up waits at its no-internet notice and downloads nothing.
    Dev().SetReachable(false);
    ASSERT_EQ(DollArtCache::Shared().Error(), "");
    catalogue = DollArtCache::Shared().Catalogue();
    std::string error;
    levels = LevelCatalogue::Load(LevelCatalogue::DefaultPath(), &error);
    ASSERT_EQ(error, "");
    Engine::Get().SetScenes({DressUpSceneDef()});
    ASSERT_TRUE(Engine::Get().LoadSceneNow(0));
    Frame();
    doll = Engine::Get().FindRoot("World")->FindChild("Doll");
    ASSERT_NE(doll, nullptr);
    controller = doll->GetComponent<FemaleModalController>();
    ASSERT_NE(controller, nullptr);
  }

  void TearDown() override {
    GameStateTest::TearDown();
    AudioBackend::Install(nullptr);
    Web::Install(nullptr);
  }

  void InstallHeadlessHooks() { HeadlessApp(HeadlessServices{&Dev(), &web_, &audio_}).InstallHooks(); }

  GameObject* Holder(WardrobeCategory c) {
    DressUpParts parts;
    parts.world = Engine::Get().FindRoot("World");
    parts.doll = doll;
    return FindCategoryHolder(parts, c);
  }
  // Every worn item given its art (made on background threads otherwise), then a frame, which takes away
  // what stood in for them.
  void WaitForArt() {
    DollArtCache::Shared().FinishWaitingArt();
    Frame();
  }
  GameObject* PlayPanel() { return Engine::Get().FindRoot("Canvas")->FindChild("Screens/PlayPanel"); }

  std::vector<std::string> BoneNames(const SkinnedMeshRenderer* r) {
    std::vector<std::string> out;
    for (auto& b : r->bones) out.push_back(b ? b->Name() : "<absent>");
    return out;
  }

  FakeWeb web_;
  HeadlessAudio audio_;
  ArtCatalogue catalogue;
  LevelCatalogue levels;
  GameObject* doll = nullptr;
  FemaleModalController* controller = nullptr;
};
