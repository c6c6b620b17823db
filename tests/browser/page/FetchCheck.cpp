// The browser's fetch back end against a fixture server, with the cases of
// the desktop's (tests/platform/web/WebClientTest.cpp). Prints one line per
// case, "fetch NAME: ...", then "fetch: done"; tests/browser/page-check.js
// serves the fixtures and reads the lines.
// Usage (the page's arguments): FIXTURE_PORT CLOSED_PORT
#include <emscripten.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "platform/app/browser/FetchWebBackend.hpp"
#include "platform/app/web/WebJob.hpp"
#include "platform/app/web/WebResult.hpp"

namespace {

// What the run needs from frame to frame. It lives on the heap because main returns while the loop
// goes on. The jobs are kept beside their names so that a finished one can be matched by its
// pointer.
struct Check {
    cc::FetchWebBackend backend;
    std::vector<std::pair<std::string, std::shared_ptr<cc::WebJob>>> jobs;
    std::size_t finished = 0;
};

void report(const std::string& name, const cc::WebResult& r) {
    // The strings behind the c_str() calls are temporaries; they last until the end of this
    // statement, which is long enough for printf.
    std::printf("fetch %s: %s, status %d, %zu bytes%s, declared %s, starts \"%s\"\n", name.c_str(),
                std::string(cc::describe(r.error)).c_str(), r.status, r.body.size(),
                r.cut ? " (cut)" : "",
                r.contentLength ? std::to_string(*r.contentLength).c_str() : "none",
                cc::bodyForLog(r.body.substr(0, 20), 20).c_str());
}

// Runs once per browser frame: takes the jobs that have ended since, prints them in the order they
// end, not that of the table, and ends the loop after the last one.
void frame(void* arg) {
    auto& check = *static_cast<Check*>(arg);
    std::vector<std::shared_ptr<cc::WebJob>> out;
    check.backend.takeFinished(out);
    for (const auto& job : out) {
        for (const auto& [name, mine] : check.jobs)
            if (mine == job) report(name, job->result);
        ++check.finished;
    }
    // The abandoned job counts too, so the back end has to hand it back like the others, or the
    // closing line never comes.
    if (check.finished < check.jobs.size()) return;
    std::printf("fetch: done\n");
    // The loop is cancelled before the Check is freed; another call of frame would get a dangling
    // pointer.
    emscripten_cancel_main_loop();
    { const std::unique_ptr<Check> ended(&check); }
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "fetch check: give the fixture port and a closed port\n");
        return 2;
    }
    const std::string base = std::string("http://127.0.0.1:") + argv[1];
    auto check = std::make_unique<Check>();
    // Small limits keep the run short: /long and /endless pass 64 KiB, and /slow has to outlast
    // 1000 ms to time out.
    cc::WebLimits small;
    small.maxBytes = 64 * 1024;
    small.totalTimeoutMs = 1000;
    struct Case {
        const char* name;
        std::string url;
        cc::WebBody body;
    };
    // The abandoned case must stay last, because the flag is set on the last job of the list.
    const Case cases[] = {
        {"hello", base + "/hello", cc::WebBody::Text},
        {"missing", base + "/missing", cc::WebBody::Text},
        {"nobody listens", std::string("http://127.0.0.1:") + argv[2] + "/", cc::WebBody::Text},
        {"slower than the total timeout", base + "/slow", cc::WebBody::Text},
        {"closed without an answer", base + "/close", cc::WebBody::Text},
        {"bytes above their cap", base + "/long", cc::WebBody::Bytes},
        {"endless bytes", base + "/endless", cc::WebBody::Bytes},
        {"an over-long text", base + "/long", cc::WebBody::Text},
        {"abandoned", base + "/slow", cc::WebBody::Text},
    };
    for (const Case& c : cases) {
        auto job = std::make_shared<cc::WebJob>();
        job->url = c.url;
        job->body = c.body;
        job->limits = small;
        check->jobs.emplace_back(c.name, job);
    }
    // The jobs are all started before the first frame and run side by side.
    for (const auto& [name, job] : check->jobs) check->backend.start(job);
    // The routine waiting for it went away while it ran.
    check->jobs.back().second->abandoned = true;
    // Ownership of the Check passes to frame, which frees it. The first 0 leaves the pace to the
    // browser's own frames; the second lets this call return, and the runtime stays alive for the
    // loop after main has ended.
    emscripten_set_main_loop_arg(&frame, check.release(), 0, 0);
    return 0;
}
