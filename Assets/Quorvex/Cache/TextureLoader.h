#pragma once
// Shows a promotion picture: from the image cache when it holds the URL, else downloaded
// (and then cached). Renders may overlap: each download keeps its own URL, cache name and
// callback; a later render of a URL still downloading replaces that one's callback (it runs
// once, when the picture comes). The picture shown is the last one asked for.

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "Cache/ImageTool.h"
#include "Http/HttpsClient.h"

namespace Quorvex {

class TextureLoader : public Http::HttpsClient {
 public:
  std::string imageUrl;

  void render(std::string_view address, std::function<void(bool)> onResponse);
  // The picture shown, once one has loaded (the raw-image widget takes it from here).
  const std::optional<eng::RgbaImage>& texture() const { return texture_; }

 protected:
  void onCreate() override;
  void onTextureResponseSuccess(const eng::RgbaImage& texture) override;
  void onTextureResponseFail() override;

 private:
  void show(const std::string& address, const eng::RgbaImage& texture,
            std::function<void(bool)> done);
  std::function<void(bool)> takeCallback(const std::string& address);
  std::optional<ImageTool> imageTool_;
  std::optional<eng::RgbaImage> texture_;
  // The downloads in flight by URL, with the callback of the last render of each.
  std::map<std::string, std::function<void(bool)>, std::less<>> pending_;
};

}  // namespace Quorvex
