/*
 * Hooks the two buttons up to page turns, opens the carousel by the player's progress and keeps
 * the buttons' visibility in step with the page. The shared base does the layout and the gliding,
 * and changes the static _currentPage through CurrentPage(). That value is already the target
 * while a glide runs, so the buttons follow where the carousel is heading, not what is on screen.
 */
#include "frontend/carousel/scroll_snap_rect.h"

#include <string>

#include "platform/engine/registry.h"
#include "platform/log/log.h"
#include "platform/ui/button.h"
#include "state/stored_keys.h"

void ScrollSnapRect::FirstRun() {
  // The buttons may outlive the carousel: reach it through a reference that reads as absent then.
  Ref<ScrollSnapRect> self(this);
  if (GameObject* next = nextButton.get())
    if (auto* button = next->GetComponent<Button>())
      button->AddListener(
          [self] {
            if (self) self->NextScreen();
          },
          "ScrollSnapRect.NextScreen");
  if (GameObject* prev = prevButton.get())
    if (auto* button = prev->GetComponent<Button>())
      button->AddListener(
          [self] {
            if (self) self->PreviousScreen();
          },
          "ScrollSnapRect.PreviousScreen");
  isStart = true;
  // Each call replaces the target of the one before, so the highest done category wins: with k = 0
  // and k = 2 done the target is page 1, then page 3. LerpToPage clamps, so k = 7 cannot lead past
  // the last page.
  for (int32_t k = 0; k < 8; ++k)
    if (Keys::LevelDone(k, 9).IsTrue()) LerpToPage(k + 1);
}

void ScrollSnapRect::Update() {
  SnapCarousel::Update();
  if (!_container) return;
  if (_currentPage == 0) {
    if (GameObject* prev = prevButton.get()) prev->SetActive(false);
  } else if (_currentPage == _container->GetGameObject()->ChildCount() - 1) {
    if (GameObject* next = nextButton.get()) next->SetActive(false);
  } else {
    if (GameObject* prev = prevButton.get()) prev->SetActive(true);
    if (GameObject* next = nextButton.get()) next->SetActive(true);
  }
}

void ScrollSnapRect::NextScreen() {
  // The page logged is the one being left; the base call changes it.
  Log::Write("_currentPage : " + std::to_string(_currentPage));
  SnapCarousel::NextScreen();
}

void ScrollSnapRect::ResetToLaunchValues() {
  inst = nullptr;
  isStart = false;
  _currentPage = 0;
}

REGISTER_TYPE(ScrollSnapRect) {
  type.Reset(&ScrollSnapRect::ResetToLaunchValues);
  type.Base<SnapCarousel>();
  type.Instance("inst", &ScrollSnapRect::inst);
  type.Static("isStart", &ScrollSnapRect::isStart);
  type.Static("_currentPage", &ScrollSnapRect::_currentPage);
  type.Field("prevButton", &ScrollSnapRect::prevButton);
  type.Field("nextButton", &ScrollSnapRect::nextButton);
}
