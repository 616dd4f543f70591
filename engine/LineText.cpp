#include "engine/LineText.h"

#include <cstdint>
#include <cstdio>
#include <cstring>

namespace engine {
namespace {

// The UTF-8 forms of NEL, LINE SEPARATOR and PARAGRAPH SEPARATOR, which some readers take as
// line ends.
struct LineBreak {
    std::string_view bytes;
    std::string_view escaped;
};
constexpr LineBreak kUnicodeBreaks[] = {
    {"\xC2\x85", "\\u0085"}, {"\xE2\x80\xA8", "\\u2028"}, {"\xE2\x80\xA9", "\\u2029"}};

bool needsEscaping(unsigned char c) {
    return c < 0x20 || c == 0xC2 || c == 0xE2;
}

// Whether one of the eight bytes of `word` may need escaping: below 0x20, 0xC2 or 0xE2. A byte
// below n (n at most 0x80) borrows into its top bit when n is taken from every byte.
bool anyToEscape(std::uint64_t word) {
    constexpr std::uint64_t kOnes = 0x0101010101010101;
    constexpr std::uint64_t kTops = 0x8080808080808080;
    const auto anyBelow = [](std::uint64_t w, std::uint64_t n) {
        return ((w - kOnes * n) & ~w & kTops) != 0;
    };
    return anyBelow(word, 0x20) || anyBelow(word ^ (kOnes * 0xC2), 1) ||
           anyBelow(word ^ (kOnes * 0xE2), 1);
}

// Eight bytes at a time: every line of output is checked.
std::size_t firstToEscape(std::string_view text) {
    std::size_t at = 0;
    for (std::uint64_t word; at + sizeof word <= text.size(); at += sizeof word) {
        std::memcpy(&word, text.data() + at, sizeof word);
        if (anyToEscape(word)) {
            break;
        }
    }
    while (at < text.size() && !needsEscaping(static_cast<unsigned char>(text[at]))) {
        ++at;
    }
    return at;
}

}  // namespace

bool isOneLine(std::string_view text) {
    return firstToEscape(text) == text.size();
}

std::string asOneLine(std::string_view text) {
    std::size_t at = firstToEscape(text);
    if (at == text.size()) {
        return std::string(text);  // the usual case: nothing to change
    }
    std::string out(text.substr(0, at));
    while (at < text.size()) {
        const auto c = static_cast<unsigned char>(text[at]);
        if (c < 0x20) {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\x%02x", c);
            out += escaped;
            ++at;
            continue;
        }
        bool replaced = false;
        for (const LineBreak& lineBreak : kUnicodeBreaks) {
            if (text.substr(at, lineBreak.bytes.size()) == lineBreak.bytes) {
                out += lineBreak.escaped;
                at += lineBreak.bytes.size();
                replaced = true;
                break;
            }
        }
        if (!replaced) {
            out += static_cast<char>(c);
            ++at;
        }
    }
    return out;
}

}  // namespace engine
