#include "desktop/HeadlessSession.h"

#include <string>

#include "desktop/GameSession.h"
#include "desktop/Script.h"
#include "desktop/ScriptLineReader.h"
#include "desktop/ScriptPlayer.h"
#include "engine/LineText.h"

namespace driver {
namespace {

constexpr engine::Size kDefaultFrame{768, 1024};

}  // namespace

int runHeadless(const Options& options, std::istream& script, std::ostream& out,
                std::ostream& err) {
    ScriptPlayer player(out);
    const OutputSink output = [&player](std::string_view channel, std::string_view text) {
        player.emit(channel, text);
    };
    const GameSession session(options,
                              {headlessBackends(output), options.frameSize.value_or(kDefaultFrame),
                               HostKind::None, output, kEveryChannel});
    std::string line;
    for (long number = 1;; ++number) {
        const ScriptLineRead read = readScriptLine(script, line);
        if (read == ScriptLineRead::End) {
            break;
        }
        const ParsedLine parsed = read == ScriptLineRead::TooLong
                                      ? ParsedLine{{}, tooLongLineError()}
                                      : parseScriptLine(line);
        if (!parsed.error.empty()) {
            out.flush();
            err << "error: line " << number << ": " << engine::asOneLine(parsed.error) << '\n';
            return 2;
        }
        if (parsed.step) {
            player.run(*parsed.step);
        }
    }
    return 0;
}

}  // namespace driver
