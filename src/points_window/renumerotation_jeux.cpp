#include "points_window/renumerotation_jeux.h"

#include "games/premier_jeu.h"
#include "points_window/etat_points.h"

namespace renumerotation_jeux {

bool possible(const Etat_points &etat, int cc, int tour)
{
    // The knock-out rule of the games window: letter A alone, any round;
    // several letters, letter A's first round only.
    return etat.jeux_numerotes()
           && premier_jeu::voir_si_possible_redefinir_premier_jeu(etat.tot_list_datac_parties(),
                                                                  QStringLiteral("SANS_poule"), cc, tour);
}

QString filtre_saisie(const QString &texte, const QString &touche, bool pave_numerique)
{
    // Only a single character from '0' to '9' on the main keyboard counts as a digit; "" (a key
    // with no text) or a keypad digit never does.
    const bool chiffre = touche.size() == 1 && touche.at(0) >= u'0' && touche.at(0) <= u'9' && !pave_numerique;
    // For example, "1234" after the key "4" is kept, while "12345" is emptied because it holds
    // five characters.
    return chiffre && texte.size() <= 4 ? texte : QString();
}

QStringList jeux_du_tour(const tour_datac &tour, int n, int premier)
{
    QStringList jeux;
    // For example, with n = 3, premier = 10 and four games, the lanes are "10", "11", "12", and
    // the fourth game keeps its own field.
    for (int i = 0; i < tour.size(); ++i)
        jeux.append(i < n ? QString::number(premier + i) : tour.at(i).value(champ::jeu));
    return jeux;
}

void renumerote(Etat_points &etat, int tour, int premier)
{
    // With a bye in the window, one game fewer is renumbered, so a game past position n keeps its
    // lane.
    const int n = etat.len_datac() - (etat.ya_IMPAIR() ? 1 : 0);
    etat.change([&](tot_datac &tot) {
        fichiers_datac::dico_cc_tour_t changees;
        for (int t = std::max(0, tour); t < tot.at(0).size(); ++t) {
            tour_datac &parties = tot[0][t];
            const QStringList jeux = jeux_du_tour(parties, n, premier);
            for (int y = 0; y < parties.size(); ++y)
                if (parties.at(y).value(champ::jeu) != jeux.at(y)) {
                    parties[y][champ::jeu] = jeux.at(y);
                    changees[{0, t}].append(y);
                }
        }
        return changees;
    });
}

} // namespace renumerotation_jeux
