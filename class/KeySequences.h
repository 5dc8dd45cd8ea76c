// The teacher's key sequences (KEYS="t + +, t -"): sequences apart by
// commas, keys apart by spaces, each key a character or its X keysym's name
// (plus, comma, space), as make screenshot takes them.
#pragma once

#include <string>
#include <vector>

namespace classtool {

// Each sequence as the characters of its keys ("t++"). False, with the
// word that is no key in `bad`, where one is neither.
bool ParseKeySequences(const std::string& text, std::vector<std::string>& sequences, std::string& bad);

// A sequence as a column shows it: its keys apart by spaces ("t + +").
std::string ShownSequence(const std::string& keys);

} // namespace classtool
