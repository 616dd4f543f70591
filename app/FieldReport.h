/*
 * Collects named values one add call at a time; json() wraps those gathered so far and changes
 * nothing, so more can follow. The value's type picks the overload and with it the JSON form.
 */
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "engine/Geometry.h"

namespace engine {
class Sprite;
}

namespace game {

// A screen's fields as one JSON object, under the fields' own names.
class FieldReport {
  public:
    void add(std::string_view name, const engine::Sprite* sprite);
    void add(std::string_view name, std::span<engine::Sprite* const> sprites);
    void add(std::string_view name, std::span<const int> numbers);
    // Flags are written as 1 and 0, not as true and false.
    void add(std::string_view name, std::span<const bool> flags);
    void add(std::string_view name, int number);
    // A double argument is ambiguous between int and float and does not compile.
    void add(std::string_view name, float number);
    void add(std::string_view name, engine::Vec2 point);
    void add(std::string_view name, engine::Size size);

    std::string json() const { return "{" + body_ + "}"; }
    static std::string spriteJson(const engine::Sprite* sprite);
    static std::string quoted(std::string_view text);
    static std::string number(double value);

  private:
    void key(std::string_view name);
    std::string body_;
};

}  // namespace game
