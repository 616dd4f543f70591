/*
 * Starts the levels with chosen random draws, flags and frame sizes and compares the dump taken
 * right after set-up with the expected board. Expected positions come from levels::cardPosition,
 * and Level_3's box colours from levels::boxColour, so those checks tie the scene to the board
 * tables; one test spells out a whole board in plain numbers and needs neither function.
 * Throughout, cards k and k + pairs form a pair, and layouts and box colours are counted from 1
 * while cards are counted from 0.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "tests/levels/LevelScripts.h"
#include "tests/support/GameRun.h"

namespace {

using level_tests::LevelKind;
using testing_support::GameRun;

// layoutDraw and colourDraw are handed to the run in that order, and the level must consume them
// in that order. With draws 5 and 9 in Level_1 the layout is 1 + 5 mod 6 = 6 and the first box
// colour 1 + 9 mod 5 = 5.
struct DrawCase {
    LevelKind level;
    std::uint32_t layoutDraw;
    std::uint32_t colourDraw;
    int foodValue;  // 1 + layoutDraw mod 6
    int boxColour;  // 1 + colourDraw mod 5 (Level_1) or mod 8
};

// Pads to the width used in the picture names: 9 gives 09 and 12 stays 12. It expects a number
// that is not negative.
std::string twoDigits(int number) {
    return (number < 10 ? "0" : "") + std::to_string(number);
}

// Box colour of card k from the level's own rule: a cycle for the two smaller levels, and for
// Level_3 its table, which the board table tests pin down row by row.
int expectedBoxColour(const DrawCase& c, int card) {
    if (c.level.pairs == 8) {
        return levels::boxColour(*c.level.board, c.boxColour, card);
    }
    const int count = c.level.pairs == 4 ? 5 : 8;
    // Colours count from 1, so the sum is made from zero, wrapped and shifted back. In Level_1
    // with first colour 5, card 1 gets (5 - 1 + 1) % 5 + 1 = 1.
    return (c.boxColour - 1 + card) % count + 1;
}

class BoardDraw : public ::testing::TestWithParam<DrawCase> {};

TEST_P(BoardDraw, TheTwoRandomValuesPickTheLayoutAndTheBoxColours) {
    const DrawCase c = GetParam();
    const std::string random = std::to_string(c.layoutDraw) + "," + std::to_string(c.colourDraw);
    const GameRun run =
        GameRun::play("dump\n", {"--start-scene", c.level.name, "--random", random});

    // Comparing the full list also proves that the layout was logged once, and the next check
    // places it in the first frame.
    EXPECT_EQ(run.texts("log", "FoodValue"),
              std::vector<std::string>{"FoodValue = " + std::to_string(c.foodValue)});
    EXPECT_EQ(run.first("log", "FoodValue").frame, 0);
    const auto fields = run.lastDump()["fields"];
    const int cards = 2 * c.level.pairs;
    // Stops here on a wrong count, because the loop below indexes the arrays by card.
    ASSERT_EQ(fields["foodSprites"].size(), static_cast<std::size_t>(cards));
    for (int k = 0; k < cards; ++k) {
        SCOPED_TRACE("card " + std::to_string(k));
        // No frame size is given, so the horizontal ratio is 1 and the table's positions can be
        // compared without scaling. The stored positions and both sprites of a card have to agree
        // with the same table entry.
        const levels::CardPosition at = levels::cardPosition(*c.level.board, c.foodValue, k);
        EXPECT_EQ(fields["foodPosX"][k], at.x);
        EXPECT_EQ(fields["foodPosY"][k], at.y);
        for (const char* sprites : {"foodSprites", "boxSprites"}) {
            EXPECT_DOUBLE_EQ(fields[sprites][k]["x"], at.x);
            EXPECT_DOUBLE_EQ(fields[sprites][k]["y"], at.y);
        }
        EXPECT_EQ(fields["boxSprites"][k]["file"],
                  "L" + std::to_string(expectedBoxColour(c, k)) + "_box.png");
    }
}

std::vector<DrawCase> drawCases() {
    // The largest draw shows that the remainder is taken unsigned. Read as a signed -1 it would
    // leave -1 mod 6 and give layout 0 where 4 is expected.
    constexpr std::uint32_t kMax = 4294967295u;  // 2^32 - 1: 3 mod 6, 0 mod 5, 7 mod 8
    return {
        {level_tests::kLevel1, 0, 0, 1, 1},       {level_tests::kLevel1, 1, 4, 2, 5},
        {level_tests::kLevel1, 5, 9, 6, 5},       {level_tests::kLevel1, kMax, kMax, 4, 1},
        {level_tests::kLevel2, 2, 7, 3, 8},       {level_tests::kLevel2, 9, 12, 4, 5},
        {level_tests::kLevel2, kMax, kMax, 4, 8}, {level_tests::kLevel2, 10, 5, 5, 6},
        {level_tests::kLevel3, 0, 0, 1, 1},       {level_tests::kLevel3, 11, 15, 6, 8},
        {level_tests::kLevel3, 4, 6, 5, 7},       {level_tests::kLevel3, kMax, 3, 4, 4},
    };
}

// The level and both draws go into the name, because GoogleTest requires the names within a suite
// to be unique; a new row must differ in at least one of them.
INSTANTIATE_TEST_SUITE_P(Draws, BoardDraw, ::testing::ValuesIn(drawCases()), [](const auto& info) {
    return std::string(info.param.level.name) + "_" + std::to_string(info.param.layoutDraw) + "_" +
           std::to_string(info.param.colourDraw);
});

TEST(BoardSetUp, Level3WithToysAndDrawsFourAndSixIsLayoutFiveInColourRowSeven) {
    const GameRun run = GameRun::play(
        "dump\n", {"--start-scene", "Level_3", "--flags", "TOY=1", "--random", "4,6"});
    EXPECT_EQ(run.texts("log", "FoodValue"), std::vector<std::string>{"FoodValue = 5"});
    const auto fields = run.lastDump()["fields"];
    // The sixteen points fill a grid of four columns (160, 310, 460, 610) and four rows (270, 427,
    // 585, 743), each place used once. Entry k of xs belongs with entry k of ys.
    const std::vector<int> xs{160, 460, 310, 460, 160, 610, 610, 310,
                              160, 610, 160, 460, 460, 310, 610, 310};
    const std::vector<int> ys{743, 270, 585, 743, 585, 743, 427, 743,
                              427, 585, 270, 427, 585, 427, 270, 270};
    // Cards 8 to 15 run on from colour 7 and wrap after 8, but cards 0 to 7 go 1, 3, 5, 7, 2, 4,
    // 6, 8. That is why the simple cycle of the smaller levels does not serve for Level_3.
    const std::vector<int> colours{1, 3, 5, 7, 2, 4, 6, 8, 7, 8, 1, 2, 3, 4, 5, 6};
    EXPECT_EQ(fields["foodPosX"].get<std::vector<int>>(), xs);
    EXPECT_EQ(fields["foodPosY"].get<std::vector<int>>(), ys);
    for (int k = 0; k < 16; ++k) {
        SCOPED_TRACE("card " + std::to_string(k));
        // Cards k and k + 8 show the same picture: cards 1 and 9 both get toy_02.png.
        EXPECT_EQ(fields["foodSprites"][k]["file"], "toy_" + twoDigits(1 + k % 8) + ".png");
        EXPECT_DOUBLE_EQ(fields["foodSprites"][k]["x"], xs[k]);
        EXPECT_DOUBLE_EQ(fields["boxSprites"][k]["y"], ys[k]);
        EXPECT_EQ(fields["boxSprites"][k]["file"], "L" + std::to_string(colours[k]) + "_box.png");
    }
}

// flags is the text for the --flags option, and prefix is the start of the picture names the level
// should then load. The level select test has a different struct of the same name; the unnamed
// namespaces keep the two apart.
struct CategoryCase {
    const char* name;
    LevelKind level;
    const char* flags;
    const char* prefix;
};

class BoardPictures : public ::testing::TestWithParam<CategoryCase> {};

// The cases pin down an order of precedence, for example CHOCOLATE over VEGETABLE and FOOD over
// FRUIT and TOY. They also show that a flag counts at exactly 1, since a 2 is passed over, and
// that with no category chosen Level_3 falls back to chocolate while the other two levels use
// vegetable.
TEST_P(BoardPictures, TheFirstCategoryFlagAtOneChoosesThePictures) {
    const CategoryCase c = GetParam();
    std::vector<std::string> arguments{"--start-scene", c.level.name, "--random", "0,0"};
    if (*c.flags) {
        arguments.insert(arguments.end(), {"--flags", c.flags});
    }
    const GameRun run = GameRun::play("dump\n", arguments);
    const auto pictures = run.lastDump()["fields"]["foodSprites"];
    // The levels take different stretches of a category's pictures: four pairs use 09 to 12, six
    // pairs 07 to 12, and eight pairs 01 to 08.
    const int first = c.level.pairs == 4 ? 9 : c.level.pairs == 6 ? 7 : 1;
    ASSERT_EQ(pictures.size(), static_cast<std::size_t>(2 * c.level.pairs));
    for (int k = 0; k < 2 * c.level.pairs; ++k) {
        EXPECT_EQ(pictures[k]["file"],
                  std::string(c.prefix) + "_" + twoDigits(first + k % c.level.pairs) + ".png")
            << "card " << k;
        EXPECT_EQ(pictures[k]["opacity"], 255);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Categories, BoardPictures,
    ::testing::Values(
        CategoryCase{"Level1None", level_tests::kLevel1, "", "vegetable"},
        CategoryCase{"Level2None", level_tests::kLevel2, "", "vegetable"},
        CategoryCase{"Level3None", level_tests::kLevel3, "", "chocolate"},
        CategoryCase{"Level1Toy", level_tests::kLevel1, "TOY=1", "toy"},
        CategoryCase{"Level3Fruit", level_tests::kLevel3, "FRUIT=1", "fruit"},
        CategoryCase{"Level3Vegetable", level_tests::kLevel3, "VEGETABLE=1", "vegetable"},
        CategoryCase{"Level2Food", level_tests::kLevel2, "FOOD=1", "food"},
        CategoryCase{"Level1ChocolateBeatsVegetable", level_tests::kLevel1,
                     "VEGETABLE=1,CHOCOLATE=1", "chocolate"},
        CategoryCase{"Level2FoodBeatsFruitAndToy", level_tests::kLevel2, "TOY=1,FRUIT=1,FOOD=1",
                     "food"},
        CategoryCase{"Level3ToyBeatsVegetable", level_tests::kLevel3, "VEGETABLE=1,TOY=1", "toy"},
        CategoryCase{"Level2FruitBeatsVegetable", level_tests::kLevel2, "VEGETABLE=1,FRUIT=1",
                     "fruit"},
        CategoryCase{"Level3OnlyOneCounts", level_tests::kLevel3, "CHOCOLATE=2,FOOD=2,FRUIT=1",
                     "fruit"},
        CategoryCase{"Level1TwoIsNotSet", level_tests::kLevel1, "TOY=2", "vegetable"}),
    [](const auto& info) { return std::string(info.param.name); });

struct ScreenCase {
    const char* name;
    const char* frameSize;
    double ratioX;
};

// Combine crosses three levels with two screens, giving six runs of the same checks.
class BoardPieces : public ::testing::TestWithParam<std::tuple<LevelKind, ScreenCase>> {};

TEST_P(BoardPieces, PanelTitleAndButtonsWaitWhereTheyBelong) {
    const auto [level, screen] = GetParam();
    const GameRun run = GameRun::play(
        "dump\nframes 1\ndump\n",
        {"--start-scene", level.name, "--random", "0,0", "--frame-size", screen.frameSize});
    const auto dumps = run.dumps();
    // The first dump shows the board before a frame has passed, the second after one tick. The
    // checks below index both.
    ASSERT_EQ(dumps.size(), 2u);
    const auto& f = dumps[0]["fields"];
    const double rx = screen.ratioX;
    EXPECT_DOUBLE_EQ(f["designScaleX"], rx);
    EXPECT_DOUBLE_EQ(f["designScaleY"], 1.0);

    // x and y are design units, and only x takes the ratio. The two pieces at y = 1500 count as
    // visible but stand above the 1024 units of the screen, whereas the panel is in place and
    // hidden by its flag. The z values put the button over the title and the title over the panel.
    struct Piece {
        const char* field;
        const char* file;
        double x, y;
        int z;
        double scale;  // times the design ratios
        bool visible;
    };
    const Piece pieces[] = {
        {"backgroundSprite", "L1_bg.png", 384, 512, 0, 1.0, true},
        {"popupPanel", "popup_bg.png", 384, 512, 99, 1.0, false},
        {"levelCompleteSprite", "LevelComplt.png", 384, 1500, 100, 1.0, true},
        {"nextButton", "NextBtn.png", 384, 1500, 101, 1.1, true},
        {"homeButton", "home.png", 304, 62, 100, 1.0, true},
        {"soundButton", "sound_on.png", 444, 62, 100, 1.0, true},
    };
    for (const Piece& piece : pieces) {
        SCOPED_TRACE(piece.field);
        const auto& sprite = f[piece.field];
        EXPECT_EQ(sprite["file"], piece.file);
        EXPECT_DOUBLE_EQ(sprite["x"], piece.x * rx);
        EXPECT_DOUBLE_EQ(sprite["y"], piece.y);
        EXPECT_EQ(sprite["z"], piece.z);
        // The scale 1.1 has no exact binary form, so the expected value is rounded to float before
        // the comparison. On the narrow screen the button is 1.1 * 0.75 = 0.825 wide.
        EXPECT_FLOAT_EQ(sprite["sx"], static_cast<float>(piece.scale * rx));
        EXPECT_FLOAT_EQ(sprite["sy"], static_cast<float>(piece.scale));
        EXPECT_EQ(sprite["visible"], piece.visible);
    }

    const int cards = 2 * level.pairs;
    for (int k = 0; k < cards; ++k) {
        SCOPED_TRACE("card " + std::to_string(k));
        // The first draw is 0, which selects layout 1.
        const levels::CardPosition at = levels::cardPosition(*level.board, 1, k);
        for (const char* sprites : {"foodSprites", "boxSprites"}) {
            EXPECT_DOUBLE_EQ(f[sprites][k]["x"], at.x * rx);
            EXPECT_DOUBLE_EQ(f[sprites][k]["sx"], rx);
            EXPECT_DOUBLE_EQ(f[sprites][k]["sy"], 1.0);
        }
        // The boxes start translucent and become opaque within the first tick, the same tick in
        // which the pending HideBoxes callback disappears from the list.
        EXPECT_EQ(f["boxSprites"][k]["opacity"], 150) << "right after the set-up";
        EXPECT_EQ(dumps[1]["fields"]["boxSprites"][k]["opacity"], 255) << "after the first tick";
        EXPECT_EQ(dumps[1]["fields"]["foodSprites"][k]["opacity"], 255);
        EXPECT_EQ(f["foodOpen"][k], 0);
        EXPECT_EQ(f["touchEnabled"][k], 1);
    }
    EXPECT_EQ(f["pairActive"], nlohmann::json(std::vector<int>(level.pairs, 1)));
    EXPECT_EQ(dumps[0]["pending"], nlohmann::json({"HideBoxes"}));
    EXPECT_TRUE(dumps[1]["pending"].empty());
}

INSTANTIATE_TEST_SUITE_P(
    LevelsAndScreens, BoardPieces,
    ::testing::Combine(::testing::Values(level_tests::kLevel1, level_tests::kLevel2,
                                         level_tests::kLevel3),
                       ::testing::Values(ScreenCase{"ThreeByFour", "768x1024", 1.0},
                                         ScreenCase{"NineBySixteen", "1080x1920", 0.75})),
    [](const auto& info) {
        return std::string(std::get<0>(info.param).name) + "_" + std::get<1>(info.param).name;
    });

// audio lists the expected calls in order, without the lines that start the music.
struct SoundCase {
    const char* music;
    const char* picture;
    std::vector<std::string> audio;
};

class BoardSound : public ::testing::TestWithParam<SoundCase> {};

TEST_P(BoardSound, TheSoundButtonAndTheAudioFollowTheSoundSwitch) {
    const SoundCase c = GetParam();
    for (const LevelKind& level :
         {level_tests::kLevel1, level_tests::kLevel2, level_tests::kLevel3}) {
        SCOPED_TRACE(level.name);
        const GameRun run = GameRun::play("dump\n", {"--start-scene", level.name, "--random", "0,0",
                                                     "--flags", std::string("MUSIC=") + c.music});
        EXPECT_EQ(run.lastDump()["fields"]["soundButton"]["file"], c.picture);
        // Lines starting with playMusic are left out, so this test does not depend on them; the
        // remaining lines must match in number and order. A switch value of 2 counts as off, just
        // like 0.
        std::vector<std::string> audio;
        for (const std::string& line : run.texts("audio")) {
            // rfind with start position 0 can match at the front alone, which makes it a test for
            // a prefix.
            if (line.rfind("playMusic", 0) != 0) {
                audio.push_back(line);
            }
        }
        EXPECT_EQ(audio, c.audio);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Music, BoardSound,
    ::testing::Values(SoundCase{"1", "sound_on.png", {"resumeAllEffects", "resumeMusic"}},
                      SoundCase{"0", "sound_off.png", {"pauseAllEffects", "pauseMusic"}},
                      SoundCase{"2", "sound_off.png", {"pauseAllEffects", "pauseMusic"}}),
    [](const auto& info) { return std::string("Music") + info.param.music; });

}  // namespace
