#include "Cache/TextureLoader.h"

#include "Utilities/Logger.h"

namespace Quorvex {

void TextureLoader::onCreate() {
  imageTool_.emplace();
}

void TextureLoader::render(std::string_view address, std::function<void(bool)> onResponse) {
  imageUrl = address;
  onResponse_ = std::move(onResponse);
  if (!imageTool_) imageTool_.emplace();
  const std::string name = ImageTool::cacheNameOf(imageUrl);
  if (imageTool_->isCacheExist(name)) {
    if (auto cached = imageTool_->loadTextureFromCache(name)) {
      show(*cached);
      return;
    }
    Logger::error("Load Cache texture from local is FAIL. Try to download via https : " + imageUrl);
  }
  startSequence(sendTextureRequestCoroutine(imageUrl));
}

void TextureLoader::onTextureResponseSuccess(const eng::Image& texture) {
  show(texture);
}

void TextureLoader::onTextureResponseFail() {
  if (onResponse_) onResponse_(false);
  HttpsClient::onTextureResponseFail();
}

void TextureLoader::show(const eng::Image& texture) {
  texture_ = texture;
  const std::string name = ImageTool::cacheNameOf(imageUrl);
  if (!imageTool_->isCacheExist(name)) {
    // A fresh download is kept as it came; only a picture from elsewhere is encoded.
    if (!downloadedPng().empty())
      imageTool_->savePng(name, downloadedPng());
    else
      imageTool_->saveTexture(name, texture);
  }
  if (onResponse_) onResponse_(true);
  HttpsClient::onTextureResponseSuccess(texture);
}

}  // namespace Quorvex
