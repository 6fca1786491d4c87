#pragma once

#include "banks/lineAdherent.h"

#include <QByteArray>

// A federal bank of 300,000 invented licensees, initials weighted roughly as
// French surnames (the largest near 12 %), the same at every call.
banque_adherents federale();

// The year of the licences of export_federation().
constexpr int ANNEE_EXPORT = 2025;

// A UTF-8 export of a whole federation (300,000 rows) in the federation's
// columns: licence, name, first name, birth date, sex, category, committee,
// club, club name, country, licence year, then three more. A tenth of the
// club names are quoted and hold a comma; a tenth of the rows are of a past
// year. With `repetitions`, as real exports: one row in twenty gives again
// the player of a recent row (his licence and names), one in ten thousand a
// recent row's licence to another player.
QByteArray export_federation(bool repetitions = false);
