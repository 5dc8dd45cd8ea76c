/*
 * Copies argv's bytes unconverted into strings the object owns.
 */
#include "Arguments.h"

ProgramArguments::ProgramArguments(int argc, char** argv) : strings_(argv, argv + argc)
{
    // Comes last, since growing strings_ afterwards could leave pointers dangling.
    PointAtStrings();
}
