#include "desktop/EventLine.h"

#include "engine/LineText.h"

namespace driver {

void writeEventLine(std::ostream& out, long frame, std::string_view channel,
                    std::string_view text) {
    out << frame << ' ' << channel << ": ";
    if (engine::isOneLine(text)) {
        out << text;
    } else {
        out << engine::asOneLine(text);
    }
    out << '\n';
}

}  // namespace driver
