#pragma once

#include "common/Failure.h"

#include <QString>
#include <exception>
#include <initializer_list>

// What a fuzz target holds the code to. A broken property is a finding: it is described on
// stderr, and the abort that follows makes libFuzzer keep the input that showed it. Details are
// given as functions, so that the text of one is only made for a finding.
[[noreturn]] void finding(const char* property, const QString& detail);

template <class Detail> void check(bool holds, const char* property, Detail&& detail) {
    if (!holds)
        finding(property, detail());
}

// Text with everything outside printable ASCII written as \uXXXX, so that every kind of blank
// and every lone surrogate shows in a finding.
QString shown(const QString& text);

// Runs work on any input: true when it ran to its end, false when it refused cleanly, with a
// Failure that has a description and, when numbers are given, one of them. Any other exception
// is a finding.
template <class Work, class Detail>
bool completes(Work&& work, Detail&& detail, std::initializer_list<int> expectedNumbers = {}) {
    try {
        work();
        return true;
    } catch (const Failure& failure) {
        bool expected = expectedNumbers.size() == 0;
        for (int number : expectedNumbers)
            expected = expected || failure.number() == number;
        check(expected && !failure.description().isEmpty(),
              "a refusal is an expected failure with a description", [&] {
                  return QStringLiteral("%1 -> %2 %3")
                      .arg(detail())
                      .arg(failure.number())
                      .arg(shown(failure.description()));
              });
        return false;
    } catch (const std::exception& e) {
        finding("nothing but a Failure is thrown",
                detail() + QStringLiteral(" -> ") + QString::fromUtf8(e.what()));
    }
}

// Runs work that has no reason to refuse: any exception is a finding.
template <class Work, class Detail> void mustRun(Work&& work, Detail&& detail) {
    try {
        work();
    } catch (const std::exception& e) {
        finding("a valid input is never refused",
                detail() + QStringLiteral(" -> ") + QString::fromUtf8(e.what()));
    }
}
