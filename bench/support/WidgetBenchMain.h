#pragma once
// The main of a benchmark of widgets: runs the registered benchmarks in a QApplication, offscreen
// unless QT_QPA_PLATFORM names another platform.
namespace benchsupport {

int RunWidgetBenchmarks(int argc, char** argv);

}  // namespace benchsupport
