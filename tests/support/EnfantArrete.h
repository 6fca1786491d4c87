#pragma once

#include <QList>
#include <QPair>
#include <QString>
#include <gtest/gtest.h>

// Crash tests: runs a child's body in a child process, with the variables
// `env` set, killed at its k-th step of writing (CARREAU_ARRET_ETAPE; 0:
// never).
//
// The child is this process forked when it runs a single thread: nothing to
// start, and the child's state is the parent's at the call. Otherwise it is
// this binary started again on the test that TEST_ENFANT_ARRETE declared for
// the same body. Either way the body is one function, which reads what it
// needs from `env`.
using CorpsEnfant = void (*)();

// How a child ended.
struct FinEnfant
{
    bool tue = false; // killed (SIGKILL) at its k-th step
    long etapes = -1; // the steps it passed, when it ran to its end
};

// Runs the child. Any end but a kill by SIGKILL or a success fails the test:
// a failed assertion, a leak, an exception, a non-zero exit, or another signal
// (an abort or a fault is not the kill of the test).
FinEnfant lance_enfant_arrete(CorpsEnfant corps, const QList<QPair<QString, QString>> &env, int k);

// The check of a sweep's child armed at step k, given the steps of the clean
// run: up to them it died by SIGKILL at its step; past them it was not killed
// and ran all of them to its end.
void verifie_arret(const FinEnfant &fin, long k, long etapes_propres);

// Declares the test that a freshly started child runs: its body is `corps`,
// as in a forked child; started otherwise, the test is skipped.
#define TEST_ENFANT_ARRETE(suite, nom, corps)                                                                         \
    static const bool enregistre_##suite##_##nom = enregistre_enfant_arrete(corps, #suite "." #nom);                 \
    TEST(suite, nom) { joue_enfant_arrete(corps); }

bool enregistre_enfant_arrete(CorpsEnfant corps, const char *test);
void joue_enfant_arrete(CorpsEnfant corps);
