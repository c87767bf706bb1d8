#!/bin/sh
# Many SIGKILLs of the server during its saves (make test runs 30): ./bench/crash_kill.sh [KILLS]
cd "$(dirname "$0")/.." && exec tests/app/crash_kill.sh build/megastompers "${1:-500}" build/test-data/crash-kill-bench
