#include "desktop/AssetPackCheck.h"

#include <array>
#include <filesystem>
#include <system_error>

namespace driver {
namespace {

namespace fs = std::filesystem;

// By its name: a file the game cannot read is still the pack's, and said when it is asked for.
bool isAGameFile(const fs::directory_entry& entry) {
    constexpr std::array kKinds{".png", ".mp3", ".plist"};
    std::error_code error;
    if (entry.is_directory(error)) {
        return false;
    }
    const fs::path extension = entry.path().extension();
    for (const char* kind : kKinds) {
        if (extension == kind) {
            return true;
        }
    }
    return false;
}

// Whether the folder holds a game file; `error` says why it could not be read.
bool holdsAGameFile(const fs::path& dir, std::error_code& error) {
    for (fs::directory_iterator entry(dir, error), end; !error && entry != end;
         entry.increment(error)) {
        if (isAGameFile(*entry)) {
            return true;
        }
    }
    return false;
}

}  // namespace

std::optional<std::string> notAnAssetPack(const std::string& dir) {
    std::error_code error;
    const fs::file_status status = fs::status(dir, error);
    if (status.type() == fs::file_type::not_found) {
        return "no such folder";
    }
    if (error) {
        return error.message();
    }
    if (!fs::is_directory(status)) {
        return "not a folder";
    }
    if (holdsAGameFile(dir, error)) {
        return std::nullopt;
    }
    if (error) {
        return error.message();
    }
    // A pack of sharp pictures only is still a pack; an unreadable 2x/ just holds nothing.
    if (holdsAGameFile(fs::path(dir) / "2x", error)) {
        return std::nullopt;
    }
    return "it holds none of the game's pictures, sounds or particle files";
}

}  // namespace driver
