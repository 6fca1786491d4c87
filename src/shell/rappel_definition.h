#pragma once

#include <QCborMap>
#include <QString>

// The one-line reminder of a competition's definition shown when the pointer
// is over its slot: composition, formation and, unless it is "Néant", the
// course ("Goal Average puis élimination" shortened to "GAV puis
// élimination"), joined by ", ".
QString texte_rappel_genre_concours(const QCborMap &definitions);

// The reminder of the competition in folder `path_concours`; the empty text
// when it holds no definition. An unreadable definition throws CarreauError.
QString rappel_genre_concours(const QString &path_concours);
