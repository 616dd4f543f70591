#pragma once

#include <cctype>
#include <cerrno>
#include <charconv>
#include <cstdlib>
#include <string>
#include <system_error>

namespace engine {

// std::from_chars for a double. The browser build's standard library (libc++ before 17) has
// none; there strtod reads the same plain decimal form, and what only strtod accepts (a leading
// plus sign or space, hexadecimal) is turned away.
inline std::from_chars_result readDouble(const char* first, const char* last, double& value) {
#if defined(__cpp_lib_to_chars)
    return std::from_chars(first, last, value);
#else
    const std::string text(first, last);
    if (text.empty() || text.front() == '+' ||
        std::isspace(static_cast<unsigned char>(text.front())) ||
        text.find_first_of("xX") != std::string::npos) {
        return {first, std::errc::invalid_argument};
    }
    char* stop = nullptr;
    errno = 0;
    const double read = std::strtod(text.c_str(), &stop);
    const char* const end = first + (stop - text.c_str());
    if (stop == text.c_str()) {
        return {first, std::errc::invalid_argument};
    }
    if (errno == ERANGE) {
        return {end, std::errc::result_out_of_range};
    }
    value = read;
    return {end, std::errc{}};
#endif
}

}  // namespace engine
