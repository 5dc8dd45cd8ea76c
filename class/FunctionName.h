// A function's name from its address, for the student's program to name
// the operation behind each key of its table.
#pragma once

#include <string>

namespace classtool {

// The name the code calls the function by ("ConvertToGrayScale"), from the
// program's dynamic symbols (a program linked with -rdynamic); empty for a
// function they do not hold, as one of an unnamed namespace, rather than
// the name of the nearest symbol before it.
std::string FunctionName(void (*function)());

} // namespace classtool
