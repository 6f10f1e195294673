/*
 * Lets the HTTP library parse a request from memory and gathers what it writes back. at_ moves
 * forward by what was copied and never passes the end of the head, so once all is read, read()
 * returns 0, the sign for end of input.
 */
#include "app/backend/GatheredStream.h"

#include <algorithm>

namespace backend {

ssize_t GatheredStream::read(char* ptr, size_t size) {
  const std::size_t n = std::min(size, request_.head.size() - at_);
  request_.head.copy(ptr, n, at_);
  at_ += n;
  return static_cast<ssize_t>(n);
}

ssize_t GatheredStream::write(const char* ptr, size_t size) {
  reply_.append(ptr, size);
  return static_cast<ssize_t>(size);
}

void GatheredStream::get_remote_ip_and_port(std::string& ip, int& port) const {
  ip = request_.remoteIp;
  port = request_.remotePort;
}

void GatheredStream::get_local_ip_and_port(std::string& ip, int& port) const {
  ip = request_.localIp;
  port = request_.localPort;
}

}  // namespace backend
