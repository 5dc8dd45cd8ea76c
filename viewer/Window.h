// The viewer's window, named once for the program, its benchmarks, the
// screenshot tool and the tests that look at it.
#pragma once

constexpr const char* kWindowTitle = "Quorvel";
constexpr int kWindowX = 0, kWindowY = 0;
constexpr int kWindowWidth = 650, kWindowHeight = 500;
// What Down sets for windows opened later; the open one keeps its size.
constexpr int kLaterWindowWidth = 700, kLaterWindowHeight = 500;
// The gap between the picture and the working picture.
constexpr int kGapBetweenPictures = 10;
// The largest picture that fits beside its working picture in the window,
// with the gap between them: 2 x width + 10 <= 650, height <= 500.
constexpr int kFittingWidth = (kWindowWidth - kGapBetweenPictures) / 2;
constexpr int kFittingHeight = kWindowHeight;
