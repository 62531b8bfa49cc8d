#pragma once
// The scripted Ui and the recording shell that the shared test main installs for every test: each test
// starts with no calls recorded and no answers queued. A choice that finds no answer queued fails the
// test, and so does an answer still queued when the test ends.
#include "QtPrinters.h"
#include "platform/vcl/RecordingShell.h"
#include "platform/vcl/ScriptedUi.h"

namespace testutil {

vcl::ScriptedUi& Ui();
vcl::RecordingShell& Shell();

// Installs both and resets them around every test (called once by the test main).
void InstallScriptedEnv();

}  // namespace testutil
