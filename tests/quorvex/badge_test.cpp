/*
 * Checks the way of a badge from the server's list to the screen. A pool of badges is cached entry
 * by entry in the preferences; the badge component waits about twenty frames for a fresh pool,
 * falls back to the cached one, picks an entry and loads its icon through the image cache. With no
 * pool at all it hides its object. The first tests need only a store in memory, while the others
 * run the component against a local server that returns a tiny picture.
 */
#include <gtest/gtest.h>

#include <set>

#include "Badge/Badge.h"
#include "Badge/BadgePoolCacher.h"
#include "Cache/ImageTool.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/image/Png.h"
#include "engine/prefs/MemoryPrefStore.h"
#include "engine/ui/RawImage.h"
#include "quorvex/helpers/SdkFixture.h"

namespace {

using namespace Quorvex;

// Each entry is different: entry i has the id 100 + i and URLs built from i, so poolOf(3) holds
// the ids 100 to 102.
std::vector<BadgeData> poolOf(int n) {
  std::vector<BadgeData> pool;
  for (int i = 0; i < n; ++i)
    pool.push_back({100 + i, "https://icons/" + std::to_string(i) + ".png",
                    "market://game/" + std::to_string(i)});
  return pool;
}

TEST(BadgePoolCacherTest, PoolReadsBackEntryByEntry) {
  eng::MemoryPrefStore store;
  EXPECT_TRUE(BadgePoolCacher::load(store).empty()) << "nothing cached yet";

  ASSERT_TRUE(BadgePoolCacher::save(store, poolOf(3)));
  const auto back = BadgePoolCacher::load(store);
  ASSERT_EQ(back.size(), 3u);
  std::set<int> ids;
  for (std::size_t i = 0; i < back.size(); ++i) {
    EXPECT_EQ(back[i].gameId, poolOf(3)[i].gameId);
    EXPECT_EQ(back[i].iconUrl, poolOf(3)[i].iconUrl);
    EXPECT_EQ(back[i].storeUrl, poolOf(3)[i].storeUrl);
    ids.insert(back[i].gameId);
  }
  EXPECT_EQ(ids.size(), 3u) << "three different badges, not three copies of the last";

  // A shorter pool leaves no entries of the longer one behind.
  ASSERT_TRUE(BadgePoolCacher::save(store, poolOf(1)));
  EXPECT_EQ(BadgePoolCacher::load(store).size(), 1u);
  // Keys count from 0, so this is the second entry of the longer pool. If it stayed, a wrong
  // length could bring it back.
  EXPECT_FALSE(store.hasKey("quorvexBadgeIconUrl1"));
}

TEST(BadgePoolCacherTest, DamagedOrOversizedCacheIsCut) {
  eng::MemoryPrefStore store;
  ASSERT_TRUE(BadgePoolCacher::save(store, poolOf(60)));
  // Saving cuts the 60 entries to 50 and stores the shortened length.
  EXPECT_EQ(store.getInt(BadgePoolCacher::PREF_POOL_LENGTH), 50);
  EXPECT_EQ(BadgePoolCacher::load(store).size(), 50u);

  // Without this key, entries 0 and 1 can still be read. From here on the stored length is only an
  // upper limit: a million still gives two, and a negative length gives none.
  store.deleteKey("quorvexBadgeStoreUrl2");
  EXPECT_EQ(BadgePoolCacher::load(store).size(), 2u) << "stops at the first missing entry";

  store.setInt(BadgePoolCacher::PREF_POOL_LENGTH, 1'000'000);
  EXPECT_EQ(BadgePoolCacher::load(store).size(), 2u);
  store.setInt(BadgePoolCacher::PREF_POOL_LENGTH, -4);
  EXPECT_TRUE(BadgePoolCacher::load(store).empty());
}

class BadgeTest : public fttest::SdkFixture {
 protected:
  void SetUp() override {
    SdkFixture::SetUp();
    // 2 x 2 pixels with four channels each make up the 16 bytes.
    png_ = *eng::png::encode(eng::RgbaImage{2, 2, std::vector<std::uint8_t>(16, 90)});
    backend_.respond([this](const httplib::Request& req) {
      // Other paths get an empty JSON object, so requests that aren't for icons are answered as
      // well.
      if (req.path.rfind("/files/", 0) != 0) return fttest::jsonReply("{}");
      fttest::CannedReply c = fttest::jsonReply(png_);
      c.contentType = "image/png";
      return c;
    });
  }
  std::vector<BadgeData> served(int n) {
    auto pool = poolOf(n);
    // Moves the icons to the local server, for example to /files/icon100, where the handler above
    // answers them.
    for (auto& b : pool)
      b.iconUrl = backend_.url("/files/icon" + std::to_string(b.gameId));
    return pool;
  }
  Badge& place() {
    eng::GameObject& o = world().createObject("Badge");
    // Starts fully transparent, so the opaque white expected after loading must have been set by
    // the badge.
    o.addComponent<eng::ui::RawImage>().setColor({1, 1, 1, 0});
    return o.addComponent<Badge>();
  }
  std::string png_;
};

TEST_F(BadgeTest, PoolArrivingWithinTwentyFramesShowsOneAtRandomAndIsCached) {
  Badge& badge = place();
  // The pool arrives after five frames, while the badge is still within its twenty frames of
  // waiting.
  te().step(5);
  PromotionData::badgePool = served(3);
  std::optional<bool> loaded;
  badge.onTextureResponse = [&](bool ok) { loaded = ok; };
  ASSERT_TRUE(pump([&] { return loaded.has_value(); }));
  EXPECT_TRUE(*loaded);
  // The pick is random, so only the range of the three ids can be checked.
  EXPECT_GE(badge.pickedBadge.gameId, 100);
  EXPECT_LE(badge.pickedBadge.gameId, 102);
  EXPECT_TRUE(badge.texture().has_value());
  const auto* raw = badge.gameObject().getComponent<eng::ui::RawImage>();
  ASSERT_NE(raw, nullptr);
  EXPECT_EQ(raw->color(), eng::Color::white());
  EXPECT_FALSE(badge.isLocalCache);
  EXPECT_EQ(BadgePoolCacher::load(prefs()).size(), 3u);
  EXPECT_TRUE(ImageTool().isCacheExist(ImageTool::cacheNameOf(badge.pickedBadge.iconUrl)));
}

TEST_F(BadgeTest, NoPoolAnywhereHidesTheBadgeAfterTwentyFrames) {
  Badge& badge = place();
  // 19 frames here and 22 after the next step lie on either side of the limit, so the test doesn't
  // depend on the exact frame.
  te().step(19);
  EXPECT_TRUE(badge.gameObject().activeSelf());
  te().step(3);
  EXPECT_FALSE(badge.gameObject().activeSelf());
  EXPECT_TRUE(backend_.targets().empty());
}

TEST_F(BadgeTest, CachedPoolAndIconShowWithoutTheNetwork) {
  const auto pool = served(1);
  ASSERT_TRUE(BadgePoolCacher::save(prefs(), pool));
  // Stored under the name that the badge derives from the same URL; without this file it would
  // have to ask the server.
  ASSERT_TRUE(ImageTool().savePng(ImageTool::cacheNameOf(pool[0].iconUrl), png_));
  Badge& badge = place();
  // The badge first waits its twenty frames for a fresh pool, so the cached one is in use only
  // after that.
  te().step(25);
  EXPECT_TRUE(badge.isLocalCache);
  EXPECT_EQ(badge.pickedBadge.gameId, pool[0].gameId);
  EXPECT_TRUE(badge.texture().has_value());
  EXPECT_TRUE(backend_.targets().empty());
}

TEST_F(BadgeTest, TapReportsABadgeClickWithoutAQuery) {
  prefs().setString(UUIDLoader::PREF_UUID, "u-7");
  Badge& badge = place();
  badge.refreshOnEnable = false;
  // The link's scheme isn't accepted as a store, so the tap is reported but the link is refused,
  // as the log shows. The id 42 becomes the last part of the reported path.
  badge.pickedBadge = {42, "", "ftp://not-a-store"};
  badge.onClick();
  ASSERT_TRUE(pumpRequests(1));
  // Compares the whole list, which also rules out a second request. The stored user id and the
  // badge id are parts of the path.
  EXPECT_EQ(backend_.targets(), std::vector<std::string>{"/v3/l/5/u-7/c/b/42"});
  EXPECT_TRUE(te().logs().contains("Store link refused"));
}

}  // namespace
