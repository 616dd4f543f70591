#pragma once

#include <string>
#include <string_view>

namespace engine {

// `text` made safe to be one line of output: every control character (a newline, a carriage
// return, an escape, ...) becomes \xNN, and the Unicode line and paragraph separators and NEL
// become \uNNNN, so that no text, however it was made, can start a line of its own. Anything
// else, backslashes included, is left as it is.
std::string asOneLine(std::string_view text);
// True when `text` holds nothing asOneLine might escape, so that it is its own one-line form:
// the usual case, which then needs no copy.
bool isOneLine(std::string_view text);

}  // namespace engine
