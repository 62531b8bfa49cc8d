#!/usr/bin/env bash
# Tests wait for the state they expect (QTRY_VERIFY, QTest::qWaitFor, QSignalSpy::wait), not for a
# time: lists every fixed wait in tests/ whose line does not say why it cannot be avoided with a
# "// wait-ok: <why>" comment, and fails when there is one.
set -u
cd "$(dirname "$0")/.."
pattern='qWait[[:space:]]*\(|qSleep[[:space:]]*\(|msleep[[:space:]]*\(|usleep[[:space:]]*\(|nanosleep[[:space:]]*\(|sleep_for[[:space:]]*\(|sleep_until[[:space:]]*\(|QThread::sleep[[:space:]]*\(|(^|[^_[:alnum:]:])sleep[[:space:]]*\(|singleShot[[:space:]]*\([[:space:]]*[1-9]'
hits=$(grep -rnE --include='*.h' --include='*.cpp' --include='*.hpp' --include='*.cc' "$pattern" tests | grep -v 'wait-ok:')
if [ -n "$hits" ]; then
    echo "$hits"
    echo "Fixed waits in the tests above: wait for the state the test expects instead (QTRY_VERIFY,"
    echo "QTest::qWaitFor, QSignalSpy::wait), or say on the line why it cannot: // wait-ok: <why>"
    exit 1
fi
