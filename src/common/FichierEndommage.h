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
// The damaged file itself renamed so (a link renamed, never followed), for a
// file that is then made again from elsewhere; returns the new path. Throws
// CarreauError naming the file and the disk's answer when it stays.
QString renomme_fichier_endommage(const QString &chemin, const QDateTime &quand = QDateTime::currentDateTime());
// What the disk answered, in French, for a system error number (errno):
// "le disque est plein", "le disque a répondu une erreur d'entrée-sortie", …
QString cause_erreur_disque(int erreur);

// The file as the organizer finds it: its path from its competition folder
// without the program's hidden folders, or the whole path outside one.
QString nom_visible(const QString &chemin);

// What a failed write left on the disk.
enum class Reste {
    Ancienne, // the old version of the file is whole
    Aucune,   // the file did not exist and still does not
    Rien,     // nothing of the change it belonged to was made
    EnPartie, // part of the change is in place; its journal completes it at the next opening
};
// What is on the disk after such a write, said to the organizer.
QString texte_reste(Reste reste);

// "Concours n° 3 (CLASSIQUE) : Le fichier A/saquetsG/sqG_0.pickle n'a pas pu
// être enregistré : le disque a répondu une erreur d'entrée-sortie. L'ancienne
// version du fichier est conservée." The file named as the organizer finds it
// (without the program's hidden folders), its competition when it lies in
// one, the disk's answer in French and what is on the disk.
QString message_ecriture_impossible(const QString &chemin, int erreur, Reste reste);

// "Concours n° 3 (CLASSIQUE) : Le dossier A_elimin n'a pas pu être créé : le
// disque est plein." The folder as the organizer finds it and the disk's
// answer in French.
QString message_dossier_impossible(const QString &chemin, int erreur);

// Sets a file aside for a person to look at: it is renamed beside itself,
// visible (without a leading dot) and dated
// ("journal_operation.pickle.ecarte-20261215-090312"); a link is renamed,
// never followed. Returns the new name; CarreauError when it cannot be renamed.
QString ecarte_fichier(const QString &chemin);
