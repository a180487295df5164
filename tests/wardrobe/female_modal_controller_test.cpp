/*
 * Dresses a small doll through the controller's Change_ methods and checks what is visible
 * afterwards. Visibility has two levels: a holder has its own active flag, and so has each item
 * below it. The bikini pieces stand in for a top or bottom holder that is hidden, unless a dress
 * is worn. SetUp builds the doll anew for each test; the tests then change clothes in a chosen
 * order and read the flags back. That order matters, because what a dress has hidden decides what
 * a later top leaves to the base layer.
 */
#include "wardrobe/female_modal_controller.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/engine/game_object.h"
#include "support/game_state_fixture.h"
#include "wardrobe/change_item.h"

namespace {

class WardrobeTest : public GameStateTest {
 protected:
  // A doll with six holders of `items` items each (all items hidden) and the base layer shown.
  void SetUp() override {
    GameStateTest::SetUp();
    LoadScene([this] {
      GameObject* doll = GameObject::Create("Doll");
      controller = doll->AddComponent<FemaleModalController>();
      // The items are created before ChangeItem is added, because the component lists the children
      // present at its own creation; added first, it would find none.
      auto holder = [&](const char* name, int items) {
        GameObject* h = GameObject::Create(name, doll);
        for (int i = 0; i < items; ++i)
          GameObject::Create(std::string(name) + std::to_string(i), h)->SetActive(false);
        return h->AddComponent<ChangeItem>();
      };
      controller->Dress = holder("Dress", 4);
      controller->Tops = holder("Tops", 4);
      controller->Bottom = holder("Bottom", 4);
      controller->Shoes = holder("Shoes", 4);
      controller->Hairs = holder("Hairs", 5);
      controller->Goggles = holder("Goggles", 4);
      controller->Bikini_Top = GameObject::Create("Bikini_Top", doll);
      controller->Bikini_Bottom = GameObject::Create("Bikini_Bottom", doll);
    });
  }

  // Reads the object's own flag and ignores its parents, so an item inside a hidden holder can
  // still count as shown.
  static bool Shown(const Ref<ChangeItem>& holder) { return holder->GetGameObject()->IsActiveSelf(); }
  static bool ItemShown(const Ref<ChangeItem>& holder, int i) {
    return holder->GetGameObject()->Child(i)->IsActiveSelf();
  }
  static int ShownItems(const Ref<ChangeItem>& holder) {
    int n = 0;
    for (int i = 0; i < holder->GetGameObject()->ChildCount(); ++i) n += ItemShown(holder, i);
    return n;
  }

  FemaleModalController* controller = nullptr;
};

TEST_F(WardrobeTest, AHolderListsItsChildrenWhenCreatedAndShowsAtMostOne) {
  ChangeItem& hairs = *controller->Hairs;
  ASSERT_EQ(hairs.ItemList.size(), 5u);
  for (int i = 0; i < 5; ++i)
    EXPECT_EQ(hairs.ItemList[static_cast<size_t>(i)].get(), hairs.GetGameObject()->Child(i));

  hairs.Change(2);
  EXPECT_TRUE(ItemShown(controller->Hairs, 2));
  EXPECT_EQ(ShownItems(controller->Hairs), 1);
  // 5 is the first index past the five hairs. Item 2 is shown again before each bad index, so a
  // count of 0 proves that the call hid it.
  for (int index : {5, 6, -1, 1000}) {
    hairs.Change(2);
    hairs.Change(index);
    EXPECT_EQ(ShownItems(controller->Hairs), 0) << index;
  }

  // An item added later is not reachable by index.
  GameObject::Create("Late", hairs.GetGameObject())->SetActive(false);
  // The late child sits at position 5 of the hierarchy, but the list still ends at 4, so index 5
  // selects nothing. The child starts hidden so that showing it by mistake would be noticed.
  hairs.Change(5);
  EXPECT_EQ(hairs.ItemList.size(), 5u);
  EXPECT_FALSE(hairs.GetGameObject()->Child(5)->IsActiveSelf());
}

TEST_F(WardrobeTest, ATopOverADressShowsTheBaseBottom) {
  controller->Change_Dress(1);
  EXPECT_TRUE(Shown(controller->Dress));
  EXPECT_FALSE(Shown(controller->Tops));
  EXPECT_FALSE(Shown(controller->Bottom));
  EXPECT_FALSE(controller->Bikini_Top->IsActiveSelf());
  EXPECT_FALSE(controller->Bikini_Bottom->IsActiveSelf());

  // Only the top is chosen here. The bottom holder stays hidden from the dress, so the base bottom
  // has to fill the gap.
  controller->Change_Tops(2);
  EXPECT_FALSE(Shown(controller->Dress));
  EXPECT_TRUE(Shown(controller->Tops));
  EXPECT_TRUE(ItemShown(controller->Tops, 2));
  EXPECT_FALSE(controller->Bikini_Top->IsActiveSelf());
  EXPECT_TRUE(controller->Bikini_Bottom->IsActiveSelf()) << "the dress had hidden the bottom holder";

  controller->Change_Bottom(0);
  EXPECT_TRUE(Shown(controller->Bottom));
  EXPECT_TRUE(ItemShown(controller->Bottom, 0));
  EXPECT_FALSE(controller->Bikini_Bottom->IsActiveSelf());
  EXPECT_FALSE(controller->Bikini_Top->IsActiveSelf()) << "the top holder is shown";
}

TEST_F(WardrobeTest, ABottomAloneShowsTheBaseTop) {
  // The dress comes first to hide both holders; with them still active, the missing top would not
  // need the base layer.
  controller->Change_Dress(0);
  controller->Change_Bottom(3);
  EXPECT_TRUE(controller->Bikini_Top->IsActiveSelf());
  EXPECT_FALSE(controller->Bikini_Bottom->IsActiveSelf());
  EXPECT_FALSE(Shown(controller->Tops));
}

TEST_F(WardrobeTest, ADressHidesTopAndBottomButTheirItemsKeepTheirState) {
  controller->Change_Tops(1);
  controller->Change_Bottom(2);
  controller->Change_Dress(1);
  EXPECT_FALSE(Shown(controller->Tops));
  EXPECT_FALSE(Shown(controller->Bottom));
  EXPECT_FALSE(controller->Bikini_Top->IsActiveSelf());
  EXPECT_FALSE(controller->Bikini_Bottom->IsActiveSelf());
  EXPECT_TRUE(ItemShown(controller->Tops, 1)) << "items inside hidden holders keep their own state";
  EXPECT_TRUE(ItemShown(controller->Bottom, 2));

  // Item 1 was still active in the hidden holder, so choosing item 3 must also switch item 1 off,
  // or both tops would appear once the holder is shown.
  controller->Change_Tops(3);
  EXPECT_TRUE(ItemShown(controller->Tops, 3));
  EXPECT_FALSE(ItemShown(controller->Tops, 1));
  EXPECT_TRUE(controller->Bikini_Bottom->IsActiveSelf());
}

TEST_F(WardrobeTest, ShoesHairAndEyewearTouchOnlyTheirOwnHolder) {
  controller->Change_Tops(0);
  // Recorded after the top is put on and compared at the end, so the test holds whatever the base
  // layer's state is.
  const bool bikiniTop = controller->Bikini_Top->IsActiveSelf();
  const bool bikiniBottom = controller->Bikini_Bottom->IsActiveSelf();
  // Hidden by hand so that the next check proves Change_Hairs shows its holder even when the index
  // selects no item.
  controller->Hairs->GetGameObject()->SetActive(false);
  controller->Change_Hairs(5);  // one past the last of five
  EXPECT_TRUE(Shown(controller->Hairs));
  EXPECT_EQ(ShownItems(controller->Hairs), 0);

  controller->Change_Shoes(3);
  controller->Change_Goggles(0);
  EXPECT_TRUE(ItemShown(controller->Shoes, 3));
  EXPECT_TRUE(ItemShown(controller->Goggles, 0));
  EXPECT_TRUE(Shown(controller->Tops));
  EXPECT_FALSE(Shown(controller->Dress));
  EXPECT_EQ(controller->Bikini_Top->IsActiveSelf(), bikiniTop);
  EXPECT_EQ(controller->Bikini_Bottom->IsActiveSelf(), bikiniBottom);
}

}  // namespace
