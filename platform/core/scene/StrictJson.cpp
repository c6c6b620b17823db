/*
 * Reads files up to a size limit and parses JSON text under a depth limit. The parser reports
 * events to a reader, which stores each value in the innermost open container and keeps the open
 * ones on a stack. That stack also gives the path of a problem: the handler that meets one records
 * it and returns false, which ends the parse with the values read so far still in the result.
 */
#include "platform/core/scene/StrictJson.hpp"

#include <fstream>
#include <utility>

namespace cc::scene {

namespace {

using json = nlohmann::json;

// Builds the document as nlohmann's own DOM reader does, keeping the open
// containers on a heap stack, and stops at the first problem.
class StrictReader final : public nlohmann::json_sax<json> {
public:
    explicit StrictReader(std::size_t maxDepth) : m_maxDepth(maxDepth) {}

    // The address that place returns is never null, so plain values never stop the parse; only a
    // key, an opening container or a parse error can.
    bool null() override { return place(json(nullptr)) != nullptr; }
    bool boolean(bool v) override { return place(json(v)) != nullptr; }
    bool number_integer(number_integer_t v) override { return place(json(v)) != nullptr; }
    bool number_unsigned(number_unsigned_t v) override { return place(json(v)) != nullptr; }
    bool number_float(number_float_t v, const string_t&) override {
        return place(json(v)) != nullptr;
    }
    bool string(string_t& v) override { return place(json(std::move(v))) != nullptr; }
    bool binary(binary_t& v) override { return place(json::binary(std::move(v))) != nullptr; }

    bool start_object(std::size_t) override { return open(json::object()); }
    bool start_array(std::size_t) override { return open(json::array()); }
    bool end_object() override { return close(); }
    bool end_array() override { return close(); }

    bool key(string_t& k) override {
        // Checked before the key is stored, while the first value is still intact. The problem's
        // path ends at the object that holds both keys.
        if (m_open.back().node->contains(k)) {
            fail("duplicate key \"" + k + "\"", false, false);
            return false;
        }
        m_open.back().key = std::move(k);
        return true;
    }

    bool parse_error(std::size_t, const std::string& token,
                     const nlohmann::detail::exception& ex) override {
        if (ex.id == 406) {  // the only range error of the text parser: a number beyond a double
            fail("number " + token + " is out of range", true, false);
            return false;
        }
        // "[json.exception.parse_error.101] parse error at line 3, column 7: ..." without the tag.
        std::string what = ex.what();
        const auto tagEnd = what.find("] ");
        if (tagEnd != std::string::npos) what = what.substr(tagEnd + 2);
        fail(what, true, true);
        return false;
    }

    [[nodiscard]] JsonRead result() && { return {std::move(m_root), std::move(m_problem)}; }

private:
    struct Open {
        // Points into m_root. It stays valid because values are added only to the innermost
        // container, so an array cannot reallocate while one of its elements is open.
        json* node;
        std::string key;  // the last key read, in an object
    };

    json* place(json&& value) {
        if (m_open.empty()) {
            m_root = std::move(value);
            return &m_root;
        }
        Open& parent = m_open.back();
        if (parent.node->is_array()) {
            parent.node->push_back(std::move(value));
            return &parent.node->back();
        }
        json& slot = (*parent.node)[parent.key];
        slot = std::move(value);
        return &slot;
    }

    bool open(json&& container) {
        // With a limit of 64, the 65th nested container is refused before it is stored, so its
        // index in a parent array is that array's current size.
        if (m_open.size() >= m_maxDepth) {
            fail("nested deeper than " + std::to_string(m_maxDepth) + " levels", true, false);
            return false;
        }
        json* node = place(std::move(container));
        m_open.push_back({node, {}});
        return true;
    }

    bool close() {
        m_open.pop_back();
        return true;
    }

    // `innermost`: the problem is at the next value of the innermost container
    // rather than at the container itself.
    void fail(std::string what, bool innermost, bool syntax) {
        JsonProblem problem{{}, std::move(what), syntax};
        // For {"a": [1, {"b": with a problem at the value of b, the stack holds the root, the
        // array and the inner object. The steps are a, then 1 (size 2 less one), then b; without
        // `innermost` they end at 1.
        for (std::size_t i = 0; i < m_open.size(); ++i) {
            const bool last = i + 1 == m_open.size();
            if (last && !innermost) break;
            const Open& o = m_open[i];
            JsonStep step;
            if (o.node->is_array()) {
                step.inArray = true;
                // An inner container is already the array's last element; a value is not yet in.
                const std::size_t size = o.node->size();
                step.index = last ? size : size - 1;
            } else {
                step.key = o.key;
            }
            problem.at.push_back(std::move(step));
        }
        m_problem = std::move(problem);
    }

    std::size_t m_maxDepth;
    json m_root;
    std::vector<Open> m_open;
    std::optional<JsonProblem> m_problem;
};

}  // namespace

JsonRead readStrictJson(std::string_view text, std::size_t maxDepth) {
    StrictReader reader(maxDepth);
    const bool ok = json::sax_parse(text.begin(), text.end(), &reader);
    JsonRead read = std::move(reader).result();
    // Keeps a failed parse from passing as a success when no handler recorded a problem.
    if (!ok && !read.problem) read.problem = JsonProblem{{}, "not valid JSON", true};
    return read;
}

std::optional<FileText> readFileText(const std::string& path, std::size_t maxBytes) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    FileText file;
    char chunk[64 * 1024];
    // The last, short read fails but still delivers bytes, hence the gcount test. A file of 100000
    // bytes comes as 65536, then 34464, then none.
    while (in.read(chunk, sizeof chunk) || in.gcount() > 0) {
        const auto got = static_cast<std::size_t>(in.gcount());
        // Tested before appending, so the text never exceeds maxBytes; a file of exactly that size
        // is accepted.
        if (file.text.size() + got > maxBytes) {
            file.text.clear();
            file.tooLarge = true;
            return file;
        }
        file.text.append(chunk, got);
    }
    // Reaching the end sets only eof and fail. A bad stream means a read error, and the partial
    // text must not pass for the whole file.
    if (in.bad()) return std::nullopt;
    return file;
}

}  // namespace cc::scene
