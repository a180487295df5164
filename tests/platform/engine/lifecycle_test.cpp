// The engine's lifecycle: which hooks run, when, and in what order.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/engine.h"
#include "platform/engine/time.h"
#include "support/engine_fixture.h"

namespace {

// Pins down when the engine calls each component hook, by having probes write "tag.Hook" into a
// list and comparing that list with the expected order. The list belongs to the fixture, and this
// pointer lets the probes reach it, so it must be set before a probe is created. A test acts on
// objects, steps the engine with Frame(), then takes the calls made since the last look. The
// parameterised cases do this for showing, hiding and destroying; the later tests cover
// references, failing hooks, scene changes and the root list.
std::vector<std::string>* gCalls = nullptr;

class Probe : public Component {
 public:
  // Outside a scene load, Awake runs inside AddComponent, so a tag that must show in it has to
  // come through the constructor.
  explicit Probe(std::string t = "p") : tag(std::move(t)) {}
  std::string tag;
  void Awake() override { Record("Awake"); }
  void OnEnable() override { Record("OnEnable"); }
  void Start() override { Record("Start"); }
  void Update() override { Record("Update"); }
  void OnDisable() override { Record("OnDisable"); }
  void OnDestroy() override { Record("OnDestroy"); }
  // The tag is read at the moment of the call, so changing it affects only hooks recorded
  // afterwards.
  void Record(const char* hook) { gCalls->push_back(tag + "." + hook); }
};

class LifecycleTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    gCalls = &calls;
  }
  // Hands over the recorded calls and leaves the list empty, so each check sees only what happened
  // since the previous one.
  std::vector<std::string> Take() { return std::exchange(calls, {}); }
  std::vector<std::string> calls;
};

using Calls = std::vector<std::string>;

// Awake and OnEnable run at once while the component is added; Start waits for the next frame,
// where it runs once, just before the first Update.
TEST_F(LifecycleTest, HooksOfAnObjectCreatedShown) {
  auto* obj = GameObject::Create("a");
  obj->AddComponent<Probe>();
  EXPECT_EQ(Take(), (Calls{"p.Awake", "p.OnEnable"}));
  Frame();
  EXPECT_EQ(Take(), (Calls{"p.Start", "p.Update"}));
  Frame();
  EXPECT_EQ(Take(), (Calls{"p.Update"}));
}

TEST_F(LifecycleTest, SceneLoadRunsEveryAwakeAndOnEnableBeforeAnyStart) {
  LoadScene([] {
    // Setting the tag after AddComponent works here because a scene load holds back the hooks
    // until its function has returned.
    for (const char* tag : {"a", "b"}) GameObject::Create(tag)->AddComponent<Probe>()->tag = tag;
    auto* hidden = GameObject::Create("h");
    hidden->AddComponent<Probe>()->tag = "h";
    // Hidden before the load ends, so "h" gets no hooks at all, neither during the load nor in the
    // frame after it.
    hidden->SetActive(false);
  });
  EXPECT_EQ(Take(), (Calls{"a.Awake", "a.OnEnable", "b.Awake", "b.OnEnable"}));
  Frame();
  EXPECT_EQ(Take(), (Calls{"a.Start", "b.Start", "a.Update", "b.Update"}));
}

// One scenario: the steps start with parent and child both hidden, and the expected list holds
// only the hooks that run during them.
struct VisibilityCase {
  const char* name;
  // The fixture is passed in so that the steps can call Frame() themselves.
  std::function<void(GameObject* parent, GameObject* child, Probe* probe, LifecycleTest& t)> steps;
  Calls expected;
};

class VisibilityTest : public LifecycleTest, public testing::WithParamInterface<VisibilityCase> {};

TEST_P(VisibilityTest, Runs) {
  GameObject *parent = nullptr, *child = nullptr;
  Probe* probe = nullptr;
  LoadScene([&] {
    parent = GameObject::Create("parent");
    child = GameObject::Create("child", parent);
    probe = child->AddComponent<Probe>();
    probe->tag = "c";
    // Parent and child are switched off separately, so the child's hooks need both to be switched
    // on again.
    parent->SetActive(false);
    child->SetActive(false);
  });
  // Drops anything recorded by the load, so the comparison covers the steps alone.
  Take();
  GetParam().steps(parent, child, probe, *this);
  EXPECT_EQ(Take(), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, VisibilityTest,
    testing::Values(
        VisibilityCase{"HiddenAtLoadShownLater",
                       [](auto* p, auto* c, auto*, auto& t) {
                         // A frame spent hidden records nothing: even Awake waits until the object
                         // is first visible.
                         t.Frame();
                         p->SetActive(true);
                         c->SetActive(true);
                         t.Frame();
                       },
                       {"c.Awake", "c.OnEnable", "c.Start", "c.Update"}},
        VisibilityCase{"ParentShownAfterChild",
                       [](auto* p, auto* c, auto*, auto& t) {
                         c->SetActive(true);  // still hidden through its parent
                         t.Frame();
                         // Showing the parent runs Awake and OnEnable at once; there is no Start
                         // because no frame follows.
                         p->SetActive(true);
                       },
                       {"c.Awake", "c.OnEnable"}},
        VisibilityCase{
            "ComponentShownHiddenShownAgain",
            [](auto* p, auto* c, auto* probe, auto& t) {
              p->SetActive(true);
              c->SetActive(true);
              t.Frame();
              probe->SetEnabled(false);
              t.Frame();
              // Enabling again repeats OnEnable but not Awake or Start, which run once in a
              // component's life.
              probe->SetEnabled(true);
              t.Frame();
            },
            {"c.Awake", "c.OnEnable", "c.Start", "c.Update", "c.OnDisable", "c.OnEnable", "c.Update"}},
        VisibilityCase{
            "DisabledBeforeStartStartsWhenEnabledAgain",
            [](auto* p, auto* c, auto* probe, auto& t) {
              p->SetActive(true);
              c->SetActive(true);
              // Switched off after OnEnable but before any frame, so Start is still owed; it runs
              // in the first frame after the component is enabled again.
              probe->SetEnabled(false);
              t.Frame();
              probe->SetEnabled(true);
              t.Frame();
              t.Frame();
            },
            {"c.Awake", "c.OnEnable", "c.OnDisable", "c.OnEnable", "c.Start", "c.Update", "c.Update"}},
        VisibilityCase{"NeverShownNeverStarts",
                       [](auto*, auto*, auto*, auto& t) {
                         t.Frame();
                         t.Frame();
                       },
                       {}},
        VisibilityCase{"HidingTheParentDisablesTheChild",
                       [](auto* p, auto* c, auto*, auto& t) {
                         p->SetActive(true);
                         c->SetActive(true);
                         t.Frame();
                         // Hiding the parent disables the child but leaves the child's own switch
                         // on, so showing the parent alone is enough to bring it back.
                         p->SetActive(false);
                         t.Frame();
                         p->SetActive(true);
                       },
                       {"c.Awake", "c.OnEnable", "c.Start", "c.Update", "c.OnDisable", "c.OnEnable"}},
        VisibilityCase{"DestroyIsDeferredToTheFrameEnd",
                       [](auto* p, auto* c, auto* probe, auto& t) {
                         p->SetActive(true);
                         c->SetActive(true);
                         // Destroy only marks the object: it still gets its Start and Update in
                         // the coming frame, then OnDisable before OnDestroy.
                         Engine::Get().Destroy(c);
                         EXPECT_TRUE(c->IsAlive());
                         t.Frame();
                       },
                       {"c.Awake", "c.OnEnable", "c.Start", "c.Update", "c.OnDisable", "c.OnDestroy"}},
        VisibilityCase{"DestroyingANeverShownObjectRunsNoHooks",
                       [](auto*, auto* c, auto*, auto& t) {
                         // OnDisable and OnDestroy are only owed to a component that has been
                         // awake, so this one goes silently.
                         Engine::Get().Destroy(c);
                         t.Frame();
                       },
                       {}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(LifecycleTest, ReferencesToDestroyedObjectsReadAsAbsent) {
  auto* obj = GameObject::Create("a");
  Ref<GameObject> ref = obj;
  Ref<Probe> probe = obj->AddComponent<Probe>();
  Engine::Get().Destroy(obj);
  // The reference stays good until the frame carries out the destroy; afterwards the object and
  // its component both read as absent.
  EXPECT_TRUE(ref);
  Frame();
  EXPECT_FALSE(ref);
  EXPECT_FALSE(probe);
  // Using a dead reference throws instead of reaching freed memory, which is what lets the engine
  // report it.
  EXPECT_THROW(probe->Record("x"), MissingReference);
}

TEST_F(LifecycleTest, DestroyImmediateInAwakeStopsTheRestOfTheObject) {
  struct SelfDestruct : Component {
    void Awake() override { Engine::Get().DestroyImmediate(GetGameObject()); }
  };
  auto* obj = GameObject::Create("dup");
  // The object is gone by the time AddComponent returns, so only the Ref may be asked about it
  // afterwards, not the raw pointer.
  Ref<GameObject> ref = obj;
  obj->AddComponent<SelfDestruct>();
  EXPECT_FALSE(ref);
  Frame();
  EXPECT_EQ(Engine::Get().FindRoot("dup"), nullptr);
}

TEST_F(LifecycleTest, AMissingReferenceInAHookIsLoggedAndTheFrameGoesOn) {
  struct Broken : Component {
    // Never assigned, so each Update throws on its first use; the engine must catch that and still
    // update the other object.
    Ref<GameObject> target;
    void Update() override { target->SetActive(true); }
  };
  GameObject::Create("broken")->AddComponent<Broken>();
  GameObject::Create("fine")->AddComponent<Probe>();
  Frame();
  EXPECT_EQ(Take(), (Calls{"p.Awake", "p.OnEnable", "p.Start", "p.Update"}));
  EXPECT_TRUE(LogContains("Update of Broken on 'broken' failed"));
}

TEST_F(LifecycleTest, ObjectsMarkedToSurviveStayWhileTheRestIsReplaced) {
  Engine::Get().SetScenes({{"one",
                            [] {
                              auto* keep = GameObject::Create("keep");
                              keep->AddComponent<Probe>()->tag = "keep";
                              // Surviving objects update after those of the current scene: "gone"
                              // comes before "keep" below although "keep" was created first.
                              DontDestroyOnLoad(keep);
                              GameObject::Create("gone")->AddComponent<Probe>()->tag = "gone";
                            }},
                           {"two", [] { GameObject::Create("new")->AddComponent<Probe>()->tag = "new"; }}});
  Engine::Get().LoadSceneNow(0);
  Frame();
  // Discards the first scene's Awake, OnEnable, Start and Update calls.
  Take();
  // The change waits for the frame: the old scene gets one more Update, then "gone" is removed and
  // "new" wakes up. The Start of "new" comes a frame later.
  Engine::Get().LoadScene(1);
  Frame();
  EXPECT_EQ(Take(), (Calls{"gone.Update", "keep.Update", "gone.OnDisable", "gone.OnDestroy", "new.Awake",
                           "new.OnEnable"}));
  EXPECT_NE(Engine::Get().FindRoot("keep"), nullptr);
  EXPECT_EQ(Engine::Get().FindRoot("gone"), nullptr);
  Frame();
  EXPECT_EQ(Take(), (Calls{"new.Start", "keep.Update", "new.Update"}));
}

// The version is compared only for being different, so the test reads it again after each change
// to the list.
TEST_F(LifecycleTest, TheRootsVersionMovesExactlyWhenTheRootListChanges) {
  uint64_t v = Engine::Get().RootsVersion();
  auto* root = GameObject::Create("root");
  EXPECT_NE(Engine::Get().RootsVersion(), v);
  v = Engine::Get().RootsVersion();
  GameObject::Create("child", root);
  root->SetActive(false);
  EXPECT_EQ(Engine::Get().RootsVersion(), v) << "children and visibility leave the root list alone";
  // Marking the object to survive counts as a change of the list, even though it stays a root.
  DontDestroyOnLoad(root);
  EXPECT_NE(Engine::Get().RootsVersion(), v);
  v = Engine::Get().RootsVersion();
  Engine::Get().Destroy(root);
  // The destroy is deferred, so the frame must run before the root has left the list.
  Frame();
  EXPECT_NE(Engine::Get().RootsVersion(), v);
  v = Engine::Get().RootsVersion();
  LoadScene([] { GameObject::Create("fresh"); });
  EXPECT_NE(Engine::Get().RootsVersion(), v);
}

TEST_F(LifecycleTest, ComponentsAddedDuringUpdateStartNextFrame) {
  struct Spawner : Component {
    // Limits the spawner to one object; without it the second frame would create another and add
    // its hooks to the list.
    bool done = false;
    void Update() override {
      if (done) return;
      done = true;
      GameObject::Create("spawned")->AddComponent<Probe>("s");
    }
  };
  GameObject::Create("spawner")->AddComponent<Spawner>();
  Frame();
  // The spawned probe wakes inside the spawner's Update but gets no Start or Update in that same
  // frame.
  EXPECT_EQ(Take(), (Calls{"s.Awake", "s.OnEnable"}));
  Frame();
  EXPECT_EQ(Take(), (Calls{"s.Start", "s.Update"}));
}

}  // namespace
