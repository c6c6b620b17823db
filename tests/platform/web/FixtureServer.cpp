/*
 * Runs the child process, temporary files and waiting loops that the web tests lean on. The
 * server's constructor writes the routes to a file, forks python3 on the script and learns the
 * port from the first line the child prints. A port of 0 means it did not come up; the destructor
 * stops the child and removes the file. The stepping helpers drive an engine until a condition
 * holds or time runs out.
 */
#include "tests/platform/web/FixtureServer.hpp"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <random>
#include <thread>

#include "platform/app/web/WebClient.hpp"
#include "platform/engine/Engine.hpp"
#include "platform/render/RenderModel.hpp"

namespace cc::testing {

namespace {

// An entry ends at the next colon or at the end of the string: "/a:/b" tries /a/python3, then
// /b/python3, then start is 6, past the size of 5, and the loop stops. An empty result means none
// was found.
std::string findPython() {
    const char* path = std::getenv("PATH");
    std::string dirs = path ? path : "/usr/bin:/bin";
    std::size_t start = 0;
    while (start <= dirs.size()) {
        const std::size_t end = std::min(dirs.find(':', start), dirs.size());
        const std::string candidate = dirs.substr(start, end - start) + "/python3";
        if (::access(candidate.c_str(), X_OK) == 0) return candidate;
        start = end + 1;
    }
    return {};
}

}  // namespace

FixtureServer::FixtureServer(const nlohmann::json& routes) {
    const std::string python = findPython();
    if (python.empty()) {
        m_why = "python3 is not installed";
        return;
    }
    const std::string script = std::string(CC_SOURCE_DIR) + "/tools/web_fixture_server.py";
    std::random_device rd;
    m_routes = std::filesystem::temp_directory_path() /
               ("cc-routes-" + std::to_string(::getpid()) + "-" + std::to_string(rd()) + ".json");
    // The temporary stream is closed at the end of this statement, so the file is complete before
    // the child opens it.
    std::ofstream(m_routes) << routes.dump();

    int out[2];
    if (::pipe(out) != 0) {
        m_why = "no pipe";
        return;
    }
    const std::string routesPath = m_routes.string();
    m_pid = ::fork();
    if (m_pid == 0) {
        ::dup2(out[1], STDOUT_FILENO);
        ::close(out[0]);
        ::close(out[1]);
        ::execl(python.c_str(), python.c_str(), script.c_str(), routesPath.c_str(),
                static_cast<char*>(nullptr));
        ::_exit(127);
    }
    ::close(out[1]);
    if (m_pid < 0) {
        ::close(out[0]);
        m_why = "could not start python3";
        return;
    }
    // The read blocks until a newline or end of file. The parent has closed its own write end by
    // now, so a child that dies, say with 127 after a failed exec, ends the loop instead of
    // hanging it.
    std::string line;
    char c = 0;
    while (::read(out[0], &c, 1) == 1 && c != '\n') line += c;
    ::close(out[0]);
    // "PORT 8123" gives 8123; text without a number gives 0, which counts as not started.
    if (line.rfind("PORT ", 0) == 0) m_port = std::atoi(line.c_str() + 5);
    if (!m_port) m_why = "the fixture server did not start";
}

FixtureServer::~FixtureServer() {
    // The guard matters: kill with a pid of -1 would signal every process it may. Waiting after
    // the signal reaps the child.
    if (m_pid > 0) {
        ::kill(m_pid, SIGTERM);
        int status = 0;
        ::waitpid(m_pid, &status, 0);
    }
    // The error_code overload reports failure without throwing, which a destructor must not do.
    std::error_code ignored;
    std::filesystem::remove(m_routes, ignored);
}

std::string FixtureServer::url(const std::string& path) const {
    return "http://127.0.0.1:" + std::to_string(m_port) + path;
}

int closedPort() {
    const int s = ::socket(AF_INET, SOCK_STREAM, 0);
    // The zeroed port asks the kernel to pick a free one; getsockname then reads back which.
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t len = sizeof a;
    ::bind(s, reinterpret_cast<sockaddr*>(&a), sizeof a);
    ::getsockname(s, reinterpret_cast<sockaddr*>(&a), &len);
    ::close(s);
    return ntohs(a.sin_port);
}

ScratchDir::ScratchDir() {
    std::random_device rd;
    m_path = std::filesystem::temp_directory_path() /
             ("cc-scratch-" + std::to_string(::getpid()) + "-" + std::to_string(rd()));
    std::filesystem::create_directories(m_path);
}

ScratchDir::~ScratchDir() {
    std::error_code ignored;
    std::filesystem::remove_all(m_path, ignored);
}

std::filesystem::path ScratchDir::write(const std::string& name, const std::string& bytes) const {
    const auto p = m_path / name;
    // Binary mode keeps the bytes as given, and the file is closed before its path is returned.
    std::ofstream(p, std::ios::binary) << bytes;
    return p;
}

bool stepUntil(Engine& engine, const std::function<bool()>& done, double maxSeconds) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(maxSeconds);
    // The condition is tested before the clock, so one that already holds costs no step and one
    // met by the last step still counts.
    while (!done()) {
        if (std::chrono::steady_clock::now() > end) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
        engine.step();
    }
    return true;
}

bool stepUntilIdle(Engine& engine, double maxSeconds) {
    const bool ok = stepUntil(
        engine,
        [&] { return engine.web().pending() == 0 && engine.render().pictures().pending() == 0; },
        maxSeconds);
    engine.step();  // the woken routines run in this frame
    return ok;
}

}  // namespace cc::testing
