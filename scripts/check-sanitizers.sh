#!/usr/bin/env bash
# Builds the whole tree with AddressSanitizer and UndefinedBehaviorSanitizer into build-asan/ (or
# $ASAN_BUILD_DIR) and runs every test there; then builds the tests of the send path's worker
# threads with ThreadSanitizer into build-tsan/ (or $TSAN_BUILD_DIR) and runs them. Any
# sanitizer report fails the run.
set -eu
cd "$(dirname "$0")/.."
build=${ASAN_BUILD_DIR:-build-asan}
flags="-fsanitize=address,undefined -fno-omit-frame-pointer"
BUILD_DIR=$build ./scripts/build.sh \
  -DCMAKE_CXX_FLAGS="$flags" \
  -DCMAKE_EXE_LINKER_FLAGS="$flags" \
  -DCMAKE_SHARED_LINKER_FLAGS="$flags" \
  -DCMAKE_MODULE_LINKER_FLAGS="$flags"

export ASAN_OPTIONS="halt_on_error=1:abort_on_error=1:detect_leaks=1:strict_string_checks=1:detect_stack_use_after_return=1:check_initialization_order=1"
export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1"
ctest --test-dir "$build" --output-on-failure --parallel "$(nproc)"

# ThreadSanitizer: the one place with threads of its own is the send path's workers (which also
# seal the lines of encrypted links).
tsan=${TSAN_BUILD_DIR:-build-tsan}
tflags="-fsanitize=thread -fno-omit-frame-pointer"
cmake -S . -B "$tsan" -DCMAKE_BUILD_TYPE="${BUILD_TYPE:-RelWithDebInfo}" \
  -DCMAKE_CXX_FLAGS="$tflags" \
  -DCMAKE_EXE_LINKER_FLAGS="$tflags" \
  -DCMAKE_SHARED_LINKER_FLAGS="$tflags" \
  -DCMAKE_MODULE_LINKER_FLAGS="$tflags" >/dev/null
threaded=(tst_sendworkers tst_meeting_sendthreads tst_meeting_pacing tst_epolldispatcher tst_tls)
cmake --build "$tsan" --parallel "$(nproc)" --target "${threaded[@]}"
# Debian's Qt is not built with ThreadSanitizer, so what Qt's own threads (QtTest's watchdog)
# synchronise inside Qt is invisible to it; only accesses from the project's own code count.
export TSAN_OPTIONS="halt_on_error=1:second_deadlock_stack=1:ignore_noninstrumented_modules=1"
ctest --test-dir "$tsan" --output-on-failure -R "^($(IFS='|'; echo "${threaded[*]}"))\$"
