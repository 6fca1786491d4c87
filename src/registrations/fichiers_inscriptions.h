#pragma once

#include "common/Paths.h"

#include <QCborArray>
#include <QCborMap>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

// The small files of the registration window, in the competition folder P
// unless said otherwise. Each is one value file written whole; a file that
// exists but cannot be read throws CarreauError and is left as it is.
namespace fichiers_inscriptions {

QString chemin_INSCRIPTIONS(const QString &P);
QString chemin_banque_ref(const QString &P);
QString chemin_non_simulee(const QString &P);
QString chemin_dico_joueurs(const QString &P);
QString chemin_dico_Eq_tousjoueurs(const QString &P);
QString chemin_cas_melees(const QString &P);
QString chemin_formule_melees(const QString &P);
QString chemin_formation_melees_sql(const QString &P);
QString chemin_apres_coup_en_attente(const QString &P);
QString chemin_dico_ComiteClub__nomClub(const Paths &paths = Paths::current());

// Bank codes and their banner texts.
inline const QString AUCUNE = QStringLiteral("aucune");
inline const QString LOCALE = QStringLiteral("locale");
inline const QString FEDERALE = QStringLiteral("federale");
inline const QString SIMULATION = QStringLiteral("simulation");
// "BANQUE LOCALE SÉLECTIONNÉE " and the like; any other code: "AUCUNE BANQUE SÉLECTIONNÉE ".
QString texte_banniere_banque(const QString &code);
// The banner is red for no bank, blue otherwise.
QString couleur_banniere_banque(const QString &texte);

// banque_ref_pour_inscription.pickle: "locale" when missing, "aucune" for a null value.
QString lecture_nom_banque_active(const QString &P);
// Writes the code, "aucune" for an empty one.
void enregistre_nom_banque_active(const QString &P, const QString &code);

// inscriptions_non_simulee.pickle: read when present, otherwise created true.
QCborValue lecture_ou_creation_non_simulee(const QString &P);

// dico_joueurs and dico_Eq_tousjoueurs: a missing file is created with an empty
// dictionary (and its folder).
QCborMap lecture_dico(const QString &chemin);
void enregistre_dico(const QString &chemin, const QCborMap &dico);
// The record of dico_joueurs for a typed or scanned name: the name in slot
// 1 (line complete) or 0 (line incomplete), " ? " four slots after it.
QCborArray record_saisi(const QString &nom, bool ligne_complete);
// The entry of dico_Eq_tousjoueurs for a team: its number and its four name
// columns, trimmed.
QCborArray equipe_tousjoueurs(const QString &numEq, const QStringList &noms);

// The refusal of a name registered already, at row `rang`, name column `colonne`.
QString message_deja_inscrit(int rang, int colonne);

// The simple-mêlée choice of the sizing panel, read back for late entries.
std::optional<int> lecture_cas_meleesTP_selectionne(const QString &P);
QCborArray lecture_formule_formations_melees_retenues(const QString &P);

// Rebuilds banquesCR/dico_ComiteClub__nomClub.pickle from the federation
// program's Base.club (empty when it is missing).
void creation_dico_numComite_numClub__nomClub(const Paths &paths = Paths::current());

// Late lines typed in "apres_coup" and not yet handed over by SUITE, kept so
// that closing the window loses none of them. An empty list removes the file.
QList<QStringList> lecture_apres_coup_en_attente(const QString &P);
void enregistre_apres_coup_en_attente(const QString &P, const QList<QStringList> &lignes);

} // namespace fichiers_inscriptions
