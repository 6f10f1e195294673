#pragma once
// Appends query parameters to a URL: "?" before the first, "&" before the others. Keys and
// values are percent-encoded; the items of a list value are encoded one by one and joined
// by ",".

#include <string>
#include <string_view>
#include <vector>

namespace Quorvex::Http {

class Parameter {
 public:
  explicit Parameter(std::string url) : url_(std::move(url)) {}

  Parameter& addParamater(std::string_view key, std::string_view value);
  Parameter& addParamater(std::string_view key, const char* value) {
    return addParamater(key, std::string_view(value));
  }
  Parameter& addParamater(std::string_view key, int value);
  Parameter& addParamater(std::string_view key, const std::vector<std::string>& values);

  const std::string& getUrl() const { return url_; }
  bool isFirstParameter() const { return isFirstParameter_; }

 private:
  void appendKey(std::string_view key);
  std::string url_;
  bool isFirstParameter_ = true;
};

}  // namespace Quorvex::Http
