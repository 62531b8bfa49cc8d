#pragma once
// The process's resident memory now and at its peak, in MB (from /proc/self/status). ResidentMB
// first hands the heap's free pages back, so that it counts what is in use.
namespace benchsupport {

double ResidentMB();
double PeakResidentMB();
// Starts the peak afresh at the memory resident now (Linux: /proc/self/clear_refs); false when it cannot.
bool ResetPeakResident();

}  // namespace benchsupport
