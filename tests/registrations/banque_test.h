#pragma once

#include "banks/fichiers_banque.h"
#include "banks/index_noms.h"
#include "banks/lineAdherent.h"

#include <QStringList>

// A player of a bank: name, first name, birth date, sex, T/P letter, club,
// licence, committee, club number, card year.
inline lineAdherent joueur_banque(const QStringList &v)
{
    lineAdherent l = nouvelle_lineAdherent();
    for (int i = 0; i < v.size(); ++i)
        l.met(champ_adherent::nom + i, v.at(i));
    l.met(champ_adherent::coul_case, QStringLiteral("ivory"));
    return l;
}

// A small local bank, with its name index and name lookup, as the bank window
// writes them.
inline banque_adherents banque_locale_test()
{
    banque_adherents b{
        joueur_banque({"BARON", "ANNE", "12/03/1970", "F", "P", "BOULE D'OR", "01234567", "013", "0007", "2099"}),
        joueur_banque({"BARBE", "JEAN", "01/01/1960", "M", "T", "LA PÉTANQUE", "07654321", "083", "0042", "2099"}),
        joueur_banque({"BARBIER", "LUC", "02/02/1980", "M", "", "LA PÉTANQUE", "05555555", "083", "0042", "2001"}),
        joueur_banque({"BERNARD", "PAUL", "03/03/1975", "M", "P", "CLUB B", "04444444", "013", "0001", "2099"}),
        joueur_banque({"ÉLOI", "MARC", "04/04/1990", "M", "", "CLUB É", "03333333", "013", "0002", "2099"}),
        joueur_banque({"BARBE", "JÉRÔME", "05/05/1985", "M", "", "CLUB C", "02222222", "013", "0003", "2099"}),
    };
    return b;
}

inline void installe_banque_locale(const banque_adherents &b = banque_locale_test())
{
    enregistre_bk_locale(b);
    enregistre_dico_nom_prenom__lineIns_bk_locale(b);
}
