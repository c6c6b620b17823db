#pragma once

#include <fstream>
#include <functional>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace cc {

// The engine's log. Plain lines go to stdout, errors to stderr with a prefix,
// and to a file when one is set. Lines are also kept in memory for tests and
// the runner's `expect` and `until`: every line unless keepOnly() narrows it,
// as the runner does, so a long run does not grow with its log.
// Thread-safe: an SDK's worker thread may write here.
class Log {
public:
    struct Line {
        std::string text;
        bool error = false;
    };

    void info(std::string_view text);
    void error(std::string_view text);

    void copyTo(const std::string& path);
    // The copy stopped because the file could not be written (a full disk).
    [[nodiscard]] bool copyFailed() const;
    void setEcho(bool echo) { m_echo = echo; }
    // Errors still reach the terminal; the plain lines only when asked for.
    void setEchoInfo(bool echo) { m_echoInfo = echo; }
    // From now on keeps in memory only lines whose text is one of `texts`
    // (none if it is empty); lines kept so far stay. Positions and counts
    // below are of kept lines.
    void keepOnly(std::set<std::string, std::less<>> texts);

    [[nodiscard]] std::vector<Line> lines() const;
    [[nodiscard]] bool contains(std::string_view text) const;
    [[nodiscard]] std::size_t count(std::string_view text) const;
    [[nodiscard]] std::size_t size() const;
    // Lines logged since the given position (see size()).
    [[nodiscard]] bool containsSince(std::size_t from, std::string_view text) const;
    // The position of the first such line at or after `from`, or size() if none.
    [[nodiscard]] std::size_t findSince(std::size_t from, std::string_view text) const;
    [[nodiscard]] std::size_t errorCount() const;
    void clear();

private:
    void write(std::string_view text, bool error);

    mutable std::mutex m_mutex;
    std::vector<Line> m_lines;
    std::optional<std::set<std::string, std::less<>>> m_keepOnly;
    std::ofstream m_file;
    std::string m_copyPath;
    bool m_copyFailed = false;
    bool m_echo = true;
    bool m_echoInfo = true;
};

}  // namespace cc
