// Outside input made to hurt: asset packs, scripts and files that are odd on purpose, each run
// through the real game in its window backends. Every case ends in a clear line and the right
// exit status, never in a crash, a freeze or a lie.
#include <gtest/gtest.h>

#include <zlib.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <sstream>
#include <string>
#include <string_view>
#include <tuple>
#include <utility>
#include <vector>

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "engine/platform/PngCheck.h"
#include "tests/desktop/DesktopTestSupport.h"

namespace {

using desktop_tests::GameOutput;
using desktop_tests::TempDir;

namespace fs = std::filesystem;

// The pack's own title star effect with some of its values changed.
std::string starEffectWith(const std::vector<std::pair<std::string, std::string>>& changes) {
    std::ifstream in(fs::path(PP_ASSETS_DIR) / "star_color_bg.plist");
    std::string text{std::istreambuf_iterator<char>(in), {}};
    for (const auto& [key, value] : changes) {
        const auto at = text.find("<key>" + key + "</key>");
        const auto valueStart = text.find('>', text.find('<', at + key.size() + 11)) + 1;
        text.replace(valueStart, text.find('<', valueStart) - valueStart, value);
    }
    return text;
}

// A PNG of `width` × `height` pixels of one colour type and depth whose image data is all zeros:
// tiny on disk, huge when decoded.
std::string bombPng(std::uint32_t width, std::uint32_t height, std::uint8_t depth,
                    std::uint8_t colourType, int channels, bool interlaced = false) {
    std::string png("\x89PNG\r\n\x1a\n", 8);
    const auto chunk = [&png](const char* type, const std::string& data) {
        std::string body = std::string(type, 4) + data;
        const auto crc =
            crc32(0, reinterpret_cast<const Bytef*>(body.data()), static_cast<uInt>(body.size()));
        for (const std::uint32_t word : {static_cast<std::uint32_t>(data.size())}) {
            png += {char(word >> 24), char(word >> 16), char(word >> 8), char(word)};
        }
        png += body;
        png += {char(crc >> 24), char(crc >> 16), char(crc >> 8), char(crc)};
    };
    std::string header;
    for (const std::uint32_t word : {width, height}) {
        header += {char(word >> 24), char(word >> 16), char(word >> 8), char(word)};
    }
    header += {char(depth), char(colourType), 0, 0, char(interlaced ? 1 : 0)};
    chunk("IHDR", header);
    const engine::PngHeader stated{width, height, depth, colourType, interlaced};
    std::uint64_t total = 0;
    for (int pass = 0; pass < engine::pngPassCount(stated); ++pass) {
        const engine::PngPass rows = engine::pngPass(stated, pass);
        total += rows.rows * (1 + (std::uint64_t{rows.columns} * depth * channels + 7) / 8);
    }
    // A zlib stream of that many zero bytes, made of one compressed megabyte repeated: each
    // piece ends in a full flush, so it stands alone and may follow any other.
    const auto zerosDeflated = [](std::size_t count) {
        z_stream stream{};
        deflateInit2(&stream, Z_BEST_COMPRESSION, Z_DEFLATED, -15, 8, Z_DEFAULT_STRATEGY);
        std::vector<Bytef> zeros(count, 0);
        std::string out(deflateBound(&stream, count) + 64, '\0');
        stream.next_in = zeros.data();
        stream.avail_in = static_cast<uInt>(count);
        stream.next_out = reinterpret_cast<Bytef*>(out.data());
        stream.avail_out = static_cast<uInt>(out.size());
        deflate(&stream, Z_FULL_FLUSH);
        out.resize(stream.total_out);
        deflateEnd(&stream);
        return out;
    };
    constexpr std::uint64_t kPiece = 1 << 20;
    const std::string piece = zerosDeflated(kPiece);
    std::string compressed = "\x78\xda";
    for (std::uint64_t left = total; left > 0;) {
        const std::uint64_t step = std::min(left, kPiece);
        compressed += step == kPiece ? piece : zerosDeflated(step);
        left -= step;
    }
    compressed += std::string("\x03\x00", 2);  // an empty last block
    // Adler-32 of zeros: the first sum stays 1, the second grows by 1 a byte.
    const auto adler = static_cast<std::uint32_t>((total % 65521) << 16 | 1);
    compressed += {char(adler >> 24), char(adler >> 16), char(adler >> 8), char(adler)};
    chunk("IDAT", compressed);
    chunk("IEND", "");
    return png;
}

// Where a run's standard output goes: a file, or a way of losing it.
enum class OutputTo { File, FullDisk, Closed, GoneReader, GoneReaderSignalIgnored };

struct RunOutput {
    int status = -1;  // -1 when it did not exit normally (a signal)
    std::string output;
    std::string errors;
};

std::string contentsOf(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// Runs the game without a display, its standard output sent as `to` says and its standard
// error kept apart, in files of `dir`.
RunOutput runWithOutputTo(OutputTo to, const std::vector<std::string>& arguments,
                          const TempDir& dir) {
    const fs::path outputFile = dir.path() / "output.txt";
    const fs::path errorFile = dir.path() / "errors.txt";
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, errorFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                     0600);
    int pipeEnds[2] = {-1, -1};
    if (to == OutputTo::File) {
        posix_spawn_file_actions_addopen(&actions, 1, outputFile.c_str(),
                                         O_WRONLY | O_CREAT | O_TRUNC, 0600);
    } else if (to == OutputTo::FullDisk) {
        posix_spawn_file_actions_addopen(&actions, 1, "/dev/full", O_WRONLY, 0);
    } else if (to == OutputTo::Closed) {
        posix_spawn_file_actions_addclose(&actions, 1);
    } else {
        // The reader is gone before the game writes a byte.
        EXPECT_EQ(::pipe(pipeEnds), 0);
        ::close(pipeEnds[0]);
        posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], 1);
        posix_spawn_file_actions_addclose(&actions, pipeEnds[1]);
    }
    // An ignored signal stays ignored in the child; otherwise it gets the default action.
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    sigset_t pipeSignal;
    sigemptyset(&pipeSignal);
    sigaddset(&pipeSignal, SIGPIPE);
    struct sigaction ignore {};
    ignore.sa_handler = SIG_IGN;
    struct sigaction before {};
    const bool ignored = to == OutputTo::GoneReaderSignalIgnored;
    if (ignored) {
        sigaction(SIGPIPE, &ignore, &before);
    } else {
        posix_spawnattr_setsigdefault(&attributes, &pipeSignal);
        posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGDEF);
    }
    std::vector<std::string> words{PP_GAME_EXECUTABLE};
    words.insert(words.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    for (std::string& word : words) {
        argv.push_back(word.data());
    }
    argv.push_back(nullptr);
    // The dummy video driver: no display, drawing in software.
    std::vector<std::string> environment{"SDL_VIDEODRIVER=dummy", "SDL_AUDIODRIVER=dummy"};
    for (char** variable = environ; *variable != nullptr; ++variable) {
        if (std::string_view(*variable).rfind("SDL_", 0) != 0) {
            environment.emplace_back(*variable);
        }
    }
    std::vector<char*> envp;
    for (std::string& variable : environment) {
        envp.push_back(variable.data());
    }
    envp.push_back(nullptr);
    pid_t child = -1;
    const int spawned =
        posix_spawn(&child, PP_GAME_EXECUTABLE, &actions, &attributes, argv.data(), envp.data());
    if (ignored) {
        sigaction(SIGPIPE, &before, nullptr);
    }
    if (pipeEnds[1] >= 0) {
        ::close(pipeEnds[1]);
    }
    posix_spawnattr_destroy(&attributes);
    posix_spawn_file_actions_destroy(&actions);
    RunOutput run;
    int status = 0;
    if (spawned != 0 || waitpid(child, &status, 0) != child) {
        ADD_FAILURE() << "cannot run " << PP_GAME_EXECUTABLE;
        return run;
    }
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    run.output = contentsOf(outputFile);
    run.errors = contentsOf(errorFile);
    return run;
}

GameOutput screenshotOf(const TempDir& pack, const std::string& script) {
    TempDir run;
    const auto scriptFile = run.write("script.txt", script);
    return desktop_tests::runGame(
        {"--assets", pack.path().string(), "--script", scriptFile.string(), "--screenshot",
         (run.path() / "shot.png").string()},
        run);
}

TEST(HostileInput, HugeParticlesOverALargePictureDrawInSoftware) {
    TempDir pack;
    fs::copy_file(fs::path(PP_ASSETS_DIR) / "main_bg.png", pack.path() / "main_bg.png");
    pack.write("star_color_bg.plist",
               starEffectWith({{"startParticleSize", "1e6"}, {"textureFileName", "main_bg.png"}}));
    const GameOutput game = screenshotOf(pack, "wait 3\n");
    EXPECT_EQ(game.status, 0) << game.text;
    EXPECT_NE(game.text.find("startParticleSize = 1e+06 is out of range, using 1024"),
              std::string::npos)
        << game.text;
}

struct Bomb {
    const char* name;
    std::uint32_t side;
    std::uint8_t depth;
    std::uint8_t colourType;
    int channels;
};

void PrintTo(const Bomb& bomb, std::ostream* out) {
    *out << bomb.name;
}

class PictureBomb : public ::testing::TestWithParam<Bomb> {};

// The title's background is refused from its header, before a byte of it is inflated, with a line
// that says why; the title still runs and the screenshot is taken.
TEST_P(PictureBomb, IsRefusedFromItsHeaderAndTheTitleGoesOn) {
    const Bomb& bomb = GetParam();
    TempDir pack;
    pack.write("main_bg.png",
               bombPng(bomb.side, bomb.side, bomb.depth, bomb.colourType, bomb.channels));
    const GameOutput game = screenshotOf(pack, "wait 0.5\ndump\n");
    EXPECT_EQ(game.status, 0) << game.text;
    const std::string size = std::to_string(bomb.side);
    EXPECT_NE(game.text.find("cannot load picture \"main_bg.png\": " + size + " x " + size +
                             " pixels, more than 4096 x 4096"),
              std::string::npos)
        << game.text;
    EXPECT_NE(game.text.find("\"scene\":\"HelloWorld\""), std::string::npos) << game.text;
}

INSTANTIATE_TEST_SUITE_P(Table, PictureBomb,
                         ::testing::Values(Bomb{"OneBitGrey30000", 30000, 1, 0, 1},
                                           Bomb{"Rgba12000", 12000, 8, 6, 4},
                                           Bomb{"JustTooLarge4097", 4097, 1, 0, 1}),
                         [](const auto& info) { return std::string(info.param.name); });

struct Oversized {
    const char* name;
    std::uint8_t depth;
    std::uint8_t colourType;
    int channels;
    bool interlaced;
    std::size_t cutBytes;  // taken off the end of the file
    const char* line;
};

void PrintTo(const Oversized& picture, std::ostream* out) {
    *out << picture.name;
}

class OversizedPicture : public ::testing::TestWithParam<Oversized> {};

// A picture of the largest size allowed, far larger than the game draws, is decoded row by row
// into the size it is drawn at, whatever its kind; cut short, it is refused with the check's line.
// Either way the title runs on.
TEST_P(OversizedPicture, IsDecodedSmallOrRefusedAndTheTitleGoesOn) {
    const Oversized& picture = GetParam();
    TempDir pack;
    std::string png = bombPng(4096, 4096, picture.depth, picture.colourType, picture.channels,
                              picture.interlaced);
    png.resize(png.size() - picture.cutBytes);
    pack.write("main_bg.png", png);
    const GameOutput game = screenshotOf(pack, "wait 0.5\ndump\n");
    EXPECT_EQ(game.status, 0) << game.text;
    EXPECT_NE(game.text.find(picture.line), std::string::npos) << game.text;
    EXPECT_NE(game.text.find("\"scene\":\"HelloWorld\""), std::string::npos) << game.text;
}

constexpr char kDrawnSmaller[] = "asset: picture \"main_bg.png\" drawn 4 times smaller (1024x1024)";

INSTANTIATE_TEST_SUITE_P(
    Table, OversizedPicture,
    ::testing::Values(Oversized{"Rgba", 8, 6, 4, false, 0, kDrawnSmaller},
                      Oversized{"Rgba16Bits", 16, 6, 4, false, 0, kDrawnSmaller},
                      Oversized{"OneBitGreyInterlaced", 1, 0, 1, true, 0, kDrawnSmaller},
                      Oversized{"RgbInterlaced", 8, 2, 3, true, 0, kDrawnSmaller},
                      Oversized{
                          "CutInItsImageData", 8, 6, 4, false, 100,
                          "cannot load picture \"main_bg.png\": cut short in its IDAT chunk"}),
    [](const auto& info) { return std::string(info.param.name); });

// The same bomb inside a particle file, as base64 of its gzip: a few kilobytes of text.
TEST(HostileInput, APictureBombEmbeddedInAParticleFileIsRefusedFromItsHeader) {
    const std::string png = bombPng(30000, 30000, 1, 0, 1);
    z_stream stream{};
    deflateInit2(&stream, Z_BEST_COMPRESSION, Z_DEFLATED, 15 + 16, 8, Z_DEFAULT_STRATEGY);
    std::string gzip(deflateBound(&stream, png.size()), '\0');
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(png.data()));
    stream.avail_in = static_cast<uInt>(png.size());
    stream.next_out = reinterpret_cast<Bytef*>(gzip.data());
    stream.avail_out = static_cast<uInt>(gzip.size());
    deflate(&stream, Z_FINISH);
    gzip.resize(stream.total_out);
    deflateEnd(&stream);
    static constexpr char kAlphabet[] =
        "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string base64;
    for (std::size_t at = 0; at < gzip.size(); at += 3) {
        std::uint32_t group = 0;
        for (std::size_t i = 0; i < 3; ++i) {
            group = (group << 8) | (at + i < gzip.size() ? std::uint8_t(gzip[at + i]) : 0u);
        }
        for (std::size_t i = 0; i < 4; ++i) {
            base64 += at + i <= gzip.size() ? kAlphabet[(group >> (18 - 6 * i)) & 63u] : '=';
        }
    }
    TempDir pack;
    std::string effect = starEffectWith({{"textureFileName", "absent.png"}});
    effect.insert(effect.rfind("</dict>"),
                  "<key>textureImageData</key><string>" + base64 + "</string>");
    pack.write("star_color_bg.plist", effect);
    const GameOutput game = screenshotOf(pack, "wait 0.5\n");
    EXPECT_EQ(game.status, 0) << game.text;
    EXPECT_NE(game.text.find("cannot decode the picture embedded in \"star_color_bg.plist\": "
                             "30000 x 30000 pixels, more than 4096 x 4096"),
              std::string::npos)
        << game.text;
}

// A named pipe where a picture belongs: opening it would wait for a writer for ever.
TEST(HostileInput, ANamedPipeForAPictureIsRefusedAtOnceInEveryBackend) {
    TempDir pack;
    mkfifo((pack.path() / "main_bg.png").c_str(), 0600);
    TempDir run;
    const auto script = run.write("script.txt", "wait 0.5\ndump\n");
    for (const std::vector<std::string>& mode :
         {std::vector<std::string>{"--headless"},
          std::vector<std::string>{"--screenshot", (run.path() / "shot.png").string()}}) {
        std::vector<std::string> arguments{"--assets", pack.path().string(), "--script",
                                           script.string()};
        arguments.insert(arguments.end(), mode.begin(), mode.end());
        const GameOutput game = desktop_tests::runGame(arguments, run);
        EXPECT_EQ(game.status, 0) << game.text;
        EXPECT_NE(game.text.find("cannot load picture \"main_bg.png\": a named pipe, not a file"),
                  std::string::npos)
            << game.text;
        EXPECT_NE(game.text.find("30 dump: "), std::string::npos) << game.text;
    }
}

// The channel of a "<frame> <channel>: <text>" line; empty when the line is not one.
std::string channelOf(const std::string& line) {
    const auto space = line.find(' ');
    if (space == 0 || space == std::string::npos || line.find_first_not_of("0123456789") != space) {
        return {};
    }
    const auto colon = line.find(": ", space);
    const std::string channel =
        colon == std::string::npos ? "" : line.substr(space + 1, colon - space - 1);
    for (const char* known : {"log", "audio", "scene", "host", "dump"}) {
        if (channel == known) {
            return channel;
        }
    }
    return {};
}

// A particle key holding an encoded newline and a forged event is echoed in a log line: the
// output keeps one event a line, so no reader sees a scene change that never happened.
TEST(HostileInput, ATextWithANewlineCannotForgeAnOutputLine) {
    TempDir pack;
    std::string effect = starEffectWith({});
    effect.insert(effect.rfind("</dict>"), "<key>x&#10;0 scene: Level_3&#13;</key>");
    pack.write("star_color_bg.plist", effect);
    TempDir run;
    const auto script = run.write("script.txt", "wait 0.1\n");
    const GameOutput game = desktop_tests::runGame(
        {"--headless", "--assets", pack.path().string(), "--script", script.string()}, run);
    EXPECT_EQ(game.status, 0) << game.text;
    std::istringstream lines(game.text);
    long scenes = 0;
    for (std::string line; std::getline(lines, line);) {
        const std::string channel = channelOf(line);
        EXPECT_FALSE(channel.empty()) << line;
        scenes += channel == "scene" ? 1 : 0;
    }
    EXPECT_EQ(scenes, 1) << game.text;
    EXPECT_NE(game.text.find("key \"x\\x0a0 scene: Level_3\\x0d\""), std::string::npos)
        << game.text;
}

// A screenshot that cannot be written whole is a failure, said as one on standard error.
struct ScreenshotPlace {
    const char* name;
    std::function<std::string(const TempDir& dir)> path;
    const char* says;
};

void PrintTo(const ScreenshotPlace& place, std::ostream* out) {
    *out << place.name;
}

class UnwritableScreenshot : public ::testing::TestWithParam<ScreenshotPlace> {};

TEST_P(UnwritableScreenshot, ExitsWithStatus1AndTheReasonOnStandardError) {
    TempDir run;
    const auto script = run.write("script.txt", "wait 0.1\n");
    const std::string path = GetParam().path(run);
    const RunOutput game =
        runWithOutputTo(OutputTo::File, {"--screenshot", path, "--script", script.string()}, run);
    EXPECT_EQ(game.status, 1) << game.errors;
    EXPECT_EQ(game.errors, "picture-pairs: screenshot: cannot write \"" + path + "\" (" +
                               GetParam().says + ")\n");
}

INSTANTIATE_TEST_SUITE_P(
    Table, UnwritableScreenshot,
    ::testing::Values(ScreenshotPlace{"AFullDisk", [](const TempDir&) { return "/dev/full"; },
                                      "No space left on device"},
                      ScreenshotPlace{"AMissingFolder",
                                      [](const TempDir& dir) {
                                          return (dir.path() / "absent" / "shot.png").string();
                                      },
                                      "No such file or directory"},
                      ScreenshotPlace{"AFolder",
                                      [](const TempDir& dir) { return dir.path().string(); },
                                      "Is a directory"}),
    [](const auto& info) { return std::string(info.param.name); });

// The modes of the game and the arguments that choose one, with the fixture's folder `dir`.
struct Mode {
    const char* name;
    std::function<std::vector<std::string>(const TempDir& dir)> arguments;
};

const Mode kModes[] = {
    {"Headless", [](const TempDir&) { return std::vector<std::string>{"--headless"}; }},
    {"Screenshot",
     [](const TempDir& dir) {
         return std::vector<std::string>{"--screenshot", (dir.path() / "shot.png").string()};
     }},
    {"Window",
     [](const TempDir&) {
         return std::vector<std::string>{"--window", "300x400"};
     }},
};

struct Folder {
    const char* name;
    // Makes the would-be pack inside `dir` and gives its path.
    std::function<fs::path(const TempDir& dir)> make;
    const char* says;
};

void PrintTo(const Folder& folder, std::ostream* out) {
    *out << folder.name;
}

class NotAPack : public ::testing::TestWithParam<std::tuple<Folder, Mode>> {};

// A folder the game cannot use as its asset pack is refused before anything starts: one line
// and status 2, as a wrong command line is, rather than a black screen of missing pictures.
TEST_P(NotAPack, IsRefusedAtStartWithOneLineAndStatus2) {
    const auto& [folder, mode] = GetParam();
    TempDir dir;
    const fs::path pack = folder.make(dir);
    const auto script = dir.write("script.txt", "wait 0.1\ndump\n");
    std::vector<std::string> arguments = mode.arguments(dir);
    arguments.insert(arguments.end(), {"--assets", pack.string(), "--script", script.string()});
    const RunOutput game = runWithOutputTo(OutputTo::File, arguments, dir);
    EXPECT_EQ(game.status, 2) << game.errors;
    EXPECT_EQ(game.errors, "picture-pairs: cannot use the asset pack " + pack.string() + ": " +
                               folder.says + "\n");
    EXPECT_EQ(game.output, "") << "nothing ran";
}

INSTANTIATE_TEST_SUITE_P(
    Table, NotAPack,
    ::testing::Combine(
        ::testing::Values(
            Folder{"Missing", [](const TempDir& dir) { return dir.path() / "absent"; },
                   "no such folder"},
            Folder{"ALoopOfLinks",
                   [](const TempDir& dir) {
                       fs::create_symlink("loop", dir.path() / "loop");
                       return dir.path() / "loop";
                   },
                   "Too many levels of symbolic links"},
            Folder{"AFile", [](const TempDir& dir) { return dir.write("assets", "pictures"); },
                   "not a folder"},
            Folder{"InsideAFile",
                   [](const TempDir& dir) { return dir.write("assets", "pictures") / "2x"; },
                   "no such folder"},
            Folder{"AFolderOfOtherFiles",
                   [](const TempDir& dir) {
                       fs::create_directories(dir.path() / "pack" / "2x");
                       dir.write("pack/notes.txt", "pictures");
                       dir.write("pack/2x/notes.txt", "pictures");
                       return dir.path() / "pack";
                   },
                   "it holds none of the game's pictures, sounds or particle files"}),
        ::testing::ValuesIn(kModes)),
    [](const auto& info) {
        return std::string(std::get<0>(info.param).name) + "_" + std::get<1>(info.param).name;
    });

// A pack of a single file, even only one for the sharp screens, is still a pack: the game
// starts and says what is missing as it goes.
TEST(HostileInput, APackOfOneFileStillPlaysInEveryMode) {
    for (const char* file : {"main_bg.png", "2x/main_bg.png", "BGM.mp3"}) {
        for (const Mode& mode : kModes) {
            SCOPED_TRACE(std::string(file) + " " + mode.name);
            TempDir dir;
            fs::create_directories(dir.path() / "pack" / "2x");
            fs::copy_file(fs::path(PP_ASSETS_DIR) / file, dir.path() / "pack" / file);
            const auto script = dir.write("script.txt", "wait 0.1\ndump\n");
            std::vector<std::string> arguments = mode.arguments(dir);
            arguments.insert(arguments.end(), {"--assets", (dir.path() / "pack").string(),
                                               "--script", script.string()});
            const RunOutput game = runWithOutputTo(OutputTo::File, arguments, dir);
            EXPECT_EQ(game.status, 0) << game.errors;
            EXPECT_NE(game.output.find(" dump: {\"scene\":\"HelloWorld\""), std::string::npos)
                << game.output;
        }
    }
}

struct Loss {
    const char* name;
    OutputTo to;
    const char* says;
};

void PrintTo(const Loss& loss, std::ostream* out) {
    *out << loss.name;
}

class LostOutput : public ::testing::TestWithParam<std::tuple<Loss, Mode>> {};

// Output that cannot be written ends the run at once, in the middle of a day-long wait, with
// one line on standard error and status 1; a reader that went away too, whether the signal it
// raises is ignored or not.
TEST_P(LostOutput, EndsTheRunAtOnceWithOneLineAndStatus1) {
    const auto& [loss, mode] = GetParam();
    TempDir dir;
    std::string script;
    for (int i = 0; i < 20; ++i) {
        script += "dump\n";
    }
    script += "wait 86400\n";
    std::vector<std::string> arguments = mode.arguments(dir);
    arguments.insert(arguments.end(), {"--script", dir.write("script.txt", script).string()});
    const RunOutput game = runWithOutputTo(loss.to, arguments, dir);
    EXPECT_EQ(game.status, 1) << game.errors;
    const std::string said =
        std::string("picture-pairs: cannot write to standard output: ") + loss.says + "\n";
    // The window says its log on standard error too: the reason is its last line.
    ASSERT_GE(game.errors.size(), said.size()) << game.errors;
    EXPECT_EQ(game.errors.substr(game.errors.size() - said.size()), said) << game.errors;
    EXPECT_EQ(game.errors.find("standard output"), game.errors.rfind("standard output"))
        << game.errors;
}

INSTANTIATE_TEST_SUITE_P(
    Table, LostOutput,
    ::testing::Combine(
        ::testing::Values(Loss{"AFullDisk", OutputTo::FullDisk, "No space left on device"},
                          Loss{"Closed", OutputTo::Closed, "it is closed"},
                          Loss{"AReaderThatWentAway", OutputTo::GoneReader, "Broken pipe"},
                          Loss{"AReaderThatWentAwayWithTheSignalIgnored",
                               OutputTo::GoneReaderSignalIgnored, "Broken pipe"}),
        ::testing::ValuesIn(kModes)),
    [](const auto& info) {
        return std::string(std::get<0>(info.param).name) + "_" + std::get<1>(info.param).name;
    });

// A tap far beyond the screen would wrap to a point on it in the window's 32-bit mouse event
// and press the play button; every backend drops it with the same line.
TEST(HostileInput, ATapBeyondAnyScreenIsDroppedAlikeInEveryBackend) {
    TempDir run;
    const auto script = run.write("script.txt", "wait 1.2\ntap 4294967680 162\nwait 1\ndump\n");
    for (const std::vector<std::string>& mode :
         {std::vector<std::string>{"--headless"},
          std::vector<std::string>{"--window", "768x1024"}}) {
        std::vector<std::string> arguments = mode;
        arguments.insert(arguments.end(), {"--script", script.string()});
        const GameOutput game = desktop_tests::runGameWithoutDisplay(arguments, run);
        EXPECT_EQ(game.status, 0) << game.text;
        std::size_t dropped = 0;
        for (auto at = game.text.find("input: dropped a touch beyond any screen");
             at != std::string::npos;
             at = game.text.find("input: dropped a touch beyond any screen", at + 1)) {
            ++dropped;
        }
        EXPECT_EQ(dropped, 2u) << mode[0] << "\n" << game.text;
        EXPECT_NE(game.text.find("dump: {\"scene\":\"HelloWorld\""), std::string::npos)
            << mode[0] << "\n"
            << game.text;
    }
}

struct ScriptSource {
    const char* name;
    // Makes the script in `dir` and gives the arguments that name it and the standard input.
    std::function<std::pair<std::vector<std::string>, std::string>(const TempDir& dir)> make;
    int status;
    const char* says;
};

void PrintTo(const ScriptSource& source, std::ostream* out) {
    *out << source.name;
}

class OddScript : public ::testing::TestWithParam<std::tuple<ScriptSource, const char*>> {};

// A script that is not a readable file of short lines stops the game with status 2 and says
// why, in the headless driver and in the window's screenshot mode alike; a comment after a
// command is a comment.
TEST_P(OddScript, EndsWithTheRightStatusAndSaysWhy) {
    const auto& [source, mode] = GetParam();
    TempDir dir;
    auto [arguments, input] = source.make(dir);
    if (std::string(mode) == "headless") {
        arguments.insert(arguments.begin(), "--headless");
    } else {
        arguments.insert(arguments.end(), {"--screenshot", (dir.path() / "shot.png").string()});
    }
    const GameOutput game = desktop_tests::runGame(arguments, dir, input);
    EXPECT_EQ(game.status, source.status) << game.text;
    EXPECT_NE(game.text.find(source.says), std::string::npos) << game.text;
}

std::pair<std::vector<std::string>, std::string> scriptNamed(const std::string& file) {
    return {{"--script", file}, "/dev/null"};
}

INSTANTIATE_TEST_SUITE_P(
    Table, OddScript,
    ::testing::Combine(
        ::testing::Values(
            ScriptSource{"ADirectory",
                         [](const TempDir& dir) { return scriptNamed(dir.path().string()); }, 2,
                         "a directory, not a file"},
            ScriptSource{"ANamedPipe",
                         [](const TempDir& dir) {
                             const auto pipe = dir.path() / "script.fifo";
                             mkfifo(pipe.c_str(), 0600);
                             return scriptNamed(pipe.string());
                         },
                         2, "a named pipe, not a file"},
            ScriptSource{"ADevice", [](const TempDir&) { return scriptNamed("/dev/zero"); }, 2,
                         "a device, not a file"},
            ScriptSource{"EndlessInputWithoutNewlines",
                         [](const TempDir&) {
                             return std::pair<std::vector<std::string>, std::string>{
                                 {"--script", "-"}, "/dev/zero"};
                         },
                         2, "line 1: longer than 4096 bytes"},
            ScriptSource{"AMalformedLineAfterManyGoodOnes",
                         [](const TempDir& dir) {
                             std::string text;
                             for (int i = 0; i < 20000; ++i) {
                                 text += "frames 0\n";
                             }
                             return scriptNamed(dir.write("script.txt", text + "jump\n").string());
                         },
                         2, "line 20001: "},
            ScriptSource{
                "ACommentAfterACommand",
                [](const TempDir& dir) {
                    return scriptNamed(
                        dir.write("script.txt", "wait 1 # one second\ndump # now\n").string());
                },
                0, "60 dump: "}),
        ::testing::Values("headless", "screenshot")),
    [](const auto& info) {
        return std::string(std::get<0>(info.param).name) + "_" + std::get<1>(info.param);
    });

}  // namespace

namespace {

struct IconCase {
    const char* name;
    std::uint32_t side;
    const char* says;
};

class WindowIcon : public ::testing::TestWithParam<IconCase> {};

// The window's icon is checked as the pack's pictures are, and a large one is made smaller
// before the display server sees it (which would end the connection).
TEST_P(WindowIcon, IsCheckedAndKeptSmall) {
    TempDir pack;
    pack.write("icon.png", bombPng(GetParam().side, GetParam().side, 1, 0, 1));
    TempDir run;
    const auto script = run.write("script.txt", "frames 2\n");
    const GameOutput game = desktop_tests::runGameWithoutDisplay(
        {"--window", "360x480", "--assets", pack.path().string(), "--script", script.string()},
        run);
    EXPECT_EQ(game.status, 0) << game.text;
    EXPECT_NE(game.text.find(GetParam().says), std::string::npos) << game.text;
}

INSTANTIATE_TEST_SUITE_P(
    Table, WindowIcon,
    ::testing::Values(IconCase{"LargerThanAnyDesktopShows", 4096, "using it 16 times smaller"},
                      IconCase{"BeyondThePictureCap", 30000, "no window icon"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
