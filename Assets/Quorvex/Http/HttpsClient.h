#pragma once
// The base of every SDK request: a component that GETs a JSON reply, a plain reply or a PNG
// image from the publisher's backend (or a server-supplied resource URL), decides success and
// calls the overridable handlers. Results arrive on the main thread in a later frame than the
// request; when the component is destroyed first, its request completes into nothing.

#include <chrono>
#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Json.h"
#include "engine/image/Image.h"
#include "engine/image/PngDecodeWorker.h"

namespace Quorvex::Http {

class HttpsClient : public eng::Component {
 public:
  // Limits of the replies; both lead to the fail path when exceeded.
  static constexpr std::size_t kMaxJsonBytes = 1u << 20;
  static constexpr std::size_t kMaxImageBytes = 4u << 20;

  // Either running out leads to the fail path.
  std::chrono::milliseconds connectTimeout{10'000};
  std::chrono::milliseconds totalTimeout{30'000};

  std::function<void(bool)> onGETResponse;
  std::function<void(bool)> onTextureResponse;
  std::string url;  // the URL of the last GET started

  // URL building. Every path piece goes through addResource, which percent-encodes it.
  static std::string resolve(std::string_view path);  // HOST + path
  static void addResource(std::string& url, std::string_view resource);
  static void addResource(std::string& url, const char* resource) {
    addResource(url, std::string_view(resource));
  }
  static void addResource(std::string& url, int resource);
  // The part after the last "/" (the whole text when there is none).
  static std::string resourceIdOf(std::string_view url);

  // Stores `url` and starts the GET on this component.
  void sendGETRequest(std::string url, bool isResponseJson);
  // The GET of `url` as a sequence (subclasses start it directly after setting `url`).
  eng::Sequence sendGETRequestCoroutine(bool isResponseJson);
  // The image download as a sequence.
  eng::Sequence sendTextureRequestCoroutine(std::string imageUrl);

 protected:
  virtual void onTextureResponseSuccess(const eng::RgbaImage& texture);
  virtual void onTextureResponseFail();
  virtual void onGETResponseSuccess();
  virtual void onGETResponseSuccess(const eng::Json& json);
  virtual void onGETResponseFail();

  // The PNG file as downloaded, while onTextureResponseSuccess runs (it decoded, so it is a
  // valid picture within the size cap).
  const std::string& downloadedPng() const { return downloadedPng_; }
  // The URL of the download whose reply is being handled, while the texture handlers run.
  const std::string& textureReplyUrl() const { return textureReplyUrl_; }

 private:
  std::string downloadedPng_;
  std::string textureReplyUrl_;
  std::unique_ptr<eng::png::DecodeWorker> decoder_;  // made with the first picture
};

}  // namespace Quorvex::Http
