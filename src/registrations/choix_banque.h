#pragma once

#include "banks/index_noms.h"
#include "common/Paths.h"

#include <QCborMap>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <memory>
#include <optional>

// The pick-list of the registration window: while a name is typed, the
// players of the chosen bank whose name and first name begin with the text,
// read from the bank's name index; and what a click on one of them commits.

namespace choix_banque {

// The slots of a record offered: those of a record of the name index.
namespace slot = champ_index;
constexpr int NB_SLOTS = 9;

// The club shown for the record of a text that matches nobody.
inline const QString CLUB_INCONNU = QStringLiteral(" ? ");

// The text searched: the box text under the bank's character rule
// (invisible characters out, a tab or a line break a blank, composed
// accents), trimmed; in a mêlée
// every type prefix ("*", ":", "!") removed wherever it stands.
QString texte_recherche(const QString &texte_boite, bool melee);

// The record offered when nothing matches: the text in slot 0, " ? " in slot 4.
QStringList record_inconnu(const QString &texte);
// Whether `record` is that one (picked, it is the text typed: " ? " is no club).
bool est_inconnu(const QStringList &record);

// The name indexes of the banks, each kept loaded between keys (an index
// file is read again only when it changed on disk).
class ListeChoix
{
public:
    explicit ListeChoix(const Paths &paths = Paths::current());
    ~ListeChoix();

    // `liste_a_retenir_pour_ins_clic`: the records of bank `bk` whose name
    // begins with the search text, in the order of names; the record
    // of the text alone when none does. Empty for the bank "aucune" or an
    // empty text (no table is shown then).
    QList<QStringList> liste_a_retenir_pour_ins_clic(const QString &bk, const QString &texte_boite, bool melee);
    // The name index of bank `bk`, kept for the window: the duplicate checks
    // read the same copy as the pick-list.
    std::shared_ptr<IndexNoms> index(const QString &bk);
    // Why the last search found nothing in an index it could not read ("" otherwise).
    const QString &erreur() const { return m_erreur; }
    // The one player of bank `bk` whose name and first name are the whole
    // search text: a name typed in full is that player, as if picked (his
    // club and licence come with him). When none bears it exactly, the one
    // whose name it is on base letters ("COEUR JEAN" is CŒUR JEAN); when
    // none does either, the one whose name it is as the registrations compare
    // names, a stray dot, comma or semicolon reading as a blank
    // (« MOREL BASILE. » is MOREL BASILE; IndexNoms::de_nom_de_joueur).
    // Nothing when no player, or several namesakes, bear it.
    std::optional<QStringList> joueur_tape(const QString &bk, const QString &texte_boite, bool melee);

private:
    Paths m_paths;
    QString m_erreur;
    QHash<QString, std::shared_ptr<IndexNoms>> m_index;
};

// The pick record of a clicked row: slots 0 to 8 of the record with slot 3
// (the bank's T/P letter) left empty; the type remembered from a prefix
// ("F", "T" or "P", or the prefix at the start of the box text) sets the sex
// or the T/P letter.
QStringList record_choisi(const QStringList &record, const QString &texte_boite, const QString &type_retenu);

// The picked-player dictionary kept for all competitions, under the data root:
// name to [licence, name, club, committee number, club number].
QString chemin_dico_choix(const Paths &paths = Paths::current());
// A missing file is empty; an unreadable one throws CarreauError and is left
// as it is.
QCborMap lecture_dico_choix(const Paths &paths = Paths::current());
// Adds (or replaces) the entry of a pick in the dictionary as it is on the
// disk, read again, and writes it whole; with the clubs hidden the club,
// committee and club numbers are left empty. Throws CarreauError when it
// cannot be read (nothing is then written) or written (the file is then
// unchanged).
void enregistre_choix(const QStringList &pick, bool affichage_club, const Paths &paths = Paths::current());

} // namespace choix_banque
