/*
 * Generates the benchmarks' fixed data: a 300,000-player federal bank in memory and a 300,000-row
 * CSV export of the federation. Each uses its own mt19937 with a fixed seed (42 for the bank, 7
 * for the export), so every call yields the same data. Names are an initial or syllables drawn
 * from the tables below; with repetitions, export rows may replay a recent row's player or
 * licence. Every draw advances the generator, so adding, removing or reordering a tire() call
 * changes every later row.
 */
#include "banks/federale_bench.h"

#include <array>
#include <random>
#include <vector>

namespace {

constexpr int NB_JOUEURS = 300000;

// Initials weighted roughly as French surnames, the largest near 12 %.
const char *const INITIALES = "BBBBBBBBBBBBMMMMMMMMMMLLLLLLLLLDDDDDDDDCCCCCCCGGGGGGPPPPPPRRRRRSSSSTTTAAAEEFFHJKNOVWÉ";
// Twenty syllables, matching tire(20) in federale().
const char *const SYLLABES[] = {"AR", "BE", "CHA", "DU", "EN", "FO", "GAR", "LI", "MAR", "NO", "PON", "RI",
                                "SON", "TE", "VAL", "LE", "ROU", "MI", "CHE", "LOT"};
// Sixteen first names, matching tire(16) in federale().
const char *const PRENOMS[] = {"JEAN", "MARIE", "PIERRE", "ANNE", "LUC", "SOPHIE", "PAUL", "LÉA", "MARC", "ZOÉ",
                               "ALAIN", "CLAIRE", "HUGO", "EMMA", "LOUIS", "JADE"};

constexpr int NB_LIGNES_EXPORT = 300000;
// Twenty-two syllables, accented ones included, matching tire(22) in export_federation().
const char *const SYLLABES_EXPORT[] = {"AR", "BE", "CHA", "DU", "EN", "FO", "GAR", "LI", "MAR", "NO", "PON",
                                       "RI", "SON", "TE", "VAL", "LE", "ROU", "MI", "CHE", "LOT", "É", "È"};
// Eighteen first names, matching tire(18) in export_federation().
const char *const PRENOMS_EXPORT[] = {"Jean", "Marie", "Pierre", "Anne", "Luc", "Sophie", "Paul", "Léa", "Marc",
                                      "Zoé", "Alain", "Claire", "Hugo", "Emma", "Louis", "Jade", "Hélène", "François"};

} // namespace

banque_adherents federale()
{
    std::mt19937 gen(42);
    // Decoding from UTF-8 makes É one character, so the draw below cannot land on half of its
    // bytes.
    const QString initiales = QString::fromUtf8(INITIALES);
    // Maps a raw draw into 0..n-1 by modulo.
    auto tire = [&gen](int n) { return int(gen() % unsigned(n)); };
    banque_adherents banque;
    banque.reserve(NB_JOUEURS);
    for (int i = 0; i < NB_JOUEURS; ++i) {
        // A name is one weighted initial followed by one to three syllables.
        QString nom = initiales.at(tire(int(initiales.size())));
        for (int s = 1 + tire(3); s > 0; --s)
            nom += QString::fromUtf8(SYLLABES[tire(20)]);
        lineAdherent l(25);
        l.met(champ_adherent::nom, nom);
        l.met(champ_adherent::prenom, QString::fromUtf8(PRENOMS[tire(16)]));
        // Days go only from 1 to 28, so every month is a valid date; each part is zero-padded, as
        // in "05/11/1962".
        l.met(champ_adherent::Naissance, QStringLiteral("%1/%2/%3").arg(1 + tire(28), 2, 10, QLatin1Char('0'))
                                             .arg(1 + tire(12), 2, 10, QLatin1Char('0')).arg(1940 + tire(70)));
        l.met(champ_adherent::Sexe, tire(3) ? QStringLiteral("M") : QStringLiteral("F"));
        l.met(champ_adherent::Nom_Club, QStringLiteral("PETANQUE CLUB %1").arg(tire(5000)));
        // The licence is the row index padded to eight digits, from "00000000" up.
        l.met(champ_adherent::Licence, QStringLiteral("%1").arg(i, 8, 10, QLatin1Char('0')));
        // Committees run from "001" to "099".
        l.met(champ_adherent::Num_comite, QStringLiteral("%1").arg(1 + tire(99), 3, 10, QLatin1Char('0')));
        l.met(champ_adherent::Num_club, QStringLiteral("%1").arg(tire(9999), 4, 10, QLatin1Char('0')));
        l.met(champ_adherent::Reprise, QStringLiteral("2025"));
        l.met(champ_adherent::coul_case, QStringLiteral("ivory"));
        l.met(champ_adherent::fg_case_reprise, QStringLiteral("grey20"));
        banque.append(std::move(l));
    }
    return banque;
}

QByteArray export_federation(bool repetitions)
{
    std::mt19937 gen(7);
    auto tire = [&gen](int n) { return int(gen() % unsigned(n)); };
    // Rows are kept only when repetitions are asked for, so that later rows can pick from them.
    std::vector<std::array<QByteArray, 3>> joueurs; // licence, name, first name of each row
    if (repetitions)
        joueurs.reserve(NB_LIGNES_EXPORT);
    QByteArray csv = "LICENCE,NOM,PRENOM,DATENAISSANCE,SEXE,CATEGORIE,COMITE,NUMCLUB,NOMCLUB,PAYS,ANNEE_EXPORTREPRISE,"
                     "MUTATION,ARBITRE,EDUCATEUR\r\n";
    // Reserves about 120 bytes per row to avoid regrowing the buffer.
    csv.reserve(NB_LIGNES_EXPORT * 120);
    for (int i = 0; i < NB_LIGNES_EXPORT; ++i) {
        QByteArray nom;
        for (int s = 1 + tire(3); s > 0; --s)
            nom += SYLLABES_EXPORT[tire(22)];
        const int comite = 1 + tire(99);
        const int club = tire(60);
        // One name in ten is quoted and holds a comma; the others take committee * 100 + club, so
        // committee 13 and club 7 give "PETANQUE CLUB 1307".
        const QByteArray nom_club = tire(10) == 0
            ? QByteArray("\"BOULE, AMICALE ") + QByteArray::number(club) + '"'
            : QByteArray("PETANQUE CLUB ") + QByteArray::number(comite * 100 + club);
        // The licence is 10000000 + i, so row 0 is "10000000".
        std::array<QByteArray, 3> joueur{QByteArray::number(10000000 + i), nom, PRENOMS_EXPORT[tire(18)]};
        if (repetitions) {
            // Out of 10,000 values, a draw below 500 (one row in twenty) replays a recent row's
            // whole player, and exactly 500 (one in ten thousand) replays only its licence; the
            // first row is given 1 so that no draw is spent on it.
            const int repete = i > 0 ? tire(10000) : 1;
            // Picks a row up to a thousand back, clamped at 0: i = 5 with a draw of 300 gives
            // max(0, -296) = 0.
            const size_t k = size_t(std::max(0, i - 1 - tire(1000)));
            // The first row has no recent row to give again.
            if (k < joueurs.size()) {
                const std::array<QByteArray, 3> &recent = joueurs[k];
                if (repete < 500)
                    joueur = recent;
                else if (repete == 500)
                    joueur[0] = recent[0];
            }
            // The row is stored after any replay, so a replayed player can be replayed again
            // later.
            joueurs.push_back(joueur);
        }
        // Days range 10..27 and months 10..12 (e.g. "14/11/1975"); the committee is padded to
        // three digits and the club to four; nine rows in ten carry ANNEE_EXPORT, the rest the
        // year before.
        csv += joueur[0] + ',' + joueur[1] + ',' + joueur[2] + ','
               + QByteArray::number(10 + tire(18)) + '/' + QByteArray::number(10 + tire(3)) + '/'
               + QByteArray::number(1940 + tire(70)) + ',' + (tire(3) ? "M" : "F") + ",SEN,"
               + QByteArray::number(comite).rightJustified(3, '0') + ','
               + QByteArray::number(club).rightJustified(4, '0') + ',' + nom_club + ",FRA,"
               + QByteArray::number(tire(10) ? ANNEE_EXPORT : ANNEE_EXPORT - 1) + ",N,N,N\r\n";
    }
    return csv;
}
