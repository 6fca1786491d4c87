#pragma once

#include "banks/lineAdherent.h"
#include "common/Paths.h"

// Rebuilds the local bank from the federal bank: the federal players of the
// clubs that the stored local bank holds (each club known by its committee
// and club numbers together, since club numbers repeat across committees),
// with their player codes, and the players of `shown` that have no
// committee or club number (visitors typed by hand). All of them in the
// order of their values from the name on, numbered from 1; the result is
// saved with its index and returned. Throws CarreauError when a bank cannot
// be read or written (the stored bank is then as it was).
banque_adherents mise_a_jour_bk_locale(const banque_adherents &shown, const Paths &paths = Paths::current());
