// Monkey sessions: random taps and drags on the controls a player could touch, frame by frame in virtual
// time, with invariants checked after every frame. What the game itself must keep true (wallets, owned
// items) comes in as a check from the game's side; the monkey adds what holds for any interface: no error
// in the log and always some control to touch.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <random>
#include <set>
#include <string>
#include <vector>

#include <glm/glm.hpp>

class FakeDevice;
class GameObject;

struct MonkeyOptions {
  int actions = 100;  // taps and drags
  uint64_t seed = 1;  // the whole session follows from it
  float frameSeconds = 1.0f / 60.0f;
  uint64_t logSince = 0;         // log lines before this one are not the session's
  FakeDevice* device = nullptr;  // when set: the network comes and goes and days pass at random
  // The game's own invariants after a frame: empty when they hold, else what broke.
  std::function<std::string()> check;
  // Seconds without any control to touch before the screen counts as stuck.
  double stuckSeconds = 10;
};

struct MonkeyReport {
  bool ok = true;
  std::string failure;  // what broke, with the action and frame it broke at
  int actions = 0;      // performed
  int64_t frames = 0;
  std::set<std::string> touched;  // paths of the controls tapped or dragged
  // Screens on show (panels, popups, overlays with a control to touch), with the number of actions taken
  // while each was.
  std::map<std::string, int> screens;
};

class Monkey {
 public:
  explicit Monkey(MonkeyOptions options);
  // Plays the session on the loaded scene; stops at the first broken invariant.
  MonkeyReport Run();

  // Whether a log line reports an error: a hook, routine, copy or scene that failed, or a control whose
  // call could not run.
  static bool IsErrorLine(const std::string& line);
  // The object's path from its root ("Canvas/Screens/HomeScreen/PlayButton").
  static std::string PathOf(const GameObject* obj);
  // The screens a control belongs to: its root and every panel, popup, screen, overlay or ad that holds
  // it or is it ("PlayPanel", "Popup_Dress", "FullScreenAd"), outermost first.
  static std::vector<std::string> ScreensOf(const GameObject* obj);

 private:
  struct Target {
    GameObject* object;
    glm::vec2 canvasPoint;  // where a finger lands on it
  };

  // Controls that a tap at their centre would reach: shown, interactable and on top there.
  std::vector<Target> Touchable() const;
  // One frame, then every invariant; false (with the report's failure set) when one broke.
  bool Frame();
  bool Frames(int count);
  // One of the targets, picked with more weight for what the run has seen less.
  const Target& Pick(const std::vector<Target>& targets);
  bool Tap(const Target& target);
  bool Drag(const Target& target);
  void ShakeTheWorld();
  glm::vec2 ToScreen(glm::vec2 canvasPoint) const;
  bool Fail(const std::string& what);

  MonkeyOptions options_;
  MonkeyReport report_;
  std::mt19937_64 random_;
  uint64_t logNext_ = 0;
  // What the session has done so far: how often each control was touched and each screen was on show.
  // Controls seldom touched, and controls on screens seldom seen, are picked more often than the rest, so
  // a session reaches past the first screens instead of tapping the home screen's few controls again and
  // again. Kept per session, so that a seed plays the same session whatever ran before it.
  std::map<std::string, int64_t> touches_;
  std::map<std::string, int64_t> shown_;
};
