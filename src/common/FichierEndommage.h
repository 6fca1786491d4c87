#pragma once

#include <QDateTime>
#include <QString>

// How a message names a competition and a damaged file, so that the organizer
// knows which competition and which file to look at.

// "concours n° 3 (CLASSIQUE)".
QString designation_concours(const QString &dossier, int numero);
// The same for a path inside <donnees>/<dossier>/concours<n>/…; "" for a path
// outside any competition folder.
QString designation_concours(const QString &chemin);
// The same, or "concours" alone outside a competition folder.
QString nom_du_concours(const QString &chemin);
// " du concours n° 3 (CLASSIQUE)" for such a path, "" outside one.
QString du_concours(const QString &chemin);
// "Concours n° 3 (CLASSIQUE) : " for such a path, "" outside one: the head
// of a message about one of its files.
QString entete_concours(const QString &chemin);
// The path from the competition folder ("A/A.sql"), the file name alone
// outside one.
QString chemin_dans_concours(const QString &chemin);

// "Le fichier A/A.sql du concours n° 3 (CLASSIQUE) est endommagé …": the path
// from the competition folder (the file name alone outside one), and what the
// program does about it: neither reads nor replaces it.
QString message_fichier_endommage(const QString &chemin);

// Copies a damaged file beside itself under a dated name
// ("bk_locale_CR.pickle" → "bk_locale_CR.endommage-2026-12-15-090312.pickle"),
// so that the repair that then writes over it loses nothing; returns the
// copy's path. Throws CarreauError naming the file when the copy cannot be
// made (the file is then left as it is, and should not be written over).
QString garde_fichier_endommage(const QString &chemin, const QDateTime &quand = QDateTime::currentDateTime());
