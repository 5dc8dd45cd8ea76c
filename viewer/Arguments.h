// The program's command line, spelt as the rest of the viewer keeps names:
// argv as it is on POSIX systems, where names are bytes; on Windows the
// UTF-16 command line in UTF-8, since the narrow argv has passed through the
// ANSI code page, which loses or replaces every letter it lacks. One
// implementation per system (Arguments_posix.cpp, Arguments_win.cpp).
#pragma once

#include <string>
#include <vector>

class ProgramArguments {
public:
    ProgramArguments(int argc, char** argv);
    ProgramArguments(const ProgramArguments&) = delete; // Vector points into it
    ProgramArguments& operator=(const ProgramArguments&) = delete;
    int Count() const { return int(strings_.size()); }
    // argv's shape, with a null at its end, for what takes one (glutInit).
    char** Vector() { return pointers_.data(); }

private:
    void PointAtStrings()
    {
        for (std::string& argument : strings_)
            pointers_.push_back(argument.data());
        pointers_.push_back(nullptr);
    }

    std::vector<std::string> strings_;
    std::vector<char*> pointers_;
};
