#pragma once
// Colouring: the colour a swatch's name gives, and the flat colour fill of a
// region through its colour transform.
//
// A swatch is named "x" followed by its colour as six hexadecimal digits
// RRGGBB (`x0079FF`). A fill gives a region one flat colour over its whole
// shape and keeps its transparency. Flat white is the look of a region that
// has no colour yet.
#include <cstdint>
#include <string>

#include "platform/display/display.h"

namespace kit {

inline constexpr uint32_t kWhite = 0xFFFFFF;

// The swatch's name with "0" put in front, read as a number: "x" followed by
// hexadecimal digits (either case) gives the number after the "x"; a name
// that does not read as a number gives 0, black. Only the low 24 bits make
// the colour.
uint32_t swatchColour(const std::string& name);

// A flat colour: red, green and blue multipliers 0 and offsets the colour's
// bytes; alpha multiplier 1 and offset 0.
rt::ColorTransform flatColour(uint32_t rgb);

// Whether a transform shows flat white, the look of "no colour". The
// neutral transform (art as authored) is not white.
bool isWhite(const rt::ColorTransform& c);

// Gives the region its own copy of the colour: a later change of the colour
// a game holds leaves the regions already filled as they are.
inline void fillFlat(rt::DisplayObject& region, const rt::ColorTransform& colour) {
    region.setColorTransform(colour);
}

// Back to the art as authored (multipliers 1, offsets 0).
inline void resetColour(rt::DisplayObject& region) { region.setColorTransform(rt::ColorTransform{}); }

}  // namespace kit
