/*
 * Hashes the bytes in one OpenSSL call, then writes each byte as two hex digits, high half first,
 * so 0x0A becomes "0a"; empty input is hashed like any other.
 */
#include "engine/crypto/Sha256.h"

#include <openssl/evp.h>

#include <array>

namespace eng::crypto {

std::string sha256Hex(std::string_view data) {
  std::array<unsigned char, EVP_MAX_MD_SIZE> digest{};
  unsigned int len = 0;
  EVP_Digest(data.data(), data.size(), digest.data(), &len, EVP_sha256(), nullptr);
  static constexpr char kHex[] = "0123456789abcdef";
  std::string out;
  out.reserve(len * 2u);
  for (unsigned int i = 0; i < len; ++i) {
    out += kHex[digest[i] >> 4];
    out += kHex[digest[i] & 0xF];
  }
  return out;
}

}  // namespace eng::crypto
