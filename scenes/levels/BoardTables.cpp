/*
 * Holds the boards of the three levels as constant tables and answers lookups into them: where a
 * card lies, which box colour it has and which picture files it needs. Compile-time checks prove
 * that the tables are consistent, so the run-time lookups need to check just their arguments. A
 * lookup first replaces an out-of-range argument with a usable one and logs that, then indexes a
 * table or applies a formula. The file name functions build on the same lookups. Nothing here
 * changes after start-up, so calls may come in any order.
 */
#include "scenes/levels/BoardTables.h"

#include <algorithm>
#include <cstddef>
#include <iostream>

#include "app/Vocabulary.h"

namespace levels {
namespace {

// clang-format off
constexpr CardPosition kLevel1Cells[] = {
    {160, 743}, {610, 743}, {160, 270}, {610, 270},  // corners
    {310, 585}, {460, 585}, {310, 427}, {460, 427},  // middle
};

// Every cell except the four corners.
constexpr CardPosition kLevel2Cells[] = {
                {310, 743}, {460, 743},
    {160, 585}, {310, 585}, {460, 585}, {610, 585},
    {160, 427}, {310, 427}, {460, 427}, {610, 427},
                {310, 270}, {460, 270},
};

// The whole grid of four columns and four rows; the cells of the other two levels are subsets of
// it.
constexpr CardPosition kLevel3Cells[] = {
    {160, 743}, {310, 743}, {460, 743}, {610, 743},
    {160, 585}, {310, 585}, {460, 585}, {610, 585},
    {160, 427}, {310, 427}, {460, 427}, {610, 427},
    {160, 270}, {310, 270}, {460, 270}, {610, 270},
};

// Row per card, column per FoodValue 1..6.
constexpr LayoutRow kLevel1Layouts[] = {
    // card     FV1         FV2         FV3         FV4         FV5         FV6
    /*  0 */ {{{160, 743}, {160, 743}, {310, 585}, {460, 585}, {160, 743}, {460, 585}}},
    /*  1 */ {{{610, 743}, {610, 743}, {460, 585}, {310, 585}, {310, 585}, {460, 427}}},
    /*  2 */ {{{310, 585}, {310, 585}, {610, 743}, {610, 743}, {610, 743}, {310, 427}}},
    /*  3 */ {{{460, 585}, {460, 585}, {160, 743}, {160, 743}, {460, 427}, {160, 270}}},
    /*  4 */ {{{310, 427}, {610, 270}, {610, 270}, {160, 270}, {610, 270}, {610, 270}}},
    /*  5 */ {{{460, 427}, {160, 270}, {310, 427}, {460, 427}, {160, 270}, {610, 743}}},
    /*  6 */ {{{160, 270}, {460, 427}, {160, 270}, {610, 270}, {460, 585}, {160, 743}}},
    /*  7 */ {{{610, 270}, {310, 427}, {460, 427}, {310, 427}, {310, 427}, {310, 585}}},
};

// Each column is a rearrangement of kLevel2Cells, so moving one card means swapping two entries
// within the same column. For example, FoodValue 3 puts card 0 at {460, 743}, the place card 1 has
// under FoodValue 1.
constexpr LayoutRow kLevel2Layouts[] = {
    // card     FV1         FV2         FV3         FV4         FV5         FV6
    /*  0 */ {{{310, 743}, {310, 743}, {460, 743}, {310, 585}, {460, 270}, {310, 427}}},
    /*  1 */ {{{460, 743}, {310, 585}, {310, 585}, {460, 743}, {310, 585}, {310, 270}}},
    /*  2 */ {{{160, 585}, {160, 585}, {610, 427}, {310, 427}, {160, 585}, {460, 427}}},
    /*  3 */ {{{310, 585}, {460, 743}, {310, 743}, {160, 585}, {460, 585}, {460, 743}}},
    /*  4 */ {{{460, 585}, {610, 427}, {160, 585}, {310, 743}, {610, 427}, {610, 585}}},
    /*  5 */ {{{610, 585}, {610, 585}, {310, 427}, {610, 427}, {310, 743}, {160, 427}}},
    /*  6 */ {{{160, 427}, {460, 585}, {460, 585}, {610, 585}, {160, 427}, {310, 743}}},
    /*  7 */ {{{310, 427}, {460, 427}, {460, 270}, {460, 270}, {610, 585}, {610, 427}}},
    /*  8 */ {{{460, 427}, {310, 427}, {460, 427}, {460, 427}, {310, 270}, {460, 585}}},
    /*  9 */ {{{610, 427}, {160, 427}, {160, 427}, {160, 427}, {460, 427}, {160, 585}}},
    /* 10 */ {{{310, 270}, {310, 270}, {310, 270}, {310, 270}, {310, 427}, {460, 270}}},
    /* 11 */ {{{460, 270}, {460, 270}, {610, 585}, {460, 585}, {460, 743}, {310, 585}}},
};

// Cards p and p + 8 form a pair here: under FoodValue 1, pair 0 lies at {160, 743} and {160, 427}.
constexpr LayoutRow kLevel3Layouts[] = {
    // card     FV1         FV2         FV3         FV4         FV5         FV6
    /*  0 */ {{{160, 743}, {160, 743}, {310, 585}, {460, 270}, {160, 743}, {460, 585}}},
    /*  1 */ {{{310, 743}, {310, 743}, {460, 743}, {160, 743}, {460, 270}, {310, 427}}},
    /*  2 */ {{{460, 743}, {310, 585}, {160, 743}, {460, 743}, {310, 585}, {610, 270}}},
    /*  3 */ {{{610, 743}, {610, 743}, {460, 270}, {310, 585}, {460, 743}, {310, 270}}},
    /*  4 */ {{{160, 585}, {160, 585}, {610, 427}, {610, 743}, {160, 585}, {460, 427}}},
    /*  5 */ {{{310, 585}, {460, 743}, {310, 743}, {160, 585}, {610, 743}, {160, 270}}},
    /*  6 */ {{{460, 585}, {610, 427}, {160, 585}, {310, 743}, {610, 427}, {610, 585}}},
    /*  7 */ {{{610, 585}, {610, 585}, {610, 743}, {610, 427}, {310, 743}, {160, 427}}},
    /*  8 */ {{{160, 427}, {460, 585}, {460, 585}, {610, 585}, {160, 427}, {310, 743}}},
    /*  9 */ {{{310, 427}, {610, 270}, {610, 270}, {160, 270}, {610, 585}, {610, 427}}},
    /* 10 */ {{{460, 427}, {160, 270}, {460, 427}, {460, 427}, {160, 270}, {610, 743}}},
    /* 11 */ {{{610, 427}, {160, 427}, {160, 427}, {160, 427}, {460, 427}, {160, 585}}},
    /* 12 */ {{{160, 270}, {460, 427}, {160, 270}, {610, 270}, {460, 585}, {160, 743}}},
    /* 13 */ {{{310, 270}, {310, 270}, {310, 270}, {310, 270}, {310, 427}, {460, 270}}},
    /* 14 */ {{{460, 270}, {460, 270}, {610, 585}, {460, 585}, {610, 270}, {310, 585}}},
    /* 15 */ {{{610, 270}, {310, 427}, {310, 427}, {310, 427}, {310, 270}, {460, 743}}},
};

// Row per colour number v, column per card 0..15.
constexpr BoxColourRow kLevel3BoxColours[] = {
    /* v1 */ {5, 8, 7, 3, 2, 4, 6, 7, 1, 2, 3, 4, 5, 6, 7, 8},
    /* v2 */ {5, 4, 3, 2, 6, 2, 8, 1, 2, 5, 3, 4, 6, 2, 8, 1},
    /* v3 */ {2, 1, 8, 7, 6, 5, 4, 3, 3, 4, 5, 6, 7, 8, 1, 2},
    /* v4 */ {1, 5, 3, 6, 2, 7, 4, 8, 4, 5, 6, 7, 8, 1, 2, 3},
    /* v5 */ {5, 3, 1, 4, 6, 8, 2, 7, 5, 6, 7, 8, 1, 2, 3, 4},
    /* v6 */ {5, 1, 3, 5, 7, 2, 4, 8, 6, 7, 8, 1, 2, 3, 4, 5},
    /* v7 */ {1, 3, 5, 7, 2, 4, 6, 8, 7, 8, 1, 2, 3, 4, 5, 6},
    /* v8 */ {5, 7, 1, 3, 2, 4, 6, 8, 8, 1, 2, 3, 4, 5, 6, 7},
};
// clang-format on

}  // namespace

// The extern declaration in the header gives these constexpr boards external linkage; without it
// they would be local to this file. Four pairs from picture 9 on use pictures 9 to 12. With five
// colours for eight cards, cards 5 to 7 repeat the colours of cards 0 to 2.
constexpr BoardTable kLevel1Board{
    .pairs = 4,
    .firstPicture = 9,
    .initialCategory = Category::Vegetable,
    .boxColourCount = 5,
    .levelCells = kLevel1Cells,
    .layouts = kLevel1Layouts,
    .boxColourRule = BoxColourRule::Cycle,
    .boxColourTable = {},
};

// Six pairs from picture 7 on use pictures 7 to 12. Cards 8 to 11 repeat the colours of cards 0 to
// 3, since the cycle is eight long.
constexpr BoardTable kLevel2Board{
    .pairs = 6,
    .firstPicture = 7,
    .initialCategory = Category::Vegetable,
    .boxColourCount = 8,
    .levelCells = kLevel2Cells,
    .layouts = kLevel2Layouts,
    .boxColourRule = BoxColourRule::Cycle,
    .boxColourTable = {},
};

// Eight pairs use pictures 1 to 8. The colours come from the table, whose row count must equal
// boxColourCount.
constexpr BoardTable kLevel3Board{
    .pairs = 8,
    .firstPicture = 1,
    .initialCategory = Category::Chocolate,
    .boxColourCount = 8,
    .levelCells = kLevel3Cells,
    .layouts = kLevel3Layouts,
    .boxColourRule = BoxColourRule::Table,
    .boxColourTable = kLevel3BoxColours,
};

namespace {

// False for an empty span, which the checks below rely on when they compare the first element with
// those before it.
constexpr bool contains(std::span<const CardPosition> positions, CardPosition position) {
    return std::find(positions.begin(), positions.end(), position) != positions.end();
}

// Every layout must put the 2N cards one-to-one onto exactly the level's 2N cells.
constexpr bool layoutsAreOneToOneOntoCells(const BoardTable& board) {
    const auto cardTotal = static_cast<std::size_t>(cardCount(board));
    // The sizes are settled first because the loops below index the cells, the layouts and the
    // kMaxCards-long array up to cardTotal.
    if (board.pairs < 1 || cardTotal > kMaxCards || board.levelCells.size() != cardTotal ||
        board.layouts.size() != cardTotal) {
        return false;
    }
    // A cell listed twice would leave fewer than 2N distinct places, so each is compared with
    // those before it.
    for (std::size_t i = 0; i < cardTotal; ++i) {
        if (contains(board.levelCells.first(i), board.levelCells[i])) {
            return false;
        }
    }
    // Within one layout, 2N different positions that all belong to the 2N different cells must
    // fill every cell, so no separate search for an empty cell is needed.
    for (int layout = 0; layout < kLayoutCount; ++layout) {
        // Starts as {0, 0} throughout; the comparison covers just the cards placed so far, so
        // these fillers never count as a duplicate.
        std::array<CardPosition, kMaxCards> placed{};
        for (std::size_t card = 0; card < cardTotal; ++card) {
            const CardPosition position = board.layouts[card][layout];
            if (!contains(board.levelCells, position) ||
                contains(std::span(placed).first(card), position)) {
                return false;
            }
            placed[card] = position;
        }
    }
    return true;
}

// Colours name the box files L1..L<boxColourCount>.
constexpr bool boxColoursAreValid(const BoardTable& board) {
    // The formula yields 1..boxColourCount by itself; the count must be at least 1 because it is
    // the divisor.
    if (board.boxColourRule == BoxColourRule::Cycle) {
        return board.boxColourCount >= 1 && board.boxColourTable.empty();
    }
    // boxColour uses the colour number less one as the row index, so there must be a row for each
    // number.
    if (board.boxColourTable.size() != static_cast<std::size_t>(board.boxColourCount)) {
        return false;
    }
    const auto inRange = [&board](int colour) {
        return colour >= 1 && colour <= board.boxColourCount;
    };
    // Whole rows are checked, all kMaxCards entries, even if a board has fewer cards.
    return std::all_of(board.boxColourTable.begin(), board.boxColourTable.end(),
                       [&inRange](const BoxColourRow& row) {
                           return std::all_of(row.begin(), row.end(), inRange);
                       });
}

// Picture numbers are written with two digits, and every set has the pictures a board shows.
constexpr bool picturesAreTwoDigit(const BoardTable& board) {
    // The last picture is firstPicture + pairs - 1, since card % pairs ends at pairs - 1: for
    // level 2, 7 + 6 - 1 = 12.
    return board.firstPicture >= 1 && board.firstPicture + board.pairs - 1 <= 99 &&
           board.firstPicture + board.pairs - 1 <= game::kPicturesPerSet;
}

constexpr bool isValid(const BoardTable& board) {
    return layoutsAreOneToOneOntoCells(board) && boxColoursAreValid(board) &&
           picturesAreTwoDigit(board);
}

// A table edit that breaks a rule stops the build here instead of misplacing a card at run time.
static_assert(isValid(kLevel1Board));
static_assert(isValid(kLevel2Board));
static_assert(isValid(kLevel3Board));
// The pair count is also kept in the level list of the game's vocabulary, so a change must be made
// in both places.
static_assert(kLevel1Board.pairs == game::levelNamed("Level_1").pairs);
static_assert(kLevel2Board.pairs == game::levelNamed("Level_2").pairs);
static_assert(kLevel3Board.pairs == game::levelNamed("Level_3").pairs);

// categoryPrefix uses the enum's value as an index into kPictureSets, so reordering either one
// alone would give cards the wrong pictures. The sizes are compared first, which keeps the
// indexing in bounds. A new category also needs a row in names, or its name goes unchecked.
constexpr bool categoriesNameThePictureSets() {
    const std::pair<Category, std::string_view> names[] = {{Category::Chocolate, "chocolate"},
                                                           {Category::Food, "food"},
                                                           {Category::Fruit, "fruit"},
                                                           {Category::Toy, "toy"},
                                                           {Category::Vegetable, "vegetable"}};
    return std::size(game::kPictureSets) == kAllCategories.size() &&
           std::all_of(std::begin(names), std::end(names), [](const auto& named) {
               return game::kPictureSets[static_cast<std::size_t>(named.first)].name ==
                      named.second;
           });
}
static_assert(categoriesNameThePictureSets());

// Card 0 is a usable fallback because a valid board has at least one pair.
int checkedCard(const BoardTable& board, int card) {
    if (card >= 0 && card < cardCount(board)) {
        return card;
    }
    std::cerr << "board_tables: card " << card << " outside 0.." << cardCount(board) - 1
              << ", using card 0\n";
    return 0;
}

// Colour numbers start at 1, so the result less one can serve as a row index.
int checkedColourNumber(const BoardTable& board, int colourNumber) {
    if (colourNumber >= 1 && colourNumber <= board.boxColourCount) {
        return colourNumber;
    }
    std::cerr << "board_tables: colour number " << colourNumber << " outside 1.."
              << board.boxColourCount << ", using 1\n";
    return 1;
}

}  // namespace

// With the level 1 board, FoodValue 3 and card 4 read row 4, column 2, which is {610, 270}.
CardPosition cardPosition(const BoardTable& board, int foodValue, int card) {
    int layout = foodValue - 1;
    if (layout < 0 || layout >= kLayoutCount) {
        std::cerr << "board_tables: FoodValue " << foodValue << " outside 1.." << kLayoutCount
                  << ", using layout 1\n";
        layout = 0;
    }
    return board.layouts[checkedCard(board, card)][layout];
}

// Both arguments are checked before the rule is chosen, so neither the table nor the formula sees
// a bad one. On level 3, colour number 3 and card 7 read row 2, column 7, giving 3.
int boxColour(const BoardTable& board, int colourNumber, int card) {
    const int v = checkedColourNumber(board, colourNumber);
    const int k = checkedCard(board, card);
    if (board.boxColourRule == BoxColourRule::Table) {
        return board.boxColourTable[v - 1][k];
    }
    // Works from zero and shifts back to 1..boxColourCount: on level 2, v = 3 and k = 7 give (2 +
    // 7) % 8 + 1 = 2.
    return (v - 1 + k) % board.boxColourCount + 1;
}

// The remainder gives cards p and p + N the same picture: on level 1, cards 1 and 5 both get 9 + 1
// = 10, so "toy_10.png" for Toy.
std::string pictureFile(const BoardTable& board, Category category, int card) {
    const int picture = board.firstPicture + checkedCard(board, card) % board.pairs;
    std::string file(categoryPrefix(category));
    file += '_';
    // Pads to two digits, as in "toy_09.png"; picturesAreTwoDigit rules out a third.
    if (picture < 10) {
        file += '0';
    }
    file += std::to_string(picture);
    file += ".png";
    return file;
}

std::string initialPictureFile(const BoardTable& board, int card) {
    return pictureFile(board, board.initialCategory, card);
}

// On level 1, colour number 5 gives card 0 "L5_box.png", and card 1 wraps round to "L1_box.png".
std::string boxFile(const BoardTable& board, int colourNumber, int card) {
    return "L" + std::to_string(boxColour(board, colourNumber, card)) + "_box.png";
}

std::string_view categoryPrefix(Category category) {
    // A negative value becomes a huge unsigned one, so the single comparison below catches both
    // ends.
    const auto index = static_cast<std::size_t>(category);
    if (index < std::size(game::kPictureSets)) {
        return game::kPictureSets[index].name;
    }
    std::cerr << "board_tables: unknown category " << index << ", using "
              << game::kPictureSets[0].name << "\n";
    return game::kPictureSets[0].name;
}

// A view of the board's own array in its listed order, not a copy.
std::span<const CardPosition> cells(const BoardTable& board) {
    return board.levelCells;
}

}  // namespace levels
