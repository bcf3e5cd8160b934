#pragma once

#include <QTest>

#include <unistd.h>

// A test that cannot run here: skipped for a user who may not mount or install, but a failure as root, as CI runs
// the tests, so that a safeguard that never ran is never taken for one that passed.
#define VELMORA_SKIP_UNLESS_ROOT(reason)                                                                          \
    do {                                                                                                           \
        if (::geteuid() == 0)                                                                                      \
            QFAIL(reason);                                                                                         \
        QSKIP(reason);                                                                                             \
    } while (false)
