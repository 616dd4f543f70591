#pragma once

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <string>

#include "tests/support/GameRun.h"

// Reading the focus out of driver dumps.
namespace focus_tests {

// The dump's "focus" entry: the focused field and index, the centre and whether the ring shows.
inline nlohmann::json focus(const nlohmann::json& dump) {
    return dump["focus"];
}

inline bool focusIs(const nlohmann::json& dump, const std::string& field, int index = -1) {
    const nlohmann::json f = focus(dump);
    return f["field"] == field && (index < 0 ? f["index"].is_null() : f["index"] == index);
}

// The focused sprite's own entry among the screen's fields.
inline nlohmann::json focusedSprite(const nlohmann::json& dump) {
    const nlohmann::json f = focus(dump);
    const nlohmann::json& field = dump["fields"][f["field"].get<std::string>()];
    return f["index"].is_null() ? field : field[f["index"].get<int>()];
}

// Every dump of the run: the focus, when there is one, sits on a shown sprite whose centre is on
// the 768 × 1024 screen.
inline void expectFocusOnlyOnShownSprites(const testing_support::GameRun& run) {
    for (const nlohmann::json& dump : run.dumps()) {
        if (focus(dump)["field"].is_null()) {
            continue;
        }
        const nlohmann::json sprite = focusedSprite(dump);
        const double x = sprite["x"];
        const double y = sprite["y"];
        EXPECT_EQ(sprite["visible"], true) << dump["focus"];
        EXPECT_GT(sprite["opacity"], 0) << dump["focus"];
        EXPECT_TRUE(x >= 0 && x < 768 && y >= 0 && y < 1024) << dump["focus"];
        EXPECT_NEAR(focus(dump)["x"], x, 0.01) << "the focus reports the sprite's own centre";
        EXPECT_NEAR(focus(dump)["y"], y, 0.01);
    }
}

}  // namespace focus_tests
