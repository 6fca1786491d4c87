#pragma once

#include "formation/lineFormation.h"

#include <QCborArray>
#include <QString>

// The team files of a competition folder. A missing file reads as no teams;
// an unreadable one, or one that cannot be written, throws CarreauError.

// `list_formation_melee_simple.pickle`: the teams of a simple mêlée.
QString chemin_formation_melee_simple(const QString &path_concours);
formation lecture_formation_melee_simple(const QString &path_concours);
void enregistre_formation_melee_simple(const QString &path_concours, const formation &equipes);

// `list_formation_melees_MT.pickle`: the teams of every round of a rotating mêlée.
QString chemin_formation_melees_MT(const QString &path_concours);
formations_MT lecture_formation_melees_MT(const QString &path_concours);
void enregistre_formation_melees_MT(const QString &path_concours, const formations_MT &tours);
