// The pictures a class runs on where the teacher names none: the sample
// eagle and a few drawn for this, which catch what the eagle does not.
#pragma once

#include <string>
#include <vector>

#include "ClassModel.h"
#include "Language.h"

namespace classtool {

// Draws them as BMP files into `folder`, returning their paths, the
// eagle's first.
std::vector<fs::path> DrawClassPictures(const fs::path& eagle, const fs::path& folder);

// The pictures at `paths`, each read to check it: one the reader refuses
// has its reason, in `language`'s words.
std::vector<Picture> ReadPictures(const std::vector<fs::path>& paths, Language language);

} // namespace classtool
