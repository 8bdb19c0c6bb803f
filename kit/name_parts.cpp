/*
 * Cuts instance names at underscores or at a fixed length and reads digit texts as numbers; an
 * absent part gives nullopt, except the key before the underscore, which comes back empty.
 */
#include "kit/name_parts.h"

namespace kit {

std::optional<std::string> secondPart(const std::string& name) {
    size_t a = name.find('_');
    if (a == std::string::npos) return std::nullopt;
    size_t b = name.find('_', a + 1);
    // In "set_3_b" a is 3 and b is 5, so one character is taken.
    return name.substr(a + 1, b == std::string::npos ? std::string::npos : b - a - 1);
}

std::optional<std::string> afterFirstUnderscore(const std::string& name) {
    size_t a = name.find('_');
    if (a == std::string::npos) return std::nullopt;
    return name.substr(a + 1);
}

std::optional<std::string> lessFirstThree(const std::string& name) {
    if (name.size() < 3) return std::nullopt;
    return name.substr(3);
}

std::string beforeFirstUnderscore(const std::string& name) {
    size_t a = name.find('_');
    return a == std::string::npos ? std::string() : name.substr(0, a);
}

std::optional<int> wholeNumber(const std::string& text) {
    // Nine digits reach 999999999 at most, which a 32-bit int holds.
    if (text.empty() || text.size() > 9) return std::nullopt;
    int v = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return std::nullopt;
        v = v * 10 + (c - '0');
    }
    return v;
}

}  // namespace kit
