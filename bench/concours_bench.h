#pragma once

#include "common/Paths.h"

#include <QTemporaryDir>

// A benchmark's own data root, a temporary folder, with competition folder
// P; the previous root comes back at the end.
struct ConcoursBench
{
    QTemporaryDir dir;
    Paths precedent = Paths::current();
    QString P = dir.path() + "/CLASSIQUE/concours1";

    ConcoursBench() { Paths::setCurrent(Paths(dir.path())); }
    ~ConcoursBench() { Paths::setCurrent(precedent); }
    ConcoursBench(const ConcoursBench &) = delete;
    ConcoursBench &operator=(const ConcoursBench &) = delete;
};
