#pragma once

#include <QList>
#include <QPair>
#include <QString>
#include <functional>

// Crash tests: runs `corps` in a child process, with the variables `env` set
// and killed at its k-th step of writing (CARREAU_ARRET_ETAPE; 0: never).
// True when the child was killed; a child that ends otherwise must succeed
// (no failed assertion, no leak).
//
// The child is this process forked when it runs a single thread: nothing to
// start, and the child's state is the parent's at the call. Otherwise it is
// this binary started again on the tests matched by `filtre`, whose body
// reads `env` and calls the same `corps`.
bool lance_enfant_arrete(const QString &filtre, const std::function<void()> &corps,
                         const QList<QPair<QString, QString>> &env, int k);
