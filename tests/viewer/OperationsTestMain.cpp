// The operations' test program: GoogleTest's own main, and a word for the
// slip that crashes it most often, an operation run from a TEST rather than
// a TEST_F(Operations, ...). Image and NovaImagem are null outside that
// fixture, so that such a test can never pass without pictures.
#include <csignal>
#include <cstdio>

#include <gtest/gtest.h>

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
    std::fputs(Say(test_sentences::kCrashedOutsideTheFixture, suite.c_str(), test ? test->name() : "",
                   test ? test->name() : "Name")
                   .c_str(),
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

} // namespace

int main(int argc, char** argv)
{
    testing::InitGoogleTest(&argc, argv);
    // Asked now, so that a crash's report asks nothing of the locale.
    fixtures::TestLanguage();
#ifdef QUORVEL_SANITIZED
    __sanitizer_set_death_callback(SayWhatToDo);
#else
    std::signal(SIGSEGV, OnFault);
#endif
    return RUN_ALL_TESTS();
}
