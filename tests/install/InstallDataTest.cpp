/*
 * Compares the files installed with the game, and the README, with the program and with each
 * other. The metainfo tests run the build's CMake script to write the description afresh, with or
 * without site addresses, and parse what comes out. The manual and README tests read the source
 * tree and compare it with the driver's usage text and the game's own lists. A new option, flag or
 * screen therefore needs its place in these texts, or a test here fails.
 */
#include <gtest/gtest.h>
#include <pugixml.hpp>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "app/Vocabulary.h"
#include "desktop/CommandLine.h"

namespace {

const std::filesystem::path kSource = PP_SOURCE_DIR;
// Also the base name of the menu entry and of the icon files, so the three have to change
// together.
constexpr char kAppId[] = "org.picturepairs.PicturePairs";

// A file that can't be opened gives an empty string and no error, so a missing file shows up later
// as a text that was not found.
std::string readFile(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// (file name, caption) of each picture, in order.
using Pictures = std::vector<std::pair<std::string, std::string>>;

Pictures readmePictures() {
    const std::string readme = readFile(kSource / "README.md");
    // Group 1 is the file name, group 2 the caption. The tag must start with src and end with alt,
    // or the picture is not counted. The raw string has its own delimiter because the pattern
    // contains a closing bracket followed by a quote, which would end a plain one.
    const std::regex image(R"re(<img src="docs/screenshots/([^"]+)"[^>]* alt="([^"]+)">)re");
    Pictures pictures;
    for (std::sregex_iterator match(readme.begin(), readme.end(), image), end; match != end;
         ++match) {
        pictures.emplace_back((*match)[1], (*match)[2]);
    }
    return pictures;
}

// The software centre's description as the build writes it, with the given homepage and
// screenshot base (empty: not set).
pugi::xml_node writeMetainfo(pugi::xml_document& document, const std::string& name,
                             const std::string& homepage, const std::string& screenshotBase) {
    // The name keeps runs with different settings apart, each in its own file.
    const std::filesystem::path output =
        std::filesystem::path(PP_TEST_OUTPUT_DIR) / (name + ".metainfo.xml");
    // The single quotes let paths contain spaces, so no value may contain a single quote itself.
    // The settings stand before -P because CMake defines them for the script only in that order.
    const std::string command =
        std::string("'") + PP_CMAKE_COMMAND + "' '-DPP_METAINFO_TEMPLATE=" + PP_METAINFO_TEMPLATE +
        "' '-DPP_METAINFO_OUTPUT=" + output.string() + "' '-DPP_HOMEPAGE=" + homepage +
        "' '-DPP_SCREENSHOT_BASE=" + screenshotBase + "' -P '" + PP_METAINFO_SCRIPT + "'";
    // EXPECT rather than ASSERT, as ASSERT can't be used in a function that returns a value. After
    // a failure the caller goes on with whatever could be loaded, at worst an empty node.
    EXPECT_EQ(std::system(command.c_str()), 0) << command;
    EXPECT_TRUE(document.load_file(output.c_str())) << output;
    // The node is only a handle into document, which is why the caller passes the document in and
    // has to keep it alive.
    return document.child("component");
}

constexpr char kHomepage[] = "https://example.org/picture-pairs/";
constexpr char kScreenshotBase[] = "https://example.org/picture-pairs/screenshots/";

class Metainfo : public ::testing::Test {
  protected:
    // Both settings are left empty, the state of a build for which no site is given.
    void SetUp() override { component_ = writeMetainfo(document_, "default", "", ""); }

    pugi::xml_document document_;
    pugi::xml_node component_;
};

TEST_F(Metainfo, NamesNoAddressWhileNoneIsSet) {
    EXPECT_STREQ(component_.child_value("name"), "Picture Pairs");
    EXPECT_FALSE(component_.child("url")) << "a homepage without a site";
    EXPECT_FALSE(component_.child("screenshots")) << "screenshots without a site";
    std::ostringstream text;
    // The parsed document is searched as a whole, not just the two elements above, so an address
    // in any other element or attribute is found as well. pugixml drops comments when it loads
    // with its default settings, so those don't take part.
    document_.save(text);
    EXPECT_EQ(text.str().find("://"), std::string::npos) << text.str();
    EXPECT_EQ(text.str().find('@'), std::string::npos) << "a setting left unfilled";
}

TEST(MetainfoWithSite, NamesTheHomepageAndLeavesOutScreenshotsWithoutTheirBase) {
    pugi::xml_document document;
    const pugi::xml_node component = writeMetainfo(document, "homepage", kHomepage, "");
    EXPECT_STREQ(component.child_value("url"), kHomepage);
    EXPECT_STREQ(component.child("url").attribute("type").value(), "homepage");
    EXPECT_FALSE(component.child("screenshots"));
}

TEST(MetainfoWithSite, ShowsTheReadmePicturesWithTheReadmeCaptionsTheFirstAsDefault) {
    pugi::xml_document document;
    const pugi::xml_node component = writeMetainfo(document, "site", kHomepage, kScreenshotBase);
    EXPECT_STREQ(component.child_value("url"), kHomepage);
    const Pictures readme = readmePictures();
    ASSERT_FALSE(readme.empty()) << "README.md shows no pictures from docs/screenshots/";
    Pictures metainfo;
    for (const pugi::xml_node shot : component.child("screenshots").children("screenshot")) {
        const std::string url = shot.child_value("image");
        EXPECT_EQ(url.rfind(kScreenshotBase, 0), 0u) << url;
        // Keeps what follows the last slash, so an address ending in /screenshots/a.png gives
        // a.png, the form in which the README pictures are listed.
        metainfo.emplace_back(url.substr(url.rfind('/') + 1), shot.child_value("caption"));
        // The picture has just been added, so the size is 1 for the first one only. The comparison
        // thus asks for the default mark on the first and forbids it on the others.
        EXPECT_EQ(std::string(shot.attribute("type").value()) == "default", metainfo.size() == 1)
            << url;
    }
    // Files, captions and their order all have to agree.
    EXPECT_EQ(metainfo, readme);
    for (const auto& [file, caption] : readme) {
        EXPECT_TRUE(std::filesystem::exists(kSource / "docs" / "screenshots" / file)) << file;
    }
}

TEST_F(Metainfo, NamesTheMenuEntryIconsAndProgramThatAreInstalled) {
    EXPECT_STREQ(component_.child_value("id"), kAppId);
    const std::string desktopFile = component_.child_value("launchable");
    EXPECT_EQ(desktopFile, std::string(kAppId) + ".desktop");
    const std::string entry = readFile(kSource / "desktop" / desktopFile);
    // The line breaks on both sides make this match a whole line, so an Exec line with arguments
    // would not pass.
    EXPECT_NE(entry.find("\nExec=picture-pairs\n"), std::string::npos) << entry;
    EXPECT_NE(entry.find(std::string("\nIcon=") + kAppId + "\n"), std::string::npos) << entry;
    EXPECT_STREQ(component_.child("provides").child_value("binary"), "picture-pairs");
    for (const int size : {48, 64, 128, 256, 512}) {
        const std::string folder = std::to_string(size) + "x" + std::to_string(size);
        EXPECT_TRUE(std::filesystem::exists(kSource / "desktop" / "icons" / "hicolor" / folder /
                                            "apps" / (std::string(kAppId) + ".png")))
            << folder;
    }
}

// Each option has its own entry: a paragraph tag line that starts with the option in bold.
TEST(ManualPage, DescribesEveryOptionOfTheUsage) {
    // The manual's source writes hyphens with a backslash in front. They are made plain here so
    // that options look as they do in the usage text.
    const std::string manual = std::regex_replace(readFile(kSource / "desktop" / "picture-pairs.6"),
                                                  std::regex(R"(\\-)"), "-");
    // Kept in a variable because the regex iterators point into it during the loop.
    const std::string usage = driver::usage();
    const std::regex option("--[a-z-]+");
    for (std::sregex_iterator match(usage.begin(), usage.end(), option), end; match != end;
         ++match) {
        // The space or line break at the end stops an option from being satisfied by a longer one:
        // an entry for --start-scene does not count for --start.
        const std::regex entry("\\.TP\n\\.B[IR]? " + match->str() + "[ \n]");
        EXPECT_TRUE(std::regex_search(manual, entry)) << "no entry for " << match->str();
    }
}

// The words an option's entry sets in bold, one a line (".B NAME" or ".BR NAME ,"), in order.
std::vector<std::string> boldWordsOfEntry(const std::string& manual, const std::string& option) {
    // Matches only an option followed by an argument on the same .BI line.
    const std::string start = "\n.BI " + option + " ";
    const std::size_t begin = manual.find(start);
    if (begin == std::string::npos) {
        // Without an entry there are no words, and the comparison with the game's list then fails.
        return {};
    }
    // For the last entry no further tag follows and end is npos. The length is then larger than
    // what remains, and substr simply takes the text to its end.
    const std::size_t end = manual.find("\n.TP", begin + start.size());
    const std::string entry = manual.substr(begin, end - begin);
    // The lookahead checks the line break after a word without using it up. The next match has to
    // begin with that same break, so otherwise every second word of a plain list would be skipped.
    const std::regex bold(R"(\n\.BR? (\w+)(?=[ \n]|$))");
    std::vector<std::string> words;
    for (std::sregex_iterator match(entry.begin(), entry.end(), bold), last; match != last;
         ++match) {
        words.push_back((*match)[1]);
    }
    return words;
}

template <class Words>
std::vector<std::string> asStrings(const Words& words) {
    // The iterator pair makes a string from each element, so the game's lists can be compared
    // directly with the words from the manual.
    return {std::begin(words), std::end(words)};
}

// The manual lists the game's flags and screens as the program knows them.
TEST(ManualPage, NamesEveryFlagAndScreenInTheGamesOrder) {
    const std::string manual = std::regex_replace(readFile(kSource / "desktop" / "picture-pairs.6"),
                                                  std::regex(R"(\\-)"), "-");
    // Comparing whole vectors catches a missing name, an extra one and a different order.
    EXPECT_EQ(boldWordsOfEntry(manual, "--flags"), asStrings(game::kFlags));
    EXPECT_EQ(boldWordsOfEntry(manual, "--start-scene"), asStrings(game::kScreens));
}

TEST(Readme, NamesEveryScreenTheDriverStartsOn) {
    std::string screens;
    for (const std::string_view screen : game::kScreens) {
        // Joins the names as in A|B|C, with no bar before the first.
        screens += (screens.empty() ? "" : "|") + std::string(screen);
    }
    // The closing backtick is part of the search, so the README may not list further screens after
    // the last one.
    EXPECT_NE(readFile(kSource / "README.md").find("`--start-scene " + screens + "`"),
              std::string::npos)
        << screens;
}

}  // namespace
