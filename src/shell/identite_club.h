#pragma once

#include "banks/lecture_base_club.h"
#include "common/Paths.h"

#include <QPair>
#include <QString>
#include <QStringList>

// The organizing club: its display name nom_logo.txt (a setting of the
// installation) and its federation identity
// list_nom_logo_num_comite_num_club.pickle ([name, committee, club]), both
// directly under the data root.
namespace identite_club {

QString chemin_nom_logo(const Paths &paths = Paths::current());
QString chemin_identite(const Paths &paths = Paths::current());

// The display name: the first line of nom_logo.txt (UTF-8); the empty text
// when the file is missing or cannot be read.
QString lecture_nom_logo(const Paths &paths = Paths::current());
// The same, telling a file that could not be read from one that is missing
// or empty: `illisible` says why it was not read ("" when it was, or is
// missing), and nothing is then to be derived from the empty name.
struct NomLogo
{
    QString nom;
    QString illisible;
};
NomLogo lit_nom_logo(const Paths &paths = Paths::current());

// The identity record when it exists and holds three items, else three empty
// texts. An unreadable record throws CarreauError.
QStringList voir_si_authentifie_a_FFPJP(const Paths &paths = Paths::current());

// The committee and club numbers to show in the identity panel for the club
// `nom_logo`: the stored ones when the record's name equals it (case and
// surrounding blanks ignored), else two empty texts.
QPair<QString, QString> numeros_enregistres(const QString &nom_logo, const Paths &paths = Paths::current());

// Writes the display name: `nom` as one UTF-8 line (line breaks and control
// characters become blanks, surrounding blanks removed), through a temporary
// file renamed into place. Throws CarreauError when it cannot be written.
void enregistre_nom_logo(const QString &nom, const Paths &paths = Paths::current());

// The club list the identity panel checks against: Base_club.txt of the
// working folder, or else (when it is missing or holds no club) the
// federation's Gestion_Concours/Base.club (same layout); two empty lists when
// neither gives a club.
QString chemin_Base_club_txt(const Paths &paths = Paths::current());
ComitesEtClubs liste_clubs_identite(const Paths &paths = Paths::current());
// What the panel says when there is no club list to check the numbers against.
QString message_liste_clubs_absente(const Paths &paths = Paths::current());

// Writes [nom_logo without surrounding blanks, comite, club].
void enregistre_identite(const QString &nom_logo, const QString &comite, const QString &club,
                         const Paths &paths = Paths::current());

// Return in "N° Comité".
struct VerificationComite
{
    // Without a club list the committee is only completed and the focus goes
    // on to the club: the club check then says which file is missing.
    enum Suite { FocusClub, Message, Vide };
    QString entree; // the entry's text afterwards (a 2-digit number completed with "0")
    Suite suite;
    QString message;
};
VerificationComite verification_comite(const QString &comite, const ComitesEtClubs &listes);

// Return in "N° Club", or OK. A club number of 1 to 3 digits is completed
// with leading "0" to 4, as the committee number is from 2 to 3.
struct VerificationClub
{
    // ListeAbsente: no club list to check against, nothing is recorded
    // (message_liste_clubs_absente). Refuse: the club number is not made of
    // 1 to 4 digits; the message says what to type and the panel stays open.
    enum Suite { Enregistre, Message, ListeAbsente, VideTout, Refuse };
    Suite suite;
    QString message;
    QString entree; // the club entry's text afterwards, completed
};
VerificationClub verification_club(const QString &comite, const QString &club, const ComitesEtClubs &listes);

} // namespace identite_club
