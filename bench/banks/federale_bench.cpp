#include "banks/federale_bench.h"

#include <random>

namespace {

constexpr int NB_JOUEURS = 300000;

// Initials weighted roughly as French surnames, the largest near 12 %.
const char *const INITIALES = "BBBBBBBBBBBBMMMMMMMMMMLLLLLLLLLDDDDDDDDCCCCCCCGGGGGGPPPPPPRRRRRSSSSTTTAAAEEFFHJKNOVWÉ";
const char *const SYLLABES[] = {"AR", "BE", "CHA", "DU", "EN", "FO", "GAR", "LI", "MAR", "NO", "PON", "RI",
                                "SON", "TE", "VAL", "LE", "ROU", "MI", "CHE", "LOT"};
const char *const PRENOMS[] = {"JEAN", "MARIE", "PIERRE", "ANNE", "LUC", "SOPHIE", "PAUL", "LÉA", "MARC", "ZOÉ",
                               "ALAIN", "CLAIRE", "HUGO", "EMMA", "LOUIS", "JADE"};

} // namespace

banque_adherents federale()
{
    std::mt19937 gen(42);
    const QString initiales = QString::fromUtf8(INITIALES);
    auto tire = [&gen](int n) { return int(gen() % unsigned(n)); };
    banque_adherents banque;
    banque.reserve(NB_JOUEURS);
    for (int i = 0; i < NB_JOUEURS; ++i) {
        QString nom = initiales.at(tire(int(initiales.size())));
        for (int s = 1 + tire(3); s > 0; --s)
            nom += QString::fromUtf8(SYLLABES[tire(20)]);
        lineAdherent l(25);
        l.met(champ_adherent::nom, nom);
        l.met(champ_adherent::prenom, QString::fromUtf8(PRENOMS[tire(16)]));
        l.met(champ_adherent::Naissance, QStringLiteral("%1/%2/%3").arg(1 + tire(28), 2, 10, QLatin1Char('0'))
                                             .arg(1 + tire(12), 2, 10, QLatin1Char('0')).arg(1940 + tire(70)));
        l.met(champ_adherent::Sexe, tire(3) ? QStringLiteral("M") : QStringLiteral("F"));
        l.met(champ_adherent::Nom_Club, QStringLiteral("PETANQUE CLUB %1").arg(tire(5000)));
        l.met(champ_adherent::Licence, QStringLiteral("%1").arg(i, 8, 10, QLatin1Char('0')));
        l.met(champ_adherent::Num_comite, QStringLiteral("%1").arg(1 + tire(99), 3, 10, QLatin1Char('0')));
        l.met(champ_adherent::Num_club, QStringLiteral("%1").arg(tire(9999), 4, 10, QLatin1Char('0')));
        l.met(champ_adherent::Reprise, QStringLiteral("2025"));
        l.met(champ_adherent::coul_case, QStringLiteral("ivory"));
        l.met(champ_adherent::fg_case_reprise, QStringLiteral("grey20"));
        banque.append(std::move(l));
    }
    return banque;
}

