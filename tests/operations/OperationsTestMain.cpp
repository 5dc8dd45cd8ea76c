// The operations' test program: GoogleTest's own main, and a word for the
// slips that crash or fail it most often, an operation run from a TEST
// rather than a TEST_F(Operations, ...), and a TEST(Operations, ...).
// Image and NovaImagem are null outside that fixture, so that such a test
// can never pass without pictures.
#include <csignal>
#include <cstdio>

#include <gtest/gtest.h>

#include "FailureAdvice.h"
#include "ImageOperations.h"
#include "TestSentences.h"

// The sanitizers report a fault themselves, with its line, then end the
// program through their death callback.
#ifdef QUORVEL_SANITIZED
#include <sanitizer/common_interface_defs.h>
#endif

namespace {

void SayWhatToDo()
{
    if (Image && NovaImagem)
        return;
    const testing::TestInfo* test = testing::UnitTest::GetInstance()->current_test_info();
    const std::string suite = test ? test->test_suite_name() : Say(test_sentences::kATest);
    std::fputs(fixtures::CrashedOutsideTheFixture(suite, test ? test->name() : "", fixtures::TestLanguage()).c_str(),
               stderr);
    std::fflush(stderr);
}

#ifndef QUORVEL_SANITIZED
// Says what to do, then lets the fault happen again as it would have.
extern "C" void OnFault(int signal)
{
    SayWhatToDo();
    std::signal(signal, SIG_DFL);
}
#endif

// The slips GoogleTest reports as failures of its own: under Visual Studio
// it catches an access violation before any signal handler. The test is
// kept from its start: GoogleTest holds its lock while it reports a part.
class AdviceOnFailure : public testing::EmptyTestEventListener {
    void OnTestStart(const testing::TestInfo& test) override
    {
        suite_ = test.test_suite_name();
        name_ = test.name();
    }
    void OnTestPartResult(const testing::TestPartResult& result) override
    {
        if (!result.failed())
            return;
        const std::string advice =
            fixtures::AdviceForFailure(result.message(), suite_, name_, Image && NovaImagem, fixtures::TestLanguage());
        std::fputs(advice.c_str(), stdout);
        std::fflush(stdout);
    }

    std::string suite_, name_;
};

} // namespace

int main(int argc, char** argv)
{
    testing::InitGoogleTest(&argc, argv);
    // Asked now, so that a crash's report asks nothing of the locale.
    fixtures::TestLanguage();
    testing::UnitTest::GetInstance()->listeners().Append(new AdviceOnFailure);
#ifdef QUORVEL_SANITIZED
    __sanitizer_set_death_callback(SayWhatToDo);
#else
    std::signal(SIGSEGV, OnFault);
#ifdef SIGBUS // macOS raises it for some bad accesses; Windows has none
    std::signal(SIGBUS, OnFault);
#endif
#endif
    return RUN_ALL_TESTS();
}
