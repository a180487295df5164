/*
 * Checks the coin and diamond wallets from the stored balance to the on-screen counters. Each
 * scene load runs BuildScene, which creates wallets, an icon holder and ten labels; in the next
 * frame new wallets load their balance, the stored one if present and otherwise the initial one.
 * Adding or removing then updates memory, preferences and subscribed handlers at once, while the
 * labels catch up a frame later. Relaunch ends a run: the instances are gone, the preferences
 * remain.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <vector>

#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/ui/sprite.h"
#include "platform/ui/text.h"
#include "state/array_manager.h"
#include "state/coin_manager.h"
#include "state/diamond_manager.h"
#include "state/live_coin_manager.h"
#include "state/player_managment.h"
#include "support/game_state_fixture.h"

namespace {

constexpr int32_t kMax = std::numeric_limits<int32_t>::max();
constexpr int32_t kMin = std::numeric_limits<int32_t>::min();

class WalletTest : public GameStateTest {
 protected:
  // A scene with the wallets, an icon holder and the ten counters, as a scene file would hold them.
  void BuildScene(int32_t initialCoins, int32_t initialDiamond) {
    GameObject* wallets = GameObject::Create("Wallets");
    // The initial balance has to be in place before the wallet's first frame, because that is when
    // the balance is loaded.
    wallets->AddComponent<CoinManager>()->initialCoins = initialCoins;
    wallets->AddComponent<DiamondManager>()->initialDiamond = initialDiamond;
    auto* arrays = GameObject::Create("ArrayManager")->AddComponent<ArrayManager>();
    arrays->hairArray = {MakeSprite("Hair_0", 8, 8)};
    GameObject* counters = GameObject::Create("Counters");
    live = counters->AddComponent<LiveCoinManager>();
    // BuildScene runs again on a second load; without this the checks would go on reading the
    // labels of the earlier scene.
    labels.clear();
    // Coin and diamond fields must alternate, since ExpectCounters tells them apart by whether
    // their index is even or odd.
    for (Ref<Text>* field : {&live->Home_Coin, &live->Home_Diamond, &live->Level_Coin, &live->Level_Diamond,
                             &live->Play_Coin, &live->Play_Diamond, &live->Ready_Coin, &live->Ready_Diamond,
                             &live->Submit_coin, &live->Submit_Diamond}) {
      Text* t = GameObject::Create("Label", counters)->AddComponent<Text>();
      *field = t;
      labels.push_back(t);
    }
  }

  void LoadWalletScene(int32_t initialCoins, int32_t initialDiamond = 20) {
    // The lambda copies both balances because it also runs at later loads of scene 0, after this
    // function has returned.
    Engine::Get().SetScenes({{"Wallets", [=, this] { BuildScene(initialCoins, initialDiamond); }}});
    Engine::Get().LoadSceneNow(0);
    Frame();  // the wallets first run: their balances load
  }

  // Coin labels are the even fields, diamond labels the odd ones.
  void ExpectCounters(const std::string& coins, const std::string& diamonds) {
    for (size_t i = 0; i < labels.size(); ++i) EXPECT_EQ(labels[i]->text, i % 2 == 0 ? coins : diamonds) << i;
  }

  LiveCoinManager* live = nullptr;
  std::vector<Text*> labels;
};

TEST_F(WalletTest, FirstRunUsesTheInitialBalanceWithoutStoringIt) {
  LoadWalletScene(200);
  EXPECT_EQ(CoinManager::Instance->Coins(), 200);
  EXPECT_EQ(DiamondManager::Instance->Diamond(), 20);
  EXPECT_FALSE(Prefs().HasKey("COINS"));
  EXPECT_FALSE(Prefs().HasKey("DIAMONDS"));
  Frame();
  ExpectCounters("200", "20");

  CoinManager::Instance->AddCoins(50);
  EXPECT_EQ(Prefs().GetInt("COINS"), 250);
  EXPECT_EQ(CoinManager::Instance->Coins(), 250);
  EXPECT_EQ(labels[0]->text, "200") << "the counters follow in the next frame";
  Frame();
  ExpectCounters("250", "20");
}

TEST_F(WalletTest, AStoredBalanceWinsOverTheInitialOne) {
  // Stored before the scene loads, as the wallets read the preferences in their first frame.
  Prefs().SetInt("COINS", 1234);
  Prefs().SetInt("DIAMONDS", 3);
  LoadWalletScene(200);
  EXPECT_EQ(CoinManager::Instance->Coins(), 1234);
  EXPECT_EQ(DiamondManager::Instance->Diamond(), 3);
}

TEST_F(WalletTest, EveryChangeIsStoredAndAnnounced) {
  LoadWalletScene(100, 2);
  std::vector<int32_t> coinEvents, diamondEvents;
  EXPECT_EQ(CoinManager::CoinsUpdated.HandlerCount(), 1u) << "starts with its empty handler";
  int coinId = CoinManager::CoinsUpdated.Add([&](int32_t v) { coinEvents.push_back(v); });
  DiamondManager::DiamondUpdated.Add([&](int32_t v) { diamondEvents.push_back(v); });

  CoinManager::Instance->AddCoins(0);
  EXPECT_TRUE(Prefs().HasKey("COINS")) << "AddCoins(0) stores the unchanged balance";
  EXPECT_EQ(Prefs().GetInt("COINS"), 100);
  CoinManager::Instance->RemoveCoins(30);
  EXPECT_EQ(Prefs().GetInt("COINS"), 70);
  EXPECT_EQ(coinEvents, (std::vector<int32_t>{100, 70}));

  // A balance may go below zero: 2 - 3 gives -1, then + 4 gives 3, and both values reach the
  // handler. Removing 4 after the event check brings the balance back to -1 for the labels.
  DiamondManager::Instance->RemoveDiamond(3);
  EXPECT_EQ(DiamondManager::Instance->Diamond(), -1);
  EXPECT_EQ(Prefs().GetInt("DIAMONDS"), -1);
  DiamondManager::Instance->AddDiamond(4);
  EXPECT_EQ(diamondEvents, (std::vector<int32_t>{-1, 3}));
  DiamondManager::Instance->RemoveDiamond(4);
  Frame();
  ExpectCounters("70", "-1");

  CoinManager::CoinsUpdated.Remove(coinId);
  CoinManager::Instance->AddCoins(5);
  EXPECT_EQ(coinEvents.size(), 2u) << "an unsubscribed handler hears nothing";

  // Writing the property replaces the balance in memory only.
  CoinManager::Instance->SetCoins(9);
  // The stored 75 is the earlier 70 plus the 5 added after the handler was removed; the 9 does not
  // reach the preferences.
  EXPECT_EQ(CoinManager::Instance->Coins(), 9);
  EXPECT_EQ(Prefs().GetInt("COINS"), 75);
}

// A wallet at its bound keeps the bound instead of wrapping round to the opposite sign.
TEST_F(WalletTest, BalancesStopAtThe32BitBounds) {
  struct Case {
    int32_t start;
    bool add;
    int32_t amount;
    int32_t expected;
  };
  // Removing a negative amount adds it and can meet the upper bound: 0 - kMin would be 2147483648,
  // one above kMax, so the result is kMax. Likewise -1 + kMin would fall one below kMin and stays
  // there. kMin + kMax is -1, which fits and passes unchanged.
  const Case cases[] = {
      {kMax - 10, true, 100, kMax}, {kMax, true, 1, kMax},   {kMax, true, kMax, kMax},
      {kMin + 5, false, 6, kMin},   {kMin, false, 1, kMin},  {0, false, kMin, kMax},
      {-1, true, kMin, kMin},       {kMax, false, -1, kMax}, {kMin, true, kMax, -1},
      {kMax - 1, true, 1, kMax},    {10, false, 20, -10},
  };
  for (const Case& c : cases) {
    Prefs().SetInt("COINS", c.start);
    Prefs().SetInt("DIAMONDS", c.start);
    LoadWalletScene(0);
    if (c.add) {
      CoinManager::Instance->AddCoins(c.amount);
      DiamondManager::Instance->AddDiamond(c.amount);
    } else {
      CoinManager::Instance->RemoveCoins(c.amount);
      DiamondManager::Instance->RemoveDiamond(c.amount);
    }
    EXPECT_EQ(CoinManager::Instance->Coins(), c.expected) << c.start << (c.add ? " + " : " - ") << c.amount;
    EXPECT_EQ(Prefs().GetInt("COINS"), c.expected);
    EXPECT_EQ(DiamondManager::Instance->Diamond(), c.expected);
    EXPECT_EQ(Prefs().GetInt("DIAMONDS"), c.expected);
    // Drops the wallets, so that the next row builds new ones that read its start value. Wallets
    // that lived on would keep their own balance, as the next test shows.
    Relaunch();
  }
}

// The wallets and the icon holder of the first scene serve the whole run; a later load of a scene with
// its own copies keeps the first ones (and their balances); the counters of the new scene follow them.
TEST_F(WalletTest, ASecondSceneLoadKeepsTheFirstWalletsAndIconHolder) {
  LoadWalletScene(500, 20);
  CoinManager* coins = CoinManager::Instance.get();
  DiamondManager* diamonds = DiamondManager::Instance.get();
  ArrayManager* arrays = ArrayManager::Instance.get();
  SpritePtr firstHair = arrays->hairArray[0];
  EXPECT_TRUE(PlayerManagment::IsArrayManager);
  coins->AddCoins(25);
  diamonds->RemoveDiamond(5);

  Engine::Get().LoadSceneNow(0);
  Frame();
  Frame();

  EXPECT_EQ(CoinManager::Instance.get(), coins);
  EXPECT_EQ(DiamondManager::Instance.get(), diamonds);
  EXPECT_EQ(coins->Coins(), 525);
  EXPECT_EQ(diamonds->Diamond(), 15);
  EXPECT_EQ(Engine::Get().FindComponents(typeid(CoinManager)).size(), 1u) << "the copy destroyed itself";
  EXPECT_EQ(Engine::Get().FindComponents(typeid(DiamondManager)).size(), 1u);
  int walletObjects = 0;
  // Component counts alone would not reveal an empty Wallets object left behind by the second
  // load, so the root objects are counted by name too.
  for (GameObject* root : Engine::Get().Roots()) walletObjects += root->name == "Wallets";
  EXPECT_EQ(walletObjects, 1);

  EXPECT_EQ(ArrayManager::Instance.get(), arrays);
  EXPECT_EQ(ArrayManager::Instance->hairArray[0], firstHair);
  EXPECT_EQ(Engine::Get().FindComponents(typeid(ArrayManager)).size(), 2u) << "the copy stays, unregistered";
  // These labels belong to the second scene, because BuildScene refilled the list, yet they show
  // the balances of the first wallets.
  ExpectCounters("525", "15");

  coins->AddCoins(1);
  EXPECT_EQ(Prefs().GetInt("COINS"), 526);
}

TEST_F(WalletTest, ARestartLoadsTheStoredBalanceIntoANewWallet) {
  LoadWalletScene(500);
  CoinManager::Instance->RemoveCoins(120);
  Relaunch();
  EXPECT_FALSE(CoinManager::Instance);
  EXPECT_FALSE(ArrayManager::Instance);
  LoadWalletScene(500);
  // 500 - 120 was stored before the restart, so the new wallet starts at 380 and its initial 500
  // is not used.
  EXPECT_EQ(CoinManager::Instance->Coins(), 380);
  EXPECT_TRUE(ArrayManager::Instance) << "the first holder of the new run registers";
}

}  // namespace
