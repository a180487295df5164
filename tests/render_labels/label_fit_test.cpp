// Every text label of every screen of the dress-up scene, shown or hidden, fits its rectangle when drawn on
// a 540x960 screen with the game's own font: no word is wider than its label (the renderer would break it
// inside the word) and the wrapped lines are no taller than the label (the rest would be cut off). The
// labels are found by walking the whole scene, so screens added later are checked the same way.
#include <gtest/gtest.h>

#include <SDL_ttf.h>

#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include "config/api_manager.h"
#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/settings/settings.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "scenes/dress_up_fixture.h"

namespace {

// The renderer's scale at 540x960 for the 1080x1920 canvas.
constexpr float kScale = 0.5f;

struct Fonts {
  TTF_Font* regular = nullptr;
  TTF_Font* bold = nullptr;
  Fonts() {
    TTF_Init();
    const std::string dir = Settings::Current().contentDir + "/fonts/";
    regular = TTF_OpenFont((dir + "DejaVuSans.ttf").c_str(), 32);
    bold = TTF_OpenFont((dir + "DejaVuSans-Bold.ttf").c_str(), 32);
  }
  ~Fonts() {
    if (regular) TTF_CloseFont(regular);
    if (bold) TTF_CloseFont(bold);
    TTF_Quit();
  }
};

std::string PathOf(const GameObject* obj) {
  std::string path;
  for (const GameObject* o = obj; o; o = o->Parent()) path = "/" + o->name + path;
  return path;
}

void CollectTexts(GameObject* obj, std::vector<Text*>& out) {
  if (auto* t = obj->GetComponent<Text>(); t && !t->text.empty()) out.push_back(t);
  for (int i = 0; i < obj->ChildCount(); ++i) CollectTexts(obj->Child(i), out);
}

int Width(TTF_Font* font, const std::string& text) {
  int w = 0, h = 0;
  if (text.empty() || TTF_SizeUTF8(font, text.c_str(), &w, &h) != 0) return 0;
  return w;
}

// Why `label` does not fit (empty when it does): the renderer wraps at the label's width in pixels, only
// between words when every word fits.
std::string Overflow(const Text& label, TTF_Font* font) {
  const Rect rect = UiRectOf(label.GetGameObject());
  const int pixelSize = static_cast<int>(std::lround(label.fontSize * kScale));
  TTF_SetFontSize(font, pixelSize);
  const float width = rect.width * kScale, height = rect.height * kScale;
  int lines = 0;
  std::istringstream paragraphs(label.text);
  std::string paragraph;
  while (std::getline(paragraphs, paragraph)) {
    std::istringstream words(paragraph);
    std::string word, line;
    ++lines;
    while (words >> word) {
      if (Width(font, word) > width)
        return "the word \"" + word + "\" is " + std::to_string(Width(font, word)) + " px, the label " +
               std::to_string(static_cast<int>(width)) + " px wide";
      const std::string longer = line.empty() ? word : line + " " + word;
      if (Width(font, longer) > width) {
        ++lines;
        line = word;
      } else {
        line = longer;
      }
    }
  }
  const int tall = lines * TTF_FontLineSkip(font);
  // Half a line of slack: the font's line height holds room above and below the letters.
  if (tall > height + TTF_FontLineSkip(font) / 2)
    return std::to_string(lines) + " lines of " + std::to_string(TTF_FontLineSkip(font)) + " px in a label " +
           std::to_string(static_cast<int>(height)) + " px tall";
  return {};
}

using LabelFitTest = DressUpSceneTest;

TEST_F(LabelFitTest, EveryLabelOfEveryScreenFitsAt540x960) {
  // Past the start-up, so the labels that take their text when the screens open have it.
  if (APIManager::Instance) APIManager::Instance->PlayOffline();
  Run(1.5);
  Fonts fonts;
  ASSERT_TRUE(fonts.regular && fonts.bold) << TTF_GetError();

  std::vector<Text*> texts;
  for (GameObject* root : Engine::Get().Roots()) CollectTexts(root, texts);
  ASSERT_GT(texts.size(), 50u) << "the whole scene's labels";
  for (Text* t : texts) {
    const std::string why = Overflow(*t, t->bold ? fonts.bold : fonts.regular);
    EXPECT_EQ(why, "") << PathOf(t->GetGameObject()) << " \"" << t->text << "\"";
  }
}

// The measure itself: a word wider than its label and lines taller than it are both caught.
TEST_F(LabelFitTest, TheMeasureCatchesCutAndBrokenWords) {
  Fonts fonts;
  ASSERT_TRUE(fonts.bold);
  GameObject* canvas = Engine::Get().FindRoot("Canvas");
  GameObject* obj = GameObject::Create("Probe", canvas);
  obj->AddComponent<RectTransform>()->Place({0, 0}, {100, 60});
  auto* label = obj->AddComponent<Text>();
  label->fontSize = 28;
  label->bold = true;
  label->text = "Necklace";
  EXPECT_NE(Overflow(*label, fonts.bold).find("the word \"Necklace\""), std::string::npos);
  label->text = "Bag";
  EXPECT_EQ(Overflow(*label, fonts.bold), "");
  label->text = "Bag Bag Bag Bag Bag Bag";
  EXPECT_NE(Overflow(*label, fonts.bold).find("lines"), std::string::npos);
}

}  // namespace
