/*
 * Runs HTTP transfers on one libcurl multi handle, driven wholly by the thread that calls poll()
 * or settle(). A request waits in the transfer list until startQueued() gives it a deadline and
 * launches it; perform() then moves the sockets on, and ended() turns each result into a failure,
 * a finished reply or a relaunch at the redirect target. Finished transfers stay listed until
 * poll() takes them out and completes their operations, so settle() may wait on the network yet
 * never runs a callback. A transfer has an easy handle exactly while it is running.
 */
#include "engine/http/HttpClient.h"

#include <curl/curl.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/http/Url.h"

namespace eng::http {
namespace {

using SteadyClock = std::chrono::steady_clock;

std::string trim(std::string_view s) {
  const auto b = s.find_first_not_of(" \t\r\n");
  // Text of nothing but white space has to leave here, since b would be npos below. Otherwise "  a
  // b\r\n" gives b = 2 and e = 4, so three characters are kept, the inner space among them.
  if (b == std::string_view::npos) return {};
  const auto e = s.find_last_not_of(" \t\r\n");
  return std::string(s.substr(b, e - b + 1));
}

bool isRedirect(long status) {
  return status == 301 || status == 302 || status == 303 || status == 307 || status == 308;
}

// Where a redirect may lead: https, or from a loopback http server to another loopback one.
bool redirectAllowed(std::string_view from, std::string_view to) {
  const auto target = parseUrl(to);
  if (!target) return false;
  if (target->scheme == "https") return true;
  const auto source = parseUrl(from);
  return source && source->scheme == "http" && isLoopbackHost(source->host) &&
         target->scheme == "http" && isLoopbackHost(target->host);
}

}  // namespace

// The fields {"a", "1 2"} and {"b", ""} give "a=1%202&b=". Every field adds at least its "=", so a
// non-empty body is enough to tell that a separator is due, even after an empty name.
std::string encodeForm(const std::vector<std::pair<std::string, std::string>>& fields) {
  std::string body;
  for (const auto& field : fields) {
    if (!body.empty()) body += '&';
    body += percentEncode(field.first);
    body += '=';
    body += percentEncode(field.second);
  }
  return body;
}

struct HttpClient::Impl {
  struct Transfer {
    std::shared_ptr<HttpOperation> op;
    HttpRequest request;
    std::string currentUrl;
    std::string formBody;  // kept alive for libcurl while the transfer runs
    curl_slist* headers = nullptr;
    CURL* easy = nullptr;
    HttpResponse response;
    std::array<char, CURL_ERROR_SIZE> errorBuffer{};
    // Set once when the transfer starts and kept over relaunches, so all redirects share one time
    // budget.
    SteadyClock::time_point deadline{};
    bool started = false;
    bool bodyTooLarge = false;
    bool done = false;
  };

  CURLM* multi = nullptr;
  // Held by pointer because libcurl keeps the raw address of each running Transfer; growing or
  // compacting the vector must not move them.
  std::vector<std::unique_ptr<Transfer>> transfers;

  static std::size_t onBody(char* data, std::size_t size, std::size_t count, void* user) {
    auto* t = static_cast<Transfer*>(user);
    const std::size_t n = size * count;
    // Checked before appending, so a body of exactly maxBodyBytes passes and one byte more aborts.
    // The flag lets ended() report the size rather than libcurl's general write error.
    if (t->response.body.size() + n > t->request.maxBodyBytes) {
      t->bodyTooLarge = true;
      return 0;  // aborts the transfer
    }
    t->response.body.append(data, n);
    return n;
  }

  static std::size_t onHeader(char* data, std::size_t size, std::size_t count, void* user) {
    auto* t = static_cast<Transfer*>(user);
    const std::size_t n = size * count;
    const std::string_view line(data, n);
    if (line.starts_with("HTTP/")) {
      // Without this, headers of an interim reply would be mixed with those of the final one.
      t->response.headers.clear();  // a new reply (after an interim 1xx) starts here
    } else if (const auto colon = line.find(':'); colon != std::string_view::npos) {
      t->response.headers.push_back({trim(line.substr(0, colon)), trim(line.substr(colon + 1))});
    }
    return n;
  }

  // Sets only the error and the done mark: status, headers and body received so far stay in the
  // response, so readers must look at the error first.
  void fail(Transfer& t, std::string why) {
    t.response.error = std::move(why);
    t.done = true;
  }

  // Can be called again at no cost, as both pointers are cleared. The easy handle leaves the multi
  // handle before it is destroyed, and the header list is freed only after the handle that refers
  // to it.
  void release(Transfer& t) {
    if (t.easy) {
      curl_multi_remove_handle(multi, t.easy);
      curl_easy_cleanup(t.easy);
      t.easy = nullptr;
    }
    if (t.headers) {
      curl_slist_free_all(t.headers);
      t.headers = nullptr;
    }
  }

  // Sets up and adds the easy handle for t.currentUrl; false (and t failed) when refused.
  bool launch(Transfer& t) {
    std::string why;
    // Runs for the first URL and again for each redirect target.
    if (!isAllowedUrl(t.currentUrl, &why)) {
      fail(t, why);
      return false;
    }
    const auto remaining =
        std::chrono::duration_cast<std::chrono::milliseconds>(t.deadline - SteadyClock::now());
    // The cast drops fractions, so less than a millisecond left counts as none. That matters
    // below: libcurl reads a time-out of 0 as no limit at all.
    if (remaining.count() <= 0) {
      fail(t, "Operation timed out");
      return false;
    }
    t.easy = curl_easy_init();
    if (!t.easy) {
      fail(t, "cannot create a transfer");
      return false;
    }
    CURL* e = t.easy;
    t.errorBuffer[0] = '\0';
    curl_easy_setopt(e, CURLOPT_URL, t.currentUrl.c_str());
    if (t.request.method == HttpRequest::Method::PostForm) {
      t.formBody = encodeForm(t.request.form);
      curl_easy_setopt(e, CURLOPT_POST, 1L);
      // libcurl does not copy this buffer, so formBody must stay unchanged until release().
      curl_easy_setopt(e, CURLOPT_POSTFIELDS, t.formBody.c_str());
      curl_easy_setopt(e, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(t.formBody.size()));
      // No "Expect: 100-continue" round trip; the content type says how the body is encoded.
      t.headers = curl_slist_append(t.headers, "Content-Type: application/x-www-form-urlencoded");
      t.headers = curl_slist_append(t.headers, "Expect:");
      curl_easy_setopt(e, CURLOPT_HTTPHEADER, t.headers);
    } else {
      curl_easy_setopt(e, CURLOPT_HTTPGET, 1L);
    }
    curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https");
    // Redirects come back to ended() as ordinary replies, where the target is checked before
    // anything is sent to it.
    curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, 0L);
    curl_easy_setopt(e, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(e, CURLOPT_SSL_VERIFYHOST, 2L);
    curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
    // Loopback servers are reached directly, whatever proxy the environment names.
    curl_easy_setopt(e, CURLOPT_NOPROXY, "localhost,127.0.0.1,::1");
    // With 10 s allowed for connecting but 4 s left of the total, connecting gets 4 s.
    curl_easy_setopt(e, CURLOPT_CONNECTTIMEOUT_MS,
                     static_cast<long>(std::min(t.request.connectTimeout, remaining).count()));
    curl_easy_setopt(e, CURLOPT_TIMEOUT_MS, static_cast<long>(remaining.count()));
    // Refuses a reply whose announced length is too large before its body is read; onBody() covers
    // replies that announce none.
    curl_easy_setopt(e, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(t.request.maxBodyBytes));
    curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, &Impl::onBody);
    curl_easy_setopt(e, CURLOPT_WRITEDATA, &t);
    curl_easy_setopt(e, CURLOPT_HEADERFUNCTION, &Impl::onHeader);
    curl_easy_setopt(e, CURLOPT_HEADERDATA, &t);
    curl_easy_setopt(e, CURLOPT_ERRORBUFFER, t.errorBuffer.data());
    curl_easy_setopt(e, CURLOPT_PRIVATE, &t);
    if (curl_multi_add_handle(multi, e) != CURLM_OK) {
      release(t);
      fail(t, "cannot start the transfer");
      return false;
    }
    return true;
  }

  void ended(Transfer& t, CURLcode code) {
    if (code != CURLE_OK) {
      std::string why;
      // The most telling reason wins: the size cap, then libcurl's detailed text, then the general
      // text for the code.
      if (t.bodyTooLarge || code == CURLE_FILESIZE_EXCEEDED)
        why = "reply larger than " + std::to_string(t.request.maxBodyBytes) + " bytes";
      else if (t.errorBuffer[0] != '\0')
        why = t.errorBuffer.data();
      else
        why = curl_easy_strerror(code);
      release(t);
      fail(t, std::move(why));
      return;
    }
    long status = 0;
    curl_easy_getinfo(t.easy, CURLINFO_RESPONSE_CODE, &status);
    t.response.status = static_cast<int>(status);
    char* location = nullptr;
    curl_easy_getinfo(t.easy, CURLINFO_REDIRECT_URL, &location);
    if (isRedirect(status) && location && *location) {
      // Copied because the string belongs to the easy handle that release() destroys.
      const std::string target = location;
      release(t);
      // With a limit of 5, the fifth redirect sees a count of 4 and is followed; the sixth sees 5
      // and fails.
      if (t.response.redirects >= t.request.maxRedirects) {
        fail(t, "too many redirects (more than " + std::to_string(t.request.maxRedirects) + ")");
        return;
      }
      if (!redirectAllowed(t.currentUrl, target)) {
        fail(t, "redirect to a URL that is not https refused");
        return;
      }
      const int redirects = t.response.redirects + 1;
      if (status != 307 && status != 308) t.request.method = HttpRequest::Method::Get;
      // Clears the redirect's own headers and body, so the size cap starts afresh for the next
      // reply; only the count carries over.
      t.response = HttpResponse{};
      t.response.redirects = redirects;
      t.currentUrl = target;
      // The result can be ignored, since a refused launch has already marked the transfer failed.
      launch(t);
      return;
    }
    release(t);
    t.done = true;
  }

  // Nobody waits for these any more: stop them without a word.
  void dropAbandoned() {
    std::erase_if(transfers, [&](const std::unique_ptr<Transfer>& t) {
      // The transfer itself holds one reference; a count above 1 means somebody else still holds
      // the operation.
      if (t->op.use_count() > 1) return false;
      release(*t);
      return true;
    });
  }

  void startQueued() {
    for (auto& t : transfers) {
      if (t->started) continue;
      t->started = true;
      // Time spent in the queue before this point does not count against the total.
      t->deadline = SteadyClock::now() + t->request.totalTimeout;
      if (!multi) {
        fail(*t, "HTTP client unavailable");
        continue;
      }
      launch(*t);
    }
  }

  // Moves the running transfers on; those that end are marked done (or relaunched on a
  // redirect).
  void perform() {
    if (!multi) return;
    int running = 0;
    curl_multi_perform(multi, &running);
    int left = 0;
    while (CURLMsg* msg = curl_multi_info_read(multi, &left)) {
      if (msg->msg != CURLMSG_DONE) continue;
      Transfer* t = nullptr;
      curl_easy_getinfo(msg->easy_handle, CURLINFO_PRIVATE, &t);
      // ended() removes the easy handle, which invalidates msg, so the result is passed by value
      // and msg is not touched afterwards.
      if (t) ended(*t, msg->data.result);
    }
  }

  bool anyRunning() const {
    return std::any_of(transfers.begin(), transfers.end(),
                       [](const std::unique_ptr<Transfer>& t) { return t->easy != nullptr; });
  }
};

HttpClient::HttpClient() : impl_(std::make_unique<Impl>()) {
  curl_global_init(CURL_GLOBAL_DEFAULT);
  impl_->multi = curl_multi_init();
  if (!impl_->multi) log::error("HTTP client: libcurl could not be initialised");
}

HttpClient::~HttpClient() {
  for (auto& t : impl_->transfers) {
    impl_->release(*t);
    HttpResponse r;
    r.error = "HTTP client shut down";
    t->op->finish(std::move(r));
  }
  impl_->transfers.clear();
  if (impl_->multi) curl_multi_cleanup(impl_->multi);
  curl_global_cleanup();
}

std::shared_ptr<HttpOperation> HttpClient::get(HttpRequest request) {
  auto t = std::make_unique<Impl::Transfer>();
  t->op = std::make_shared<HttpOperation>();
  // Copied before the request is moved from on the next line.
  t->currentUrl = request.url;
  t->request = std::move(request);
  auto op = t->op;
  impl_->transfers.push_back(std::move(t));
  return op;
}

std::shared_ptr<HttpOperation> HttpClient::postForm(HttpRequest request) {
  request.method = HttpRequest::Method::PostForm;
  return get(std::move(request));
}

void HttpClient::input(World& world) {
  (void)world;
  poll();
}

void HttpClient::settle(World& world) {
  (void)world;
  settle();
}

void HttpClient::poll() {
  Impl& m = *impl_;
  m.dropAbandoned();
  m.startQueued();
  m.perform();

  // Completion callbacks may queue new requests: take the finished ones out first.
  std::vector<std::unique_ptr<Impl::Transfer>> finished;
  // Moving out leaves null entries, which must be erased before any callback runs, as other
  // methods dereference every entry.
  for (auto& t : m.transfers)
    if (t->done) finished.push_back(std::move(t));
  std::erase(m.transfers, nullptr);
  for (auto& t : finished)
    t->op->finish(std::move(t->response));
}

void HttpClient::settle() {
  Impl& m = *impl_;
  m.dropAbandoned();
  m.startQueued();
  m.perform();
  // Each transfer carries libcurl's time-outs (connect and total), so this ends.
  while (m.multi && m.anyRunning()) {
    // Sleeps until a socket is ready or 100 ms pass. A redirect relaunched by perform() has a new
    // easy handle and so keeps the loop going.
    curl_multi_poll(m.multi, nullptr, 0, 100, nullptr);
    m.perform();
  }
}

std::size_t HttpClient::activeCount() const {
  // Also counts transfers that have ended but await completion by the next poll.
  return impl_->transfers.size();
}

}  // namespace eng::http
