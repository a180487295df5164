/*
 * Checks how the price tags of the dress panel are painted from the loaded prices and the stored
 * ownership. A test fills PlayerData::Dress_Price, and the ownership keys where needed, and then
 * calls Build, whose first frame does the painting. The order matters because the tests do not ask
 * for a repaint later. One index ties together a price, a stored item and a tag, and the helpers
 * read the result back from the tag's pictures and label.
 */
#include "wardrobe/doll_cloth_changer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/game_object.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "state/player_data.h"
#include "state/stored_keys.h"
#include "support/game_state_fixture.h"

namespace {

const Color kDiamondTint = Color::FromBytes(131, 81, 243, 255);
const Color kCoinTint = Color::FromBytes(243, 81, 172, 255);

class DollClothChangerTest : public GameStateTest {
 protected:
  // `tags` price tags (tint picture, child 0 currency picture, child 1 price label), painted on the first
  // frame.
  void Build(int tags) {
    LoadScene([this, tags] {
      GameObject* panel = GameObject::Create("DressPanel");
      changer = panel->AddComponent<DollClothChanger>();
      changer->Coin = MakeSprite("Coin", 8, 8);
      changer->Diamond = MakeSprite("Diamond", 8, 8);
      for (int i = 0; i < tags; ++i) {
        GameObject* tag = GameObject::Create("Tag" + std::to_string(i), panel);
        tag->AddComponent<Image>();
        GameObject::Create("Icon", tag)->AddComponent<Image>();
        // The question mark is no valid price, so a label that still shows it was not written by
        // the painting.
        GameObject::Create("Price", tag)->AddComponent<Text>()->text = "?";
        changer->Dress_Price.emplace_back(tag);
      }
    });
    Frame();
  }
  GameObject* Tag(size_t i) { return changer->Dress_Price[i].get(); }
  // Depends on the order in which Build creates the children: the icon first, then the price
  // label.
  std::string PriceText(size_t i) { return Tag(i)->Child(1)->GetComponent<Text>()->text; }
  SpritePtr IconOf(size_t i) { return Tag(i)->Child(0)->GetComponent<Image>()->sprite; }
  Color TintOf(size_t i) { return Tag(i)->GetComponent<Image>()->color; }

  DollClothChanger* changer = nullptr;
};

TEST_F(DollClothChangerTest, TagsArePaintedByPriceAndOwnership) {
  struct Case {
    std::string price;
    const char* owned;  // stored "Dress_Item" + i, or nullptr for none
    bool shown;
    bool diamond;
    std::string text;
  };
  // A D counts as the diamond marker only when the price has at least two characters, so "D" alone
  // stays a coin price with its text unchanged. Free and bought tags are hidden without their
  // label being written, which is why "?" is expected there.
  const std::vector<Case> cases = {
      {"0", nullptr, false, false, "?"},     // free
      {"500", "0", false, false, "?"},       // bought
      {"500", nullptr, true, false, "500"},  // coins
      {"12D", nullptr, true, true, "12"},    // diamonds, marker removed
      {"D", nullptr, true, false, "D"},      // one character: a coin price
      {"1D0D", nullptr, true, true, "10"},   // every D removed
      {"300", "1", true, false, "300"},      // any text but "0" is not owned
      {"5D", "", true, true, "5"},
  };
  for (size_t i = 0; i < cases.size(); ++i) {
    PlayerData::Dress_Price.push_back(cases[i].price);
    // A null pointer leaves the key unset, which differs from storing an empty text; the last case
    // covers the latter, and neither counts as owned.
    if (cases[i].owned) Keys::ItemOwned(WardrobeCategory::Dress, static_cast<int32_t>(i)).Set(cases[i].owned);
  }
  Build(static_cast<int>(cases.size()));
  for (size_t i = 0; i < cases.size(); ++i) {
    const Case& c = cases[i];
    SCOPED_TRACE("price " + c.price);
    EXPECT_EQ(Tag(i)->IsActiveSelf(), c.shown);
    EXPECT_EQ(PriceText(i), c.text);
    // A hidden tag's icon and tint are not compared, since the player cannot see them.
    if (!c.shown) continue;
    EXPECT_EQ(IconOf(i), c.diamond ? changer->Diamond : changer->Coin);
    EXPECT_EQ(TintOf(i), c.diamond ? kDiamondTint : kCoinTint);
  }
  // Item 0 is free and its tag is hidden like a bought one, yet that must not record it as owned.
  EXPECT_FALSE(Prefs().HasKey("Dress_Item0")) << "painting stores nothing";
}

TEST_F(DollClothChangerTest, TagsBeyondTheLoadedPricesAreLeftAloneWithALogLine) {
  // Two prices for four tags: tag 0 is free and hidden, tag 1 shows 200, and tags 2 and 3 have no
  // price to read. Those two stay as they were built, neither hidden nor relabelled.
  PlayerData::Dress_Price = {"0", "200"};
  Build(4);
  EXPECT_FALSE(Tag(0)->IsActiveSelf());
  EXPECT_EQ(PriceText(1), "200");
  EXPECT_TRUE(Tag(2)->IsActiveSelf());
  EXPECT_EQ(PriceText(3), "?");
  EXPECT_TRUE(LogContains("4 dress price tags but 2 prices loaded"));
}

}  // namespace
