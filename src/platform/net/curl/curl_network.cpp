/*
 * Fetches web addresses with libcurl on one worker thread and hands addresses to the desktop's
 * browser. A request gets an id; its job goes to the worker through a locked queue, and the result
 * comes back through another and is matched to the waiting reply by that id. Reply objects are
 * written only in begin_frame, so callers read them without a lock. The worker thread alone drives
 * the transfers; other threads just wake it.
 */
#include "platform/net/curl/curl_network.hpp"

#include <curl/curl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <cstring>

extern char** environ;

namespace reef {

namespace {

// Byte limit for a body. A probe's 0 is never tested, as start installs no body callback for it.
size_t cap_of(NetKind kind) {
  switch (kind) {
    case NetKind::Probe: return 0;
    case NetKind::Text: return kTextLimit;
    case NetKind::Picture: return kPictureLimit;
  }
  return 0;
}

// One transfer's state, owned by the worker while it runs.
struct Transfer {
  uint64_t id = 0;
  NetKind kind = NetKind::Text;
  size_t cap = 0;
  bool over_cap = false;
  std::vector<uint8_t> body;
  char error[CURL_ERROR_SIZE] = {};
};

// Returning fewer bytes than were offered makes curl abort the transfer, and over_cap tells finish
// why. The test precedes the append: with 60000 bytes held and a limit of 65536, a chunk of 16384
// is refused whole. A body of exactly the limit passes.
size_t on_body(char* data, size_t size, size_t count, void* user) {
  auto* t = static_cast<Transfer*>(user);
  size_t n = size * count;
  if (t->body.size() + n > t->cap) {
    t->over_cap = true;
    return 0;  // stops the transfer
  }
  t->body.insert(t->body.end(), data, data + n);
  return n;
}

// curl's global setup is done once per process, however many workers are made.
std::once_flag curl_ready;

}  // namespace

// The worker thread: takes queued jobs, drives the multi handle, and leaves finished replies for
// the main thread. Nothing here logs: the log belongs to the main thread.
struct CurlNetwork::Worker {
  NetConfig config;
  CURLM* multi = nullptr;
  // Guards `queued`, `finished` and `stop`, which both threads touch.
  std::mutex mutex;
  std::vector<Job> queued;
  std::vector<Finished> finished;
  bool stop = false;
  std::thread thread;

  explicit Worker(NetConfig c) : config(c) {
    std::call_once(curl_ready, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
    multi = curl_multi_init();
    // Started last, because run uses `multi` at once.
    thread = std::thread([this] { run(); });
  }

  ~Worker() {
    {
      std::lock_guard lock(mutex);
      stop = true;
    }
    // Cuts the worker's poll short so that join returns soon. The multi handle may be freed only
    // after the thread has ended.
    curl_multi_wakeup(multi);
    thread.join();
    curl_multi_cleanup(multi);
  }

  void post(Job job) {
    {
      std::lock_guard lock(mutex);
      queued.push_back(std::move(job));
    }
    curl_multi_wakeup(multi);
  }

  void start(const Job& job, std::vector<CURL*>& running) {
    auto* t = new Transfer;
    t->id = job.id;
    t->kind = job.kind;
    t->cap = cap_of(job.kind);
    CURL* e = curl_easy_init();
    // curl copies the address, so the job may go away while the transfer runs.
    curl_easy_setopt(e, CURLOPT_URL, job.url.c_str());
    // The handle carries the Transfer from here on; finish or close gets it back and deletes it.
    curl_easy_setopt(e, CURLOPT_PRIVATE, t);
    curl_easy_setopt(e, CURLOPT_ERRORBUFFER, t->error);
    // Keeps curl from using signals for time-outs, which do not suit a program with several
    // threads.
    curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https");
    // curl follows redirects by itself without asking refuse_address, so the limit on schemes is
    // set for them too.
    curl_easy_setopt(e, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(e, CURLOPT_MAXREDIRS, kMaxRedirects);
    curl_easy_setopt(e, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(e, CURLOPT_SSL_VERIFYHOST, 2L);
    curl_easy_setopt(e, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(config.connect_timeout_seconds * 1000));
    curl_easy_setopt(e, CURLOPT_TIMEOUT_MS, static_cast<long>(config.total_timeout_seconds * 1000));
    curl_easy_setopt(e, CURLOPT_USERAGENT, "ReefStrike");
    if (job.kind == NetKind::Probe) {
      curl_easy_setopt(e, CURLOPT_NOBODY, 1L);
    } else {
      // Stops a transfer whose announced size is over the cap; on_body catches those that announce
      // none.
      curl_easy_setopt(e, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(t->cap));
      curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, on_body);
      curl_easy_setopt(e, CURLOPT_WRITEDATA, t);
    }
    curl_multi_add_handle(multi, e);
    running.push_back(e);
  }

  Finished finish(CURL* e, CURLcode result) {
    Transfer* t = nullptr;
    curl_easy_getinfo(e, CURLINFO_PRIVATE, reinterpret_cast<char**>(&t));
    long status = 0;
    curl_easy_getinfo(e, CURLINFO_RESPONSE_CODE, &status);
    Finished f{t->id, {}};
    // Tested before the general failure, since a transfer stopped by on_body would otherwise
    // report just a write error.
    if (t->over_cap || result == CURLE_FILESIZE_EXCEEDED) {
      f.reply.state = NetState::Failed;
      f.reply.status = status;
      f.reply.error = fmt::format("the answer is larger than {} bytes", t->cap);
    } else if (result != CURLE_OK) {
      f.reply.state = NetState::Failed;
      // The buffer stays empty for some errors; curl's general text for the code then stands in.
      f.reply.error = t->error[0] ? t->error : curl_easy_strerror(result);
    } else {
      // Still on the worker thread, so decoding a picture costs the frame nothing.
      settle_reply(f.reply, t->kind, status, std::move(t->body));
    }
    delete t;
    return f;
  }

  // Ends a transfer that was still running at shutdown; no reply comes of it.
  void close(CURL* e) {
    Transfer* t = nullptr;
    curl_easy_getinfo(e, CURLINFO_PRIVATE, reinterpret_cast<char**>(&t));
    curl_multi_remove_handle(multi, e);
    curl_easy_cleanup(e);
    delete t;
  }

  void run() {
    std::vector<CURL*> running;
    for (;;) {
      std::vector<Job> jobs;
      {
        std::lock_guard lock(mutex);
        if (stop) break;
        // Swapping keeps the lock short: transfers are set up without holding up post.
        jobs.swap(queued);
      }
      for (const Job& j : jobs) start(j, running);
      int still = 0;
      curl_multi_perform(multi, &still);
      int left = 0;
      while (CURLMsg* m = curl_multi_info_read(multi, &left)) {
        if (m->msg != CURLMSG_DONE) continue;
        // The message is no longer valid once its handle is removed, so handle and result are read
        // first.
        CURL* e = m->easy_handle;
        Finished f = finish(e, m->data.result);
        curl_multi_remove_handle(multi, e);
        curl_easy_cleanup(e);
        std::erase(running, e);
        std::lock_guard lock(mutex);
        finished.push_back(std::move(f));
      }
      // Sleeps until a socket is ready, a wakeup comes or 200 ms pass.
      curl_multi_poll(multi, nullptr, 0, 200, nullptr);
    }
    for (CURL* e : running) close(e);
  }
};

CurlNetwork::CurlNetwork(Log& log, NetConfig config) : log_(log), worker_(std::make_unique<Worker>(config)) {}

CurlNetwork::~CurlNetwork() {
  worker_.reset();
  for (pid_t pid : browsers_) waitpid(pid, nullptr, WNOHANG);
}

NetReplyRef CurlNetwork::get(std::string_view url, NetKind kind) {
  auto reply = std::make_shared<NetReply>();
  // A refused address never reaches the worker, yet its reply is still pending on return, as with
  // an accepted one.
  if (std::string why = refuse_address(url); !why.empty()) {
    refused_.emplace_back(reply, std::move(why));
    return reply;
  }
  uint64_t id = next_id_++;
  waiting_.emplace(id, reply);
  worker_->post({id, std::string(url), kind});
  return reply;
}

void CurlNetwork::begin_frame(Runtime&) {
  for (auto& [reply, why] : refused_) {
    reply->state = NetState::Failed;
    reply->error = why;
  }
  refused_.clear();
  std::vector<Finished> done;
  {
    std::lock_guard lock(worker_->mutex);
    done.swap(worker_->finished);
  }
  for (Finished& f : done) {
    auto it = waiting_.find(f.id);
    if (it == waiting_.end()) continue;
    *it->second = std::move(f.reply);
    waiting_.erase(it);
  }
  // waitpid gives 0 while the child runs. A pid (now reaped) or an error takes it off the list, so
  // ended browsers do not linger as zombies.
  std::erase_if(browsers_, [](pid_t pid) { return waitpid(pid, nullptr, WNOHANG) != 0; });
}

bool CurlNetwork::open_in_browser(std::string_view url) {
  if (std::string why = refuse_address(url); !why.empty()) {
    log_.error("not opening \"{}\": {}", printable(url), why);
    return false;
  }
  // No shell: the address is one argument of xdg-open and nothing else.
  std::string address(url);
  char program[] = "xdg-open";
  char* argv[] = {program, address.data(), nullptr};
  pid_t pid = 0;
  // posix_spawnp returns the error number itself. Success says only that the program started, not
  // that a page opened.
  if (int err = posix_spawnp(&pid, program, nullptr, nullptr, argv, environ); err != 0) {
    log_.error("cannot start xdg-open for {}: {}", address, std::strerror(err));
    return false;
  }
  browsers_.push_back(pid);
  log_.info("opened {} in the browser", address);
  return true;
}

}  // namespace reef
