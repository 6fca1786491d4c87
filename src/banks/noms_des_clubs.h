#pragma once

#include "banks/lecture_base_club.h"
#include "common/Paths.h"

#include <QHash>
#include <QString>
#include <QStringView>

// The federation's club list (`Base.club`) as the merge of a player's rows
// uses it: the line made of them whose club name is still empty takes the
// name the list gives its club, when the list has it.
class NomsDesClubs
{
public:
    // A list that knows no club.
    NomsDesClubs() = default;
    // The clubs of these lines (a code on two lines: the later one).
    explicit NomsDesClubs(const QList<LigneClub> &lignes);
    // `Base.club` of the federation folder, read the first time a name is
    // asked, and only then; a file missing or unreadable knows no club.
    static NomsDesClubs du_dossier_federation(const Paths &paths);

    // What a merged line whose club is (comite, club) puts in its club name
    // `nom_club`: when `nom_club` is blank, the list's name of that club (its
    // numbers compared in their digits, 42 being 0042, 84 being 084), in
    // capitals and without double quotes as an import gives club names;
    // otherwise, or when the list does not have it, empty: the line keeps its
    // own.
    QString nom_a_donner(QStringView nom_club, QStringView comite, QStringView club) const;

private:
    void lit() const;

    QString m_chemin; // the file read at the first question
    mutable bool m_lu = true;
    mutable QHash<QString, QString> m_noms;
};
