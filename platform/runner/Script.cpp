#include "platform/runner/Script.hpp"

#include <cctype>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <system_error>

#include "platform/core/Shortened.hpp"
#include "platform/runner/DecimalNumber.hpp"

namespace cc {

namespace {

class LineReader {
public:
    LineReader(const std::string& line, std::string prefix)
        : m_line(line), m_prefix(std::move(prefix)) {}

    [[noreturn]] void fail(const std::string& what) const { throw ScriptError(m_prefix + what); }

    bool atEnd() {
        skipSpace();
        return m_at >= m_line.size();
    }

    // Empty at the end of the line; callers that require a word must check for that. Quotes mean
    // nothing here, so a screenshot's file name cannot contain spaces.
    std::string word() {
        skipSpace();
        const std::size_t start = m_at;
        while (m_at < m_line.size() && !std::isspace(static_cast<unsigned char>(m_line[m_at])))
            ++m_at;
        return m_line.substr(start, m_at - start);
    }

    std::string quoted(const char* what = "line") {
        skipSpace();
        if (m_at >= m_line.size() || m_line[m_at] != '"')
            fail(std::string("expected a quoted ") + what);
        std::string out;
        for (++m_at; m_at < m_line.size(); ++m_at) {
            const char c = m_line[m_at];
            // A backslash makes the next character plain: \" adds a quote without ending the text,
            // and \n adds the letter n.
            if (c == '\\' && m_at + 1 < m_line.size()) {
                out += m_line[++m_at];
            } else if (c == '"') {
                ++m_at;
                return out;
            } else {
                out += c;
            }
        }
        fail(std::string("the quoted ") + what + " has no closing quote");
    }

    double number(const char* what) {
        const std::string w = word();
        if (w.empty()) fail(std::string("expected ") + what);
        return parseNumber(w, what);
    }

    std::optional<double> optionalNumber(const char* what) {
        if (atEnd()) return std::nullopt;
        return number(what);
    }

    ScriptTarget target() {
        skipSpace();
        // Names with spaces are quoted: @"Molasses Bottle".
        if (m_line.compare(m_at, 2, "@\"") == 0) {
            ++m_at;
            std::string name = quoted("object name");
            if (name.empty()) fail("expected an object name between the quotes");
            return {std::move(name), {}};
        }
        const std::string w = word();
        if (w.empty()) fail("expected a target (@Name, @\"Name\" or X,Y)");
        if (w[0] == '@') {
            if (w.size() == 1) fail("expected an object name after @");
            return {w.substr(1), {}};
        }
        const auto comma = w.find(',');
        if (comma == std::string::npos)
            fail("expected a target (@Name or X,Y), got \"" + shortened(w) + "\"");
        return {"",
                {static_cast<float>(parseNumber(w.substr(0, comma), "X")),
                 static_cast<float>(parseNumber(w.substr(comma + 1), "Y"))}};
    }

    double parseNumber(const std::string& w, const char* what) const {
        const std::optional<double> v = parseDecimal(w);
        if (!v) fail(std::string("expected ") + what + ", got \"" + shortened(w) + "\"");
        return *v;
    }

private:
    void skipSpace() {
        while (m_at < m_line.size() && std::isspace(static_cast<unsigned char>(m_line[m_at])))
            ++m_at;
    }

    const std::string& m_line;
    std::string m_prefix;
    std::size_t m_at = 0;
};

// Cuts the line at the first # outside quotes: in until "a # b" # note, the first # stays and the
// second starts the comment. A quote behind a backslash does not switch the state.
std::string stripComment(const std::string& line) {
    bool inQuotes = false;
    for (std::size_t i = 0; i < line.size(); ++i) {
        if (line[i] == '"' && (i == 0 || line[i - 1] != '\\')) inQuotes = !inQuotes;
        if (line[i] == '#' && !inQuotes) return line.substr(0, i);
    }
    return line;
}

}  // namespace

std::vector<ScriptCommand> parseScript(const std::string& text, const std::string& scriptName) {
    std::vector<ScriptCommand> commands;
    std::istringstream in(text);
    std::string raw;
    int number = 0;
    while (std::getline(in, raw)) {
        ++number;
        if (!raw.empty() && raw.back() == '\r') raw.pop_back();
        const std::string line = stripComment(raw);
        LineReader r(line, scriptName + ":" + std::to_string(number) + ": ");
        if (r.atEnd()) continue;
        ScriptCommand c;
        c.line = number;
        c.text = line.substr(line.find_first_not_of(" \t"));
        while (!c.text.empty() && std::isspace(static_cast<unsigned char>(c.text.back())))
            c.text.pop_back();
        const std::string verb = r.word();
        using K = ScriptCommand::Kind;
        if (verb == "wait") {
            c.kind = K::Wait;
            c.seconds = r.number("seconds");
        } else if (verb == "tap" || verb == "press") {
            c.kind = verb == "tap" ? K::Tap : K::Press;
            c.a = r.target();
        } else if (verb == "move") {
            c.kind = K::Move;
            c.a = r.target();
            c.seconds = r.optionalNumber("seconds").value_or(0.3);
        } else if (verb == "release") {
            c.kind = K::Release;
        } else if (verb == "drag") {
            c.kind = K::Drag;
            c.a = r.target();
            c.b = r.target();
            c.seconds = r.optionalNumber("seconds").value_or(0.5);
        } else if (verb == "scrub") {
            c.kind = K::Scrub;
            c.a = r.target();
            c.delta = {static_cast<float>(r.number("DX")), static_cast<float>(r.number("DY"))};
            c.seconds = r.number("seconds");
        } else if (verb == "key") {
            const std::string key = r.word();
            if (key != "back") r.fail("unknown key \"" + shortened(key) + "\" (only: back)");
            c.kind = K::KeyBack;
        } else if (verb == "until") {
            c.kind = K::Until;
            c.argument = r.quoted();
            c.seconds = r.optionalNumber("seconds").value_or(30.0);
        } else if (verb == "expect") {
            c.kind = K::Expect;
            c.argument = r.quoted();
        } else if (verb == "audio") {
            c.kind = K::Audio;
            c.argument = r.word();
            if (c.argument != "music" && c.argument != "sounds")
                r.fail("expected music or sounds, got \"" + shortened(c.argument) + "\"");
            const std::string state = r.word();
            if (state != "on" && state != "off")
                r.fail("expected on or off, got \"" + shortened(state) + "\"");
            c.on = state == "on";
        } else if (verb == "screenshot") {
            c.kind = K::Screenshot;
            c.argument = r.word();
            if (c.argument.empty()) r.fail("expected a file name");
        } else {
            r.fail("unknown command \"" + shortened(verb) + "\"");
        }
        if (c.seconds < 0) r.fail("a duration cannot be negative");
        if (c.seconds > kLongestSeconds) r.fail("a duration cannot be longer than 10000000 s");
        if (!r.atEnd()) r.fail("unexpected text after the command");
        commands.push_back(std::move(c));
    }
    return commands;
}

std::vector<ScriptCommand> loadScript(const std::string& path) {
    std::error_code ec;
    const std::filesystem::file_status status = std::filesystem::status(path, ec);
    if (status.type() == std::filesystem::file_type::not_found)
        throw ScriptUnreadable(path + ": no such script");
    if (ec) throw ScriptUnreadable(path + ": cannot open the script (" + ec.message() + ")");
    if (std::filesystem::is_directory(status))
        throw ScriptUnreadable(path + ": is a folder, not a script");
    std::ifstream in(path);
    if (!in) throw ScriptUnreadable(path + ": cannot open the script");
    std::stringstream text;
    text << in.rdbuf();
    if (in.bad()) throw ScriptUnreadable(path + ": cannot read the script");
    return parseScript(text.str(), path);
}

}  // namespace cc
