/*
 * Runs web jobs through one libcurl multi handle, driven by a worker thread. A job enters through
 * start(), which queues it and wakes the worker; run() turns it into a Transfer with begin(),
 * drives it, fills in its result with complete() and passes it to hand(), where it waits for
 * takeFinished(). The mutex guards the two queues and the count of unfinished jobs, while the list
 * of active transfers belongs to the worker alone.
 */
#include "platform/app/desktop/CurlWebBackend.hpp"

#include "platform/app/desktop/CurlLibrary.hpp"

#include <algorithm>
#include <stdexcept>

namespace cc {

namespace {

CURLM* multiOf(void* p) {
    return static_cast<CURLM*>(p);
}

// `status` is the answer's HTTP status, 0 without one.
WebError errorOf(CURLcode code, long status) {
    switch (code) {
        case CURLE_OK:
            return WebError::None;
        case CURLE_UNSUPPORTED_PROTOCOL:
            // Addresses are checked before they are sent: this is a redirect
            // elsewhere (it has a status), or an answer without a status line,
            // which libcurl takes for HTTP/0.9 and refuses.
            return status == 0 ? WebError::NotHttp : WebError::BadUrl;
        case CURLE_WEIRD_SERVER_REPLY:
            return WebError::NotHttp;
        case CURLE_URL_MALFORMAT:
            return WebError::BadUrl;
        case CURLE_COULDNT_RESOLVE_HOST:
        case CURLE_COULDNT_RESOLVE_PROXY:
            return WebError::NoConnection;
        case CURLE_COULDNT_CONNECT:
            return WebError::Refused;
        case CURLE_OPERATION_TIMEDOUT:
            return WebError::Timeout;
        case CURLE_FILESIZE_EXCEEDED:
            return WebError::TooLarge;
        case CURLE_ABORTED_BY_CALLBACK:
            return WebError::Cancelled;
        default:
            return WebError::NoAnswer;
    }
}

}  // namespace

// One job in flight with its easy handle and the bytes received so far. libcurl holds this
// object's address as callback data and as the handle's private pointer, so it must not move: it
// is not copyable and lives behind a unique_ptr.
struct CurlWebBackend::Transfer {
    std::shared_ptr<WebJob> job;
    CURL* easy = nullptr;
    const std::atomic<bool>* stop = nullptr;
    std::string body;
    std::size_t cap = 0;
    // Tells a write error caused by the cap from other write errors; complete() needs the
    // difference.
    bool overCap = false;
    char error[CURL_ERROR_SIZE] = {};

    Transfer() = default;
    Transfer(const Transfer&) = delete;
    Transfer& operator=(const Transfer&) = delete;
    ~Transfer() {
        // The handle must be out of the multi handle by now: run() removes it first, and in
        // begin() a handle that could not be added was never in it.
        if (easy) curl().easy_cleanup(easy);
    }

    static std::size_t write(char* data, std::size_t size, std::size_t count, void* self) {
        auto& t = *static_cast<Transfer*>(self);
        const std::size_t n = size * count;
        // Reaching the cap exactly is allowed. With a cap of 100 and 90 bytes held, a chunk of 20
        // leaves its first 10 in the body, sets overCap and returns 0, which libcurl reports as
        // CURLE_WRITE_ERROR.
        if (t.body.size() + n > t.cap) {
            t.body.append(data, t.cap - t.body.size());
            t.overCap = true;
            return 0;  // stops the transfer
        }
        t.body.append(data, n);
        return n;
    }

    static int progress(void* self, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
        const auto& t = *static_cast<Transfer*>(self);
        // A value other than 0 makes libcurl end the transfer with CURLE_ABORTED_BY_CALLBACK,
        // which errorOf() turns into Cancelled.
        return t.job->abandoned.load() || t.stop->load() ? 1 : 0;
    }
};

CurlWebBackend::CurlWebBackend() {
    // The multi handle must exist before the thread starts, since run() reads it at once.
    m_multi = curl().multi_init();
    if (!m_multi) throw std::runtime_error("libcurl could not make a transfer set");
    m_worker = std::thread([this] { run(); });
}

CurlWebBackend::~CurlWebBackend() {
    // The order matters: the flag is set before the wake-up so that the woken worker sees it, and
    // the multi handle is freed after the join because the worker uses it until it returns.
    m_stop = true;
    curl().multi_wakeup(multiOf(m_multi));
    if (m_worker.joinable()) m_worker.join();
    curl().multi_cleanup(multiOf(m_multi));
}

void CurlWebBackend::start(std::shared_ptr<WebJob> job) {
    {
        const std::lock_guard lock(m_mutex);
        m_incoming.push_back(std::move(job));
        // Counted under the same lock as the push, so finishStarted() cannot see a queued job that
        // is not yet counted.
        ++m_unfinished;
    }
    // The worker may be asleep in multi_poll. multi_wakeup is the multi call that libcurl allows
    // from another thread while the handle is in use.
    curl().multi_wakeup(multiOf(m_multi));
}

void CurlWebBackend::takeFinished(std::vector<std::shared_ptr<WebJob>>& out) {
    const std::lock_guard lock(m_mutex);
    for (auto& job : m_finished) out.push_back(std::move(job));
    // The loop moved the pointers out and left empty ones behind; clearing keeps them from being
    // handed out next time.
    m_finished.clear();
}

void CurlWebBackend::hand(std::shared_ptr<WebJob> job) {
    {
        const std::lock_guard lock(m_mutex);
        m_finished.push_back(std::move(job));
        if (m_unfinished > 0) --m_unfinished;
    }
    m_handed.notify_all();
}

void CurlWebBackend::finishStarted() {
    // Each transfer ends within its own timeouts, so this wait does too.
    std::unique_lock lock(m_mutex);
    // The jobs waited for are then in m_finished, unless takeFinished() has already collected
    // them.
    m_handed.wait(lock, [this] { return m_unfinished == 0; });
}

void CurlWebBackend::begin(std::shared_ptr<WebJob> job,
                           std::vector<std::unique_ptr<Transfer>>& active) {
    // A job given up while still queued is handed back without touching the network.
    if (job->abandoned) {
        job->result.error = WebError::Cancelled;
        hand(std::move(job));
        return;
    }
    auto t = std::make_unique<Transfer>();
    t->job = std::move(job);
    t->stop = &m_stop;
    const WebLimits& limits = t->job->limits;
    const bool text = t->job->body == WebBody::Text;
    // A text has two limits: cap bounds the bytes kept, transferCap the size the server may
    // announce. A text between the two is fetched and cut at cap; for other bodies both limits are
    // maxBytes.
    t->cap = text ? limits.maxTextBytes : limits.maxBytes;
    const auto transferCap =
        static_cast<curl_off_t>(text ? limits.maxTextTransferBytes : limits.maxBytes);
    t->easy = curl().easy_init();
    if (!t->easy) {
        t->job->result.error = WebError::NoAnswer;
        t->job->result.detail = "libcurl could not make a transfer";
        t->job->result.done = true;
        hand(std::move(t->job));
        return;
    }
    CURL* e = t->easy;
    curl().easy_setopt(e, CURLOPT_URL, t->job->url.c_str());
    // Without this libcurl may use signals for name look-up timeouts, which does not work in a
    // program with several threads.
    curl().easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
    curl().easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https");
    curl().easy_setopt(e, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl().easy_setopt(e, CURLOPT_FOLLOWLOCATION, 1L);
    curl().easy_setopt(e, CURLOPT_MAXREDIRS, 5L);
    curl().easy_setopt(e, CURLOPT_CONNECTTIMEOUT_MS, limits.connectTimeoutMs);
    curl().easy_setopt(e, CURLOPT_TIMEOUT_MS, limits.totalTimeoutMs);
    // An answer whose announced length is above this limit ends with CURLE_FILESIZE_EXCEEDED; one
    // that announces no length is still bounded by Transfer::write.
    curl().easy_setopt(e, CURLOPT_MAXFILESIZE_LARGE, transferCap);
    curl().easy_setopt(e, CURLOPT_WRITEFUNCTION, &Transfer::write);
    curl().easy_setopt(e, CURLOPT_WRITEDATA, t.get());
    // libcurl calls the progress function only when this is 0, and cancelling and stopping both
    // depend on that call.
    curl().easy_setopt(e, CURLOPT_NOPROGRESS, 0L);
    curl().easy_setopt(e, CURLOPT_XFERINFOFUNCTION, &Transfer::progress);
    curl().easy_setopt(e, CURLOPT_XFERINFODATA, t.get());
    curl().easy_setopt(e, CURLOPT_ERRORBUFFER, t->error);
    // run() gets this pointer back from a finished handle and finds the transfer by it.
    curl().easy_setopt(e, CURLOPT_PRIVATE, t.get());
    curl().easy_setopt(e, CURLOPT_USERAGENT, "CookieCottage/0.1");
    if (curl().multi_add_handle(multiOf(m_multi), e) != CURLM_OK) {
        t->job->result.error = WebError::NoAnswer;
        t->job->result.detail = "libcurl could not start the transfer";
        t->job->result.done = true;
        hand(std::move(t->job));
        return;
    }
    active.push_back(std::move(t));
}

// Called on the worker once the handle has left the multi handle but before the Transfer is
// destroyed, since the status and length are read from the handle.
void CurlWebBackend::complete(Transfer& t, int codeValue) {
    const auto code = static_cast<CURLcode>(codeValue);
    WebResult& r = t.job->result;
    long status = 0;
    curl().easy_getinfo(t.easy, CURLINFO_RESPONSE_CODE, &status);
    curl_off_t length = -1;
    curl().easy_getinfo(t.easy, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &length);
    r.status = static_cast<int>(status);
    // libcurl gives -1 when the length is unknown; contentLength then stays as it was.
    if (length >= 0) r.contentLength = static_cast<std::uint64_t>(length);
    r.done = true;
    if (code == CURLE_WRITE_ERROR && t.overCap) {
        if (t.job->body == WebBody::Text) {
            r.cut = true;  // a text keeps its start
        } else {
            r.error = WebError::TooLarge;
            r.detail = "more than " + std::to_string(t.cap) + " bytes";
        }
    } else if (code != CURLE_OK) {
        r.error = errorOf(code, status);
        r.detail = t.error[0] ? t.error : curl().easy_strerror(code);
        // A cancelled job got no full answer, so it does not count as done.
        if (r.error == WebError::Cancelled) r.done = false;
    }
    if (r.networkError()) t.body.clear();
    r.body = std::move(t.body);
}

// The worker's loop: take new jobs, let libcurl move the data it can, collect what has ended, then
// sleep until there is more to do.
void CurlWebBackend::run() {
    std::vector<std::unique_ptr<Transfer>> active;
    std::vector<std::shared_ptr<WebJob>> incoming;
    CURLM* multi = multiOf(m_multi);
    while (!m_stop) {
        {
            const std::lock_guard lock(m_mutex);
            // The swap keeps the lock short, and begin() must run without it: it may call hand(),
            // which locks the same mutex.
            incoming.swap(m_incoming);
        }
        for (auto& job : incoming) begin(std::move(job), active);
        incoming.clear();

        int running = 0;
        curl().multi_perform(multi, &running);
        int left = 0;
        while (CURLMsg* msg = curl().multi_info_read(multi, &left)) {
            if (msg->msg != CURLMSG_DONE) continue;
            void* p = nullptr;
            curl().easy_getinfo(msg->easy_handle, CURLINFO_PRIVATE, &p);
            // Read before multi_remove_handle, after which the message must no longer be used.
            const int code = static_cast<int>(msg->data.result);
            curl().multi_remove_handle(multi, msg->easy_handle);
            const auto it = std::find_if(active.begin(), active.end(),
                                         [p](const auto& t) { return t.get() == p; });
            if (it == active.end()) continue;
            // The result must be complete before hand() publishes the job, because another thread
            // may take it from then on. Erasing the entry then frees the easy handle.
            complete(**it, code);
            hand(std::move((*it)->job));
            active.erase(it);
        }
        // Sleeps for 500 ms at most, less when a socket is ready, a libcurl timer is due or
        // multi_wakeup was called. A wake-up sent just before this call makes it return at once,
        // so a new job is not left waiting.
        curl().multi_poll(multi, nullptr, 0, 500, nullptr);
    }
    // Handles leave the multi handle before the vector's destructor cleans them up. Their jobs are
    // not handed back.
    for (auto& t : active) curl().multi_remove_handle(multi, t->easy);
}

}  // namespace cc

namespace cc {

std::unique_ptr<WebBackend> makeWebBackend() {
    return std::make_unique<CurlWebBackend>();
}

}  // namespace cc
