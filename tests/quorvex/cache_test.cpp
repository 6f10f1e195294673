/*
 * Exercises the on-disk picture and text cache against a scripted local server. A render looks for
 * a file named after the hash of the URL, downloads the picture if that file is missing or
 * unreadable, stores it, and reports through a callback that runs while the test pumps the engine.
 * The fixture's render() wraps that round trip, and cached() computes the expected file, so tests
 * can compare the texture, the disk and the requests the server saw. The last tests use the file
 * tools and the deleter directly, with no server involved.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <sstream>
#include <thread>
#include <vector>

#include "Cache/CacheFolder.h"
#include "Cache/Deleter.h"
#include "Cache/ImageTool.h"
#include "Cache/TextTool.h"
#include "Cache/TextureLoader.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/crypto/Sha256.h"
#include "engine/image/Png.h"
#include "quorvex/helpers/SdkFixture.h"

namespace {

using namespace Quorvex;
namespace fs = std::filesystem;

// A 3 by 2 RGBA image takes 3 * 2 * 4 = 24 bytes. The first byte is always 1, so picture(200)
// holds 1, 200, 200 and so on; a decoder that returned one flat colour would not match it.
eng::RgbaImage picture(std::uint8_t shade) {
  eng::RgbaImage img{3, 2, std::vector<std::uint8_t>(24, shade)};
  img.rgba[0] = 1;
  return img;
}

std::string readAll(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::ostringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

class CacheTest : public fttest::SdkFixture {
 protected:
  // The base set-up runs first because the server and data folder come from it. The handler reads
  // png_ when a request arrives, so the picture is encoded before the handler is installed. Every
  // path except broken.png gets the same valid picture.
  void SetUp() override {
    SdkFixture::SetUp();
    png_ = *eng::png::encode(picture(200));
    backend_.respond([this](const httplib::Request& req) {
      if (req.path == "/files/broken.png") return fttest::jsonReply("not a picture");
      fttest::CannedReply c = fttest::jsonReply(png_);
      c.contentType = "image/png";
      return c;
    });
  }
  // Renders `url` and waits for the answer.
  bool render(const std::string& url) {
    // Each call makes a new object with its own loader, so a repeated URL can only be answered
    // from the shared cache folder and not from an earlier loader's state. loader_ then points at
    // the newest one.
    auto& loader = world().createObject("picture").addComponent<TextureLoader>();
    loader_ = &loader;
    std::optional<bool> result;
    // The callback writes to a local by reference, so the wait below must finish before this
    // function returns. If no answer comes, the expectation fails and the result is false.
    loader.render(url, [&](bool ok) { result = ok; });
    EXPECT_TRUE(pump([&] { return result.has_value(); }));
    return result.value_or(false);
  }
  // The whole URL is hashed, so host and path both count, and the name is plain hex digits that
  // cannot contain a path separator.
  fs::path cached(const std::string& url) const {
    return dataDir_ / "cache" / (eng::crypto::sha256Hex(url) + ".png");
  }

  std::string png_;
  TextureLoader* loader_ = nullptr;
};

TEST_F(CacheTest, DownloadLandsUnderTheHashOfItsUrl) {
  const std::string url = backend_.url("/files/pic.png");
  ASSERT_TRUE(render(url));
  EXPECT_EQ(loader_->texture()->rgba, picture(200).rgba);
  ASSERT_TRUE(fs::is_regular_file(cached(url)));
  // This would be the file if the name came from the last piece of the URL.
  EXPECT_FALSE(fs::exists(dataDir_ / "cache" / "pic.png.png"));
  EXPECT_EQ(eng::png::decode(readAll(cached(url)))->rgba, picture(200).rgba);
  // A leftover .tmp file would mean that a finished download was not moved to its final name.
  for (const auto& e : fs::directory_iterator(dataDir_ / "cache"))
    EXPECT_NE(e.path().extension(), ".tmp");

  // The second time comes from the cache without a request.
  backend_.clearTargets();
  ASSERT_TRUE(render(url));
  EXPECT_TRUE(backend_.targets().empty());

  // Another URL with the same last piece is another picture.
  const std::string other = backend_.url("/other/pic.png");
  EXPECT_NE(cached(other), cached(url));
}

// Two renders in flight on one loader mixed up their URLs and callbacks: picture A was cached
// under B's name, B's callback ran twice and A's never.
TEST_F(CacheTest, TwoRendersInFlightKeepTheirOwnUrlsAndCallbacks) {
  // This replaces the handler from SetUp. The 300 ms delay makes the answers arrive in the
  // opposite order to the requests, and the two shades (10 for A, 20 for the rest) show which
  // picture ended up where.
  backend_.respond([](const httplib::Request& req) {
    // A answers after B.
    if (req.path == "/files/a.png") std::this_thread::sleep_for(std::chrono::milliseconds(300));
    fttest::CannedReply c =
        fttest::jsonReply(*eng::png::encode(picture(req.path == "/files/a.png" ? 10 : 20)));
    c.contentType = "image/png";
    return c;
  });
  const std::string a = backend_.url("/files/a.png");
  const std::string b = backend_.url("/files/b.png");
  auto& loader = world().createObject("picture").addComponent<TextureLoader>();
  // Vectors rather than flags, so that a callback run twice shows up as two entries.
  std::vector<bool> doneA, doneB;
  loader.render(a, [&](bool ok) { doneA.push_back(ok); });
  loader.render(b, [&](bool ok) { doneB.push_back(ok); });
  ASSERT_TRUE(pump([&] { return !doneA.empty() && !doneB.empty(); }));
  settle();  // nothing more comes
  EXPECT_EQ(doneA, std::vector<bool>{true});
  EXPECT_EQ(doneB, std::vector<bool>{true});
  EXPECT_EQ(eng::png::decode(readAll(cached(a)))->rgba, picture(10).rgba);
  EXPECT_EQ(eng::png::decode(readAll(cached(b)))->rgba, picture(20).rgba);
  ASSERT_TRUE(loader.texture());
  EXPECT_EQ(loader.texture()->rgba, picture(20).rgba) << "the picture asked for last shows";

  // A second render of a URL still downloading replaces the first one's callback.
  const std::string c = backend_.url("/files/c.png");
  // Forgetting the requests for A and B lets the count below cover c.png alone.
  backend_.clearTargets();
  int first = 0, second = 0;
  loader.render(c, [&](bool) { ++first; });
  loader.render(c, [&](bool) { ++second; });
  ASSERT_TRUE(pump([&] { return second > 0; }));
  EXPECT_EQ(first, 0);
  EXPECT_EQ(second, 1);
  EXPECT_EQ(backend_.targets().size(), 1u) << "one download";
  EXPECT_EQ(loader.texture()->rgba, picture(20).rgba);
}

TEST_F(CacheTest, CorruptCachedFileIsReplaced) {
  const std::string url = backend_.url("/files/pic.png");
  fs::create_directories(dataDir_ / "cache");
  // The file exists and starts like a PNG but cannot be decoded, so a check for mere existence
  // would accept it.
  std::ofstream(cached(url), std::ios::binary) << "\x89PNG garbage";
  ASSERT_TRUE(render(url));
  EXPECT_TRUE(te().logs().contains("Cached file load FAIL"));
  EXPECT_TRUE(
      te().logs().contains("Load Cache texture from local is FAIL. Try to download via https : "));
  // One request shows that the bad file led to a download, and the next check that the good
  // picture overwrote it.
  EXPECT_EQ(backend_.targets().size(), 1u);
  EXPECT_EQ(eng::png::decode(readAll(cached(url)))->rgba, picture(200).rgba);
}

TEST_F(CacheTest, BrokenOrRefusedDownloadsFailAndCacheNothing) {
  // The server answers 200 here, so the status alone does not make a download valid; the body must
  // decode as a PNG before anything is stored.
  EXPECT_FALSE(render(backend_.url("/files/broken.png")));
  EXPECT_TRUE(te().logs().contains("Https Texture response FAIL 200 (not a PNG image"));
  EXPECT_FALSE(fs::exists(cached(backend_.url("/files/broken.png"))));

  // A server-supplied URL over plain http to another host is not fetched.
  EXPECT_FALSE(render("http://cdn.example/pic.png"));
  EXPECT_TRUE(te().logs().contains("Https Texture request FAIL : plain http"));
}

// Names with a path separator, a parent step or a leading dot are refused, which keeps every write
// inside the cache folder. The size limit is checked at one byte over, on saving and again on
// loading.
TEST_F(CacheTest, ToolsRefuseNamesOutsideTheFolderAndOversizedFiles) {
  ImageTool images;
  TextTool texts;
  EXPECT_FALSE(images.saveTexture("../escape", picture(1)));
  EXPECT_FALSE(texts.saveText("a/b", "x"));
  EXPECT_FALSE(texts.saveText(".hidden", "x"));
  EXPECT_FALSE(fs::exists(dataDir_ / "escape.png"));
  EXPECT_FALSE(texts.saveText("big", std::string(CacheFolder::kMaxFileBytes + 1, 'x')));

  ASSERT_TRUE(images.saveTexture("t1", picture(9)));
  EXPECT_EQ(images.loadTextureFromCache("t1")->rgba, picture(9).rgba);

  ASSERT_TRUE(texts.saveText("privacyPolicy", "policy text"));
  EXPECT_TRUE(fs::is_regular_file(dataDir_ / "cache" / "privacyPolicy.text"));
  EXPECT_EQ(texts.loadTextFromCache("privacyPolicy"), "policy text");
  // A missing text loads as an empty string, the same result as for the oversized file below.
  EXPECT_EQ(texts.loadTextFromCache("absent"), "");
  EXPECT_TRUE(te().logs().contains("There is no cached file."));

  // An oversized file put there by someone else is not read.
  std::ofstream(dataDir_ / "cache" / "huge.text")
      << std::string(CacheFolder::kMaxFileBytes + 1, 'x');
  EXPECT_EQ(texts.loadTextFromCache("huge"), "");
}

// No frame is stepped between adding the component and the checks, so the erasing has to happen
// while the component is being added. The whole cache folder goes, not just its files.
TEST_F(CacheTest, DeleterErasesPrefsAndCache) {
  prefs().setInt("a", 1);
  ASSERT_TRUE(TextTool().saveText("t", "x"));
  world().createObject("deleter").addComponent<Deleter>(true, true);
  EXPECT_FALSE(prefs().hasKey("a"));
  EXPECT_FALSE(fs::exists(dataDir_ / "cache"));
}

}  // namespace
