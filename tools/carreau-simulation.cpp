// Writes the simulation list shipped with the program (assets/
// list_inscrits_simulation.pickle): a bank of invented players, of names made
// from syllables, run through the bank's simulation builder.
//   carreau-simulation <file>
#include "banks/creation_bd_simulation.h"
#include "common/Erreur.h"
#include "common/Hasard.h"
#include "common/ValueFile.h"

#include <QCborArray>
#include <QCoreApplication>
#include <QTextStream>

namespace {

// A surname is made of 2 + tire(2) syllables from this table, then one ending from FINS; the empty
// ending leaves the syllables as they are, so BA, LOU and ET give BALOUET.
const char *const SYLLABES[] = {"BA", "BER", "BON", "BOU", "CA", "CHA", "DA", "DU", "FA", "FER", "GA", "GUI",
                                "LA", "LE", "LOU", "MA", "MAR", "MO", "NA", "NOU", "PA", "PE", "POU", "RA",
                                "RI", "ROU", "SA", "SI", "TA", "TOU", "VA", "VI", "ZE", "QUIN", "GRAND", "MONT"};
const char *const FINS[] = {"", "T", "D", "ND", "RD", "UX", "IN", "ET", "OT", "ARD", "EAU", "IER"};
// Each first name carries the sex written to the Sexe field: F when femme holds, M otherwise.
struct Prenom
{
    const char *prenom;
    bool femme;
};
const Prenom PRENOMS[] = {
    {"JEAN", false},   {"PIERRE", false}, {"PAUL", false},     {"LUC", false},    {"MARC", false},
    {"LOUIS", false},  {"HUGO", false},   {"JULES", false},    {"LÉO", false},    {"THÉO", false},
    {"ANDRÉ", false},  {"RENÉ", false},   {"GÉRARD", false},   {"MICHEL", false}, {"ALAIN", false},
    {"BERNARD", false}, {"DANIEL", false}, {"GEORGES", false}, {"HENRI", false},  {"JACQUES", false},
    {"MARCEL", false}, {"ROGER", false},  {"SERGE", false},    {"YVES", false},   {"NOËL", false},
    {"ÉMILE", false},  {"FÉLIX", false},  {"GASTON", false},   {"RAYMOND", false}, {"LUCIEN", false},
    {"ANNE", true},    {"MARIE", true},   {"CLAIRE", true},    {"SOPHIE", true},  {"LÉA", true},
    {"EMMA", true},    {"JADE", true},    {"ZOÉ", true},       {"CHLOÉ", true},   {"LUCIE", true},
    {"JEANNE", true},  {"ODETTE", true},  {"GINETTE", true},   {"SIMONE", true},  {"MONIQUE", true},
    {"NICOLE", true},  {"DENISE", true},  {"HÉLÈNE", true},    {"ÉLISE", true},   {"MARTHE", true},
    {"PAULETTE", true}, {"YVETTE", true}, {"GISÈLE", true},    {"ROSE", true},    {"ALICE", true},
};
const char *const VILLES[] = {"DES PINS", "DU PORT", "DES OLIVIERS", "DU MOULIN", "DE LA GARE", "DES PLATANES",
                              "DU CHÂTEAU", "DE LA PLACE", "DES CIGALES", "DU VIEUX PONT", "DES VIGNES",
                              "DU LAVOIR", "DE LA FONTAINE", "DES TILLEULS", "DU CANAL", "DE LA COLLINE"};
const char *const GENRES[] = {"BOULE", "PÉTANQUE", "AMICALE BOULISTE", "JOYEUSE BOULE"};

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    if (argc != 2) {
        QTextStream(stderr) << "usage: carreau-simulation <fichier>\n";
        return 2;
    }
    // A fixed seed, set before the first draw, so that draws can repeat from one run to the next.
    Hasard::graine(20261214);
    // Every field comes from draws of this one source, so the order of the calls below decides
    // which value each field gets; moving or adding a draw changes every member after it.
    const auto tire = [](int n) { return Hasard::indiceOrdinaire(n); };
    banque_adherents banque;
    // Fills the bank up to simulation::NB_MAX_BANQUE members.
    for (int i = 0; i < simulation::NB_MAX_BANQUE; ++i) {
        QString nom;
        for (int s = 2 + tire(2); s > 0; --s)
            nom += QString::fromUtf8(SYLLABES[tire(std::size(SYLLABES))]);
        nom += QString::fromUtf8(FINS[tire(std::size(FINS))]);
        const Prenom &p = PRENOMS[tire(std::size(PRENOMS))];
        lineAdherent l = nouvelle_lineAdherent();
        l.met(champ_adherent::nom, nom);
        l.met(champ_adherent::prenom, QString::fromUtf8(p.prenom));
        // Birth date as DD/MM/YYYY with a zero-padded day and month: day 1 to 28, so it exists in
        // every month, month 1 to 12, and year 1945 to 2009; draws of 4, 0 and 30 give 05/01/1975.
        l.met(champ_adherent::Naissance, QStringLiteral("%1/%2/%3")
                                             .arg(1 + tire(28), 2, 10, QLatin1Char('0'))
                                             .arg(1 + tire(12), 2, 10, QLatin1Char('0'))
                                             .arg(1945 + tire(65)));
        l.met(champ_adherent::Sexe, p.femme ? QStringLiteral("F") : QStringLiteral("M"));
        // The club name is a kind followed by a place, as in BOULE DES PINS.
        l.met(champ_adherent::Nom_Club, QString::fromUtf8(GENRES[tire(std::size(GENRES))]) + QLatin1Char(' ')
                                            + QString::fromUtf8(VILLES[tire(std::size(VILLES))]));
        banque.append(l);
    }
    try {
        // The bank goes through the builder, which returns rows of strings; a CarreauError from
        // the builder or from the write below ends the run with exit code 1.
        const QList<QStringList> liste = simulation::creation_bd_simulation(banque);
        QCborArray a;
        for (const QStringList &l : liste)
            a.append(ValueFile::fromStringList(l));
        // Each row becomes one entry of the array; the output path is read from argv as local
        // 8-bit text.
        ValueFile::write(QString::fromLocal8Bit(argv[1]), a);
        QTextStream(stdout) << liste.size() << " joueurs fictifs\n";
    } catch (const CarreauError &e) {
        QTextStream(stderr) << e.message() << "\n";
        return 1;
    }
    return 0;
}
