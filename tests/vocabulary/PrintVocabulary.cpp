// Prints the game's vocabulary as JSON, for the checks written in other languages.
#include <iostream>
#include <string_view>

#include "app/Vocabulary.h"

namespace {

// Writes one key with its array of strings, leaving the commas between keys to the caller. The
// separator starts out empty, so no comma precedes the first word and an empty list gives [].
// Words go out unescaped and must hold no quotes or backslashes.
void printWords(std::string_view key, const auto& words) {
    std::cout << '"' << key << "\": [";
    const char* separator = "";
    for (const std::string_view word : words) {
        std::cout << separator << '"' << word << '"';
        separator = ", ";
    }
    std::cout << ']';
}

}  // namespace

int main() {
    std::cout << "{\"pictureSets\": [";
    const char* separator = "";
    for (const game::PictureSet& set : game::kPictureSets) {
        std::cout << separator << "{\"name\": \"" << set.name << "\", \"flag\": \"" << set.flag
                  << "\", \"carouselPlace\": " << set.carouselPlace << '}';
        separator = ", ";
    }
    std::cout << "], \"picturesPerSet\": " << game::kPicturesPerSet << ", \"levels\": [";
    // Emptied again, since the loop above leaves it as a comma, which would make the levels array
    // invalid JSON.
    separator = "";
    for (const game::LevelEntry& level : game::kLevels) {
        std::cout << separator << "{\"screen\": \"" << level.screen << "\", \"flag\": \""
                  << level.flag << "\", \"pairs\": " << level.pairs << '}';
        separator = ", ";
    }
    std::cout << "], ";
    // printWords adds no comma after its array, so the one between the two lists is written here.
    printWords("screens", game::kScreens);
    std::cout << ", ";
    printWords("flags", game::kFlags);
    std::cout << "}\n";
}
