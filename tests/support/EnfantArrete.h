#pragma once

#include <QList>
#include <QPair>
#include <QString>

// Crash tests: runs the tests of this binary matched by `filtre` in a child
// process, with the variables `env` set and killed at its k-th step of
// writing (CARREAU_ARRET_ETAPE; 0: never). True when the child was killed;
// a child that ends otherwise must succeed.
bool lance_enfant_arrete(const QString &filtre, const QList<QPair<QString, QString>> &env, int k);
