#include "desktop/ScriptLoader.h"

namespace driver {

LoadedScript loadScript(std::istream& in) {
    LoadedScript loaded;
    std::string line;
    for (long number = 1; std::getline(in, line); ++number) {
        ParsedLine parsed = parseScriptLine(line);
        if (!parsed.error.empty()) {
            return {{}, "line " + std::to_string(number) + ": " + parsed.error};
        }
        if (parsed.step) {
            loaded.steps.push_back(std::move(*parsed.step));
        }
    }
    return loaded;
}

}  // namespace driver
