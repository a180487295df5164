// The wardrobe catalogue: the shipped document's shape and contents, and clear errors for bad documents.
#include <set>
#include <string>

#include <gtest/gtest.h>

#include "art/art_catalogue.h"
#include "art_fixture.h"

namespace {

// The shipped document must list its categories in the order of kWardrobeCategories, because other
// code reads a category by its position. The minimums run in that same order, 12 for the first
// four and 8 for the other six.
TEST(ArtCatalogue, ShippedCatalogueHasTheTenCategoriesInOrderWithEnoughItems) {
  const ArtCatalogue& catalogue = ShippedCatalogue();
  // ASSERT rather than EXPECT, since the loop below indexes ten entries and would read past the
  // end of a shorter list.
  ASSERT_EQ(catalogue.categories.size(), 10u);
  const size_t minimum[10] = {12, 12, 12, 12, 8, 8, 8, 8, 8, 8};
  for (size_t c = 0; c < 10; ++c) {
    EXPECT_EQ(catalogue.categories[c].word, CategoryWord(kWardrobeCategories[c]));
    EXPECT_GE(catalogue.categories[c].items.size(), minimum[c]) << CategoryWord(kWardrobeCategories[c]);
  }
  EXPECT_GE(catalogue.dolls.size(), 3u);
}

// The set of names starts afresh for each category, so two categories may share an item name but
// one category may not repeat it. Looks are likewise compared only within a category, each pair
// once.
TEST(ArtCatalogue, ShippedItemNamesAreUniqueAndLooksTellItemsApart) {
  const ArtCatalogue& catalogue = ShippedCatalogue();
  for (size_t c = 0; c < 10; ++c) {
    const auto& items = catalogue.categories[c].items;
    std::set<std::string> names;
    for (const auto& item : items) EXPECT_TRUE(names.insert(item.name).second) << "duplicate " << item.name;
    // Two items of a category differ in at least two of shape, main colour and pattern (backgrounds: scene).
    for (size_t a = 0; a < items.size(); ++a) {
      for (size_t b = a + 1; b < items.size(); ++b) {
        const ItemLook& x = items[a].look;
        const ItemLook& y = items[b].look;
        if (kWardrobeCategories[c] == WardrobeCategory::Bg) {
          EXPECT_NE(x.scene, y.scene) << items[a].name << " / " << items[b].name;
          continue;
        }
        // Each bracket adds 0 or 1, and frame and lens tint share one bracket. Two items that
        // differ only in frame and lens tint therefore score 1 and fail, while a different frame
        // plus a different primary colour scores 2 and passes.
        int differences = (x.shape != y.shape) + (x.primary != y.primary) + (x.pattern != y.pattern) +
                          (x.frame != y.frame || x.lensTint != y.lensTint);
        EXPECT_GE(differences, 2) << CategoryWord(kWardrobeCategories[c]) << ": " << items[a].name << " / "
                                  << items[b].name;
      }
    }
  }
}

// Parses a minimal valid document with one item in each category. Only the shoes spell out more
// than a shape, so that entry shows which fields are read and which fall back to a default.
TEST(ArtCatalogue, ReadsLookFieldsAndKeepsDefaults) {
  std::string doc =
      R"({"dolls":[{"name":"A","skin":"#ff0000","hair":"#00ff00","eyes":"#0000ff","lips":"#FFFFFF"}],
    "categories":[)";
  const char* words[10] = {"Dress", "Top",     "Bottom",   "Hair", "Shoes",
                           "Bag",   "Earring", "Necklace", "Eye",  "Bg"};
  for (int c = 0; c < 10; ++c) {
    // Taking the first name ArtShapeNames gives keeps the filler items valid if the shape lists
    // change. The background (index 9) takes a scene in place of a shape.
    std::string look = c == 9 ? R"({"scene":"garden"})"
                              : R"({"shape":")" + ArtShapeNames(kWardrobeCategories[c])[0] + R"("})";
    if (c == 4) look = R"({"shape":"pumps","heel":0.07,"primary":"#10203040","details":["bow","buckle"]})";
    doc += std::string(c ? "," : "") + R"({"word":")" + words[c] + R"(","items":[{"name":"x","look":)" +
           look + "}]}";
  }
  doc += "]}";
  ArtCatalogueResult r = ParseArtCatalogue(doc);
  ASSERT_TRUE(r.ok) << r.error;
  const ItemLook& shoe = r.catalogue.Items(WardrobeCategory::Shoes)[0].look;
  EXPECT_FLOAT_EQ(shoe.heel, 0.07f);
  // An eight-digit colour carries alpha in its last pair: 0x40 is 64, so about 0.251 of full
  // opacity.
  EXPECT_NEAR(shoe.primary.a, 0x40 / 255.0f, 1e-6f);
  EXPECT_EQ(shoe.details, (std::vector<std::string>{"bow", "buckle"}));
  // The shoe's look names no pattern, so this value can only be the default.
  EXPECT_EQ(shoe.pattern, "solid");
  EXPECT_NEAR(r.catalogue.dolls[0].lips.r, 1.0f, 1e-6f);
  EXPECT_EQ(r.catalogue.Items(WardrobeCategory::Bg)[0].look.scene, "garden");
}

// One malformed document for the parameterised test. The text of `what` also becomes the test's
// name, so it must stay distinct once its punctuation and spaces are replaced.
struct BadDocument {
  const char* what;
  std::string text;
  const char* mentions;  // part of the error that points at the problem
};

// Builds a document that is valid except for the entry at `index`, which is replaced by `category`
// word for word. With the other nine entries sound, an error can be traced to the replaced one. An
// index outside 0 to 9 would replace nothing.
std::string WithCategory(int index, const std::string& category) {
  std::string doc =
      R"({"dolls":[{"name":"A","skin":"#ffffff","hair":"#000000","eyes":"#000000","lips":"#ff0000"}],"categories":[)";
  const char* words[10] = {"Dress", "Top",     "Bottom",   "Hair", "Shoes",
                           "Bag",   "Earring", "Necklace", "Eye",  "Bg"};
  for (int c = 0; c < 10; ++c) {
    std::string look =
        c == 9 ? R"({"scene":"cafe"})" : R"({"shape":")" + ArtShapeNames(kWardrobeCategories[c])[0] + R"("})";
    std::string entry =
        R"({"word":")" + std::string(words[c]) + R"(","items":[{"name":"x","look":)" + look + "}]}";
    doc += std::string(c ? "," : "") + (c == index ? category : entry);
  }
  return doc + "]}";
}

class ArtCatalogueErrors : public ::testing::TestWithParam<BadDocument> {};

// Failing is not enough: the message must contain the path or phrase that leads an editor of the
// catalogue to the faulty spot, such as categories[1].word when Bottom stands where Top belongs.
TEST_P(ArtCatalogueErrors, GivesAnErrorNamingTheProblem) {
  ArtCatalogueResult r = ParseArtCatalogue(GetParam().text);
  EXPECT_FALSE(r.ok);
  EXPECT_NE(r.error.find(GetParam().mentions), std::string::npos) << r.error;
}

INSTANTIATE_TEST_SUITE_P(
    BadDocuments, ArtCatalogueErrors,
    ::testing::Values(
        BadDocument{"not json", "{\"dolls\": [", "not valid JSON"},
        BadDocument{"not an object", "[1, 2]", "document"},
        BadDocument{"no dolls", R"({"categories":[]})", "dolls"},
        BadDocument{
            "nine categories",
            R"({"dolls":[{"name":"A","skin":"#ffffff","hair":"#000000","eyes":"#000000","lips":"#ff0000"}],"categories":[1,2,3,4,5,6,7,8,9]})",
            "found 9"},
        BadDocument{"wrong order",
                    WithCategory(1, R"({"word":"Bottom","items":[{"name":"x","look":{"shape":"jeans"}}]})"),
                    "categories[1].word"},
        BadDocument{"unknown shape",
                    WithCategory(0, R"({"word":"Dress","items":[{"name":"x","look":{"shape":"tent"}}]})"),
                    "categories[0].items[0].look.shape"},
        BadDocument{
            "bad colour",
            WithCategory(
                2, R"({"word":"Bottom","items":[{"name":"x","look":{"shape":"jeans","primary":"blue"}}]})"),
            "look.primary"},
        BadDocument{
            "heel too high",
            WithCategory(4, R"({"word":"Shoes","items":[{"name":"x","look":{"shape":"pumps","heel":0.5}}]})"),
            "look.heel"},
        BadDocument{
            "unknown field",
            WithCategory(3, R"({"word":"Hair","items":[{"name":"x","look":{"shape":"bob","sparkle":1}}]})"),
            "look.sparkle"},
        BadDocument{"background without scene",
                    WithCategory(9, R"({"word":"Bg","items":[{"name":"x","look":{}}]})"), "scene"},
        BadDocument{"no items", WithCategory(5, R"({"word":"Bag","items":[]})"), "categories[5].items"},
        BadDocument{"unnamed item",
                    WithCategory(6, R"({"word":"Earring","items":[{"look":{"shape":"stud"}}]})"),
                    "items[0].name"}),
    [](const ::testing::TestParamInfo<BadDocument>& info) {
      // GoogleTest accepts only letters, digits and underscores here, so "heel too high" becomes
      // "heel_too_high".
      std::string name = info.param.what;
      for (char& ch : name) {
        // The cast matters because isalnum is undefined for negative values, which a plain char
        // can hold.
        if (!isalnum(static_cast<unsigned char>(ch))) ch = '_';
      }
      return name;
    });

// A file that cannot be opened is reported through the result like a bad document, and the message
// carries the path that was tried.
TEST(ArtCatalogue, MissingFileIsAnError) {
  ArtCatalogueResult r = LoadArtCatalogue("/nonexistent/wardrobe.json");
  EXPECT_FALSE(r.ok);
  EXPECT_NE(r.error.find("/nonexistent/wardrobe.json"), std::string::npos);
}

}  // namespace
