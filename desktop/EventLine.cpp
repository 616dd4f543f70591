#include "desktop/EventLine.h"

#include "engine/LineText.h"

namespace driver {

void writeEventLine(std::ostream& out, long frame, std::string_view channel,
                    std::string_view text) {
    out << frame << ' ' << channel << ": " << engine::asOneLine(text) << '\n';
}

}  // namespace driver
