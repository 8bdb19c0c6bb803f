#pragma once
// The parts of instance names that games read: a board's number after its
// first "_" ("set_3"), a target's label after its first "_"
// ("Target_obj3"), a pair clip's number after its first three characters
// ("opt12"), and a pair member's key before its first "_" ("obj1_2").
// A name without the part asked for gives nullopt, never a guess.
#include <optional>
#include <string>

namespace kit {

// The second "_"-separated part: "set_3" -> "3", "set_3_b" -> "3",
// "set_" -> ""; nullopt for a name without "_".
std::optional<std::string> secondPart(const std::string& name);
// Everything after the first "_": "Target_obj3" -> "obj3",
// "a_b_c" -> "b_c"; nullopt for a name without "_".
std::optional<std::string> afterFirstUnderscore(const std::string& name);
// The name less its first three characters: "opt12" -> "12", "ans" -> "";
// nullopt for a name shorter than three characters.
std::optional<std::string> lessFirstThree(const std::string& name);
// The part before the first "_": "obj1_2" -> "obj1"; "" for a name without
// "_" (so "objwrong" + "_TAP" names "_TAP").
std::string beforeFirstUnderscore(const std::string& name);

// A text of digits only, as a number: "7" -> 7, "05" -> 5; nullopt for
// anything else ("", "-1", "3a", or too many digits).
std::optional<int> wholeNumber(const std::string& text);

}  // namespace kit
