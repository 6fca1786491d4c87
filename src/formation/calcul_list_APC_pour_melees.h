#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// Late players of a simple mêlée dealt into the name columns of late teams:
// column c holds the c-th player of each late team.
struct RepartitionAPC
{
    // `nb_noms` lines: field 0 empty, the column's names from field 1 on,
    // empty fields up to 30 (a longer column gets a longer line).
    QList<QStringList> colonnes;
    // The late lines behind the names of each column, in the same order.
    QList<QList<QStringList>> joueurs;
    // The late lines that make no whole team and stay out of the columns.
    QList<QStringList> non_places;
};

class Calcul_list_APC_pour_melees
{
public:
    // `equilibrage_melees`: "FÉMININ / MASCULIN", "TIREUR / MILIEU / POINTEUR"
    // or any other text for none; `nb_noms` the players of a team; `list_APC`
    // the late player lines, shuffled here in place.
    Calcul_list_APC_pour_melees(QString equilibrage_melees, int nb_noms, QList<QStringList> &list_APC);

    // Orders the late players by type (neutral players first, then the typed
    // ones, each group shuffled), puts the type's mark before each typed
    // name in `list_APC` ("*" woman, ":" pointer, "!" shooter) and deals the
    // order into `nb_noms` columns of (late players / nb_noms) names.
    RepartitionAPC recompose_list_APC_pour_melees();

private:
    QString m_equilibrage;
    int m_nb_noms;
    QList<QStringList> &m_list_APC;
};
