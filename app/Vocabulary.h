#pragma once

#include <string_view>

// The game's words, each written once: its picture sets, levels, screens and flags. The code,
// the command line, the manual's check and the asset generator's check all read them here.
// Pure data, so that the board tables and the tools' tests need nothing else.
namespace game {

// A set of card pictures, "<name>_01.png" to "<name>_<kPicturesPerSet>.png", chosen on the level
// select through its thumbnail "levelscreen_level_0<carouselPlace>.png", which raises its flag.
struct PictureSet {
    std::string_view name;
    std::string_view flag;
    int carouselPlace;  // from 1, the first shown
};

// In the order a level tests their flags: the first one raised gives the board its pictures.
inline constexpr PictureSet kPictureSets[] = {
    {"chocolate", "CHOCOLATE", 3}, {"food", "FOOD", 4}, {"fruit", "FRUIT", 2}, {"toy", "TOY", 5},
    {"vegetable", "VEGETABLE", 1},
};
inline constexpr int kPicturesPerSet = 12;

// A board, chosen on the level select by its button "0<place>.png", which raises its flag.
struct LevelEntry {
    std::string_view screen;
    std::string_view flag;
    int pairs;
};

// In the order of their buttons, which is also the order the level select tests their flags.
inline constexpr LevelEntry kLevels[] = {
    {"Level_1", "L1", 4},
    {"Level_2", "L2", 6},
    {"Level_3", "L3", 8},
};

// Every screen by class name, the title first.
inline constexpr std::string_view kScreens[] = {"HelloWorld", "Level_Screen", "Level_1", "Level_2",
                                                "Level_3"};

// Every flag, in the order the driver sets and reports them.
inline constexpr std::string_view kFlags[] = {"MUSIC", "L1",    "L2",  "L3",       "CHOCOLATE",
                                              "FOOD",  "FRUIT", "TOY", "VEGETABLE"};

// The level of that screen name, at compile time: a name that is no level does not compile.
consteval const LevelEntry& levelNamed(std::string_view screen) {
    for (const LevelEntry& level : kLevels) {
        if (level.screen == screen) {
            return level;
        }
    }
    throw "no level has that screen name";
}

}  // namespace game
