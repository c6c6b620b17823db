#pragma once

#include <map>
#include <memory>
#include <vector>

#include "platform/app/web/WebBackend.hpp"

struct emscripten_fetch_t;

namespace cc {

// HTTP GETs through the browser's fetch, for a page without threads: the
// browser calls back on the main loop between frames, and the answers wait
// there for takeFinished(). The job's total timeout and caps hold; a body
// that grows past its cap is aborted as it arrives. Destroying the back end
// aborts what is still running.
class FetchWebBackend final : public WebBackend {
public:
    FetchWebBackend() = default;
    ~FetchWebBackend() override;

    void start(std::shared_ptr<WebJob> job) override;
    void takeFinished(std::vector<std::shared_ptr<WebJob>>& out) override;

private:
    struct Transfer {
        std::shared_ptr<WebJob> job;
        double startedMs = 0;
    };
    static void onDone(emscripten_fetch_t* fetch);
    static void onProgress(emscripten_fetch_t* fetch);
    void finish(emscripten_fetch_t* fetch);
    void progress(emscripten_fetch_t* fetch);
    // Ends the transfer: no callback reaches the back end for it after this.
    void close(emscripten_fetch_t* fetch);

    // The transfers under way, by the browser's handle of each.
    std::map<emscripten_fetch_t*, Transfer> m_running;
    // The one being started: the browser may fail it before it has a handle.
    Transfer* m_starting = nullptr;
    std::vector<std::shared_ptr<WebJob>> m_finished;
};

}  // namespace cc
