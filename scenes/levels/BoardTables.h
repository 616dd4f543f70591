#pragma once

#include <array>
#include <span>
#include <string>
#include <string_view>

// Constant board data of the three levels: where each card lies in each layout, which picture
// and which box colour it shows. Pure data, no engine dependency.
namespace levels {

// The picture sets of game::kPictureSets, by name, in its order.
enum class Category { Chocolate, Food, Fruit, Toy, Vegetable };
inline constexpr std::array kAllCategories{Category::Chocolate, Category::Food, Category::Fruit,
                                           Category::Toy, Category::Vegetable};

struct CardPosition {
    int x;
    int y;
    friend constexpr bool operator==(CardPosition, CardPosition) = default;
};

// A level offers this many layouts, numbered by FoodValue 1..kLayoutCount.
inline constexpr int kLayoutCount = 6;
inline constexpr int kMaxCards = 16;

// One card's position in every layout; index 0 holds FoodValue 1.
using LayoutRow = std::array<CardPosition, kLayoutCount>;
// The box colour of every card for one colour number; index is the card.
using BoxColourRow = std::array<int, kMaxCards>;

enum class BoxColourRule {
    Cycle,  // colour of card k = ((v - 1 + k) mod boxColourCount) + 1
    Table,  // colour of card k = boxColourTable[v - 1][k]
};

struct BoardTable {
    int pairs;  // N; pair p is cards p and p + N
    int firstPicture;
    Category initialCategory;
    int boxColourCount;  // colour number v = 1 + r % boxColourCount
    std::span<const CardPosition> levelCells;
    std::span<const LayoutRow> layouts;  // one row per card
    BoxColourRule boxColourRule;
    std::span<const BoxColourRow> boxColourTable;  // one row per colour number; empty for Cycle
};

constexpr int cardCount(const BoardTable& board) {
    return 2 * board.pairs;
}

extern const BoardTable kLevel1Board, kLevel2Board, kLevel3Board;

// Out-of-range arguments never read out of bounds: a foodValue outside 1..kLayoutCount falls
// back to layout 1, a card outside 0..2N-1 to card 0, a colour number outside
// 1..boxColourCount to colour number 1 and an unknown category to Chocolate; each fallback logs
// one line to stderr.
CardPosition cardPosition(const BoardTable& board, int foodValue, int card);
int boxColour(const BoardTable& board, int colourNumber, int card);
std::string pictureFile(const BoardTable& board, Category category, int card);  // "toy_01.png"
std::string initialPictureFile(const BoardTable& board, int card);
std::string boxFile(const BoardTable& board, int colourNumber, int card);  // "L7_box.png"
std::string_view categoryPrefix(Category category);
std::span<const CardPosition> cells(const BoardTable& board);

}  // namespace levels
