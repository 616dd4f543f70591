#include "desktop/PageReport.h"

#include <emscripten.h>

#include <string>

#include "shell/SceneCatalog.h"

namespace driver {

void reportSceneToPage(std::string_view scene) {
    const std::string name(scene);
    EM_ASM(
        {
            if (Module.onScene)
                Module.onScene(UTF8ToString($0));
        },
        name.c_str());
}

void reportBackdropToPage(std::string_view picturePath, float cover) {
    const std::string path(picturePath);
    EM_ASM(
        {
            if (Module.onBackdrop)
                Module.onBackdrop(UTF8ToString($0), $1);
        },
        path.c_str(), cover);
}

}  // namespace driver

// The page asks which pictures a screen draws first, to stream them in ahead of the rest; the
// answer comes back through Module.takeFirstPictures, one file name a line.
extern "C" EMSCRIPTEN_KEEPALIVE void pp_first_pictures(const char* screen) {
    std::string names;
    for (const std::string& file : game::firstPicturesOf(screen ? screen : "")) {
        names += file;
        names += '\n';
    }
    EM_ASM(
        {
            if (Module.takeFirstPictures)
                Module.takeFirstPictures(UTF8ToString($0));
        },
        names.c_str());
}
