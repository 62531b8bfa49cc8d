/*
 * Makes this object the application controller's add-in host for exactly its own lifetime.
 */
#include "support/BenchWordHost.h"

#include "host/ZuAppU.h"

namespace benchsupport {

TBenchWordHost::TBenchWordHost() { ZuApp()->SetAddInHost(this); }

TBenchWordHost::~TBenchWordHost() { ZuApp()->SetAddInHost(nullptr); }

}  // namespace benchsupport
