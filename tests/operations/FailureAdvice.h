// The project's advice for the slips that GoogleTest reports in its own
// words, read from a failed part's message: an access violation it caught
// itself (Visual Studio's builds, GTEST_HAS_SEH, where no signal handler
// runs), and a TEST named like the fixture, Operations.
#pragma once

#include <string>

#include "TestSentences.h"

namespace fixtures {

// For a test that crashed with Image and NovaImagem null; a crash outside
// any test has no name to give it.
inline std::string CrashedOutsideTheFixture(const std::string& suite, const std::string& test, Language language)
{
    return Fill(test_sentences::kCrashedOutsideTheFixture, language, suite.c_str(), test.c_str(),
                test.empty() ? "Name" : test.c_str());
}

// The advice for a failed part whose message is `message`, in the test
// suite.test, or empty where the project has none; picturesMade is
// whether the fixture's pictures exist.
inline std::string AdviceForFailure(const std::string& message, const std::string& suite, const std::string& test,
                                    bool picturesMade, Language language)
{
    if (message.rfind("SEH exception with code 0xc0000005 thrown in ", 0) == 0)
        return picturesMade ? std::string() : CrashedOutsideTheFixture(suite, test, language);
    // GoogleTest names the suite, the TEST_F and then the TEST, whichever of
    // them came first.
    if (message.find("mixing TEST_F and TEST") == std::string::npos ||
        message.find("In test suite Operations,") == std::string::npos)
        return std::string();
    const std::string usingTest = " is defined using TEST.";
    const size_t end = message.find(usingTest);
    const size_t start = message.rfind("test ", end);
    if (end == std::string::npos || start == std::string::npos)
        return std::string();
    const std::string name = message.substr(start + 5, end - start - 5);
    return Fill(test_sentences::kTestNamedLikeTheFixture, language, name.c_str(), name.c_str());
}

} // namespace fixtures
