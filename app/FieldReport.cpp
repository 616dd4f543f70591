/*
 * Builds JSON text by appending to one string, body_, which holds the members without their outer
 * braces. Each add overload first calls key, which writes the separating comma and the quoted
 * name, and then appends one value; a key without a value would break the object. Names are not
 * compared, so adding the same one twice writes two members.
 */
#include "app/FieldReport.h"

#include <cmath>
#include <cstdio>

#include "engine/Sprite.h"

namespace game {

std::string FieldReport::quoted(std::string_view text) {
    std::string out = "\"";
    for (const char c : text) {
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (static_cast<unsigned char>(c) < 0x20) {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\u%04x", c);
            out += escaped;
        } else {
            out += c;
        }
    }
    return out + "\"";
}

std::string FieldReport::number(double value) {
    // JSON has no notation for NaN or infinity, and printf's text for them would make the whole
    // report unreadable to a parser.
    if (!std::isfinite(value)) {
        return "null";
    }
    char text[32];
    // Nine significant digits are enough to get the same float back: 0.1f is written as
    // 0.100000001.
    std::snprintf(text, sizeof text, "%.9g", value);
    return text;
}

std::string FieldReport::spriteJson(const engine::Sprite* sprite) {
    if (!sprite) {
        return "null";
    }
    const engine::Rect box = sprite->boundingBox();
    return "{\"file\":" + quoted(sprite->file()) + ",\"x\":" + number(sprite->position().x) +
           ",\"y\":" + number(sprite->position().y) + ",\"sx\":" + number(sprite->scaleX()) +
           ",\"sy\":" + number(sprite->scaleY()) + ",\"rotation\":" + number(sprite->rotation()) +
           ",\"opacity\":" + std::to_string(sprite->opacity()) +
           ",\"visible\":" + (sprite->isVisible() ? "true" : "false") +
           ",\"z\":" + std::to_string(sprite->localZOrder()) + ",\"w\":" + number(box.size.width) +
           ",\"h\":" + number(box.size.height) + "}";
}

void FieldReport::key(std::string_view name) {
    if (!body_.empty()) {
        body_ += ',';
    }
    body_ += quoted(name) + ":";
}

void FieldReport::add(std::string_view name, const engine::Sprite* sprite) {
    key(name);
    body_ += spriteJson(sprite);
}

void FieldReport::add(std::string_view name, std::span<engine::Sprite* const> sprites) {
    key(name);
    body_ += '[';
    // A null sprite is written as null rather than left out, so positions in the JSON array match
    // those in the span. An empty span gives [].
    for (std::size_t i = 0; i < sprites.size(); ++i) {
        body_ += (i ? "," : "") + spriteJson(sprites[i]);
    }
    body_ += ']';
}

void FieldReport::add(std::string_view name, std::span<const int> numbers) {
    key(name);
    body_ += '[';
    for (std::size_t i = 0; i < numbers.size(); ++i) {
        body_ += (i ? "," : "") + std::to_string(numbers[i]);
    }
    body_ += ']';
}

void FieldReport::add(std::string_view name, std::span<const bool> flags) {
    key(name);
    body_ += '[';
    for (std::size_t i = 0; i < flags.size(); ++i) {
        // The explicit std::string is needed because both operands are otherwise plain character
        // pointers, which cannot be added.
        body_ += std::string(i ? "," : "") + (flags[i] ? "1" : "0");
    }
    body_ += ']';
}

void FieldReport::add(std::string_view name, int value) {
    key(name);
    body_ += std::to_string(value);
}

void FieldReport::add(std::string_view name, float value) {
    key(name);
    body_ += number(value);
}

void FieldReport::add(std::string_view name, engine::Vec2 point) {
    key(name);
    body_ += "[" + number(point.x) + "," + number(point.y) + "]";
}

void FieldReport::add(std::string_view name, engine::Size size) {
    key(name);
    body_ += "[" + number(size.width) + "," + number(size.height) + "]";
}

}  // namespace game
