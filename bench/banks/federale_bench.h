#pragma once

#include "banks/lineAdherent.h"

// A federal bank of 300,000 invented licensees, initials weighted roughly as
// French surnames (the largest near 12 %), the same at every call.
banque_adherents federale();
