/*
 * Runs a poll() loop on one thread that moves connections from Reading through Working and Writing
 * to Closing. add() and reply() only queue under the mutex and wake the loop through an eventfd;
 * the loop does the socket work, so connections_ needs no lock. A complete head goes to dispatch_,
 * and the answer comes back as a queued reply matched by id. Errors found here, such as a late or
 * oversized head, are answered through the same answer() without a worker.
 */
#include "app/backend/ConnectionPoller.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <stdexcept>
#include <string_view>

#include "app/backend/PlainReply.h"

namespace backend {
namespace {

using Clock = std::chrono::steady_clock;

// After the reply, what the client still sends is read and dropped for a moment before the
// socket closes: closing with unread bytes would reset the connection and could lose the reply.
constexpr std::chrono::milliseconds kLinger{1000};

void addressOf(const sockaddr_storage& a, std::string& ip, int& port) {
  std::array<char, INET6_ADDRSTRLEN> text{};
  if (a.ss_family == AF_INET) {
    const auto& v4 = reinterpret_cast<const sockaddr_in&>(a);
    ::inet_ntop(AF_INET, &v4.sin_addr, text.data(), text.size());
    port = ntohs(v4.sin_port);
  } else if (a.ss_family == AF_INET6) {
    const auto& v6 = reinterpret_cast<const sockaddr_in6&>(a);
    ::inet_ntop(AF_INET6, &v6.sin6_addr, text.data(), text.size());
    port = ntohs(v6.sin6_port);
  }
  ip = text.data();
}

void endsOf(int fd, GatheredRequest& r) {
  sockaddr_storage a{};
  socklen_t len = sizeof(a);
  if (::getpeername(fd, reinterpret_cast<sockaddr*>(&a), &len) == 0)
    addressOf(a, r.remoteIp, r.remotePort);
  // getpeername() wrote the length it used into len, so it is set back to the full size.
  len = sizeof(a);
  if (::getsockname(fd, reinterpret_cast<sockaddr*>(&a), &len) == 0)
    addressOf(a, r.localIp, r.localPort);
}

// Where the head ends (past its blank line), searching only what `from` has not seen yet.
std::size_t headEnd(const std::string& in, std::size_t from) {
  // The search backs up by up to three bytes because the blank line can be split between two
  // reads, such as "\r\n\r" and then "\n". Bare line feeds end a head too. npos is the largest
  // value, so min() picks the earliest ending found, or npos if there is none.
  const std::string_view s(in);
  const std::size_t crlf = s.find("\r\n\r\n", from >= 3 ? from - 3 : 0);
  const std::size_t lf = s.find("\n\n", from >= 1 ? from - 1 : 0);
  const std::size_t a = crlf == std::string_view::npos ? crlf : crlf + 4;
  const std::size_t b = lf == std::string_view::npos ? lf : lf + 2;
  return std::min(a, b);
}

bool wouldBlock(int err) {
  return err == EAGAIN;  // the same as EWOULDBLOCK here
}

}  // namespace

ConnectionPoller::ConnectionPoller(PollerLimits limits, Dispatch dispatch)
    : limits_(limits), dispatch_(std::move(dispatch)) {
  wakeFd_ = ::eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC);
  if (wakeFd_ < 0) throw std::runtime_error("cannot create the poller's wake-up event");
  // The thread starts last, when the members it uses are ready.
  thread_ = std::thread([this] { run(); });
}

ConnectionPoller::~ConnectionPoller() {
  stop();
  ::close(wakeFd_);
}

void ConnectionPoller::add(int fd) {
  {
    // Under the lock a socket either gets into incoming_ before stop() sets the flag, and the loop
    // or stop() deals with it, or it is turned away and closed below.
    std::lock_guard lock(mutex_);
    if (!stopping_) {
      incoming_.push_back(fd);
      fd = -1;
    }
  }
  if (fd >= 0) {
    ::close(fd);
    return;
  }
  wake();
}

void ConnectionPoller::reply(Id id, std::string bytes) {
  {
    std::lock_guard lock(mutex_);
    replies_.emplace_back(id, std::move(bytes));
  }
  wake();
}

void ConnectionPoller::stop() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  wake();
  // The join comes before connections_ is touched, since the thread owns it until then. stop()
  // must not be called from within dispatch_, where the thread would be joining itself.
  if (thread_.joinable()) thread_.join();
  for (const auto& [id, c] : connections_)
    ::close(c.fd);
  connections_.clear();
  std::lock_guard lock(mutex_);
  for (const int fd : incoming_)
    ::close(fd);
  incoming_.clear();
}

void ConnectionPoller::wake() {
  const std::uint64_t one = 1;
  [[maybe_unused]] const auto n = ::write(wakeFd_, &one, sizeof(one));
}

void ConnectionPoller::run() {
  std::vector<pollfd> fds;
  std::vector<Id> ids;
  while (true) {
    {
      std::lock_guard lock(mutex_);
      if (stopping_) return;
    }
    takeNewWork();
    expire();

    fds.assign(1, pollfd{wakeFd_, POLLIN, 0});
    ids.assign(1, 0);
    auto nearest = Clock::time_point::max();
    for (const auto& [id, c] : connections_) {
      // A connection with a worker is neither polled nor timed; its reply wakes the loop through
      // wakeFd_.
      if (c.phase == Phase::Working) continue;
      fds.push_back({c.fd, static_cast<short>(c.phase == Phase::Writing ? POLLOUT : POLLIN), 0});
      ids.push_back(id);
      nearest = std::min(nearest, c.deadline);
    }
    int timeoutMs = -1;
    if (nearest != Clock::time_point::max()) {
      // Rounded up, so 0.4 ms left waits 1 ms; rounded down to 0 it would spin until the deadline.
      // With no deadline the timeout stays -1 and poll() waits for an event.
      const auto left = std::chrono::ceil<std::chrono::milliseconds>(nearest - Clock::now());
      timeoutMs =
          static_cast<int>(std::clamp<std::chrono::milliseconds::rep>(left.count(), 0, 60'000));
    }
    if (::poll(fds.data(), fds.size(), timeoutMs) < 0) {
      if (errno != EINTR) std::this_thread::sleep_for(std::chrono::milliseconds(10));
      continue;  // out of memory for a moment: try again rather than stop serving
    }

    if (fds[0].revents != 0) {
      std::uint64_t count = 0;
      [[maybe_unused]] const auto n = ::read(wakeFd_, &count, sizeof(count));
    }
    for (std::size_t i = 1; i < fds.size(); ++i) {
      if (fds[i].revents == 0) continue;
      const auto it = connections_.find(ids[i]);
      if (it == connections_.end()) continue;
      // poll() also reports errors and hang-ups that were not asked for; the recv() or send() that
      // follows meets them and closes the connection.
      if (it->second.phase == Phase::Writing)
        onWritable(it->first, it->second);
      else
        onReadable(it->first, it->second);
    }
  }
}

void ConnectionPoller::takeNewWork() {
  std::vector<int> incoming;
  std::vector<std::pair<Id, std::string>> replies;
  {
    std::lock_guard lock(mutex_);
    incoming.swap(incoming_);
    replies.swap(replies_);
  }
  for (const int fd : incoming)
    open(fd);
  for (auto& [id, bytes] : replies) {
    const auto it = connections_.find(id);
    if (it == connections_.end()) continue;
    if (bytes.empty()) bytes = plainErrorReply(400, "Bad Request", "the request could not be read");
    answer(id, it->second, std::move(bytes));
  }
}

void ConnectionPoller::open(int fd) {
  const int flags = ::fcntl(fd, F_GETFL, 0);
  if (flags < 0 || ::fcntl(fd, F_SETFL, flags | O_NONBLOCK) < 0) {
    ::close(fd);
    return;
  }
  if (connections_.size() >= limits_.maxConnections) {
    // One attempt to say why, then the slot is given up at once.
    const std::string busy =
        plainErrorReply(503, "Service Unavailable", "too many open connections");
    [[maybe_unused]] const auto n = ::send(fd, busy.data(), busy.size(), MSG_NOSIGNAL);
    ::close(fd);
    return;
  }
  // Ids are not reused, unlike descriptors, so a late reply cannot reach a newer connection.
  const Id id = nextId_++;
  Connection& c = connections_[id];
  c.fd = fd;
  // Set once and not moved by arriving bytes, so a client sending one byte at a time still runs
  // out of time.
  c.deadline = Clock::now() + limits_.readTimeout;
  endsOf(fd, c.ends);
}

void ConnectionPoller::onReadable(Id id, Connection& c) {
  std::array<char, 4096> buf{};
  while (true) {
    const ssize_t n = ::recv(c.fd, buf.data(), buf.size(), 0);
    if (n == 0) return close(id);  // the client went away (or, lingering, finished)
    if (n < 0) {
      if (errno == EINTR) continue;
      if (wouldBlock(errno)) break;
      return close(id);
    }
    if (c.phase == Phase::Closing) continue;  // dropped
    const std::size_t seen = c.in.size();
    c.in.append(buf.data(), static_cast<std::size_t>(n));
    const std::size_t end = headEnd(c.in, seen);
    if (end != std::string::npos && end <= limits_.maxHeadBytes) {
      // Whatever was read past the head, such as a body, is dropped. The phase changes before the
      // hand-over, and a reply that comes at once just waits in the queue for the next round.
      c.ends.head = c.in.substr(0, end);
      c.in.clear();
      c.phase = Phase::Working;
      if (!dispatch_(id, c.ends))
        answer(id, c, plainErrorReply(503, "Service Unavailable", "every worker is busy"));
      return;
    }
    if (c.in.size() > limits_.maxHeadBytes)
      return answer(id, c,
                    plainErrorReply(431, "Request Header Fields Too Large",
                                    "the request head is longer than " +
                                        std::to_string(limits_.maxHeadBytes) + " bytes"));
  }
}

void ConnectionPoller::onWritable(Id id, Connection& c) {
  while (c.sent < c.out.size()) {
    const ssize_t n = ::send(c.fd, c.out.data() + c.sent, c.out.size() - c.sent, MSG_NOSIGNAL);
    if (n < 0) {
      if (errno == EINTR) continue;
      // The rest waits for POLLOUT: with 6000 of 10000 bytes sent, the next call goes on at offset
      // 6000.
      if (wouldBlock(errno)) return;
      return close(id);
    }
    c.sent += static_cast<std::size_t>(n);
  }
  ::shutdown(c.fd, SHUT_WR);
  c.out.clear();
  c.phase = Phase::Closing;
  c.deadline = Clock::now() + kLinger;
}

// Tries to send at once rather than wait for the next poll(). That can end in close(), which
// destroys c, so callers must not use c afterwards. The deadline is set first because a finished
// send replaces it with the linger time.
void ConnectionPoller::answer(Id id, Connection& c, std::string bytes) {
  c.out = std::move(bytes);
  c.sent = 0;
  c.in.clear();
  c.phase = Phase::Writing;
  c.deadline = Clock::now() + limits_.writeTimeout;
  onWritable(id, c);
}

void ConnectionPoller::close(Id id) {
  const auto it = connections_.find(id);
  if (it == connections_.end()) return;
  ::close(it->second.fd);
  connections_.erase(it);
}

void ConnectionPoller::expire() {
  const auto now = Clock::now();
  // Collected first, as answer() and close() can erase from the map and would upset the loop over
  // it.
  std::vector<Id> due;
  for (const auto& [id, c] : connections_)
    if (c.phase != Phase::Working && c.deadline <= now) due.push_back(id);
  for (const Id id : due) {
    Connection& c = connections_.at(id);
    if (c.phase == Phase::Reading) {
      answer(id, c,
             plainErrorReply(408, "Request Timeout",
                             "the request did not arrive within " +
                                 std::to_string(limits_.readTimeout.count()) + " ms"));
    } else {
      close(id);  // the reply was not taken in time, or the linger is over
    }
  }
}

}  // namespace backend
