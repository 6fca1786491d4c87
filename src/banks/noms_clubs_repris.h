#pragma once

#include "banks/lineAdherent.h"
#include "banks/noms_des_clubs.h"
#include "common/Paths.h"

#include <QString>
#include <QStringList>
#include <QStringView>
#include <vector>

// The club name of an export's row that gives its club (committee and
// number) without a name: the federation's club list names it, or the banks
// an import replaces named it for that player.
namespace noms_clubs_repris {

struct ClubSansNom
{
    QString licence; // in its one form, as the export's rows hold it
    QString comite;
    QString club;
};

struct NomRepris
{
    // The name the club list gives the club; else the one of the line of
    // that licence, in the local bank, else in the licence lookup (in the
    // federal bank when the lookup cannot be read), that names that same
    // club (its numbers compared in their digits); empty when none does.
    QString nom;
    // Without one: whether those lines gave that licence a club name (of
    // another club), which the new line no longer has.
    bool perdu = false;
};

struct NomsRepris
{
    // For each of the rows asked, in order.
    std::vector<NomRepris> noms;
    // The files the import replaces that were asked and could not be read:
    // the licence lookup, then the federal bank read in its place. Where
    // both are, what they gave the rows is unknown: none is said lost.
    QStringList illisibles;
};

// For each of `clubs_sans_nom`. The local bank the import replaces is
// `ancienne_locale`; the licence lookup is read from its file only when the
// list and that bank leave some without a name; a missing file names none.
NomsRepris noms(const std::vector<ClubSansNom> &clubs_sans_nom, const NomsDesClubs &liste,
                const banque_adherents &ancienne_locale, const Paths &paths = Paths::current());

} // namespace noms_clubs_repris
