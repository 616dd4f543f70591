/*
 * Gathers the steps of a whole stream in memory, dropping them all at the first malformed line.
 */
#include "desktop/ScriptLoader.h"

#include "desktop/ScriptLineReader.h"

namespace driver {

LoadedScript loadScript(std::istream& in) {
    LoadedScript loaded;
    std::string line;
    // Blank and comment lines are counted too, so the number in an error is the line's place in
    // the script.
    for (long number = 1;; ++number) {
        const ScriptLineRead read = readScriptLine(in, line);
        if (read == ScriptLineRead::End) {
            break;
        }
        ParsedLine parsed = read == ScriptLineRead::TooLong ? ParsedLine{{}, tooLongLineError()}
                                                            : parseScriptLine(line);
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
