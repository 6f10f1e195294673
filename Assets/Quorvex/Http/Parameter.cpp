/*
 * Grows one URL string in call order; each overload reaches appendKey, which writes separator, key
 * and "=" before the value follows.
 */
#include "Http/Parameter.h"

#include "Http/QuorvexHttpConfig.h"
#include "engine/http/Url.h"

namespace Quorvex::Http {

void Parameter::appendKey(std::string_view key) {
  // The flag decides, not the text: a starting URL that already holds a query would get a second
  // "?".
  url_ += isFirstParameter_ ? QuorvexHttpConfig::QUERY_STRING : QuorvexHttpConfig::AND;
  isFirstParameter_ = false;
  url_ += eng::http::percentEncode(key);
  url_ += QuorvexHttpConfig::EQUAL;
}

Parameter& Parameter::addParamater(std::string_view key, std::string_view value) {
  appendKey(key);
  url_ += eng::http::percentEncode(value);
  return *this;
}

Parameter& Parameter::addParamater(std::string_view key, int value) {
  return addParamater(key, std::string_view(std::to_string(value)));
}

// Key "k" with "a" and "b" gives "k=a,b"; an empty list still leaves "k=".
Parameter& Parameter::addParamater(std::string_view key, const std::vector<std::string>& values) {
  appendKey(key);
  for (std::size_t i = 0; i < values.size(); ++i) {
    if (i) url_ += QuorvexHttpConfig::COMMA;
    url_ += eng::http::percentEncode(values[i]);
  }
  return *this;
}

}  // namespace Quorvex::Http
