/*
 * Reads sprite files with every failure turned into a message or an empty string, and measures
 * their text against the budget. Both readers first check that the path is a plain file, then read
 * a bounded number of bytes. Reading enforces only the byte limit; the element and number limits
 * apply when a caller passes the text to svgOverBudget.
 */
#include "platform/render/SvgFile.hpp"

#include <filesystem>
#include <fstream>
#include <system_error>

namespace cc {

namespace {

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

// A folder or a fifo opens like a file; reading it throws or blocks.
std::string notAPlainFile(const std::string& path, std::uintmax_t& size) {
    std::error_code ec;
    const std::filesystem::file_status status = std::filesystem::status(path, ec);
    // Tested before ec, which may also be set for a missing file.
    if (status.type() == std::filesystem::file_type::not_found) return "no file " + path;
    if (ec) return "cannot look at " + path + " (" + ec.message() + ")";
    if (!std::filesystem::is_regular_file(status)) return path + " is not a file";
    size = std::filesystem::file_size(path, ec);
    if (ec) return "cannot look at " + path + " (" + ec.message() + ")";
    return {};
}

// Reads up to `limit` bytes; false on a read error. read() turns the stream
// buffer's exceptions into the bad bit.
bool readUpTo(const std::string& path, std::size_t limit, std::string& text) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    text.resize(limit);
    in.read(text.data(), static_cast<std::streamsize>(limit));
    // A file shorter than the limit sets the eof and fail bits but not bad, so it counts as read;
    // the text is cut to what arrived.
    text.resize(static_cast<std::size_t>(in.gcount()));
    return !in.bad();
}

}  // namespace

SvgComplexity measureSvg(std::string_view text) {
    SvgComplexity c;
    bool inNumber = false;
    for (const char ch : text) {
        // Closing tags count as well: "<g></g>" makes two.
        if (ch == '<') ++c.elements;
        const bool digit = isDigit(ch);
        if (digit && !inNumber) ++c.numbers;
        inNumber = digit;
    }
    return c;
}

std::string svgOverBudget(std::string_view text, const std::string& path) {
    const SvgComplexity c = measureSvg(text);
    // Exactly the limit still passes, and when both limits are exceeded only the elements are
    // reported.
    if (c.elements > SvgBudget::kMaxElements)
        return "the file " + path + " has " + std::to_string(c.elements) +
               " elements, more than the " + std::to_string(SvgBudget::kMaxElements) +
               " a sprite may have";
    if (c.numbers > SvgBudget::kMaxNumbers)
        return "the file " + path + " has " + std::to_string(c.numbers) +
               " numbers, more than the " + std::to_string(SvgBudget::kMaxNumbers) +
               " a sprite may have";
    return {};
}

SvgFileText readSvgFile(const std::string& path, std::size_t maxBytes) {
    SvgFileText file;
    std::uintmax_t size = 0;
    file.problem = notAPlainFile(path, size);
    if (!file.problem.empty()) return file;
    // Refused by its reported size before a buffer is allocated or a byte is read.
    if (size > maxBytes) {
        file.problem = "the file " + path + " is " + std::to_string(size) +
                       " bytes, more than the " + std::to_string(maxBytes) + " a sprite may have";
        return file;
    }
    // One byte more than allowed tells a file that grew since it was looked at.
    if (!readUpTo(path, maxBytes + 1, file.text)) {
        file.text.clear();
        file.problem = "cannot read " + path;
    } else if (file.text.size() > maxBytes) {
        // Cleared so that a caller never gets cut-off text along with a problem.
        file.text.clear();
        file.problem = "the file " + path + " is more than the " + std::to_string(maxBytes) +
                       " bytes a sprite may have";
    }
    return file;
}

std::string readSvgHead(const std::string& path, std::size_t bytes) {
    std::uintmax_t size = 0;
    std::string head;
    // The size goes unused here: a file of any length will do, since only its head is read.
    if (!notAPlainFile(path, size).empty() || !readUpTo(path, bytes, head)) return {};
    return head;
}

}  // namespace cc
