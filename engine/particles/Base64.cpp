/*
 * Decodes Base64 text strictly: it gathers four symbols of six bits into a 24-bit group and writes
 * one to three bytes from it. Whitespace is skipped anywhere, while foreign symbols, missing
 * padding or further symbols after a padded group give nullopt. Empty text gives an empty vector.
 */
#include "engine/particles/Base64.h"

namespace engine::particles {
namespace {

constexpr int kNotInAlphabet = -1;

int sextetOf(char symbol) {
    if (symbol >= 'A' && symbol <= 'Z') {
        return symbol - 'A';
    }
    if (symbol >= 'a' && symbol <= 'z') {
        return symbol - 'a' + 26;
    }
    if (symbol >= '0' && symbol <= '9') {
        return symbol - '0' + 52;
    }
    if (symbol == '+') {
        return 62;
    }
    if (symbol == '/') {
        return 63;
    }
    return kNotInAlphabet;
}

bool isWhitespace(char symbol) {
    return symbol == ' ' || symbol == '\t' || symbol == '\r' || symbol == '\n';
}

}  // namespace

std::optional<std::vector<std::uint8_t>> decodeBase64(std::string_view text) {
    std::vector<std::uint8_t> bytes;
    bytes.reserve(text.size() / 4 * 3);
    std::uint32_t group = 0;
    int symbolsInGroup = 0;
    int padding = 0;
    bool paddedGroupSeen = false;
    for (const char symbol : text) {
        if (isWhitespace(symbol)) {
            continue;
        }
        if (paddedGroupSeen) {
            return std::nullopt;
        }
        if (symbol == '=') {
            // One symbol carries six bits, too few for a byte, so '=' can stand only in third or
            // fourth place.
            if (symbolsInGroup < 2) {
                return std::nullopt;
            }
            ++padding;
            group <<= 6;
        } else {
            const int sextet = sextetOf(symbol);
            if (sextet == kNotInAlphabet || padding > 0) {
                return std::nullopt;
            }
            group = (group << 6) | static_cast<std::uint32_t>(sextet);
        }
        if (++symbolsInGroup < 4) {
            continue;
        }
        // The bits under the padding must be zero, so every byte string has one encoding.
        const std::uint32_t unusedBits = padding == 2 ? 0xFFFFu : padding == 1 ? 0xFFu : 0u;
        if ((group & unusedBits) != 0) {
            return std::nullopt;
        }
        // For "TWE=" the group is 0x4D6100 and padding is 1: the low 8 bits are zero as required,
        // and the bytes 0x4D and 0x61 are written.
        bytes.push_back(static_cast<std::uint8_t>(group >> 16));
        if (padding < 2) {
            bytes.push_back(static_cast<std::uint8_t>(group >> 8));
        }
        if (padding < 1) {
            bytes.push_back(static_cast<std::uint8_t>(group));
        }
        paddedGroupSeen = padding > 0;
        group = 0;
        symbolsInGroup = 0;
    }
    // A group left unfinished means the text stopped early, so "TWE" without its '=' is refused
    // rather than decoded.
    if (symbolsInGroup != 0) {
        return std::nullopt;
    }
    return bytes;
}

}  // namespace engine::particles
