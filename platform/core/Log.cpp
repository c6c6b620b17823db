/*
 * Passes each message through write(), which escapes it and, under one mutex, keeps it in memory,
 * echoes it and appends it to the copy file. The queries take the same mutex and compare whole
 * lines, not parts of them. Positions are indexes into the kept lines, so clear() makes earlier
 * ones meaningless.
 */
#include "platform/core/Log.hpp"

#include <algorithm>
#include <iostream>
#include <stdexcept>

namespace cc {

void Log::info(std::string_view text) {
    write(text, false);
}
void Log::error(std::string_view text) {
    write(text, true);
}

void Log::copyTo(const std::string& path) {
    std::lock_guard lock(m_mutex);
    m_file.open(path, std::ios::out | std::ios::trunc);
    if (!m_file) throw std::runtime_error("cannot write the log file " + path);
    m_copyPath = path;
}

namespace {

// One line a message: a name with a newline or a terminal escape in it must
// neither split a line nor colour the terminal.
std::string printable(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (const char c : text) {
        // Where char is signed, bytes from 0x80 up would be negative and count as control
        // characters; unsigned, they pass through and UTF-8 text stays intact.
        const auto u = static_cast<unsigned char>(c);
        if (u >= 0x20 && u != 0x7f) {
            out += c;
        } else if (c == '\n') {
            out += "\\n";
        } else if (c == '\t') {
            out += "\\t";
        } else if (c == '\r') {
            out += "\\r";
        } else {
            // The two halves of the byte each pick a digit: 0x1b gives 1 and 11, written as \x1b.
            static constexpr char kHex[] = "0123456789abcdef";
            out += "\\x";
            out += kHex[u >> 4];
            out += kHex[u & 15];
        }
    }
    return out;
}

}  // namespace

void Log::write(std::string_view raw, bool error) {
    const std::string text = printable(raw);
    std::lock_guard lock(m_mutex);
    // Matching uses the escaped text, so a wanted line with a newline must be given with a literal
    // \n. An unset m_keepOnly keeps every line, an empty set none.
    if (!m_keepOnly || m_keepOnly->count(text) != 0) m_lines.push_back({text, error});
    if (m_echo) {
        if (error)
            std::cerr << "error: " << text << '\n';
        else if (m_echoInfo)
            std::cout << text << '\n';
    }
    if (m_file.is_open()) {
        if (error) m_file << "error: ";
        m_file << text << '\n';
        // Flushing each line brings a write failure to light at once, and keeps the file complete
        // up to the last message if the process dies.
        m_file.flush();
        if (!m_file) {
            // A full disk: say so once, keep the game going, and let the run end in failure.
            m_file.close();
            // The file is now closed, so later messages skip this block and the warning is not
            // repeated.
            m_copyFailed = true;
            std::cerr << "cookie-cottage: the log file " << m_copyPath
                      << " could not be written further\n";
        }
    }
}

void Log::keepOnly(std::set<std::string, std::less<>> texts) {
    std::lock_guard lock(m_mutex);
    m_keepOnly = std::move(texts);
}

bool Log::copyFailed() const {
    std::lock_guard lock(m_mutex);
    return m_copyFailed;
}

std::vector<Log::Line> Log::lines() const {
    std::lock_guard lock(m_mutex);
    return m_lines;
}

bool Log::contains(std::string_view text) const {
    // Takes no lock here: containsSince() locks the mutex, which is not recursive.
    return containsSince(0, text);
}

bool Log::containsSince(std::size_t from, std::string_view text) const {
    std::lock_guard lock(m_mutex);
    // A position beyond the end, such as one from before clear(), is cut to the size and finds
    // nothing.
    return std::any_of(
        m_lines.begin() + static_cast<std::ptrdiff_t>(std::min(from, m_lines.size())),
        m_lines.end(), [&](const Line& l) { return l.text == text; });
}

std::size_t Log::findSince(std::size_t from, std::string_view text) const {
    std::lock_guard lock(m_mutex);
    for (std::size_t i = from; i < m_lines.size(); ++i)
        if (m_lines[i].text == text) return i;
    return m_lines.size();
}

std::size_t Log::count(std::string_view text) const {
    std::lock_guard lock(m_mutex);
    return static_cast<std::size_t>(std::count_if(m_lines.begin(), m_lines.end(),
                                                  [&](const Line& l) { return l.text == text; }));
}

std::size_t Log::size() const {
    std::lock_guard lock(m_mutex);
    return m_lines.size();
}

std::size_t Log::errorCount() const {
    std::lock_guard lock(m_mutex);
    return static_cast<std::size_t>(
        std::count_if(m_lines.begin(), m_lines.end(), [](const Line& l) { return l.error; }));
}

void Log::clear() {
    std::lock_guard lock(m_mutex);
    m_lines.clear();
}

}  // namespace cc
