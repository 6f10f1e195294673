#include "Cache/TextureLoader.h"

#include "Utilities/Logger.h"

namespace Quorvex {

void TextureLoader::onCreate() {
  imageTool_.emplace();
}

void TextureLoader::render(std::string_view address, std::function<void(bool)> onResponse) {
  imageUrl = address;
  if (!imageTool_) imageTool_.emplace();
  const std::string name = ImageTool::cacheNameOf(imageUrl);
  if (imageTool_->isCacheExist(name)) {
    if (auto cached = imageTool_->loadTextureFromCache(name)) {
      show(imageUrl, *cached, std::move(onResponse));
      return;
    }
    Logger::error("Load Cache texture from local is FAIL. Try to download via https : " + imageUrl);
  }
  if (const auto it = pending_.find(imageUrl); it != pending_.end()) {
    it->second = std::move(onResponse);  // the download under way brings this picture
    return;
  }
  pending_.emplace(imageUrl, std::move(onResponse));
  startSequence(sendTextureRequestCoroutine(imageUrl));
}

std::function<void(bool)> TextureLoader::takeCallback(const std::string& address) {
  const auto it = pending_.find(address);
  if (it == pending_.end()) return {};
  std::function<void(bool)> done = std::move(it->second);
  pending_.erase(it);
  return done;
}

void TextureLoader::onTextureResponseSuccess(const eng::RgbaImage& texture) {
  const std::string address = textureReplyUrl();
  // Cached under its own URL's name, whichever render came last.
  const std::string name = ImageTool::cacheNameOf(address);
  if (!imageTool_->isCacheExist(name)) {
    // A fresh download is kept as it came.
    if (!downloadedPng().empty())
      imageTool_->savePng(name, downloadedPng());
    else
      imageTool_->saveTexture(name, texture);
  }
  show(address, texture, takeCallback(address));
}

void TextureLoader::onTextureResponseFail() {
  if (auto done = takeCallback(textureReplyUrl())) done(false);
  HttpsClient::onTextureResponseFail();
}

void TextureLoader::show(const std::string& address, const eng::RgbaImage& texture,
                         std::function<void(bool)> done) {
  // An earlier render finishing late does not cover the picture asked for last.
  if (address == imageUrl) texture_ = texture;
  if (done) done(true);
  HttpsClient::onTextureResponseSuccess(texture);
}

}  // namespace Quorvex
