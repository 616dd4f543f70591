/*
 * Compares the lookups over the three level boards (card cell, picture file, box colour) with
 * values written out here. Most tests walk levelCases(), which pairs a board with what is expected
 * of it; the printed positions and two colour rows pin single table entries instead. Checks on a
 * whole layout sort both sides first, so they ask which cells are used, while the printed
 * positions ask which card lies where. The tests read constants and share no changing state, so
 * they can run in any order.
 */
#include "scenes/levels/BoardTables.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>
#include <vector>

namespace levels {
namespace {

// A board and what is expected of it. Cards come in pairs: card c and card c + cards / 2 are
// partners, so half the deck describes the pictures.
struct LevelCase {
    const char* name;
    const BoardTable* board;
    int cards;
    int colourCount;
    // The order here is free, because both sides go through sorted() before they are compared.
    std::vector<CardPosition> expectedCells;
    // One entry for a pair, so a card finds its picture at card % (cards / 2).
    std::vector<std::string> expectedInitialPictures;  // cards 0..N-1
};

// x ascends and y descends, so front() and back() are the outer columns and rows. isCorner relies
// on that: another outer value must go at an end of its array.
constexpr std::array kColumns{160, 310, 460, 610};
constexpr std::array kRows{743, 585, 427, 270};

// Needs an outer column and an outer row together: {160, 743} is a corner, {160, 585} lies on the
// edge but is not.
bool isCorner(CardPosition position) {
    return (position.x == kColumns.front() || position.x == kColumns.back()) &&
           (position.y == kRows.front() || position.y == kRows.back());
}

// Walks the grid row by row from the largest y: 4 x 4 = 16 cells with the corners, 12 without
// them, which match the card counts of levels 3 and 2.
std::vector<CardPosition> gridCells(bool withCorners) {
    std::vector<CardPosition> grid;
    for (int y : kRows) {
        for (int x : kColumns) {
            if (withCorners || !isCorner({x, y})) {
                grid.push_back({x, y});
            }
        }
    }
    return grid;
}

// Works on its own copy, so the caller's list keeps its order. Duplicates stay in, so a cell used
// twice makes the comparison fail instead of vanishing as it would in a set.
std::vector<CardPosition> sorted(std::vector<CardPosition> positions) {
    // Orders by x and then by y, so two different cells never tie and equal collections end up in
    // the same sequence.
    std::sort(positions.begin(), positions.end(),
              [](CardPosition a, CardPosition b) { return a.x != b.x ? a.x < b.x : a.y < b.y; });
    return positions;
}

// Built on the first call and kept for the rest of the process, so the returned reference stays
// valid. The order matters: the cycling colour test takes entries 0 and 1 by index. Level 1 lists
// its cells by hand because it uses the four corners and the four inner cells, a pattern
// gridCells() cannot make.
const std::vector<LevelCase>& levelCases() {
    static const std::vector<LevelCase> cases{
        {"level 1",
         &kLevel1Board,
         8,
         5,
         {{160, 743},
          {610, 743},
          {160, 270},
          {610, 270},
          {310, 585},
          {460, 585},
          {310, 427},
          {460, 427}},
         {"vegetable_09.png", "vegetable_10.png", "vegetable_11.png", "vegetable_12.png"}},
        {"level 2",
         &kLevel2Board,
         12,
         8,
         gridCells(false),
         {"vegetable_07.png", "vegetable_08.png", "vegetable_09.png", "vegetable_10.png",
          "vegetable_11.png", "vegetable_12.png"}},
        {"level 3",
         &kLevel3Board,
         16,
         8,
         gridCells(true),
         {"chocolate_01.png", "chocolate_02.png", "chocolate_03.png", "chocolate_04.png",
          "chocolate_05.png", "chocolate_06.png", "chocolate_07.png", "chocolate_08.png"}},
    };
    return cases;
}

TEST(BoardTables, CellsAreTheLevelsGridCells) {
    for (const LevelCase& level : levelCases()) {
        SCOPED_TRACE(level.name);
        const auto levelCells = cells(*level.board);
        EXPECT_EQ(cardCount(*level.board), level.cards);
        // The inner braces build a vector from the iterator pair, so the container that cells()
        // returns need not be a vector itself.
        EXPECT_EQ(sorted({levelCells.begin(), levelCells.end()}), sorted(level.expectedCells));
    }
}

// One table entry: foodValue counts layouts from 1, card counts from 0.
struct PositionCase {
    const BoardTable* board;
    int foodValue;
    int card;
    CardPosition expected;
};

// First and last card of every layout column, plus a few from the middle.
constexpr PositionCase kPrintedPositions[] = {
    {&kLevel1Board, 1, 0, {160, 743}},  {&kLevel1Board, 2, 0, {160, 743}},
    {&kLevel1Board, 3, 0, {310, 585}},  {&kLevel1Board, 4, 0, {460, 585}},
    {&kLevel1Board, 5, 0, {160, 743}},  {&kLevel1Board, 6, 0, {460, 585}},
    {&kLevel1Board, 1, 7, {610, 270}},  {&kLevel1Board, 2, 7, {310, 427}},
    {&kLevel1Board, 3, 7, {460, 427}},  {&kLevel1Board, 4, 7, {310, 427}},
    {&kLevel1Board, 5, 7, {310, 427}},  {&kLevel1Board, 6, 7, {310, 585}},
    {&kLevel1Board, 6, 5, {610, 743}},  {&kLevel2Board, 1, 0, {310, 743}},
    {&kLevel2Board, 2, 0, {310, 743}},  {&kLevel2Board, 3, 0, {460, 743}},
    {&kLevel2Board, 4, 0, {310, 585}},  {&kLevel2Board, 5, 0, {460, 270}},
    {&kLevel2Board, 6, 0, {310, 427}},  {&kLevel2Board, 1, 11, {460, 270}},
    {&kLevel2Board, 2, 11, {460, 270}}, {&kLevel2Board, 3, 11, {610, 585}},
    {&kLevel2Board, 4, 11, {460, 585}}, {&kLevel2Board, 5, 11, {460, 743}},
    {&kLevel2Board, 6, 11, {310, 585}}, {&kLevel2Board, 3, 5, {310, 427}},
    {&kLevel3Board, 1, 0, {160, 743}},  {&kLevel3Board, 2, 0, {160, 743}},
    {&kLevel3Board, 3, 0, {310, 585}},  {&kLevel3Board, 4, 0, {460, 270}},
    {&kLevel3Board, 5, 0, {160, 743}},  {&kLevel3Board, 6, 0, {460, 585}},
    {&kLevel3Board, 1, 15, {610, 270}}, {&kLevel3Board, 2, 15, {310, 427}},
    {&kLevel3Board, 3, 15, {310, 427}}, {&kLevel3Board, 4, 15, {310, 427}},
    {&kLevel3Board, 5, 15, {310, 270}}, {&kLevel3Board, 6, 15, {460, 743}},
    {&kLevel3Board, 5, 9, {610, 585}},  {&kLevel3Board, 2, 8, {460, 585}},
};

TEST(BoardTables, PositionsAreAsPrinted) {
    for (const PositionCase& c : kPrintedPositions) {
        SCOPED_TRACE("FoodValue " + std::to_string(c.foodValue) + " card " +
                     std::to_string(c.card));
        EXPECT_EQ(cardPosition(*c.board, c.foodValue, c.card), c.expected);
    }
}

// A layout must be a permutation of the level's cells. As many positions are collected as there
// are cards, so equal sorted lists mean that no cell is shared and none is left empty.
TEST(BoardTables, EveryLayoutPutsEachCardOnItsOwnCell) {
    for (const LevelCase& level : levelCases()) {
        for (int foodValue = 1; foodValue <= kLayoutCount; ++foodValue) {
            SCOPED_TRACE(std::string(level.name) + " FoodValue " + std::to_string(foodValue));
            std::vector<CardPosition> placed;
            for (int card = 0; card < level.cards; ++card) {
                placed.push_back(cardPosition(*level.board, foodValue, card));
            }
            EXPECT_EQ(sorted(placed), sorted(level.expectedCells));
            // States level 2's rule on its own, so it still holds the layouts to it if the
            // expected cell list is edited.
            if (level.board == &kLevel2Board) {
                EXPECT_TRUE(std::none_of(placed.begin(), placed.end(), isCorner));
            }
        }
    }
}

TEST(BoardTables, OnlyThePairPartnerShowsTheSamePicture) {
    for (const LevelCase& level : levelCases()) {
        const int pairs = level.cards / 2;
        for (Category category : kAllCategories) {
            SCOPED_TRACE(std::string(level.name) + " " + std::string(categoryPrefix(category)));
            // Half the deck is enough as a starting point, since the partner is reached by adding
            // pairs.
            for (int card = 0; card < pairs; ++card) {
                const std::string file = pictureFile(*level.board, category, card);
                EXPECT_EQ(pictureFile(*level.board, category, card + pairs), file);
                int shown = 0;
                for (int other = 0; other < level.cards; ++other) {
                    shown += pictureFile(*level.board, category, other) == file ? 1 : 0;
                }
                // The count runs over the whole deck and so includes the card itself: on level 1,
                // cards 1 and 5 give 2. A third card with the same picture would give 3.
                EXPECT_EQ(shown, 2) << file;
            }
        }
    }
}

// The number is the board's first picture number plus card % pairs. Level 3 starts at 1, so card
// 15 gives 1 + 15 % 8 = 8; level 1 starts at 9, so card 3 gives 12; level 2 starts at 7, and card
// 6 wraps round to 7.
TEST(BoardTables, PictureFilesNameCategoryAndTwoDigitNumber) {
    EXPECT_EQ(pictureFile(kLevel3Board, Category::Toy, 0), "toy_01.png");
    EXPECT_EQ(pictureFile(kLevel3Board, Category::Food, 15), "food_08.png");
    EXPECT_EQ(pictureFile(kLevel1Board, Category::Fruit, 3), "fruit_12.png");
    EXPECT_EQ(pictureFile(kLevel2Board, Category::Chocolate, 6), "chocolate_07.png");
}

TEST(BoardTables, InitialPicturesUseTheLevelsInitialCategory) {
    for (const LevelCase& level : levelCases()) {
        SCOPED_TRACE(level.name);
        const int pairs = level.cards / 2;
        for (int card = 0; card < level.cards; ++card) {
            EXPECT_EQ(initialPictureFile(*level.board, card),
                      level.expectedInitialPictures[card % pairs]);
        }
    }
}

// Covers levels 1 and 2, where the colour moves on by one from card to card. Level 3 reads its
// colours from a table and has its own test.
TEST(BoardTables, CyclingBoxColoursFollowTheColourNumber) {
    for (const LevelCase& level : {levelCases()[0], levelCases()[1]}) {
        SCOPED_TRACE(level.name);
        EXPECT_EQ(level.board->boxColourCount, level.colourCount);
        for (int v = 1; v <= level.colourCount; ++v) {
            for (int card = 0; card < level.cards; ++card) {
                // v counts from 1, so it is shifted to 0 for the modulo and back afterwards. With
                // 5 colours, v 3 and card 4 give (2 + 4) % 5 + 1 = 2, hence L2_box.png.
                const int expected = (v - 1 + card) % level.colourCount + 1;
                EXPECT_EQ(boxFile(*level.board, v, card),
                          "L" + std::to_string(expected) + "_box.png")
                    << "v " << v << " card " << card;
            }
        }
    }
}

TEST(BoardTables, Level3BoxColoursComeFromItsTable) {
    EXPECT_EQ(kLevel3Board.boxColourCount, 8);
    for (int v = 1; v <= 8; ++v) {
        for (int card = 0; card < 16; ++card) {
            // The range check and the file name cover the whole table; the two rows below pin
            // exact values.
            const int colour = boxColour(kLevel3Board, v, card);
            EXPECT_GE(colour, 1);
            EXPECT_LE(colour, 8);
            EXPECT_EQ(boxFile(kLevel3Board, v, card), "L" + std::to_string(colour) + "_box.png");
        }
    }
    // Neither row follows the cycling formula. Row 1 even has 7 twice and no 1 among its first
    // eight cards, so the values have to be listed.
    constexpr std::array kRow7{1, 3, 5, 7, 2, 4, 6, 8, 7, 8, 1, 2, 3, 4, 5, 6};
    constexpr std::array kRow1{5, 8, 7, 3, 2, 4, 6, 7, 1, 2, 3, 4, 5, 6, 7, 8};
    for (int card = 0; card < 16; ++card) {
        EXPECT_EQ(boxColour(kLevel3Board, 7, card), kRow7[card]) << "card " << card;
        EXPECT_EQ(boxColour(kLevel3Board, 1, card), kRow1[card]) << "card " << card;
    }
}

// Pushes the layout, card and colour number just past their valid ranges and expects the first
// entry rather than a read outside the table. The upper bounds come from the level, so card 8 is
// out of range on level 1 but valid on level 3.
TEST(BoardTables, OutOfRangeArgumentsFallBackToTheFirstEntry) {
    for (const LevelCase& level : levelCases()) {
        SCOPED_TRACE(level.name);
        const BoardTable& board = *level.board;
        const CardPosition first = cardPosition(board, 1, 0);
        EXPECT_EQ(cardPosition(board, 0, 0), first);
        EXPECT_EQ(cardPosition(board, kLayoutCount + 1, 0), first);
        EXPECT_EQ(cardPosition(board, 1, -1), first);
        EXPECT_EQ(cardPosition(board, 1, level.cards), first);
        EXPECT_EQ(boxColour(board, 0, 0), boxColour(board, 1, 0));
        EXPECT_EQ(boxColour(board, level.colourCount + 1, 0), boxColour(board, 1, 0));
        EXPECT_EQ(boxColour(board, 1, level.cards), boxColour(board, 1, 0));
        // Both arguments are out of range here, so the two fallbacks have to work together: first
        // category, first card.
        EXPECT_EQ(pictureFile(board, static_cast<Category>(99), level.cards),
                  pictureFile(board, Category::Chocolate, 0));
    }
}

}  // namespace
}  // namespace levels
