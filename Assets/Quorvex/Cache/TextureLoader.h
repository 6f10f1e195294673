#pragma once
// Shows a promotion picture: from the image cache when it holds the URL, else downloaded
// (and then cached).

#include <functional>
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
  const std::optional<eng::Image>& texture() const { return texture_; }

 protected:
  void onCreate() override;
  void onTextureResponseSuccess(const eng::Image& texture) override;
  void onTextureResponseFail() override;

 private:
  void show(const eng::Image& texture);
  std::optional<ImageTool> imageTool_;
  std::optional<eng::Image> texture_;
  std::function<void(bool)> onResponse_;
};

}  // namespace Quorvex
