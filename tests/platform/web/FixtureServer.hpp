#pragma once

#include <sys/types.h>

#include <filesystem>
#include <functional>
#include <string>

#include <nlohmann/json.hpp>

namespace cc {
class Engine;
}

namespace cc::testing {

// The fixture HTTP server (tools/web_fixture_server.py) as a child process on
// 127.0.0.1 and a free port, stopped when this goes away.
class FixtureServer {
public:
    // `routes` maps paths to routes (see the script). Starts nothing when
    // python3 is missing: check available().
    explicit FixtureServer(const nlohmann::json& routes);
    ~FixtureServer();
    FixtureServer(const FixtureServer&) = delete;
    FixtureServer& operator=(const FixtureServer&) = delete;

    [[nodiscard]] bool available() const { return m_port != 0; }
    [[nodiscard]] const std::string& whyUnavailable() const { return m_why; }
    [[nodiscard]] std::string url(const std::string& path) const;

private:
    std::filesystem::path m_routes;
    pid_t m_pid = -1;
    int m_port = 0;
    std::string m_why;
};

// A port nobody listens on (bound, then closed again).
[[nodiscard]] int closedPort();

// A scratch directory removed at the end.
class ScratchDir {
public:
    ScratchDir();
    ~ScratchDir();
    ScratchDir(const ScratchDir&) = delete;
    ScratchDir& operator=(const ScratchDir&) = delete;
    [[nodiscard]] const std::filesystem::path& path() const { return m_path; }
    std::filesystem::path write(const std::string& name, const std::string& bytes) const;

private:
    std::filesystem::path m_path;
};

// Steps the engine (a millisecond's sleep a frame, so the worker gets answers)
// until `done` holds; false if it never did within a generous bound, so that a
// broken test fails instead of hanging.
bool stepUntil(Engine& engine, const std::function<bool()>& done, double maxSeconds = 20);
// Steps until every request and every picture decode has been delivered.
bool stepUntilIdle(Engine& engine, double maxSeconds = 20);

}  // namespace cc::testing
