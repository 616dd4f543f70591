#pragma once

#include <istream>
#include <string>

namespace driver {

// No real script line comes near this; a longer one (or a stream without newlines, such as
// /dev/zero) is refused before it can fill memory.
inline constexpr std::size_t kMaxScriptLineBytes = 4096;

enum class ScriptLineRead { Line, End, TooLong };

// Reads one line of a script into `line`, without its newline, reading at most one byte past
// kMaxScriptLineBytes.
ScriptLineRead readScriptLine(std::istream& in, std::string& line);

// The error text for a line that was too long.
std::string tooLongLineError();

}  // namespace driver
