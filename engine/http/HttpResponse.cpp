/*
 * Looks up reply headers by name, ignoring case, over the list in order of arrival; repeated
 * headers are all kept there.
 */
#include "engine/http/HttpResponse.h"

#include <algorithm>
#include <cctype>

namespace eng::http {
namespace {

bool sameName(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           // The casts matter: tolower is undefined for negative char values.
           return std::tolower(static_cast<unsigned char>(x)) ==
                  std::tolower(static_cast<unsigned char>(y));
         });
}

}  // namespace

std::optional<std::string_view> HttpResponse::header(std::string_view name) const {
  // Walks backwards, so the first match is the latest header.
  for (auto it = headers.rbegin(); it != headers.rend(); ++it)
    if (sameName(it->name, name)) return std::string_view(it->value);
  return std::nullopt;
}

std::size_t HttpResponse::headerCount(std::string_view name) const {
  return static_cast<std::size_t>(std::count_if(
      headers.begin(), headers.end(), [&](const HttpHeader& h) { return sameName(h.name, name); }));
}

}  // namespace eng::http
