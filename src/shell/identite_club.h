#pragma once

#include "common/Paths.h"

#include <QPair>
#include <QString>
#include <QStringList>

struct ComitesEtClubs;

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

// The identity record when it exists and holds three items, else three empty
// texts. An unreadable record throws CarreauError.
QStringList voir_si_authentifie_a_FFPJP(const Paths &paths = Paths::current());

// The committee and club numbers to show in the identity panel for the club
// `nom_logo`: the stored ones when the record's name equals it (case and
// surrounding blanks ignored), else two empty texts.
QPair<QString, QString> numeros_enregistres(const QString &nom_logo, const Paths &paths = Paths::current());

// Writes [nom_logo without surrounding blanks, comite, club].
void enregistre_identite(const QString &nom_logo, const QString &comite, const QString &club,
                         const Paths &paths = Paths::current());

// Return in "N° Comité".
struct VerificationComite
{
    enum Suite { FocusClub, Message, Vide, Rien };
    QString entree; // the entry's text afterwards (a 2-digit number completed with "0")
    Suite suite;
    QString message;
};
VerificationComite verification_comite(const QString &comite, const ComitesEtClubs &listes);

// Return in "N° Club", or OK.
struct VerificationClub
{
    enum Suite { Enregistre, Message, Rien, VideTout };
    Suite suite;
    QString message;
};
VerificationClub verification_club(const QString &comite, const QString &club, const ComitesEtClubs &listes);

} // namespace identite_club
