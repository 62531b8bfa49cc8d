#pragma once
// Helpers shared by the format tests.
#include "platform/word/formats/FileBytes.h"

#include <gtest/gtest.h>

#include <QByteArray>
#include <QString>

#include <stdexcept>

namespace formattest {

// Runs the call and tells whether it failed with the word processor's error.
template <typename Call>
::testing::AssertionResult FailsWithFormatError(Call&& call)
{
    try {
        call();
    } catch (const std::runtime_error&) {
        return ::testing::AssertionSuccess();
    } catch (const std::exception& e) {
        return ::testing::AssertionFailure() << "failed with another exception: " << e.what();
    }
    return ::testing::AssertionFailure() << "did not fail";
}

}  // namespace formattest
