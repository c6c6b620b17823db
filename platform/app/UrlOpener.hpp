#pragma once

#include <string>
#include <vector>

#include "platform/core/Log.hpp"

namespace cc {

// Hands a checked URL to the system (a browser, the store). Implementations
// pass the URL as one value to a system call, never through a shell.
class UrlOpener {
public:
    UrlOpener() = default;
    virtual ~UrlOpener() = default;
    UrlOpener(const UrlOpener&) = delete;
    UrlOpener& operator=(const UrlOpener&) = delete;

    // Returns whether the system took the URL.
    virtual bool open(const std::string& url) = 0;
};

// The headless opener: opens nothing, remembers every URL and, given a log,
// names each one there on a line of its own, so that a script sees what a
// tap opened.
class RecordingUrlOpener : public UrlOpener {
public:
    explicit RecordingUrlOpener(Log* log = nullptr) : m_log(log) {}

    bool open(const std::string& url) override {
        m_opened.push_back(url);
        if (m_log) m_log->info("openUrl: would open " + url);
        return true;
    }
    [[nodiscard]] const std::vector<std::string>& opened() const { return m_opened; }

private:
    Log* m_log;
    std::vector<std::string> m_opened;
};

}  // namespace cc
