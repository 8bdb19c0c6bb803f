/*
 * Turns swatch names into colours and colours into flat transforms, and recognises flat white.
 */
#include "kit/colour.h"

#include <cctype>

namespace kit {

uint32_t swatchColour(const std::string& name) {
    if (name.size() < 2 || name[0] != 'x') return 0;
    uint32_t v = 0;
    for (size_t i = 1; i < name.size(); ++i) {
        unsigned char c = static_cast<unsigned char>(name[i]);
        if (!std::isxdigit(c)) return 0;
        int d = std::isdigit(c) ? c - '0' : std::tolower(c) - 'a' + 10;
        // Each digit pushes the earlier ones up four bits: x0079FF gives 0x0079FF, 31231 in
        // decimal. Of more than six digits only the last six count.
        v = (v << 4) | uint32_t(d);
    }
    return v & 0xFFFFFF;
}

rt::ColorTransform flatColour(uint32_t rgb) {
    rt::ColorTransform c;
    c.setColor(rgb & 0xFFFFFF);
    c.alphaMultiplier = 1;
    c.alphaOffset = 0;
    return c;
}

bool isWhite(const rt::ColorTransform& c) {
    return c.redMultiplier == 0 && c.greenMultiplier == 0 && c.blueMultiplier == 0 && c.color() == kWhite;
}

}  // namespace kit
