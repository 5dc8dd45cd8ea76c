/*
 * Runs short shell commands through RunProcess and checks what it reports: a run stopped at its
 * time bound, exit codes, signals, a program that cannot start, and output sent to files. The
 * commands need a POSIX sh.
 */
#include <string>

#include <gtest/gtest.h>

#include "FileText.h"
#include "Process.h"
#include "TempFile.h"

namespace {

using classtool::ProcessOptions;
using classtool::RunProcess;

TEST(Process, AProgramPastItsTimeBoundIsStoppedWithWhatItStarted)
{
    ProcessOptions options;
    options.seconds = 0.3;
    // The shell's child sleeps on in the same group: it must end too, or
    // its open standard output would keep a reader waiting.
    const auto result = RunProcess({"sh", "-c", "sleep 30 & sleep 30"}, options);
    EXPECT_TRUE(result.started);
    EXPECT_TRUE(result.timedOut);
    // Far above the bound of 0.3 seconds to allow for a slow machine, yet far below the 30 seconds
    // of the sleeps.
    EXPECT_LT(result.seconds, 5.0);
}

TEST(Process, ExitCodesAndSignalsAreTold)
{
    const auto exited = RunProcess({"sh", "-c", "exit 3"}, {});
    EXPECT_EQ(exited.exitCode, 3);
    EXPECT_EQ(exited.signal, 0);
    // $$ is the shell's own process number, so the shell ends itself by SIGSEGV, signal 11.
    const auto killed = RunProcess({"sh", "-c", "kill -SEGV $$"}, {});
    EXPECT_EQ(killed.signal, 11);
    EXPECT_FALSE(RunProcess({"/nonexistent/program"}, {}).started);
}

TEST(Process, WhatTheProgramWritesGoesToTheNamedFiles)
{
    fixtures::TempFolder folder("process-output");
    const std::string output = folder.Path() + "/output", errors = folder.Path() + "/errors";
    ProcessOptions apart;
    apart.output = output;
    apart.errors = errors;
    EXPECT_TRUE(RunProcess({"sh", "-c", "echo out; echo err >&2"}, apart).Succeeded());
    EXPECT_EQ(classtool::FileText(output), "out\n");
    EXPECT_EQ(classtool::FileText(errors), "err\n");
    ProcessOptions together;
    together.output = output;
    // With one file for both streams, the second line must follow the first and not write over it.
    together.errors = output;
    EXPECT_TRUE(RunProcess({"sh", "-c", "echo out; echo err >&2"}, together).Succeeded());
    EXPECT_EQ(classtool::FileText(output), "out\nerr\n");
}

} // namespace
