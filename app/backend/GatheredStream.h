#pragma once
// The HTTP library's stream over a request head the poller already gathered: reads come from
// that text, writes collect the reply. A worker handling it never waits on a client.

#include <httplib.h>

#include <string>

#include "app/backend/ConnectionPoller.h"

namespace backend {

class GatheredStream : public httplib::Stream {
 public:
  explicit GatheredStream(const GatheredRequest& request) : request_(request) {}

  bool is_readable() const override { return at_ < request_.head.size(); }
  bool is_writable() const override { return true; }
  ssize_t read(char* ptr, size_t size) override;
  ssize_t write(const char* ptr, size_t size) override;
  void get_remote_ip_and_port(std::string& ip, int& port) const override;
  void get_local_ip_and_port(std::string& ip, int& port) const override;
  // No socket: nothing may reach the client but the collected reply.
  socket_t socket() const override { return INVALID_SOCKET; }

  std::string takeReply() { return std::move(reply_); }

 private:
  const GatheredRequest& request_;
  std::size_t at_ = 0;
  std::string reply_;
};

}  // namespace backend
