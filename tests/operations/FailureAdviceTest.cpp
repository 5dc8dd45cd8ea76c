// The advice the operations' test program adds to GoogleTest's reports,
// fed the reports as GoogleTest writes them.
#include <string>

#include <gtest/gtest.h>

#include "FailureAdvice.h"

namespace {

// GoogleTest's words for a TEST among a fixture's TEST_Fs, the TEST_F first
// and the TEST first.
const char kTestAfterTestF[] = "All tests in the same test suite must use the same test fixture\n"
                               "class, so mixing TEST_F and TEST in the same test suite is\n"
                               "illegal.  In test suite Operations,\n"
                               "test BlackAndWhiteSplitsAtIntensity100 is defined using TEST_F but\n"
                               "test Threshold is defined using TEST.  You probably\n"
                               "want to change the TEST to TEST_F or move it to another test\n"
                               "case.";
// Here the running test is a TEST_F, so the name to correct must come from the message.
// AdviceForFailure searches for " is defined using TEST." with its full stop, which "TEST_F but"
// cannot match, then goes back to the nearest "test " before it and takes what lies between: Blur,
// not Threshold.
const char kTestBeforeTestF[] = "All tests in the same test suite must use the same test fixture\n"
                                "class, so mixing TEST_F and TEST in the same test suite is\n"
                                "illegal.  In test suite Operations,\n"
                                "test Threshold is defined using TEST_F but\n"
                                "test Blur is defined using TEST.  You probably\n"
                                "want to change the TEST to TEST_F or move it to another test\n"
                                "case.";
// The name is filled in twice, once after the suite and once inside TEST_F(...). The leading
// newline is part of the advice, so the comparison covers it too.
const char kTestNamedLikeTheFixture[] =
    "\nOperations.Threshold is written with TEST, but Operations is the fixture's name: write it as\n"
    "TEST_F(Operations, Threshold), which makes its pictures with Use(width, height).\n";

// One call of AdviceForFailure and the whole text it must return.
struct Case {
    const char* what;
    const char* message;
    // The suite and test that were running. They go into the advice for a crash only; the advice
    // for a mixed suite takes its name from the message.
    const char* suite;
    const char* test;
    // Matters only for an access violation: once the pictures exist, null pictures cannot explain
    // the crash and no advice is given.
    bool picturesMade;
    // Empty where the project has nothing to add.
    const char* advice;
};
// The crash rows differ in where the fault was thrown, since only the words up to "thrown in " are
// matched; the stack overflow has another code, so it falls through to the search for mixed tests
// and finds none. The Blurs row has the mixing words but not "In test suite Operations,", and both
// are required.
const Case kCases[] = {
    {"an access violation outside the fixture", "SEH exception with code 0xc0000005 thrown in the test body.",
     "Threshold", "Raises", false,
     "\nThreshold.Raises crashed with Image or NovaImagem null: they are set only in a test written as\n"
     "TEST_F(Operations, Raises), which makes its pictures with Use(width, height).\n"},
    {"an access violation in the fixture's own SetUp", "SEH exception with code 0xc0000005 thrown in SetUp().",
     "Threshold", "Raises", false,
     "\nThreshold.Raises crashed with Image or NovaImagem null: they are set only in a test written as\n"
     "TEST_F(Operations, Raises), which makes its pictures with Use(width, height).\n"},
    {"an access violation with the pictures made", "SEH exception with code 0xc0000005 thrown in the test body.",
     "Operations", "Raises", true, ""},
    {"a stack overflow", "SEH exception with code 0xc00000fd thrown in the test body.", "Threshold", "Raises", false,
     ""},
    {"a TEST after the fixture's tests", kTestAfterTestF, "Operations", "Threshold", false, kTestNamedLikeTheFixture},
    {"a TEST before the fixture's tests, reported in one of them", kTestBeforeTestF, "Operations", "Threshold", true,
     "\nOperations.Blur is written with TEST, but Operations is the fixture's name: write it as\n"
     "TEST_F(Operations, Blur), which makes its pictures with Use(width, height).\n"},
    {"a student's own fixture mixed with a TEST",
     "All tests in the same test suite must use the same test fixture\n"
     "class, so mixing TEST_F and TEST in the same test suite is\n"
     "illegal.  In test suite Blurs,\n"
     "test Wide is defined using TEST_F but\n"
     "test Narrow is defined using TEST.  You probably\n"
     "want to change the TEST to TEST_F or move it to another test\n"
     "case.",
     "Blurs", "Narrow", false, ""},
    {"an ordinary failed check",
     "Expected equality of these values:\n  Bytes(*NovaImagem)\n    Which is: { '\\0' }\n  expected\n", "Operations",
     "Threshold", true, ""},
};

TEST(FailureAdvice, GoogleTestsReportsOfTheStudentsSlipsGetTheProjectsAdvice)
{
    for (const Case& c : kCases) {
        // The advice is a std::string, so this compares the text and not the pointers.
        EXPECT_EQ(fixtures::AdviceForFailure(c.message, c.suite, c.test, c.picturesMade, Language::English), c.advice)
            << c.what;
    }
}

TEST(FailureAdvice, TheAdviceIsInTheTestsLanguage)
{
    // The language is passed in, so the result does not depend on the machine's locale.
    EXPECT_EQ(fixtures::AdviceForFailure(kTestAfterTestF, "Operations", "Threshold", false, Language::Portuguese),
              "\nOperations.Threshold está escrito com TEST, mas Operations é o nome da fixture: escreva-o como\n"
              "TEST_F(Operations, Threshold), que cria as suas imagens com Use(largura, altura).\n");
    // With picturesMade true this would come back empty and the search below would fail.
    const std::string crash = fixtures::AdviceForFailure("SEH exception with code 0xc0000005 thrown in the test body.",
                                                         "Threshold", "Raises", false, Language::Portuguese);
    // Only the closing words are checked here, with the test's name filled in; the English rows
    // above compare the crash advice whole.
    EXPECT_NE(crash.find("TEST_F(Operations, Raises), que cria as suas imagens com Use(largura, altura).\n"),
              std::string::npos)
        << crash;
}

} // namespace
